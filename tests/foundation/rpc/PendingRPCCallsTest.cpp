/*
 * Checks the table that ties JSON-RPC ids to waiting callers: add hands out an id, deliver passes
 * the answer for that id on and frees it, and failAll answers whatever still waits. The central
 * rule is that an id stays taken until its answer has come, even when its caller has been removed,
 * so that a late answer can't reach a newer call. Callers record what they are told as text, which
 * the tests compare.
 */
#include "DiagnosticsCapture.h"
#include "IRPCValue.h"
#include "JSONParser.h"
#include "PendingRPCCalls.h"
#include "RecordingCaller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Ownership of the parsed value passes to the returned pointer. The cast is unchecked, so the text
// must be a JSON object.
std::unique_ptr<ObjectValue> answer(const std::string& text) {
  JSONParser parser;
  EXPECT_EQ(parser.parse(text), 0) << text;
  return std::unique_ptr<ObjectValue>(static_cast<ObjectValue*>(parser.stealResult()));
}

// The parsed answer is destroyed as soon as deliver has returned, so the pointer must not be kept.
PendingRPCCalls::Outcome deliver(PendingRPCCalls& calls, const std::string& text, long id) {
  return calls.deliver(answer(text).get(), id);
}

}  // namespace

// Starting at 2, the ids 2, 3 and 4 are given out, then 3 and 4 are freed: newest first hands out
// 4, then 3. Starting at 0, the ids 1 and 2 are freed and oldest first hands out 1, then 2.
TEST(PendingRPCCalls, IdsAreReusedInTheChosenOrder) {
  struct Case {
    uint32_t first;
    PendingRPCCalls::Order order;
    uint32_t next[2];  // after the second and then the third id were answered
  } cases[] = {
      {2, PendingRPCCalls::NEWEST_FREE_ID_FIRST, {4, 3}},
      {0, PendingRPCCalls::OLDEST_FREE_ID_FIRST, {1, 2}},
  };
  for (const Case& c : cases) {
    RecordingCaller caller;
    PendingRPCCalls calls(c.first, c.order);
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(calls.add(&caller, 0), c.first + i);
    deliver(calls, "{\"result\":1}", c.first + 1);
    deliver(calls, "{\"result\":1}", c.first + 2);
    EXPECT_EQ(calls.add(&caller, 0), c.next[0]) << c.first;
    EXPECT_EQ(calls.add(&caller, 0), c.next[1]) << c.first;
  }
}

// The outcome tells the code that delivers what was wrong with the answer, while the caller is
// told in every case. An error code of 4294967295 doesn't fit a signed 32-bit number and arrives
// as -1.
TEST(PendingRPCCalls, AnswersReachTheirCaller) {
  struct Case {
    const char* answer;
    PendingRPCCalls::Outcome outcome;
    const char* told;
  } cases[] = {
      {"{\"result\": [1]}", PendingRPCCalls::DELIVERED, "result 9 [1]"},
      {"{\"result\": null}", PendingRPCCalls::DELIVERED, "result 9 null"},
      {"{\"error\": {\"code\": 5, \"message\": \"x\"}}", PendingRPCCalls::DELIVERED, "error 9 5 x -"},
      {"{\"error\": {\"code\": 4294967295, \"message\": \"x\", \"data\": {\"d\":1}}}", PendingRPCCalls::DELIVERED,
       "error 9 -1 x {\"d\":1}"},
      // Malformed answers must not leave their call waiting for ever.
      {"{\"error\": {\"code\": 5}}", PendingRPCCalls::INCOMPLETE_ERROR, "error 9 -32603 Invalid JSON-RPC answer. -"},
      {"{\"error\": {\"code\": \"5\", \"message\": \"x\"}}", PendingRPCCalls::INCOMPLETE_ERROR,
       "error 9 -32603 Invalid JSON-RPC answer. -"},
      {"{\"result\": 1, \"error\": {}}", PendingRPCCalls::RESULT_AND_ERROR,
       "error 9 -32603 Invalid JSON-RPC answer. -"},
  };
  for (const Case& c : cases) {
    RecordingCaller caller;
    PendingRPCCalls calls(2, PendingRPCCalls::NEWEST_FREE_ID_FIRST);
    const uint32_t id = calls.add(&caller, 9);
    EXPECT_EQ(deliver(calls, c.answer, id), c.outcome) << c.answer;
    EXPECT_EQ(caller.answers, std::vector<std::string>{c.told}) << c.answer;
    EXPECT_EQ(deliver(calls, c.answer, id), PendingRPCCalls::NO_CALLER) << "answered only once";
  }
}

