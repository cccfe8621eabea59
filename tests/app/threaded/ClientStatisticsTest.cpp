// The calls of the program to its online service, against a JSON-RPC stand-in on the loopback
// interface.

#include "CloudServiceClient.h"
#include "DiagnosticsCapture.h"
#include "IRPC.h"
#include "IniFile.h"
#include "RPCTestPeers.h"
#include "TinyHTTPServer.h"
#include "clientStatistics.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <atomic>

namespace {

// Answers every call of a body with a result, or with an error when asked to.
TinyHTTPServer::Handler serviceStandIn(const std::atomic<bool>& answerWithError) {
  // The flag is captured by reference, so a test can switch the answers to errors while the server
  // runs. The flag therefore has to outlive the handler.
  return [&answerWithError](const TinyHTTPServer::Request& request) {
    std::string body;
    // A body may hold several calls. Each id found gets its own answer line, and the search goes
    // on one character after the last match.
    for (size_t at = request.body.find("\"id\": "); at != std::string::npos; at = request.body.find("\"id\": ", at + 1)) {
      // The offset of 6 skips the quoted key, the colon and the blank. The conversion stops at the
      // first character that is no digit, so "12}" gives 12.
      const std::string id = std::to_string(std::stoi(request.body.substr(at + 6)));
      body += answerWithError ? "{\"jsonrpc\": \"2.0\", \"error\": {\"code\": -32000, \"message\": \"no\"}, \"id\": " + id + "}\n"
                              : "{\"jsonrpc\": \"2.0\", \"result\": true, \"id\": " + id + "}\n";
    }
    return TinyHTTPServer::Reply{"Content-Type: application/json\r\n", body};
  };
}

class ClientStatisticsTest : public ::testing::Test {
 protected:
  // curl's global set-up belongs before any other use of the library and its clean-up after the
  // last, so both run once for the whole suite and not for each test.
  static void SetUpTestSuite() { curl_global_init(CURL_GLOBAL_DEFAULT); }
  static void TearDownTestSuite() { curl_global_cleanup(); }

  // Declared before the server, so it is built first and destroyed last; the server's handler
  // reads it through a reference.
  std::atomic<bool> answerWithError{false};
  TinyHTTPServer server{serviceStandIn(answerWithError)};
};

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST_F(ClientStatisticsTest, StatisticsAreSentWithoutWaiting) {
  auto client = CloudServiceClient::create(server.url("/rpc"));
  ASSERT_NE(client, nullptr);
  sendClientStats(client->getRPC(), DeviceFacts{"00:11:22:33:44:55", 2000000000, 8});
  // The call above returns without an answer, so the RPC object has to be stepped here until the
  // request has reached the server.
  ASSERT_TRUE(rpctest::pumpUntil(*client->getRPC(), [&] { return !server.requests().empty(); }));
  // The answer is taken in later steps and dropped with its adapter.
  rpctest::pumpFor(*client->getRPC(), 0.2);
  const TinyHTTPServer::Request request = server.requests().front();
  EXPECT_EQ(request.head.rfind("POST /rpc ", 0), 0u);
  // The spacing is part of the comparison: the method has a blank after its colon, while the
  // parameters are written without one.
  for (const char* part : {"\"method\": \"sendClientStats\"", "\"deviceID\":\"00:11:22:33:44:55\"", "\"os\":\"Linux\"",
                           "\"memory\":2000000000", "\"cpuCount\":8"}) {
    EXPECT_TRUE(contains(request.body, part)) << part << " in " << request.body;
  }
}

TEST_F(ClientStatisticsTest, FeedbackWaitsForTheAnswer) {
  auto client = CloudServiceClient::create(server.url("/rpc"));
  ASSERT_NE(client, nullptr);
  int frames = 0;
  EXPECT_TRUE(sendFeedback(client->getRPC(), "pilot-7", "a:b;c", [&frames] { ++frames; }));
  // There is no pumping here: the call itself has waited, so the request has arrived by the time
  // it returns.
  ASSERT_EQ(server.requests().size(), 1u);
  // The line breaks travel escaped, so the call stays on one line.
  const std::string body = server.requests()[0].body;
  // Line breaks separate the fields of the single parameter. In the pilot's text the colon becomes
  // two blanks and the semicolon a comma, so "a:b;c" arrives as "a  b,c".
  EXPECT_TRUE(contains(body, "\"params\": [\"Account\\u000apilot-7\\u000aFeedback\\u000aa  b,c\"]")) << body;
  // The first line break is also the last character, which proves that the call takes up exactly
  // one line.
  EXPECT_EQ(body.find('\n'), body.size() - 1);
  answerWithError = true;
  // The service is reached but answers with an error, which has to count as failure. An empty
  // account and a missing callback are accepted.
  EXPECT_FALSE(sendFeedback(client->getRPC(), "", "x", nullptr));
}

TEST_F(ClientStatisticsTest, FeedbackToAnUnreachableServiceFails) {
  DiagnosticsCapture output;
  std::string closedPort;
  {
    // The listener only serves to obtain a port number. It is gone at the end of this block,
    // before the client tries to connect there.
    rpctest::Listener listener;
    closedPort = "http://127.0.0.1:" + std::to_string(listener.port) + "/rpc";
  }
  auto client = CloudServiceClient::create(closedPort);
  ASSERT_NE(client, nullptr);
  EXPECT_FALSE(sendFeedback(client->getRPC(), "", "hello", nullptr));
}

TEST(CloudServiceClient, OnlyHTTPSLeavesTheMachine) {
  // The host has to match as a whole: localhost.example.org and 127.0.0.1.example.org merely begin
  // like a local address, and plain HTTP to them is not allowed.
  const struct {
    const char* endpoint;
    bool allowed;
  } cases[] = {{"https://service.example.org/rpc", true}, {"http://service.example.org/rpc", false},
               {"http://127.0.0.1:8080/rpc", true},      {"http://[::1]/rpc", true},
               {"http://localhost/rpc", true},           {"http://localhost.example.org/rpc", false},
               {"http://127.0.0.1.example.org/", false}, {"ftp://127.0.0.1/", false},
               {"https://", false},                      {"", false}};
  for (const auto& c : cases) EXPECT_EQ(CloudServiceClient::isAllowedEndpoint(c.endpoint), c.allowed) << c.endpoint;
  // No service is built in: without the setting the installation has none, and says so.
  IniFile desktop;
  EXPECT_EQ(CloudServiceClient::configuredEndpoint(desktop), "");
  {
    DiagnosticsCapture told;
    EXPECT_EQ(CloudServiceClient::create(""), nullptr);
    EXPECT_NE(told.take().find("No online service is configured"), std::string::npos);
  }
  desktop.set("", "serviceEndpoint", "http://127.0.0.1:9/rpc");
  EXPECT_EQ(CloudServiceClient::configuredEndpoint(desktop), "http://127.0.0.1:9/rpc");
  // No secret is built in: without the setting there is none.
  EXPECT_EQ(CloudServiceClient::configuredClientSecret(desktop), "");
  desktop.set("", "serviceClientSecret", "from-the-installation");
  EXPECT_EQ(CloudServiceClient::configuredClientSecret(desktop), "from-the-installation");
  DiagnosticsCapture output;
  // An address that is not allowed yields no client at all, and the reason goes to the
  // diagnostics.
  EXPECT_EQ(CloudServiceClient::create("http://service.example.org/rpc"), nullptr);
  EXPECT_NE(output.take().find("refused"), std::string::npos);
}
