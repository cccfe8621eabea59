/*
 * Runs a CURLRequestSender against small servers on the loopback interface and checks both what it
 * returns and what it leaves in the response string. The tests pin three results: 0 for an answer
 * that counts, 1 for a transfer that failed and 2 for an answer whose declared type is not JSON.
 * Two tests put a RequestBasedJSONRPC2Client on top, which batches calls into one request body and
 * aborts the sender when it is destroyed. The client works through a pointer to the sender, so in
 * each test the sender is declared first and outlives it.
 */
#include "CURLRequestSender.h"
#include "LoopbackHTTPSServer.h"
#include "LoopbackHelpers.h"
#include "RecordingCaller.h"
#include "RequestBasedJSONRPC2Client.h"
#include "TempDir.h"
#include "TestCertificateAuthority.h"
#include "ThreadTestHelpers.h"
#include "TinyHTTPServer.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace {

class CURLRequestSenderTest : public ::testing::Test {
 protected:
  // The application initialises libcurl once at start; so does this test program.
  static void SetUpTestSuite() { curl_global_init(CURL_GLOBAL_DEFAULT); }
  static void TearDownTestSuite() { curl_global_cleanup(); }
};

// Captures both strings by value, because the server runs the handler long after these parameters
// are gone. Each header line must bring its own \r\n.
TinyHTTPServer::Handler replyWith(const std::string& headerLines, const std::string& body) {
  return [=](const TinyHTTPServer::Request&) { return TinyHTTPServer::Reply{headerLines, body}; };
}

}  // namespace

TEST_F(CURLRequestSenderTest, PostsJSONToThePath) {
  TinyHTTPServer server(replyWith("Content-Type: application/json; charset=utf-8\r\n", "{\"result\":1}"));
  CURLRequestSender sender(server.url("/rpc"), false, false, false);
  // The old content must be replaced, not appended to.
  std::string response = "stale";
  const std::string body = "{\"jsonrpc\": \"2.0\", \"method\": \"a\", \"params\": []}\n";
  EXPECT_EQ(sender.sendRequest(body, response), 0);
  EXPECT_EQ(response, "{\"result\":1}");

  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  // rfind with position 0 tests for a prefix: it can match only at the very start.
  EXPECT_EQ(requests[0].head.rfind("POST /rpc HTTP/1.1\r\n", 0), 0u);
  // The line breaks on both sides pin the whole header line, so an added charset parameter would
  // fail here, although the server's own answer above may carry one.
  EXPECT_NE(requests[0].head.find("\r\nContent-Type: application/json\r\n"), std::string::npos);
  EXPECT_EQ(requests[0].body, body);
}

// A server whose certificate a private authority signed is reached only when that authority is
// given: the system's authorities do not know it, and verification is never skipped for it.
TEST_F(CURLRequestSenderTest, AnAuthorityFileVouchesForAPrivateServer) {
  TempDir folder;
  const TestCertificateAuthority authority(folder.path());
  ASSERT_TRUE(authority.ok()) << "openssl could not make the test authority";
  const TestCertificateAuthority::Identity identity = authority.issue("service", "localhost");
  LoopbackHTTPSServer server(identity.certificate, identity.key, [](const LoopbackHTTPSServer::Request&) {
    LoopbackHTTPSServer::Reply reply;
    reply.body = "{\"result\":1}";
    reply.contentType = "application/json";
    return reply;
  });
  ASSERT_TRUE(server.ok());
  const struct {
    std::string authorityFile;
    int result;
    std::string response;
  } cases[] = {{authority.certificate(), 0, "{\"result\":1}"}, {"", 1, ""}};
  for (const auto& c : cases) {
    CURLRequestSender sender(server.baseAddress() + "/rpc", false, false, false, c.authorityFile);
    // In milliseconds; keeps a handshake that hangs from holding up the test run.
    sender.setTransferTimeLimit(10000);
    std::string response;
    EXPECT_EQ(sender.sendRequest("{}", response), c.result) << c.authorityFile;
    EXPECT_EQ(response, c.response) << c.authorityFile;
  }
}

TEST_F(CURLRequestSenderTest, ContentTypeDecidesWhetherTheAnswerCounts) {
  struct Case {
    std::string headerLines;
    int result;
  } cases[] = {
      {"Content-Type: application/json\r\n", 0},
      {"", 0},  // no declaration at all counts as JSON
      {"Content-Type: text/html\r\n", 2},
      {"content-type: text/html\r\n", 2},  // header names are case-insensitive
      {"CONTENT-TYPE: application/json\r\n", 0},
  };
  for (const Case& c : cases) {
    TinyHTTPServer server(replyWith(c.headerLines, "body"));
    CURLRequestSender sender(server.url("/rpc"), false, false, true);
    std::string response;
    EXPECT_EQ(sender.sendRequest("{}", response), c.result) << c.headerLines;
    // The text is handed over even with result 2, so a caller can still show what the server said.
    // It is not JSON either: only the header is judged here.
    EXPECT_EQ(response, "body") << c.headerLines;
  }
}

