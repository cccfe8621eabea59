/*
 * Runs whole firmware updates through the USB link against a fake unit with a fake FLARM loader
 * behind it. The update calls back into the fixture's keep-going function, and that callback is
 * what moves everything: the unit handles calls, the loader's answers go back and the manual clock
 * advances. The tests then compare what the unit and loader recorded with the message the update
 * returns, where an empty one means success. After a failed update they also check that the link's
 * ordinary resending works as before.
 */
#include "FlarmUpdateJob.h"
#include "USBSensorPrivate.h"

#include "FakeFlarmLoader.h"
#include "FakeUSBUnit.h"

#include "DiagnosticsCapture.h"
#include "ManualClock.h"
#include "ThreadInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using FlarmContainerImage = FlarmContainerBuilder::Image;

// A FLARM loader behind the fake unit: what the link sends with function 2 reaches the loader, what
// the loader says comes back as the unit's function 1. Each keep-going call is 10 ms of the unit's
// life: it handles what the link sent and passes the loader's answer on.
struct FlarmBehindUnitFixture : ::testing::Test {
  ManualClock clock{100.0};
  DiagnosticsCapture diagnostics;
  FakeUSBUnit unit;
  ThreadInfo thread;
  // Members are built in the order of declaration, so the unit and the thread info must stand
  // before the link that is given them.
  USBSensorPrivate link{unit, &thread};
  FakeFlarmLoader loader{128};
  std::vector<unsigned> chunks;       // lengths of the function-2 calls
  std::vector<uint8_t> bridge;        // the function-38 flags
  // Zero-based index into chunks; -1 matches no chunk.
  int refusedChunk = -1;              // the chunk answered false
  int keepGoingCalls = 0;
  int stopAfter = -1;                 // keep-going calls before it says stop
  unsigned stepMs = 10;

  void SetUp() override {
    unit.answerOf = [this](uint16_t id, const FakeUSBUnit::Bytes& payload) {
      if (id == unitproc::SET_FLARM_BRIDGE) bridge.push_back(payload.at(0));
      if (id != unitproc::SEND_FLARM_DATA) return 1;
      const std::string bytes = unitproc::readText(payload.data(), static_cast<uint16_t>(payload.size()));
      // Recorded before the refusal is decided, so a refused chunk still shows up in chunks though
      // the loader never gets its bytes.
      chunks.push_back(static_cast<unsigned>(bytes.size()));
      if (static_cast<int>(chunks.size()) - 1 == refusedChunk) return 0;
      loader.take(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<unsigned>(bytes.size()));
      return 1;
    };
    // The link must have exchanged its first messages with the unit before a test starts.
    // receiveAndLockData leaves the data lock held, hence the unLock after it.
    unit.pump();
    link.receiveAndLockData(&thread, 0);
    link.unLock();
    unit.pump();
    ASSERT_TRUE(link.isUnitKnown());
  }
  bool unitStep() {
    unit.pump();
    uint8_t said[64];
    if (const unsigned count = loader.give(said, sizeof said))
      unit.sendText(unitproc::SEND_NMEA, std::string(reinterpret_cast<char*>(said), count));
    unit.flush();
    clock.advanceMs(stepMs);
    // With stopAfter at 30 the first 30 calls return true and the next one false. While it is
    // negative the calls are not counted.
    return stopAfter < 0 || keepGoingCalls++ < stopAfter;
  }
  std::wstring flash(const std::string& file) {
    return link.executeFlarmUpdate(file, [this] { return unitStep(); });
  }
  // The link again sends an unanswered call ten times.
  void expectTenTransmissionsPerCall() {
    // -1 leaves a call unanswered. This replaces the handler that feeds the loader, so no update
    // can succeed in the same test afterwards.
    unit.answerOf = [](uint16_t, const FakeUSBUnit::Bytes&) { return -1; };
    // Drops the ids gathered so far, so that only the calls made from here on are counted.
    unit.takeCallIds();
    {
      std::lock_guard<std::mutex> lock(link.getDataLock());
      link.sendAutopilotSentence("$GPRMB,A*00\r\n");
    }
    for (int i = 0; i < 400; ++i) {
      unit.pump();
      link.receiveAndLockData(&thread, 0);
      link.unLock();
      // The unit goes on talking, so the only thing missing is the answer to the call. The loop
      // covers 400 steps of 10 ms, four seconds in all.
      unit.sendText(unitproc::SEND_DEBUG_TEXT, "alive");
      unit.flush();
      clock.advanceMs(10);
    }
    const std::vector<uint16_t> ids = unit.takeCallIds();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), unitproc::SEND_AUTOPILOT_SENTENCES), 10);
  }
};

std::string flarmContainerOf(size_t length, uint32_t pageSize = 128) {
  FlarmContainerImage image;
  image.data = FlarmContainerBuilder::imageData(length);
  image.pageSize = pageSize;
  return FlarmContainerBuilder::build({image});
}

}  // namespace

