// The usage statistics: counted starts, booked active time, the screen trail and the counters, kept
// in data/statistics.ini and pushed to the online service.
#include "ITrackedScreen.h"
#include "IniFile.h"
#include "ManualClock.h"
#include "TempDir.h"
#include "UpdateManagerTesting.h"
#include "VantrelAppTracker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// A screen with a bare name. The detached flag tells the trail test whether the tracker still held
// this screen when it was destroyed.
class TrackedScreen : public ITrackedScreen {
 public:
  explicit TrackedScreen(std::string name) : name(std::move(name)) {}
  const std::string& getTrackName() const override { return name; }
  void detachFromTracker() override { detached = true; }
  std::string name;
  bool detached = false;
};

// Two clocks drive the tracker here: advancing clock moves the wait before a push, while epoch
// supplies the seconds that are booked as usage. Tests move one without the other, so a push never
// depends on booked time and the reverse.
class UsageTrackerTest : public ::testing::Test {
 protected:
  UsageTrackerTest() { std::filesystem::create_directories(tmp.file("data")); }
  // Trackers made here share one statistics file, so a second call behaves like the next program
  // start. A null rpc is replaced by the recording service, which is why the test without a
  // service fills in its Services itself. The 3 and 12 end up as "Vantrel-3.12".
  std::unique_ptr<VantrelAppTracker> makeTracker(const std::string& deviceId = "device-1", bool enabled = true,
                                                 IRPC* rpc = nullptr) {
    AppTracker::Services services;
    services.rpc = rpc ? rpc : &service;
    services.windowActive = [this] { return windowActive; };
    services.epochNow = [this] { return epoch; };
    return std::make_unique<VantrelAppTracker>(services, statistics(), deviceId, 3, 12, enabled);
  }
  std::string statistics() const { return tmp.file("data/statistics.ini"); }
  // Parses the file anew on each call, so it shows what the tracker has already written and not
  // what it holds in memory.
  std::string stored(const std::string& key, const std::string& section = "device-1") const {
    return IniFile(statistics()).get(section, key);
  }
  static bool has(const std::string& json, const std::string& part) { return json.find(part) != std::string::npos; }
  // The records pushed so far, as JSON; each push is a notification of its own.
  std::vector<std::string> pushes() const {
    std::vector<std::string> records;
    for (const RecordingRPC::Call& call : service.calls) {
      // Reading the pushes also checks their form, so a test that looks at them fails on another
      // method or on a call that waits for an answer.
      EXPECT_EQ("pushAppTrackerData", call.method);
      EXPECT_FALSE(call.answered);
      records.push_back(call.json);
    }
    return records;
  }

  TempDir tmp;
  ManualClock clock{100.0};
  RecordingRPC service;
  bool windowActive = true;
  int64_t epoch = 1700000000;
};

}  // namespace

TEST_F(UsageTrackerTest, TheFirstStartCountsOnePushesAndCreatesTheSection) {
  auto tracker = makeTracker();
  // No update() has run yet: the constructor itself counts the start, pushes it and writes the
  // section.
  ASSERT_EQ(1u, pushes().size());
  const std::string pushed = pushes()[0];
  for (const char* part : {"\"id\":\"device-1\"", "\"appVersion\":\"Vantrel-3.12\"", "\"os\":\"Linux\"",
                           "\"startCount\":1", "\"totalUsageTime\":0", "\"lastUsageUnixTime\":1700000000",
                           "\"lastVisibleGUIElements\":\"\"", "\"additionalFields\":[]"}) {
    EXPECT_TRUE(has(pushed, part)) << part << " in " << pushed;
  }
  EXPECT_EQ("1", stored("startCount"));
  EXPECT_EQ("0", stored("additionalFields.size"));
  EXPECT_EQ("Vantrel-3.12", stored("appVersion"));
  EXPECT_FALSE(stored("lastUsageTime").empty());
  tracker.reset();
  // The next start carries the time the window was active, from the same file.
  epoch += 5;
  // The five seconds passed after the first tracker was gone and before this one existed, so they
  // belong to nobody and the total stays 0.
  auto next = makeTracker();
  EXPECT_EQ("2", stored("startCount"));
  EXPECT_TRUE(has(pushes().back(), "\"totalUsageTime\":0"));
}

