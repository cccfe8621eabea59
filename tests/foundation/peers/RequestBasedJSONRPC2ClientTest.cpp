/*
 * Drives RequestBasedJSONRPC2Client against a sender whose answers are scripted by the test, so no
 * network is involved. Calls are queued in the client and pumped with pumpUntil until the expected
 * effect is seen; the test then compares the exact bodies sent and the exact answers the callers
 * recorded. Bodies are sent by the client's worker while the test reads them on its own thread,
 * which is why the sender's record has a mutex. The sender and the callers are declared ahead of
 * the client, so the client is destroyed first and never points to something already gone.
 */
#include "DiagnosticsCapture.h"
#include "IRPCValue.h"
#include "IRequestSender.h"
#include "RPCTestPeers.h"
#include "RecordingCaller.h"
#include "RequestBasedJSONRPC2Client.h"
#include "ThreadTestHelpers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Answers request bodies with a function of the test and records every body it was given.
class ScriptedSender : public IRequestSender {
 public:
  using Script = std::function<int(const std::string& body, std::string& response)>;
  explicit ScriptedSender(Script s) : script(std::move(s)) {}

  // The body is recorded before the script runs, and the lock is dropped in between. A script may
  // therefore block, as in the late answer test, while sent() already shows the body and does not
  // wait for the script.
  int sendRequest(const std::string& request, std::string& response) override {
    {
      std::lock_guard<std::mutex> lock(mutex);
      bodies.push_back(request);
    }
    return script(request, response);
  }
  // Returns a copy made under the lock, because the worker may append to the list while the test
  // is comparing.
  std::vector<std::string> sent() {
    std::lock_guard<std::mutex> lock(mutex);
    return bodies;
  }

 private:
  Script script;
  // Guards bodies only; the script runs without it.
  std::mutex mutex;
  std::vector<std::string> bodies;
};

// Gives the same result and response whatever the request. The capture is by value because the
// script outlives the body argument it was made from.
ScriptedSender::Script answerWith(int result, const std::string& body) {
  return [=](const std::string&, std::string& response) {
    response = body;
    return result;
  };
}

// Expected text of one request without parameters, with its closing newline. Joining several gives
// the expected text of a body that carries several calls.
std::string request(const std::string& method, int id) {
  return "{\"jsonrpc\": \"2.0\", \"method\": \"" + method + "\", \"params\": [], \"id\": " + std::to_string(id) + "}\n";
}

// The value is pasted in as raw JSON, so a string must bring its own quotes. No newline follows,
// which lets tests put answers back to back.
std::string resultFor(int id, const std::string& value) {
  return "{\"jsonrpc\": \"2.0\", \"result\": " + value + ", \"id\": " + std::to_string(id) + "}";
}

}  // namespace

TEST(RequestBasedJSONRPC2Client, CallsIssuedTogetherTravelInOneBody) {
  // The answers come in the order 2, 0, 1, with a newline between the first two and nothing
  // between the last two, so neither order nor separator may matter.
  ScriptedSender sender(answerWith(0, resultFor(2, "\"c\"") + "\n" + resultFor(0, "\"a\"") + resultFor(1, "\"b\"")));
  RecordingCaller caller;
  RequestBasedJSONRPC2Client client(&sender, 1, false);
  client.callRemoteProcedure("a", {}, &caller, 1, true);
  client.callRemoteProcedure("b", {}, &caller, 2, true);
  client.callRemoteProcedure("c", {}, &caller, 3, true);
  ASSERT_TRUE(rpctest::pumpUntil(client, [&] { return caller.answers.size() == 3; }));
  EXPECT_EQ(sender.sent(), std::vector<std::string>{request("a", 0) + request("b", 1) + request("c", 2)});
  // Each answer carries the number its call was issued with, not the JSON id: id 2 belongs to the
  // third call and is recorded as 3. The record follows the order of the response.
  EXPECT_EQ(caller.answers, (std::vector<std::string>{"result 3 \"c\"", "result 1 \"a\"", "result 2 \"b\""}));
}

