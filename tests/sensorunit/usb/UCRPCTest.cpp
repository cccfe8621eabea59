/*
 * Exercises the framed call protocol in two layers: the bytes of single frames, then a link that
 * exchanges frames over an in-memory pipe. A link test puts bytes into the pipe's inbox, runs
 * updates, and compares what went out and what the receiver and caller logs recorded. Time moves
 * only when a test advances the manual clock, so resends and flushes can be checked to the
 * millisecond. Anything timed therefore needs the clock advanced first and an update after it.
 */
#include "UCRPC.h"
#include "ucrpcFrames.h"
#include "unitProcedures.h"

#include "DiagnosticsCapture.h"
#include "ManualClock.h"
#include "MemoryPipe.h"
#include "TempDir.h"
#include "readFileBytes.h"
#include "timing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using UCRPC::IUCRemoteProcedureCaller;

// Starts with a full-size buffer and cuts it to the length writeFrame returns. A payload that does
// not fit yields an empty result, which the size test relies on.
Bytes frameBytesOf(uint16_t id, uint8_t uid, const Bytes& payload) {
  Bytes out(ucrpcframe::BUFFER_SIZE);
  out.resize(ucrpcframe::writeFrame(out.data(), out.size(), id, uid, payload.data(),
                                    static_cast<uint16_t>(payload.size())));
  return out;
}

Bytes sentBytesOf(const MemoryPipe& pipe) { return Bytes(pipe.sent.begin(), pipe.sent.end()); }

// Appends behind bytes not yet read, so several deliveries form one stream. Nothing is handled
// until the link is updated.
void deliverTo(MemoryPipe& pipe, const Bytes& bytes) { pipe.inbox.insert(pipe.inbox.end(), bytes.begin(), bytes.end()); }

// Keeps its own copy of each payload, so a test can compare it after the callback has returned.
// Error codes are stored as int to compare directly with the enum's values.
struct UCRPCCallerLog : IUCRemoteProcedureCaller {
  void OnProcedureResult(const uint8_t* payload, uint16_t length, uint16_t functionId) override {
    results.push_back({functionId, Bytes(payload, payload + length)});
  }
  void OnProcedureError(ProcedureError code, uint16_t functionId) override {
    errors.push_back({functionId, static_cast<int>(code)});
  }
  std::vector<std::pair<uint16_t, Bytes>> results;
  std::vector<std::pair<uint16_t, int>> errors;
};

struct UCRPCReceiverLog : UCRPC::IUCRemoteProcedureCallReceiver {
  void callProcedure(UCRPC::IUCRPC* rpc, uint16_t functionId, const uint8_t* payload, uint16_t length) override {
    calls.push_back({functionId, Bytes(payload, payload + length)});
    // With an empty answer the call is recorded but not replied to, which is the default for tests
    // that only look at incoming calls.
    if (!answer.empty()) rpc->returnValue(answer.data(), static_cast<uint16_t>(answer.size()));
  }
  std::vector<std::pair<uint16_t, Bytes>> calls;
  Bytes answer;
};

struct CountingCallReceiver : UCRPC::IUCRemoteProcedureCallReceiver {
  void callProcedure(UCRPC::IUCRPC*, uint16_t functionId, const uint8_t*, uint16_t) override { ++calls[functionId]; }
  std::map<uint16_t, int> calls;
};

// Members are built in the order declared and destroyed in reverse, so the clock, pipe and
// receiver exist before the link that uses them and outlive it. Keep rpc below them.
struct UCRPCFixture : ::testing::Test {
  ManualClock clock{100.0};
  DiagnosticsCapture diagnostics;
  MemoryPipe pipe;
  UCRPCReceiverLog receiver;
  // Functions 9 and 3 are the only ones registered; the tests use 5 as an unknown function.
  UCRPC::UCRPC rpc{&pipe, {{9, &receiver}, {3, &receiver}}};
  UCRPCCallerLog caller;