TEST_F(UsageTrackerTest, StoredValuesReadAsFarAsTheirDigitsGo) {
  // "12abc" reads as 12 and this start makes it 13, while "abc" has no leading digits and reads as
  // 0. The size of 3 rules the list, so the two entries without a line of their own come back
  // empty.
  tmp.write("data/statistics.ini",
            "[device-1]\nstartCount=12abc\ntotalUsageTime=abc\nadditionalFields.size=3\nadditionalFields[0]=7\n"
            "[other]\nstartCount=40\n");
  auto tracker = makeTracker();
  EXPECT_EQ(13u, tracker->getData().startCount);
  EXPECT_EQ(0u, tracker->getData().totalUsageTime);
  EXPECT_EQ((std::vector<std::string>{"7", "", ""}), tracker->getData().additionalFields);
  // Another device keeps its own section of the same file.
  EXPECT_EQ("40", stored("startCount", "other"));
  // The first tracker is still alive. Writing the section of "other" (40 + 1) must leave the 13 of
  // device-1 in place.
  auto other = makeTracker("other");
  EXPECT_EQ("41", stored("startCount", "other"));
  EXPECT_EQ("13", stored("startCount"));
}

// A damaged count stays at its limit rather than wrapping round, and the time sent stays a positive
// number; a negative count starts again.
TEST_F(UsageTrackerTest, StoredCountsStopAtTheirLimits) {
  // 99999999999 is above the 32-bit limit of 4294967295, and counting this start must not wrap it
  // to 0. The total exceeds even 64 unsigned bits and is sent as the largest signed 64-bit number.
  // The -3 counts as 0, so the start makes it 1.
  tmp.write("data/statistics.ini",
            "[device-1]\nstartCount=99999999999\ntotalUsageTime=99999999999999999999\n"
            "[other]\nstartCount=-3\n");
  auto tracker = makeTracker();
  EXPECT_EQ(UINT32_MAX, tracker->getData().startCount);
  EXPECT_EQ("4294967295", stored("startCount"));
  EXPECT_TRUE(has(pushes().back(), "\"totalUsageTime\":9223372036854775807")) << pushes().back();
  makeTracker("other");
  EXPECT_EQ("1", stored("startCount", "other"));
}

// Nothing leaves the machine without a service address, and a tracker turned off writes nothing
// either; both still count in memory.
TEST_F(UsageTrackerTest, WithoutAServiceOrSwitchedOffNothingIsSent) {
  // rpc is not assigned: this is the tracker that has no service to push to.
  AppTracker::Services services;
  services.windowActive = [] { return false; };
  services.epochNow = [] { return int64_t{1700000000}; };
  {
    // The block ends this tracker before the next one starts, so the file holds a count of 1 when
    // the switched-off tracker reads it.
    VantrelAppTracker local(services, statistics(), "device-1", 3, 12, true);
    EXPECT_EQ("1", stored("startCount"));
  }
  auto off = makeTracker("device-1", false);
  // One start read from the file plus its own, held in memory; the file still says 1 at the end.
  EXPECT_EQ(2u, off->getData().startCount);
  // With true the change marks the record for pushing, and 61 seconds are past the wait. An
  // enabled tracker would push at this update.
  off->incrementField(VantrelAppTracker::MENU, true);
  clock.advanceSecs(61);
  off->update();
  off.reset();
  EXPECT_TRUE(pushes().empty());
  EXPECT_EQ("1", stored("startCount"));
}