// Between calls the worker sleeps until the next is handed to it, and a call handed to it is sent at
// once: it does not look for work on a timer.
TEST(RequestBasedJSONRPC2Client, AnIdleWorkerSleepsUntilACallComes) {
  ScriptedSender sender(answerWith(0, resultFor(0, "1")));
  RecordingCaller caller;
  RequestBasedJSONRPC2Client client(&sender, 0, false);
  // A worker that polled every 10 ms would wake about 50 times in these 500 ms, well above the
  // limit.
  EXPECT_LT(threadtest::wakeUpsWhileSleeping(std::chrono::milliseconds(500)), 20);
  client.callRemoteProcedure("m", {}, &caller, 1, true);
  ASSERT_TRUE(rpctest::pumpUntil(client, [&] { return caller.answers.size() == 1; }));
  // Measured again because the worker must also go back to sleep after it has had work.
  EXPECT_LT(threadtest::wakeUpsWhileSleeping(std::chrono::milliseconds(500)), 20);
}

TEST(RequestBasedJSONRPC2Client, FreedIdsAreReusedOldestFirst) {
  // Answers every request of the body, in the body's order.
  ScriptedSender sender([](const std::string& body, std::string& response) {
    // The searched text is six characters long, so at + 6 is the first digit, and stoi stops at
    // the first character that is no digit: from "1}" it reads 1.
    for (size_t at = body.find("\"id\": "); at != std::string::npos; at = body.find("\"id\": ", at + 1))
      response += resultFor(std::stoi(body.substr(at + 6)), "null");
    return 0;
  });
  RecordingCaller caller;
  RequestBasedJSONRPC2Client client(&sender, 0, false);
  // The answers of both rounds pile up in one caller, so the second round waits for four. Waiting
  // also makes sure both ids are free before the next calls are issued.
  for (unsigned round = 1; round <= 2; ++round) {
    client.callRemoteProcedure("m", {}, &caller, 0, true);
    client.callRemoteProcedure("m", {}, &caller, 0, true);
    ASSERT_TRUE(rpctest::pumpUntil(client, [&] { return caller.answers.size() == 2 * round; }));
  }
  // Answered 0 then 1: the next two calls take 0 then 1 again.
  EXPECT_EQ(sender.sent(), (std::vector<std::string>{request("m", 0) + request("m", 1), request("m", 0) + request("m", 1)}));
}

// The body holds two calls with a caller and a notification between them; both callers must be
// told, in the order of their calls. For result 1 the number of sends is one more than the
// retries, while result 2 ends after a single send despite three retries.
TEST(RequestBasedJSONRPC2Client, FailedSendingAnswersEveryCallOfTheBody) {
  struct Case {
    int result;
    unsigned retries;
    size_t sends;
    const char* message;
  } cases[] = {
      {1, 1, 2, "Sending of request unsuccessful."},
      {1, 0, 1, "Sending of request unsuccessful."},
      {2, 3, 1, "Bad response from server."},  // a wrong answer is not retried
      {7, 0, 1, "Sending of request unsuccessful."},
  };
  for (const Case& c : cases) {
    // The response text is the same in all cases, so the different messages can only come from the
    // result code.
    ScriptedSender sender(answerWith(c.result, "<html>"));
    RecordingCaller caller;
    RequestBasedJSONRPC2Client client(&sender, c.retries, false);
    client.callRemoteProcedure("a", {}, &caller, 1, true);
    client.callRemoteProcedure("note", {}, nullptr, 0, true);
    client.callRemoteProcedure("b", {new IntegerValue(5)}, &caller, 2, true);
    ASSERT_TRUE(rpctest::pumpUntil(client, [&] { return caller.answers.size() == 2; })) << c.result;
    EXPECT_EQ(sender.sent().size(), c.sends) << c.result;
    // The recorded form is the call's number, the code, the message and the data, with a dash
    // where there is no data: "error 1 -32603 Bad response from server. -".
    const std::string tail = std::string(" -32603 ") + c.message + " -";
    EXPECT_EQ(caller.answers, (std::vector<std::string>{"error 1" + tail, "error 2" + tail})) << c.result;
  }
}