TEST_F(FlarmBehindUnitFixture, FlashesAFirmwareThroughTheUnit) {
  EXPECT_EQ(flash(flarmContainerOf(1000)), L"");
  EXPECT_EQ(bridge, (std::vector<uint8_t>{1, 0}));
  // The first page number is the start address over the page size, 0x4000 / 128 = 128. 1000 bytes
  // fill seven pages and 104 bytes of an eighth, so the last is 135.
  EXPECT_EQ(loader.order, (std::vector<uint16_t>{128, 129, 130, 131, 132, 133, 134, 135}));
  EXPECT_EQ(loader.badFrames, 0u);
  EXPECT_TRUE(loader.ended);
  const std::string log = diagnostics.take();
  // The data starts at 292: 4 bytes of magic and count, 4 for the one table entry, 16 of entry
  // head and 268 of header fields.
  EXPECT_NE(log.find("platformDescriptor: FLARM2\nversion: 7.22\nextInfo: synthesised\nuploadStartAddress: 16384\n"
                     "pageSize: 128\nuseIV: 0\ndataStartOffset: 292\ndataLength: 1000\n"),
            std::string::npos);
  std::lock_guard<std::mutex> lock(link.getDataLock());
  EXPECT_EQ(link.takePortText(), "") << "the loader's answers went to the update, not to the terminal";
}

TEST_F(FlarmBehindUnitFixture, ARefusedPageFailsTheFlashAndTheLinkIsItselfAgain) {
  loader.refused = {130};
  EXPECT_EQ(flash(flarmContainerOf(1000)), L"Error during flarm firmware update. Try again...");
  // The loader notes a page before it answers "E", so the refused 130 is in the list and nothing
  // follows it.
  EXPECT_EQ(loader.order, (std::vector<uint16_t>{128, 129, 130}));
  EXPECT_FALSE(loader.ended);
  expectTenTransmissionsPerCall();
}

TEST_F(FlarmBehindUnitFixture, AFrameTravelsInCallsOf256BytesAndARefusedOneEndsIt) {
  FlarmContainerImage image;
  image.data = std::string(255, '\x5C');  // every byte doubled: a frame of more than 512 bytes
  image.pageSize = 255;
  image.startAddress = 0;
  // Chunk 0 is the wake byte and 1 to 3 are the prompt answers, so the frame starts at 4. The 255
  // doubled bytes take 510, and start, page number and CRC at least 6 more. The frame would
  // therefore need a third call, which must not come after the refusal.
  refusedChunk = 5;  // the second of the page frame
  EXPECT_EQ(flash(FlarmContainerBuilder::build({image})), L"Error during flarm firmware update. Try again...");
  ASSERT_EQ(chunks.size(), 6u) << "the wake byte and three prompt answers, then two of the frame";
  EXPECT_EQ(std::vector<unsigned>(chunks.begin() + 4, chunks.end()), (std::vector<unsigned>{256, 256}));
  EXPECT_NE(diagnostics.take().find("send error.\n"), std::string::npos);
}

TEST_F(FlarmBehindUnitFixture, RefusesContainersBeforeTouchingTheUnit) {
  FlarmContainerImage other;
  other.platform = "FLARM1";
  FlarmContainerImage damaged;
  damaged.wrongCRC = true;
  struct Case {
    std::string file;
    std::wstring message;
  };
  const Case cases[] = {
      {"not a container", L"Unable to parse firmware file header."},
      {FlarmContainerBuilder::build({other}), L"No valid flarm firmware found."},
      {FlarmContainerBuilder::build({damaged}), L"The flarm firmware file is damaged."},
  };
  // The three files fail at successive stages: parsing, finding a FLARM2 image and checking its
  // CRC. Since the bridge is never switched on, a bad file leaves the device undisturbed.
  for (const Case& c : cases) EXPECT_EQ(flash(c.file), c.message);
  EXPECT_TRUE(bridge.empty());
  EXPECT_EQ(loader.wakes, 0u);
}

TEST_F(FlarmBehindUnitFixture, StopsWhenAskedAndWhenNoLoaderAnswers) {
  stopAfter = 30;  // during the pause after switching the bridge on
  EXPECT_EQ(flash(flarmContainerOf(1000)), L"Error during flarm firmware update. Try again...");
  EXPECT_EQ(bridge, std::vector<uint8_t>{1});

  stopAfter = -1;
  // Longer steps bring the fake clock to the synchronisation time-out in fewer calls.
  stepMs = 100;
  loader.silent = true;
  const double start = clock.secs();
  EXPECT_EQ(flash(flarmContainerOf(1000)), L"Error during flarm firmware update. Try again...");
  EXPECT_LT(clock.secs() - start, 20.0);
  EXPECT_GT(loader.wakes, 10u);
  stepMs = 10;
  expectTenTransmissionsPerCall();
}

// The update waits on its own thread without the data lock: the fusion's passes go on meanwhile, and
// a cancel ends it.
TEST_F(FlarmBehindUnitFixture, TheFusionKeepsRunningWhileAnUpdateWaits) {
  loader.silent = true;
  // The job's thread reads this string by reference, so it must be declared before the job and so
  // outlive it.
  const std::string file = flarmContainerOf(1000);
  FlarmUpdateJob job([this, &file](const std::function<bool()>& keepGoing) {
    // This callback runs on the job's thread. It does not advance the manual clock, so the wait
    // for the loader cannot time out and the cancel has to end it.
    return link.executeFlarmUpdate(file, [this, &keepGoing] {
      unit.pump();
      unit.flush();
      return keepGoing();
    });
  });
  for (int pass = 0; pass < 50; ++pass) {
    // Would block here if the update held the data lock while waiting.
    link.receiveAndLockData(&thread, 0);
    link.unLock();
  }
  EXPECT_FALSE(job.waitFor(std::chrono::milliseconds(0))) << "a silent loader is waited for 15 s";
  job.cancel();
  ASSERT_TRUE(job.waitFor(std::chrono::seconds(10)));
  EXPECT_EQ(job.result(), L"Error during flarm firmware update. Try again...");
}