TEST_F(CURLRequestSenderTest, UnreachableServerIsASendingFailure) {
  unsigned short closedPort;
  {
    // Lends a port number and ends with this block, so nobody listens there when the sender
    // connects.
    rpctest::Listener gone;
    closedPort = gone.port;
  }
  CURLRequestSender sender("http://127.0.0.1:" + std::to_string(closedPort) + "/rpc", false, false, false);
  std::string response;
  EXPECT_EQ(sender.sendRequest("{}", response), 1);
  EXPECT_EQ(response, "");
}

TEST_F(CURLRequestSenderTest, ClientCallsTheServiceOverHTTP) {
  TinyHTTPServer server([](const TinyHTTPServer::Request& request) {
    // Answers every request line of the body, in reverse order.
    std::string answers;
    for (size_t at = request.body.find("\"id\": "); at != std::string::npos; at = request.body.find("\"id\": ", at + 1)) {
      // The number starts 6 characters after the opening quote of "id": and runs to the next
      // brace, so "id": 1} gives 1. Each answer is put in front of the earlier ones, which turns
      // ids 0, 1 into answers 1, 0.
      const std::string id = request.body.substr(at + 6, request.body.find('}', at) - at - 6);
      answers = "{\"jsonrpc\": \"2.0\", \"result\": \"r" + id + "\", \"id\": " + id + "}\n" + answers;
    }
    return TinyHTTPServer::Reply{"Content-Type: application/json\r\n", answers};
  });
  CURLRequestSender sender(server.url("/rpc"), false, false, false);
  RecordingCaller caller;
  {
    RequestBasedJSONRPC2Client client(&sender, 1, false);
    client.callRemoteProcedure("a", {}, &caller, 10, true);
    client.callRemoteProcedure("b", {new StringValue("x")}, &caller, 11, true);
    EXPECT_TRUE(rpctest::pumpUntil(client, [&] { return caller.answers.size() == 2; }));
  }
  // Answers are matched by id, not by position: id 1 belongs to the second call, whose user value
  // is 11.
  EXPECT_EQ(caller.answers, (std::vector<std::string>{"result 11 \"r1\"", "result 10 \"r0\""}));
  const auto requests = server.requests();
  // Both calls were queued before the first pump, so they share one request, one line each.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].body,
            "{\"jsonrpc\": \"2.0\", \"method\": \"a\", \"params\": [], \"id\": 0}\n"
            "{\"jsonrpc\": \"2.0\", \"method\": \"b\", \"params\": [\"x\"], \"id\": 1}\n");
}

namespace {

// A server that takes each request and then keeps the client waiting until the test lets it answer.
class StallingServer {
 public:
  StallingServer()
      : server([this](const TinyHTTPServer::Request&) {
          // The 5 second cap lets the server end even if nobody sets the flag.
          threadtest::waitUntil([this] { return released.load(); }, 5.0);
          return TinyHTTPServer::Reply{"Content-Type: application/json\r\n", "{}"};
        }) {}
  // Runs before the members are destroyed, so a handler still waiting is let go before the server
  // is torn down.
  ~StallingServer() { released = true; }

  // Atomic because the handler reads it while the test's thread is busy elsewhere.
  std::atomic<bool> released{false};
  TinyHTTPServer server;  // last, so that it ends before the flag goes
};

}  // namespace

TEST_F(CURLRequestSenderTest, DestroyingTheClientAbortsATransferUnderWay) {
  StallingServer stalling;
  CURLRequestSender sender(stalling.server.url("/rpc"), false, false, false);
  RecordingCaller caller;
  auto client = std::make_unique<RequestBasedJSONRPC2Client>(&sender, 3, false);
  client->callRemoteProcedure("slow", {}, &caller, 1, true);
  // The server lists a request before answering it, so this proves that the transfer is under way
  // and stalled when the client goes.
  ASSERT_TRUE(rpctest::pumpUntil(*client, [&] { return stalling.server.requests().size() == 1; }));

  const loopback::Stopwatch watch;
  client.reset();
  // Far below the 5 seconds of the stall: waiting for the answer would fail this.
  EXPECT_LT(watch.seconds(), 0.5);
  EXPECT_TRUE(caller.answers.empty());  // destruction tells no caller

  // The sender stays aborted: nothing more reaches the server, not even the retries.
  std::string response = "stale";
  EXPECT_EQ(sender.sendRequest("{}", response), 1);
  EXPECT_EQ(response, "");
  EXPECT_EQ(stalling.server.requests().size(), 1u);
}

TEST_F(CURLRequestSenderTest, ATransferEndsAtItsTimeLimit) {
  StallingServer stalling;
  CURLRequestSender sender(stalling.server.url("/rpc"), false, false, false);
  sender.setTransferTimeLimit(200);
  std::string response;
  const loopback::Stopwatch watch;
  EXPECT_EQ(sender.sendRequest("{}", response), 1);
  // The lower bound, a little under the 200 ms limit to allow for timer rounding, shows that the
  // sender did wait. The upper one stays below the server's 5 second stall.
  EXPECT_GE(watch.seconds(), 0.19);
  EXPECT_LT(watch.seconds(), 2.0);
  // The request had arrived, so the limit cut off the wait for an answer, and the sender did not
  // try again by itself.
  EXPECT_EQ(stalling.server.requests().size(), 1u);
}