// The call has id 2. Both 4294967298, which is 2^32 + 2, and -4294967294, which is 2 - 2^32, would
// turn into 2 if cut to 32 bits. Id 0 finds no caller either, but writes no line.
TEST(PendingRPCCalls, OnlyTheExactIdMatches) {
  RecordingCaller caller;
  PendingRPCCalls calls(2, PendingRPCCalls::NEWEST_FREE_ID_FIRST);
  calls.add(&caller, 0);
  DiagnosticsCapture captured;
  EXPECT_EQ(deliver(calls, "{\"result\":1}", 4294967298L), PendingRPCCalls::NO_CALLER);
  EXPECT_EQ(deliver(calls, "{\"result\":1}", -4294967294L), PendingRPCCalls::NO_CALLER);
  EXPECT_EQ(deliver(calls, "{\"result\":1}", 0), PendingRPCCalls::NO_CALLER);
  EXPECT_EQ(captured.take(),
            "Error: No RPC caller with json id: 4294967298 found.\n"
            "Error: No RPC caller with json id: -4294967294 found.\n");
  EXPECT_TRUE(caller.answers.empty());
}

TEST(PendingRPCCalls, LateAnswerOfARemovedCallerNeverReachesANewCall) {
  RecordingCaller removed, other;
  PendingRPCCalls calls(2, PendingRPCCalls::NEWEST_FREE_ID_FIRST);
  calls.add(&removed, 0);
  calls.add(&removed, 0);
  calls.removeCaller(&removed);
  // Ids 2 and 3 stay taken while their answers may still come.
  EXPECT_EQ(calls.add(&other, 1), 4u);
  // DELIVERED although nobody hears of it: the id was known and its answer is now settled.
  EXPECT_EQ(deliver(calls, "{\"result\":\"late\"}", 2), PendingRPCCalls::DELIVERED);
  EXPECT_TRUE(removed.answers.empty());
  EXPECT_TRUE(other.answers.empty());
  // Now that its answer has come, id 2 is free again.
  EXPECT_EQ(calls.add(&other, 2), 2u);
  deliver(calls, "{\"result\":\"mine\"}", 2);
  EXPECT_EQ(other.answers, std::vector<std::string>{"result 2 \"mine\""});
}

// The calls get the ids 2 to 5 in the order they are added. The callbacks change the table while
// failAll is going through it, so it has to cope with calls that vanish or appear meanwhile.
TEST(PendingRPCCalls, FailAllTellsEveryCallerOnceAndFreesTheIds) {
  RecordingCaller first, second, removed, retrying;
  PendingRPCCalls calls(2, PendingRPCCalls::NEWEST_FREE_ID_FIRST);
  calls.add(&first, 1);
  calls.add(&removed, 2);
  calls.add(&second, 3);
  calls.add(&retrying, 4);
  calls.removeCaller(&removed);
  // A callback that removes another caller must stop that caller's notice.
  first.onAnswer = [&] { calls.removeCaller(&second); };
  // A call issued from a callback is a new one: it waits for its own answer.
  uint32_t retried = 0;
  retrying.onAnswer = [&] {
    // The callback runs again when the retry is answered; the check keeps it from issuing a
    // further call then. Zero can stand for "not yet", as the ids here start at 2.
    if (!retried) retried = calls.add(&retrying, 6);
  };
  calls.failAll("Connection closed.");
  EXPECT_EQ(first.answers, std::vector<std::string>{"error 1 -32603 Connection closed. -"});
  EXPECT_TRUE(second.answers.empty());
  EXPECT_TRUE(removed.answers.empty());
  EXPECT_EQ(retrying.answers, std::vector<std::string>{"error 4 -32603 Connection closed. -"});
  EXPECT_EQ(retried, 5u);  // its own id, freed just before
  deliver(calls, "{\"result\":1}", 5);
  EXPECT_EQ(retrying.answers.back(), "result 6 1");
  // The retry took id 5 and its answer freed it again, so 5 is the newest free id, ahead of 4, 3
  // and 2.
  EXPECT_EQ(calls.add(&first, 0), 5u);  // ids freed in ascending order, newest first
}