// Whatever comes back, the one waiting call gets exactly one answer, since the whole record is
// compared. An answer for id 5 does not count for the call with id 0, which is then told that
// there was none.
TEST(RequestBasedJSONRPC2Client, ResponsesThatLackOrGarbleAnswers) {
  struct Case {
    const char* name;
    std::string response;
    std::string told;
    // Only the beginning of the expected diagnostics, as some lines go on to quote what was
    // received. Empty means that nothing may be written.
    std::string errors;
  } cases[] = {
      {"no answer for the call", resultFor(5, "1"), "error 7 -32603 No answer from server. -",
       "Error: No RPC caller with json id: 5 found.\n"},
      {"truncated answer", "{\"jsonrpc\": \"2.0\", \"result\": 1, \"id\": 0", "error 7 -32603 No answer from server. -",
       ""},
      {"one JSON array", "[" + resultFor(0, "1") + "]", "error 7 -32603 No answer from server. -",
       "Error: Unexpected return type: [{"},
      {"error without a message", "{\"jsonrpc\": \"2.0\", \"error\": {\"code\": 3}, \"id\": 0}",
       "error 7 -32603 Invalid JSON-RPC answer. -", ""},
      {"neither result nor error", "{\"jsonrpc\": \"2.0\", \"id\": 0}", "error 7 -32603 Invalid JSON-RPC answer. -",
       "Error: Missing result or error field: {"},
      {"error that is no object", "{\"error\": \"failed\", \"id\": 0}", "error 7 -32603 Invalid JSON-RPC answer. -",
       "Error: Missing result or error field: {"},
      {"both result and error", "{\"result\": 1, \"error\": {\"code\": 3, \"message\": \"m\"}, \"id\": 0}",
       "error 7 -32603 Invalid JSON-RPC answer. -", "Error: Invalid / unsupported JSON-RPC: {"},
      {"garbage around the answer", "<!-- x --> " + resultFor(0, "[1,2]") + " trailing", "result 7 [1,2]", ""},
      {"error with data", "{\"error\": {\"code\": -5, \"message\": \"no\", \"data\": [\"d\"]}, \"id\": 0}",
       "error 7 -5 no [\"d\"]", ""},
  };
  for (const Case& c : cases) {
    ScriptedSender sender(answerWith(0, c.response));
    RecordingCaller caller;
    DiagnosticsCapture captured;
    {
      RequestBasedJSONRPC2Client client(&sender, 0, false);
      client.callRemoteProcedure("m", {}, &caller, 7, true);
      EXPECT_TRUE(rpctest::pumpUntil(client, [&] { return !caller.answers.empty(); })) << c.name;
    }
    // Read after the client is destroyed, so that anything it writes on its way out is included.
    const std::string errors = captured.take();
    EXPECT_EQ(caller.answers, std::vector<std::string>{c.told}) << c.name;
    EXPECT_EQ(errors.substr(0, c.errors.size()), c.errors) << c.name;
    // An empty prefix matches any text, so silence needs a check of its own.
    if (c.errors.empty()) {
      EXPECT_EQ(errors, "") << c.name;
    }
  }
}

