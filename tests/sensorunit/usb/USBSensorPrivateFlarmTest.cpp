#include "FlarmUpdateJob.h"
#include "USBSensorPrivate.h"

#include "FakeFlarmLoader.h"
#include "FakeUSBUnit.h"

#include "DiagnosticsCapture.h"
#include "ManualClock.h"
#include "ThreadInfo.h"
#include "ThreadStates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using FlarmContainerImage = FlarmContainerBuilder::Image;

// A FLARM loader behind the fake unit: what the link sends with function 2 reaches the loader, what
// the loader says comes back as the unit's function 1. The update runs on a thread of its own, as
// the sensor runs it; whenever that thread sleeps, the unit lives a step of 10 ms: it handles what
// the link sent and passes the loader's answer on.
struct FlarmBehindUnitFixture : ::testing::Test {
  ManualClock clock{100.0};
  DiagnosticsCapture diagnostics;
  FakeUSBUnit unit;
  ThreadInfo thread;
  USBSensorPrivate link{unit, &thread};
  FakeFlarmLoader loader{128};
  std::vector<unsigned> chunks;       // lengths of the function-2 calls
  std::vector<uint8_t> bridge;        // the function-38 flags
  int refusedChunk = -1;              // the chunk answered false
  size_t holdAtPages = ~size_t{0};    // the loader's answers wait while it has this many pages
  unsigned stepMs = 10;

