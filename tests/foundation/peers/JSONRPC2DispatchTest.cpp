/*
 * Checks how a connected JSONRPC2Client sorts what a raw peer sends it: calls, notifications,
 * batches, and answers both good and malformed. The tests write exact bytes to the peer, pump or
 * update the client, and compare the exact bytes that come back, the answers the callers were told
 * and the diagnostics printed meanwhile. Ids tie the steps together: the first outgoing request
 * gets id 2 and ids are reused once answered, so the order of calls within a test decides which id
 * an answer must carry. A last test uses a client that has no connection at all.
 */
#include "DiagnosticsCapture.h"
#include "ClientWithRawPeer.h"
#include "IRPCValue.h"
#include "LambdaCallReceiver.h"
#include "RecordingCaller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Counts its parameters; "silent" returns nothing.
IRPCValue* countParams(const std::string& method, const std::vector<IRPCValue*>& params) {
  return method == "silent" ? nullptr : new IntegerValue(static_cast<long>(params.size()));
}

// Both arguments are JSON text already, so a string value must bring its quotes. The closing
// newline is part of what the client sends.
std::string result(const std::string& value, const std::string& id) {
  return "{\"jsonrpc\": \"2.0\", \"result\": " + value + ", \"id\": " + id + "}\n";
}

// Takes the method with its quotes and escapes in place, and ends at the brace, without the
// newline that result() adds.
std::string methodNotFound(const std::string& quotedMethod, const std::string& id) {
  return "{\"jsonrpc\": \"2.0\", \"error\": {\"code\":-32601, \"message\": \"Method not found\", \"data\": " +
         quotedMethod + "}, \"id\": " + id + "}";
}

class Dispatch : public ClientWithRawPeer {
 protected:
  void SetUp() override {
    ClientWithRawPeer::SetUp();
    client.registerCallReceiver("count", &receiver);
    client.registerCallReceiver("silent", &receiver);
  }

  // Sends the bytes and then a call whose answer is known, and pumps until that answer arrives: by
  // then the client has dealt with everything before it. What the peer was sent before the answer.
  std::string sentBefore(const std::string& bytes) {
    // A call without params counts 0 parameters, so this is the exact answer to the marker call
    // below.
    const std::string marker = result("0", "999");
    peer->send(bytes + "{\"jsonrpc\": \"2.0\", \"method\": \"count\", \"id\": 999}");
    std::string reply;
    const bool answered = rpctest::pumpUntil(client, [&] {
      reply += peer->readNow();
      // The reply may arrive in pieces, so only its end is compared. The size test comes first
      // because the subtraction would wrap around for a shorter reply.
      return reply.size() >= marker.size() && reply.compare(reply.size() - marker.size(), marker.size(), marker) == 0;
    });
    // On failure the returned text differs from whatever the test expected, so its comparison
    // fails and shows what did arrive.
    return answered ? reply.substr(0, reply.size() - marker.size()) : reply + " (the marker call got no answer)";
  }

  // Issues a call and reads its request off the wire.
  void call(RecordingCaller& caller, unsigned userValue) {
    client.callRemoteProcedure("q", {}, &caller, userValue, true);
    client.update();
    // 57 bytes is this request with a one-digit id, newline included. Reading it all keeps it out
    // of what a later read or sentBefore returns.
    peer->read(57);
  }

  LambdaCallReceiver receiver{countParams};
};

}  // namespace