// Only a notification is sent, so there is no caller to tell and a bad answer shows in the
// diagnostics alone. An id given as the string "0" is reported like a missing one.
TEST(RequestBasedJSONRPC2Client, ReportsAnswersItCannotUse) {
  struct Case {
    std::string answer;
    std::string line;
  } cases[] = {
      {"{\"jsonrpc\": \"2.0\", \"id\": 0}", "Error: Missing result or error field: "},
      {"{\"result\": 1, \"id\": \"0\"}", "Error: Missing id field: "},
      {"{\"result\": 1, \"id\": 0}", ""},  // answers id 0, for which nobody waits: no line
  };
  for (const Case& c : cases) {
    ScriptedSender sender(answerWith(0, c.answer));
    DiagnosticsCapture captured;
    std::string errors;
    {
      RequestBasedJSONRPC2Client client(&sender, 0, false);
      client.callRemoteProcedure("note", {}, nullptr, 0, true);
      ASSERT_TRUE(rpctest::pumpUntil(client, [&] { return sender.sent().size() == 1; }));
      // Until the line has come; where none may come, a while for one that should not.
      rpctest::pumpUntil(client, [&] {
        // The text may arrive over several polls, so it is gathered until it is as long as the
        // expected line. When no line is expected the condition stays false and the full 0.03
        // seconds pass.
        errors += captured.take();
        return !c.line.empty() && errors.size() >= c.line.size();
      }, c.line.empty() ? 0.03 : boundedwait::DEADLINE_SECONDS);
    }
    errors += captured.take();
    EXPECT_EQ(errors.substr(0, c.line.size()), c.line) << c.answer;
    if (c.line.empty()) {
      EXPECT_EQ(errors, "") << c.answer;
    }
  }
}

TEST(RequestBasedJSONRPC2Client, LateAnswerOfARemovedCallerReachesNobody) {
  std::mutex gate;
  gate.lock();  // holds the first response until the caller is removed
  // Touched only inside the script, which tells the first body from the later one by it.
  int calls = 0;
  ScriptedSender sender([&](const std::string&, std::string& response) {
    if (calls++ == 0) {
      std::lock_guard<std::mutex> wait(gate);
      response = resultFor(0, "\"late\"");
    } else {
      // Answers id 0 a second time along with id 1. The new call holds id 1, so only "other" may
      // reach it; "mine" would show up if it had been given id 0.
      response = resultFor(0, "\"mine\"") + resultFor(1, "\"other\"");
    }
    return 0;
  });
  RecordingCaller removed, other;
  RequestBasedJSONRPC2Client client(&sender, 0, false);
  client.callRemoteProcedure("m", {}, &removed, 1, true);
  client.update();
  // The first request must be out before its caller is removed, otherwise no answer would be owed
  // for id 0. The worker is then held at the gate.
  ASSERT_TRUE(rpctest::pumpUntil(client, [&] { return sender.sent().size() == 1; }));
  client.removeProcedureCaller(&removed);
  client.callRemoteProcedure("m", {}, &other, 2, true);  // id 0 is still owed its answer: takes 1
  gate.unlock();
  ASSERT_TRUE(rpctest::pumpUntil(client, [&] { return !other.answers.empty(); }));
  EXPECT_EQ(other.answers, std::vector<std::string>{"result 2 \"other\""});
  EXPECT_TRUE(removed.answers.empty());
  EXPECT_EQ(sender.sent()[1], request("m", 1));
}

// Registering and unregistering a receiver each write the same line. The client is never pumped
// here, so the sender must not see a body.
TEST(RequestBasedJSONRPC2Client, ReceiversAreRefusedAndUnsentParametersFreed) {
  ScriptedSender sender(answerWith(1, ""));
  DiagnosticsCapture captured;
  {
    RequestBasedJSONRPC2Client client(&sender, 0, false);
    client.registerCallReceiver("m", nullptr);
    client.unregisterCallReceiver("m", nullptr);
    // Never handed to the worker: the destructor frees the values it owns.
    client.callRemoteProcedure("x", {new StringValue("freed"), new IntegerValue(1)}, nullptr, 0, true);
  }
  EXPECT_EQ(captured.take(),
            "Unable to receive calls with request based JSON-RPC: m\n"
            "Unable to receive calls with request based JSON-RPC: m\n");
  EXPECT_TRUE(sender.sent().empty());
}