  void SetUp() override {
    unit.answerOf = [this](uint16_t id, const FakeUSBUnit::Bytes& payload) {
      if (id == unitproc::SET_FLARM_BRIDGE) bridge.push_back(payload.at(0));
      if (id != unitproc::SEND_FLARM_DATA) return 1;
      const std::string bytes = unitproc::readText(payload.data(), static_cast<uint16_t>(payload.size()));
      chunks.push_back(static_cast<unsigned>(bytes.size()));
      if (static_cast<int>(chunks.size()) - 1 == refusedChunk) return 0;
      loader.take(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<unsigned>(bytes.size()));
      return 1;
    };
    unit.pump();
    link.receiveAndLockData(&thread, 0);
    link.unLock();
    unit.pump();
    ASSERT_TRUE(link.isUnitKnown());
  }
  // The unit's side of a step, without the clock.
  void unitAnswers() {
    unit.pump();
    uint8_t said[64];
    if (loader.order.size() == holdAtPages) return unit.flush();
    if (const unsigned count = loader.give(said, sizeof said))
      unit.sendText(unitproc::SEND_NMEA, std::string(reinterpret_cast<char*>(said), count));
    unit.flush();
  }
  // Runs an update as the sensor does until it ends. Each time its thread sleeps, `atSleep` (when
  // given) sees it first and may cancel, and the unit lives a step.
  std::wstring flash(const std::string& file,
                     const std::function<void(FlarmUpdateJob&, pid_t updater)>& atSleep = nullptr) {
    const std::set<pid_t> before = threadstates::threadIds();
    FlarmUpdateJob job([this, &file](const std::function<bool()>& keepGoing) { return link.executeFlarmUpdate(file, keepGoing); },
                       [this] { link.interruptFlarmUpdate(); });
    // None when it has ended already.
    const pid_t updater = threadstates::startedSince(before);
    for (int step = 0; updater != 0 && step < 100000 && !job.waitFor(std::chrono::milliseconds(0)); ++step) {
      if (!threadstates::waitUntilAsleep(updater)) {
        if (threadstates::stateOf(updater) != 0) ADD_FAILURE() << "the update keeps running";
        break;
      }
      if (atSleep) atSleep(job, updater);
      unitAnswers();
      clock.advanceMs(stepMs);
    }
    EXPECT_TRUE(job.waitFor(std::chrono::seconds(10)));
    return job.result();
  }
  // The link again sends an unanswered call ten times.
  void expectTenTransmissionsPerCall() {
    unit.answerOf = [](uint16_t, const FakeUSBUnit::Bytes&) { return -1; };
    unit.takeCallIds();
    {
      std::lock_guard<std::mutex> lock(link.getDataLock());
      link.sendAutopilotSentence("$GPRMB,A*00\r\n");
    }
    for (int i = 0; i < 400; ++i) {
      unit.pump();
      link.receiveAndLockData(&thread, 0);
      link.unLock();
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
  EXPECT_EQ(loader.order, (std::vector<uint16_t>{128, 129, 130, 131, 132, 133, 134, 135}));
  EXPECT_EQ(loader.badFrames, 0u);
  EXPECT_TRUE(loader.ended);
  const std::string log = diagnostics.take();
  EXPECT_NE(log.find("platformDescriptor: FLARM2\nversion: 7.22\nextInfo: synthesised\nuploadStartAddress: 16384\n"
                     "pageSize: 128\nuseIV: 0\ndataStartOffset: 292\ndataLength: 1000\n"),
            std::string::npos);
  std::lock_guard<std::mutex> lock(link.getDataLock());
  EXPECT_EQ(link.takePortText(), "") << "the loader's answers went to the update, not to the terminal";
}

TEST_F(FlarmBehindUnitFixture, ARefusedPageFailsTheFlashAndTheLinkIsItselfAgain) {
  loader.refused = {130};
  EXPECT_EQ(flash(flarmContainerOf(1000)), L"Error during flarm firmware update. Try again...");
  EXPECT_EQ(loader.order, (std::vector<uint16_t>{128, 129, 130}));
  EXPECT_FALSE(loader.ended);
  expectTenTransmissionsPerCall();
}

TEST_F(FlarmBehindUnitFixture, AFrameTravelsInCallsOf256BytesAndARefusedOneEndsIt) {
  FlarmContainerImage image;
  image.data = std::string(255, '\x5C');  // every byte doubled: a frame of more than 512 bytes
  image.pageSize = 255;
  image.startAddress = 0;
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
  for (const Case& c : cases) EXPECT_EQ(flash(c.file), c.message);
  EXPECT_TRUE(bridge.empty());
  EXPECT_EQ(loader.wakes, 0u);
}

// A cancel wakes the update at once, also in the middle of a pause (here the one after switching
// the bridge on, which it sleeps through without a shorter timer while the clock stands still).
TEST_F(FlarmBehindUnitFixture, StopsWhenAskedAndWhenNoLoaderAnswers) {
  long pauseLimit = 0;
  bool cancelled = false;
  EXPECT_EQ(flash(flarmContainerOf(1000),
                  [&](FlarmUpdateJob& job, pid_t updater) {
                    if (bridge.size() != 1 || cancelled) return;
                    pauseLimit = threadstates::waitLimitMsOf(updater);
                    job.cancel();
                    cancelled = true;
                    EXPECT_TRUE(job.waitFor(std::chrono::seconds(2))) << "the cancel woke the pause";
                  }),
            L"Error during flarm firmware update. Try again...");
  EXPECT_EQ(bridge, std::vector<uint8_t>{1});
  EXPECT_GT(pauseLimit, 400);

  stepMs = 100;
  loader.silent = true;
  const double start = clock.secs();
  EXPECT_EQ(flash(flarmContainerOf(1000)), L"Error during flarm firmware update. Try again...");
  EXPECT_LT(clock.secs() - start, 20.0);
  EXPECT_GT(loader.wakes, 10u);
  stepMs = 10;
  expectTenTransmissionsPerCall();
}

// While the loader has not acknowledged a page the update sleeps until its answer can be overdue,
// and the answer wakes it at once: it then pauses before the next page.
TEST_F(FlarmBehindUnitFixture, TheUpdateSleepsUntilTheLoaderAnswers) {
  long ackLimit = 0, afterAckLimit = 0;
  holdAtPages = 1;
  EXPECT_EQ(flash(flarmContainerOf(1000),
                  [&](FlarmUpdateJob&, pid_t updater) {
                    if (loader.order.size() != 1 || ackLimit != 0) return;
                    ackLimit = threadstates::waitLimitMsOf(updater);
                    holdAtPages = ~size_t{0};
                    unitAnswers();  // the acknowledgement, without moving the clock
                    const auto pausing = [&] {
                      afterAckLimit = threadstates::waitLimitMsOf(updater);
                      return afterAckLimit > 0 && afterAckLimit <= 100;
                    };
                    for (int i = 0; i < 5000 && !pausing(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                  }),
            L"");
  EXPECT_GT(ackLimit, 4000) << "the acknowledgement's time-out, not a short timer";
  EXPECT_GT(afterAckLimit, 0);
  EXPECT_LE(afterAckLimit, 100) << "woken by the answer: in the pause behind the page";
  EXPECT_TRUE(loader.ended);
}

// The update waits on its own thread without the data lock: the fusion's passes go on meanwhile, and
// a cancel ends it.
TEST_F(FlarmBehindUnitFixture, TheFusionKeepsRunningWhileAnUpdateWaits) {
  loader.silent = true;
  const std::string file = flarmContainerOf(1000);
  FlarmUpdateJob job([this, &file](const std::function<bool()>& keepGoing) { return link.executeFlarmUpdate(file, keepGoing); },
                     [this] { link.interruptFlarmUpdate(); });
  for (int pass = 0; pass < 50; ++pass) {
    unitAnswers();
    link.receiveAndLockData(&thread, 0);
    link.unLock();
  }
  EXPECT_FALSE(job.waitFor(std::chrono::milliseconds(0))) << "a silent loader is waited for 15 s";
  job.cancel();
  // A call under way still wants its answer.
  for (int pass = 0; pass < 10000 && !job.waitFor(std::chrono::milliseconds(1)); ++pass) unitAnswers();
  ASSERT_TRUE(job.waitFor(std::chrono::seconds(10)));
  EXPECT_EQ(job.result(), L"Error during flarm firmware update. Try again...");
}