// The long id 4294967301 is 2^32 + 5, so an id cut to 32 bits would come back as 5. In the batch
// only two of four elements are answered: the notification gets no reply, and the result with id 0
// is dropped in silence.
TEST_F(Dispatch, IncomingCallsAreAnsweredOnTheWire) {
  struct Case {
    const char* name;
    std::string incoming;
    std::string reply;
    std::string errors;
  } cases[] = {
      {"request", "{\"jsonrpc\": \"2.0\", \"method\": \"count\", \"params\": [1, 2], \"id\": 3}", result("2", "3"), ""},
      {"receiver without a result", "{\"jsonrpc\": \"2.0\", \"method\": \"silent\", \"id\": 8}", result("null", "8"), ""},
      {"params that are not an array", "{\"jsonrpc\": \"2.0\", \"method\": \"count\", \"params\": {\"a\": 1}, \"id\": 4}",
       result("0", "4"), ""},
      {"id beyond 32 bits is echoed in full",
       "{\"jsonrpc\": \"2.0\", \"method\": \"count\", \"params\": [], \"id\": 4294967301}", result("0", "4294967301"), ""},
      {"negative id", "{\"jsonrpc\": \"2.0\", \"method\": \"count\", \"id\": -2}", result("0", "-2"), ""},
      {"unknown method", "{\"jsonrpc\": \"2.0\", \"method\": \"x\", \"id\": 7}", methodNotFound("\"x\"", "7"), ""},
      {"unknown method with a long id", "{\"jsonrpc\": \"2.0\", \"method\": \"x\", \"id\": 4294967301}",
       methodNotFound("\"x\"", "4294967301"), ""},
      {"unknown method with a quote", "{\"jsonrpc\": \"2.0\", \"method\": \"a\\\"b\", \"id\": 1}",
       methodNotFound("\"a\\\"b\"", "1"), ""},
      {"batch answered element by element",
       "[{\"jsonrpc\": \"2.0\", \"method\": \"count\", \"id\": 1}, {\"jsonrpc\": \"2.0\", \"method\": \"count\"}, "
       "{\"jsonrpc\": \"2.0\", \"result\": null, \"id\": 0}, {\"jsonrpc\": \"2.0\", \"method\": \"count\", \"id\": 2}]",
       result("0", "1") + result("0", "2"), ""},
      {"notification of an unknown method", "{\"jsonrpc\": \"2.0\", \"method\": \"x\"}", "",
       "Error: Invalid / unsupported JSON-RPC: {\"jsonrpc\":\"2.0\",\"method\":\"x\"}\n"},
      {"string id makes a notification", "{\"jsonrpc\": \"2.0\", \"method\": \"count\", \"id\": \"7\"}", "", ""},
      {"wrong version", "{\"jsonrpc\": \"1.0\", \"method\": \"count\", \"id\": 1}", "",
       "Error: Invalid / unsupported JSON-RPC: "},
      {"not an object", "[3]", "", "Error: Invalid / unsupported JSON-RPC: 3\n"},
  };
  for (const Case& c : cases) {
    DiagnosticsCapture captured;
    // A read needs a known number of bytes to wait for. Where no reply is due there is nothing to
    // wait for, so sentBefore sends a marker call and shows that nothing preceded its answer.
    const std::string reply = c.reply.empty() ? "" : exchange(c.incoming, c.reply.size());
    if (c.reply.empty()) {
      EXPECT_EQ(sentBefore(c.incoming), "") << c.name;
    }
    const std::string errors = captured.take();
    EXPECT_EQ(reply, c.reply) << c.name;
    // Only the start is compared, so a case may give just the beginning of a message.
    EXPECT_EQ(errors.substr(0, c.errors.size()), c.errors) << c.name;
    // An empty prefix matches any text, so silence needs a check of its own.
    if (c.errors.empty()) {
      EXPECT_EQ(errors, "") << c.name;
    }
  }
}

TEST_F(Dispatch, AnswersReachTheirCallers) {
  RecordingCaller caller;
  call(caller, 1);  // id 2
  call(caller, 2);  // id 3
  call(caller, 3);  // id 4
  // Three messages back to back without a separator: the client finds the boundaries itself. The
  // call with id 2 gets no answer and keeps its id.
  peer->send("{\"jsonrpc\": \"2.0\", \"result\": {\"r\": 1}, \"id\": 3}"
             "{\"jsonrpc\": \"2.0\", \"error\": {\"code\": 5, \"message\": \"x\"}, \"id\": 4}"
             "{\"jsonrpc\": \"2.0\", \"result\": null, \"id\": 0}");
  DiagnosticsCapture captured;
  ASSERT_TRUE(rpctest::pumpUntil(client, [&] { return caller.answers.size() == 2; }));
  // The pump above may stop before the third message is handled. The marker's answer proves that
  // it has been, so the check for silence below means something.
  EXPECT_EQ(sentBefore(""), "");
  EXPECT_EQ(captured.take(), "");  // the answer to a ping goes unmentioned
  // Callers are told their user value, not the id: id 3 was the call with user value 2. The final
  // dash stands for an error without data.
  EXPECT_EQ(caller.answers, (std::vector<std::string>{"result 2 {\"r\":1}", "error 3 5 x -"}));

  // Freed ids come back newest first.
  client.callRemoteProcedure("q", {}, &caller, 0, true);
  client.update();
  // Id 3 was freed first and id 4 after it, so 4 is handed out again; id 2 is still waiting.
  EXPECT_EQ(peer->read(57), "{\"jsonrpc\": \"2.0\", \"method\": \"q\", \"params\": [], \"id\": 4}\n");
}

// An error without a message, a wrong version, and a result together with an error. Each still
// names a waiting call by a usable id, so that call is failed at once instead of waiting for good.
TEST_F(Dispatch, MalformedAnswersFailTheirCall) {
  struct Case {
    std::string answer;
    bool reported;
  } cases[] = {
      {"{\"jsonrpc\": \"2.0\", \"error\": {\"code\": 5}, \"id\": 2}", true},
      {"{\"jsonrpc\": \"1.0\", \"result\": 1, \"id\": 2}", true},
      {"{\"jsonrpc\": \"2.0\", \"result\": 1, \"error\": {\"code\": 1, \"message\": \"m\"}, \"id\": 2}", true},
  };
  for (const Case& c : cases) {
    RecordingCaller caller;
    // Gets id 2 in every round, because the failed answer of the round before freed it. The
    // answers above rely on that.
    call(caller, 6);
    DiagnosticsCapture captured;
    peer->send(c.answer);
    ASSERT_TRUE(rpctest::pumpUntil(client, [&] { return !caller.answers.empty(); })) << c.answer;
    const std::string errors = captured.take();
    EXPECT_EQ(caller.answers, std::vector<std::string>{"error 6 -32603 Invalid JSON-RPC answer. -"}) << c.answer;
    EXPECT_EQ(errors.rfind("Error: Invalid / unsupported JSON-RPC: ", 0), 0u) << c.answer;
  }
}