  // Runs updates until one reports nothing more to do. The clock stands still meanwhile, so a
  // deadline still ahead does not come due here.
  void pump() {
    while (rpc.update()) {
    }
  }
};

}  // namespace

// Frames as the unit expects them on the wire; the CRC was worked out independently of this code.
TEST(UCRPCFrames, AreWrittenByteForByte) {
  // The wire layout is a delimiter 0xAA, the id with its low byte first, the uid, the payload,
  // four CRC bytes and a closing 0xAA. Between the delimiters 0xAA is sent as 0xCC 0x55 and 0xCC
  // as 0xCC 0x33, the second byte being the complement of the original. Function 10 with the
  // result bit is 0x800A and so appears as 0x0A 0x80.
  struct Case {
    const char* what;
    uint16_t id;
    uint8_t uid;
    Bytes payload;
    Bytes wire;
  };
  const std::vector<Case> cases = {
      {"empty payload: the shortest frame", 1, 0, {}, {0xAA, 0x01, 0x00, 0x00, 0x25, 0xB3, 0x83, 0xFE, 0xAA}},
      {"id 0x00AA and payload 0xCC stuffed",
       0xAA, 5, {0xCC},
       {0xAA, 0xCC, 0x55, 0x00, 0x05, 0xCC, 0x33, 0xA3, 0x5C, 0x37, 0xEC, 0xAA}},
      {"result of the hardware information",
       10 | ucrpcframe::RESULT_BIT, 1, {0x78, 0x56, 0x34, 0x12, 2, 1},
       {0xAA, 0x0A, 0x80, 0x01, 0x78, 0x56, 0x34, 0x12, 0x02, 0x01, 0x65, 0xEF, 0x93, 0xF3, 0xAA}},
      {"error package with code 4",
       6 | ucrpcframe::ERROR_BIT, 7, {4},
       {0xAA, 0x06, 0x40, 0x07, 0x04, 0xDE, 0x5F, 0x99, 0x3C, 0xAA}},
      {"a CRC byte 0xCC is stuffed too",
       27, 1, {0x37},
       {0xAA, 0x1B, 0x00, 0x01, 0x37, 0xCC, 0x33, 0x9B, 0xFA, 0x07, 0xAA}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes wire = frameBytesOf(c.id, c.uid, c.payload);
    EXPECT_EQ(wire, c.wire);
    ucrpcframe::Package package;
    ASSERT_EQ(ucrpcframe::decodeFrame(wire.data(), wire.size(), package), ucrpcframe::Decoded::PACKAGE);
    EXPECT_EQ(package.functionId, c.id);
    EXPECT_EQ(package.uid, c.uid);
    EXPECT_EQ(Bytes(package.payload, package.payload + package.length), c.payload);
  }
}

TEST(UCRPCFrames, RefuseWhatDoesNotFitAndDecodeOnlySoundFrames) {
  Bytes largest(ucrpcframe::MAX_PAYLOAD, 0xAA);
  // The 9 covers two delimiters, two id bytes, the uid and four CRC bytes. It holds for this id
  // and uid because none of those header or CRC bytes needs stuffing.
  EXPECT_EQ(frameBytesOf(2, 1, largest).size(), 2 * largest.size() + 9u) << "every payload byte stuffed still fits";
  EXPECT_TRUE(frameBytesOf(2, 1, Bytes(ucrpcframe::MAX_PAYLOAD + 1, 0)).empty());

  struct Case {
    const char* what;
    Bytes frame;
    ucrpcframe::Decoded verdict;
  };
  Bytes wrongCrc = frameBytesOf(9, 0, {1, 2, 3});
  // Index 4 is the first payload byte, behind the delimiter, two id bytes and the uid. Flipping
  // its lowest bit turns 1 into 0, which adds no delimiter or stuffing byte, so just the CRC
  // disagrees.
  wrongCrc[4] ^= 0x01;
  // Two delimiters, three header bytes, 266 payload bytes and four CRC bytes make 275. The filler
  // 0x11 needs no unstuffing, so the length stays as counted.
  Bytes tooLong(2 + 3 + ucrpcframe::MAX_PAYLOAD + 1 + 4, 0x11);
  tooLong.front() = tooLong.back() = 0xAA;
  // Nine raw bytes reach the shortest frame's size, yet the second case unstuffs to 01 00 00 CC
  // CC: five bytes where the header and CRC alone take seven. The length must therefore be checked
  // again after unstuffing.
  const std::vector<Case> cases = {
      {"eight bytes are no frame", {0xAA, 1, 0, 0, 1, 2, 3, 0xAA}, ucrpcframe::Decoded::IGNORED},
      {"stuffing leaves no room for the CRC", {0xAA, 1, 0, 0, 0xCC, 0x33, 0xCC, 0x33, 0xAA},
       ucrpcframe::Decoded::BAD_LENGTH},
      {"a changed payload byte", wrongCrc, ucrpcframe::Decoded::BAD_CRC},
      {"a payload of 266 bytes", tooLong, ucrpcframe::Decoded::TOO_LONG},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes frame = c.frame;
    ucrpcframe::Package package;
    EXPECT_EQ(ucrpcframe::decodeFrame(frame.data(), frame.size(), package), c.verdict);
  }
}

TEST_F(UCRPCFixture, DispatchesCallsOutOfAStreamOfPieces) {
  Bytes stream = {0x00, 0x13};  // noise before the first delimiter
  const Bytes first = frameBytesOf(9, 0, {'h', 'i'});
  const Bytes second = frameBytesOf(3, 0, {0xAA, 0xCC});
  stream.insert(stream.end(), first.begin(), first.end());
  stream.push_back(0xAA);  // a second delimiter in a row starts the next frame
  stream.insert(stream.end(), second.begin(), second.end());
  // The second frame arrives in two pieces.
  deliverTo(pipe, Bytes(stream.begin(), stream.end() - 5));
  // The five bytes held back include the closing delimiter, so the second call cannot be
  // dispatched yet. The link has to keep the partial frame across updates.
  pump();
  ASSERT_EQ(receiver.calls.size(), 1u);
  deliverTo(pipe, Bytes(stream.end() - 5, stream.end()));
  pump();
  ASSERT_EQ(receiver.calls.size(), 2u);
  EXPECT_EQ(receiver.calls[0], (std::pair<uint16_t, Bytes>{9, {'h', 'i'}}));
  EXPECT_EQ(receiver.calls[1], (std::pair<uint16_t, Bytes>{3, {0xAA, 0xCC}}));
  // Leading noise and the empty gaps between neighbouring delimiters do not count as dropped
  // frames.
  EXPECT_EQ(rpc.droppedFrames(), 0u);
}

TEST_F(UCRPCFixture, AnswersCallsAndUnknownFunctions) {
  receiver.answer = {1, 2};
  deliverTo(pipe, frameBytesOf(9, 7, {}));
  deliverTo(pipe, frameBytesOf(5, 8, {}));  // not registered: error 0
  deliverTo(pipe, frameBytesOf(5, 0, {}));  // not registered, no answer wanted: nothing
  pump();
  // Small output may wait for the flush period, so time has to pass before an update is sure to
  // have sent both replies.
  clock.advanceMs(11);
  rpc.update();
  Bytes expected = frameBytesOf(9 | ucrpcframe::RESULT_BIT, 7, {1, 2});
  const Bytes error = frameBytesOf(5 | ucrpcframe::ERROR_BIT, 8, {0});
  expected.insert(expected.end(), error.begin(), error.end());
  EXPECT_EQ(sentBytesOf(pipe), expected);
}

TEST_F(UCRPCFixture, MatchesResultsAndErrorsToPendingCalls) {
  // A call that wants an answer is sent without waiting for a flush, although its frame is small
  // enough to be batched.
  rpc.callRemoteProcedure(10, Bytes{0}, &caller);
  rpc.callRemoteProcedure(27, Bytes{0}, &caller);
  const Bytes sent = sentBytesOf(pipe);
  Bytes expected = frameBytesOf(10, 1, {0});
  const Bytes second = frameBytesOf(27, 2, {0});
  expected.insert(expected.end(), second.begin(), second.end());
  EXPECT_EQ(sent, expected) << "calls go out at once with uids 1, 2";

  deliverTo(pipe, frameBytesOf(27 | ucrpcframe::ERROR_BIT, 2, {}));  // code missing: stays pending
  deliverTo(pipe, frameBytesOf(10 | ucrpcframe::RESULT_BIT, 99, {5}));  // unknown uid: ignored
  deliverTo(pipe, frameBytesOf(10 | ucrpcframe::RESULT_BIT, 1, {0x78, 0x56, 0x34, 0x12, 2, 1}));
  pump();
  ASSERT_EQ(caller.results.size(), 1u);
  EXPECT_EQ(caller.results[0].first, 10);
  EXPECT_EQ(caller.results[0].second, (Bytes{0x78, 0x56, 0x34, 0x12, 2, 1}));
  EXPECT_NE(diagnostics.take().find("Error code missing in error package."), std::string::npos);
  EXPECT_EQ(rpc.pendingCalls(), 1u);

  // The earlier error without a code left this call pending, so a complete one can still settle
  // it. Code 4 reaches the caller as BAD_PAYLOAD.
  deliverTo(pipe, frameBytesOf(27 | ucrpcframe::ERROR_BIT, 2, {4}));
  pump();
  EXPECT_EQ(caller.errors, (std::vector<std::pair<uint16_t, int>>{{27, IUCRemoteProcedureCaller::BAD_PAYLOAD}}));
  EXPECT_EQ(rpc.pendingCalls(), 0u);
}

TEST_F(UCRPCFixture, ResendsTenTimesThenReportsNoAnswer) {
  rpc.callRemoteProcedure(11, Bytes{0}, &caller);
  const Bytes once = frameBytesOf(11, 1, {0});
  // Position 0 is due 200 + 2^0 ms after its last transmission.
  clock.advanceMs(200);
  rpc.update();
  EXPECT_EQ(pipe.sent.size(), once.size()) << "not due before 201 ms";
  // The call itself was transmission 1, so nine resends make ten. Each is due 201 ms after the one
  // before, and the failure is reported one further interval later, at 200 + 10 * 201 = 2210 ms.
  for (int transmission = 2; transmission <= 10; ++transmission) {
    clock.advanceMs(201);
    rpc.update();
    EXPECT_EQ(pipe.sent.size(), transmission * once.size());
  }
  EXPECT_TRUE(caller.errors.empty());
  clock.advanceMs(201);
  rpc.update();
  EXPECT_EQ(pipe.sent.size(), 10 * once.size()) << "the eleventh due time sends nothing";
  EXPECT_EQ(caller.errors, (std::vector<std::pair<uint16_t, int>>{{11, IUCRemoteProcedureCaller::NO_ANSWER}}));
  EXPECT_EQ(rpc.pendingCalls(), 0u);
}

// A reader sleeping on the link wakes for what an update does without input: the next go of a
// pending call and output waiting for its flush; with neither, nothing is due.
TEST_F(UCRPCFixture, TellsWhenAnUpdateIsDueWithoutInput) {
  const auto nowMs = [] { return static_cast<uint32_t>(getMilliSecs()); };
  EXPECT_EQ(rpc.msUntilDue(nowMs()), -1);
  rpc.callRemoteProcedure(11, Bytes{0}, &caller);
  EXPECT_EQ(rpc.msUntilDue(nowMs()), 201);
  clock.advanceMs(150);
  // 150 of the 201 ms have passed, which leaves 51.
  EXPECT_EQ(rpc.msUntilDue(nowMs()), 51);
  const Bytes small = {7};
  rpc.writeFunctionPackage(42, 0, small.data(), 1, false);
  EXPECT_EQ(rpc.msUntilDue(nowMs()), 0) << "the last flush is long past";
  rpc.update();
  EXPECT_EQ(rpc.msUntilDue(nowMs()), 51);
  // Two deadlines now compete: the resend in 51 ms and the flush 11 ms after the one just made.
  // The nearer one is returned.
  rpc.writeFunctionPackage(42, 0, small.data(), 1, false);
  EXPECT_EQ(rpc.msUntilDue(nowMs()), 11);
  // At 210 ms both deadlines have passed, and an overdue one is given as 0. A negative value would
  // be mistaken for the -1 that means nothing is due.
  clock.advanceMs(60);
  EXPECT_EQ(rpc.msUntilDue(nowMs()), 0);
  rpc.update();
  deliverTo(pipe, frameBytesOf(11 | ucrpcframe::RESULT_BIT, 1, {}));
  pump();
  EXPECT_EQ(rpc.msUntilDue(nowMs()), -1);
}

TEST_F(UCRPCFixture, TheTwoHundredAndFirstPendingCallGetsErrorTwoBeforeAnythingIsSent) {
  // 200 calls stay below the 255 usable uids, so the refusal comes from the limit on pending calls
  // and not from a lack of uids.
  for (int i = 0; i < 200; ++i) rpc.callRemoteProcedure(0, Bytes{1}, &caller);
  const size_t sent = pipe.sent.size();
  rpc.callRemoteProcedure(0, Bytes{1}, &caller);
  EXPECT_EQ(pipe.sent.size(), sent);
  EXPECT_EQ(caller.errors, (std::vector<std::pair<uint16_t, int>>{{0, IUCRemoteProcedureCaller::NO_FREE_CALL_SLOT}}));
  EXPECT_EQ(rpc.pendingCalls(), 200u);
}

TEST_F(UCRPCFixture, UidsSkipZeroAndThoseStillPending) {
  rpc.callRemoteProcedure(0, Bytes{1}, &caller);  // uid 1 stays pending throughout
  rpc.callRemoteProcedure(0, Bytes{1}, &caller);
  deliverTo(pipe, frameBytesOf(ucrpcframe::RESULT_BIT, 2, {}));
  pump();
  EXPECT_EQ(caller.results.size(), 1u);
  pipe.sent.clear();
  // Without a caller a call goes out once with uid 0 and takes no uid.
  rpc.callRemoteProcedure(0, Bytes{1}, nullptr);
  // A call without a caller is batched like other small output, so it shows up only after the
  // flush period.
  clock.advanceMs(11);
  rpc.update();
  EXPECT_EQ(sentBytesOf(pipe), frameBytesOf(0, 0, {1}));
  pipe.sent.clear();
  // Each call is answered at once and frees its uid again. These 253 results and the earlier one
  // for uid 2 make the 254 expected below. The clock stays at 11 ms, so the pending uid 1 is not
  // resent into the bytes compared at the end.
  for (int i = 3; i <= 255; ++i) {
    rpc.callRemoteProcedure(0, Bytes{1}, &caller);
    deliverTo(pipe, frameBytesOf(ucrpcframe::RESULT_BIT, static_cast<uint8_t>(i), {}));
    pump();
  }
  EXPECT_EQ(caller.results.size(), 254u);
  pipe.sent.clear();
  rpc.callRemoteProcedure(0, Bytes{1}, &caller);
  EXPECT_EQ(sentBytesOf(pipe), frameBytesOf(0, 2, {1})) << "after 255 come 0 and the pending 1";
}

TEST_F(UCRPCFixture, DropsAndCountsFramesThatOverflowTheBuffer) {
  // One opening delimiter and no closing one: the bytes outgrow the buffer. The 40 or so left over
  // after the overflow must not count as a second dropped frame.
  Bytes endless(ucrpcframe::BUFFER_SIZE + 40, 0x11);
  endless.front() = 0xAA;
  deliverTo(pipe, endless);
  pump();
  EXPECT_EQ(rpc.droppedFrames(), 1u);
  Bytes wrongCrc = frameBytesOf(9, 0, {1});
  wrongCrc[4] ^= 0xFF;
  deliverTo(pipe, wrongCrc);
  deliverTo(pipe, frameBytesOf(9, 0, {2}));
  pump();
  EXPECT_EQ(rpc.droppedFrames(), 2u);
  ASSERT_EQ(receiver.calls.size(), 1u) << "the sound frame behind a bad one still arrives";
  EXPECT_EQ(receiver.calls[0].second, Bytes{2});
  // The first refusal is told, the second only counted until a minute has passed.
  const std::string told = diagnostics.take();
  EXPECT_NE(told.find("Sensor unit calls refused input: a frame longer than"), std::string::npos) << told;
  EXPECT_EQ(told.find("bad CRC"), std::string::npos) << told;
}

TEST_F(UCRPCFixture, BatchesSmallOutputUntilTheFlushPeriod) {
  const Bytes small = {7};
  rpc.writeFunctionPackage(42, 0, small.data(), 1, false);
  EXPECT_TRUE(pipe.sent.empty()) << "ten bytes wait for more";
  clock.advanceMs(11);
  rpc.update();
  EXPECT_EQ(sentBytesOf(pipe), frameBytesOf(42, 0, small));
  rpc.writeFunctionPackage(42, 0, small.data(), 1, false);
  // The first of these two frames waits with ten bytes and the second raises that to twenty, so
  // both go without the clock moving: 10 + 20 = 30 in all.
  rpc.writeFunctionPackage(42, 0, small.data(), 1, false);
  EXPECT_EQ(pipe.sent.size(), 30u) << "more than 16 bytes go at once";
}

TEST_F(UCRPCFixture, ReadsEveryFrameOfTheUnitsRecordedTraffic) {
  std::string bytes;
  ASSERT_TRUE(readFileBytes(sourceDir() + "/tests/sensorunit/fixtures/usbunit-stream.bin", bytes));
  CountingCallReceiver counter;
  std::vector<UCRPC::RegisteredFunction> table;
  for (uint16_t id : unitproc::INCOMING) table.push_back({id, &counter});
  // A second link on the fixture's pipe, with every incoming function registered. The fixture's
  // own rpc must not be updated in this test, as it would take bytes from the same inbox.
  UCRPC::UCRPC unitEnd(&pipe, table);
  // In the pieces USB transfers deliver.
  for (size_t at = 0; at < bytes.size(); at += 1024) {
    // Cutting at fixed offsets ignores frame borders, so frames may be split between pieces, and
    // the last piece may be shorter. Each piece is drained before the next arrives.
    deliverTo(pipe, Bytes(bytes.begin() + static_cast<long>(at),
                          bytes.begin() + static_cast<long>(std::min(bytes.size(), at + 1024))));
    while (unitEnd.update()) {
    }
  }
  EXPECT_EQ(counter.calls[unitproc::SEND_IMU_SAMPLE], 500);
  EXPECT_EQ(counter.calls[unitproc::SEND_MAG_SAMPLE], 100);
  EXPECT_EQ(counter.calls[unitproc::SEND_PRESSURE_SAMPLE], 100);
  EXPECT_EQ(counter.calls[unitproc::SEND_ENVIRONMENT], 1);
  EXPECT_EQ(counter.calls[unitproc::SEND_NMEA], 10);
  EXPECT_EQ(counter.calls[unitproc::SEND_ADSB_TEXT], 20);
  EXPECT_EQ(unitEnd.droppedFrames(), 0u);
  EXPECT_TRUE(pipe.sent.empty()) << "calls without uid are not answered";
}