// The second argument of incrementField and the third of setAdditionalField decide whether a
// change makes a push due. A count made with false stays in the record and travels with the next
// push.
TEST_F(UsageTrackerTest, AChangeIsPushedOnlyAfterSixtySecondsAndCountingAloneWaitsForTheEnd) {
  auto tracker = makeTracker();
  tracker->incrementField(VantrelAppTracker::DOWNLOADS, false);
  tracker->incrementField(VantrelAppTracker::DOWNLOADS, false);
  clock.advanceSecs(120);
  tracker->update();
  EXPECT_EQ(1u, pushes().size()) << "counting does not dirty the record";
  EXPECT_EQ("2", tracker->getAdditionalField(VantrelAppTracker::DOWNLOADS));
  // Reading a field beyond the end gives an empty text and does not lengthen the list, which still
  // ends at DOWNLOADS, index 14, and so has 15 entries.
  EXPECT_EQ("", tracker->getAdditionalField(26));
  EXPECT_EQ(15u, tracker->getData().additionalFields.size());

  // The first push lies 180 seconds back at the next update, yet nothing is sent. The wait
  // therefore does not run from the last push.
  tracker->setAdditionalField(VantrelAppTracker::FLYING_PROFILE, "VFR", true);
  clock.advanceSecs(60);
  tracker->update();
  EXPECT_EQ(1u, pushes().size()) << "not at exactly 60 s";
  clock.advanceSecs(0.5);
  tracker->update();
  ASSERT_EQ(2u, pushes().size());
  // Setting index 28 fills the gap from 15 to 27 with empty texts, and the 2 downloads counted
  // earlier go along at index 14.
  EXPECT_TRUE(has(pushes()[1], "\"additionalFields\":[\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
                                     "\"\",\"\",\"2\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
                                     "\"VFR\"]"))
      << pushes()[1];
  // The same profile again changes nothing.
  tracker->setAdditionalField(VantrelAppTracker::FLYING_PROFILE, "VFR", true);
  clock.advanceSecs(120);
  tracker->update();
  EXPECT_EQ(2u, pushes().size());
  EXPECT_EQ("29", stored("additionalFields.size"));
  EXPECT_EQ("VFR", stored("additionalFields[28]"));
}

// The window state is polled, so a stretch begins or ends at the update() that notices the change.
// Construction and destruction act as such points too.
TEST_F(UsageTrackerTest, ActiveTimeIsBookedInWholeSecondsPerStretchAndTheLongestRunOnlyGrows) {
  windowActive = false;
  auto tracker = makeTracker();
  epoch += 100;
  tracker->update();  // inactive at the start: nothing measured yet
  windowActive = true;
  tracker->update();
  epoch += 30;
  windowActive = false;
  tracker->update();
  // The stretch began at the update after the 100 idle seconds, so 30 are booked and not 130.
  EXPECT_EQ(30u, tracker->getData().totalUsageTime);
  EXPECT_EQ(30u, tracker->getData().longestUsageTime);
  windowActive = true;
  tracker->update();
  epoch += 12;
  const size_t before = pushes().size();
  tracker.reset();  // books the running stretch and pushes once
  EXPECT_EQ(before + 1, pushes().size());
  EXPECT_EQ("42", stored("totalUsageTime"));
  // 30 + 12 = 42 here as well: the longest time is the active time of a whole run added up, not
  // the longest single stretch.
  EXPECT_EQ("42", stored("longestUsageTime"));

  // A shorter run adds to the total but leaves the longest.
  auto next = makeTracker();
  // The window is still active, so this stretch began with the constructor. The 10 seconds give 42
  // + 10 = 52 in total and stay below the longest run of 42.
  epoch += 10;
  next.reset();
  EXPECT_EQ("52", stored("totalUsageTime"));
  EXPECT_EQ("42", stored("longestUsageTime"));
}

// A screen enters the trail at the update() after it was drawn, and the names are joined with " -
// " behind a leading space. An update without a drawn screen leaves the trail as it is.
TEST_F(UsageTrackerTest, TheScreenTrailNamesTheScreensShownInTurn) {
  auto tracker = makeTracker();
  TrackedScreen download("NormalDownload"), login("Login");
  tracker->addScreenTracker(&download);
  tracker->addScreenTracker(&login);
  tracker->screenDrawn(&download);
  tracker->update();
  tracker->update();  // drawn no more
  tracker->screenDrawn(&login);
  tracker->update();
  EXPECT_EQ(" NormalDownload - Login", tracker->getData().lastVisibleGUIElements);
  // A screen that has gone is no longer called by the tracker, but its name stays in the trail.
  tracker->screenGone(&download);
  // Ended by hand while both screens live: they are declared after the tracker, so at the end of
  // the scope they would go first and detachFromTracker would reach a dead object.
  tracker.reset();
  EXPECT_FALSE(download.detached);
  EXPECT_TRUE(login.detached);
  EXPECT_EQ(" NormalDownload - Login", stored("lastVisibleGUIElements"));
}