TEST_F(Dispatch, AnswerWithoutAUsableIdLeavesTheCallWaiting) {
  RecordingCaller caller;
  call(caller, 1);
  DiagnosticsCapture captured;
  // Neither id may reach the waiting call 2: the first is a string, and 4294967298 is 2^32 + 2,
  // which would become 2 if cut to 32 bits.
  EXPECT_EQ(sentBefore("{\"jsonrpc\": \"2.0\", \"result\": 1, \"id\": \"2\"}"
                       "{\"jsonrpc\": \"2.0\", \"result\": 1, \"id\": 4294967298}"),
            "");
  const std::string errors = captured.take();
  EXPECT_NE(errors.find("Error: Invalid / unsupported JSON-RPC: "), std::string::npos);
  EXPECT_NE(errors.find("Error: No RPC caller with json id: 4294967298 found.\n"), std::string::npos);
  EXPECT_TRUE(caller.answers.empty());
  // The call was neither failed nor forgotten, so a proper answer still gets through.
  peer->send("{\"jsonrpc\": \"2.0\", \"result\": 1, \"id\": 2}");
  EXPECT_TRUE(rpctest::pumpUntil(client, [&] { return caller.answers.size() == 1; }));
}

TEST_F(Dispatch, LateAnswerOfARemovedCallerReachesNobody) {
  RecordingCaller removed, other;
  call(removed, 1);  // id 2
  // The id stays taken although its caller is gone. Were it reused for the next call, the late
  // answer would be delivered to the wrong caller.
  client.removeProcedureCaller(&removed);
  call(other, 2);  // id 3: id 2 is still owed an answer
  DiagnosticsCapture captured;
  peer->send("{\"jsonrpc\": \"2.0\", \"result\": \"late\", \"id\": 2}{\"jsonrpc\": \"2.0\", \"result\": \"mine\", \"id\": 3}");
  // Messages are handled in order, so once the second answer has arrived the late one has been
  // dealt with too.
  ASSERT_TRUE(rpctest::pumpUntil(client, [&] { return other.answers.size() == 1; }));
  EXPECT_EQ(captured.take(), "");
  EXPECT_EQ(other.answers, std::vector<std::string>{"result 2 \"mine\""});
  EXPECT_TRUE(removed.answers.empty());
}

TEST_F(Dispatch, RegistrationsAndNotifications) {
  LambdaCallReceiver other(countParams);
  client.unregisterCallReceiver("count", &other);  // not the registered one: stays
  const std::string request = "{\"jsonrpc\": \"2.0\", \"method\": \"count\", \"id\": 1}";
  const std::string answered = result("0", "1"), notFound = methodNotFound("\"count\"", "1");
  EXPECT_EQ(exchange(request, answered.size()), answered);
  client.unregisterCallReceiver("count", &receiver);
  EXPECT_EQ(exchange(request, notFound.size()), notFound);
  client.registerCallReceiver("count", &other);
  client.unregisterCallReceiver("count", nullptr);  // null removes whatever is registered
  EXPECT_EQ(exchange(request, notFound.size()), notFound);

  // A notification takes no id: the next request still gets the first one.
  client.callRemoteProcedure("n", {}, nullptr, 0, true);
  RecordingCaller caller;
  client.callRemoteProcedure("q", {}, &caller, 0, true);
  // Both texts leave only now, in the order of the calls, so one read can compare them together.
  client.update();
  const std::string expected = "{\"jsonrpc\": \"2.0\", \"method\": \"n\", \"params\": []}\n"
                               "{\"jsonrpc\": \"2.0\", \"method\": \"q\", \"params\": [], \"id\": 2}\n";
  EXPECT_EQ(peer->read(expected.size()), expected);
}

TEST(JSONRPC2ClientOffline, CallsAreRefusedAndTheirParametersStillFreed) {
  JSONRPC2Client client(true, true);
  RecordingCaller caller;
  DiagnosticsCapture captured;
  // The last argument hands the parameters over to the client, and that holds for a refused call
  // too: the test keeps no pointer with which to free them.
  EXPECT_FALSE(client.callRemoteProcedure("m", {new IntegerValue(1), new StringValue("x")}, &caller, 0, true));
  // The text has no id although a caller was given: a refused call is not assigned one.
  EXPECT_EQ(captured.take(),
            "no connection: {\"jsonrpc\": \"2.0\", \"method\": \"m\", \"params\": [1,\"x\"]}\n\n");
  // Lives on the stack, so the call below passes false to keep ownership; deleting it would be an
  // error.
  StringValue kept("mine");
  EXPECT_FALSE(client.callRemoteProcedure("m", {&kept}, nullptr, 0, false));
  client.update();
  // The false return is the only notice of a refusal: no error reaches the caller, not even after
  // an update.
  EXPECT_TRUE(caller.answers.empty());
}
