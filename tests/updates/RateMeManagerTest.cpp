// When the pilot is asked for a rating or for feedback, from the counters of data/rateMe.ini.
#include "IniFile.h"
#include "RateMeManager.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Seconds in a day; the manager's clock and the stored dates are in Unix seconds.
constexpr int64_t kRateMeDay = 86400;
constexpr int64_t kFirstStart = 1700000000;

// The ini file is the only thing that passes from one manager to the next, as between real program
// starts. Prompts are not shown but collected in opened.
class RateMeManagerTest : public ::testing::Test {
 protected:
  // A manager made at the given day after the first start, as the program makes it.
  std::unique_ptr<RateMeManager> startAtDay(int64_t day) {
    now = kFirstStart + day * kRateMeDay;
    // The clock reads the fixture's now at each call, so moving now also moves the time for
    // managers that already exist. The default thresholds, as the tests below show, are 20 starts,
    // 20 days, 5 questions and 40 days between feedback prompts.
    return std::make_unique<RateMeManager>(
        path(), RateMeManager::Thresholds{}, [this] { return now; },
        [this](RateMeManager&, const ILanguagePhrases*, RateMeManager::Prompt start) { opened.push_back(start); });
  }
  // Starts the program count times on that day; the last manager is returned.
  std::unique_ptr<RateMeManager> startTimes(int count, int64_t day) {
    std::unique_ptr<RateMeManager> manager;
    // Constructing a manager is what counts a start, so discarding all but the last loses nothing.
    // With a count of 0 the result would be null.
    for (int i = 0; i < count; ++i) manager = startAtDay(day);
    return manager;
  }
  std::string path() const { return tmp.file("rateMe.ini"); }
  // Reads the file anew, so a test sees what was really saved and not what a manager holds in
  // memory.
  std::string stored(const char* key) const { return IniFile(path()).get("", key); }

  TempDir tmp;
  int64_t now = kFirstStart;
  std::vector<RateMeManager::Prompt> opened;
};

}  // namespace

TEST_F(RateMeManagerTest, TheFirstStartIsCountedAndStored) {
  auto manager = startAtDay(0);
  EXPECT_EQ(1u, manager->getLaunchTimes());
  EXPECT_EQ(0u, manager->getDaysSinceFirstLaunch());
  // The feedback wait also begins at the first start, so a new user is not asked at once.
  EXPECT_EQ(0u, manager->getDaysSinceLastFeedbackOnly());
  EXPECT_EQ("1", stored("launchTimes"));
  EXPECT_EQ(std::to_string(kFirstStart), stored("firstLaunchUnixTime"));
  EXPECT_EQ(RateMeManager::NO_PROMPT, manager->showIfConditionsMet(nullptr));
  EXPECT_TRUE(opened.empty());
}

TEST_F(RateMeManagerTest, TheRatingQuestionNeedsTwentyStartsAndTwentyDays) {
  // The manager is dropped immediately; this start is counted and its date stored by then.
  startAtDay(0);
  // The starts add up over the cases: 1 + 18 = 19, then 20, then 21. The first case has days
  // enough but a start too few, the second has the starts but only 19 days.
  const struct {
    int starts;
    int64_t day;
    RateMeManager::Prompt expected;
  } cases[] = {
      {18, 25, RateMeManager::NO_PROMPT},  // the 19th start
      {1, 19, RateMeManager::NO_PROMPT},   // the 20th, a day early
      {1, 20, RateMeManager::RATING_QUESTION},
  };
  for (const auto& c : cases) {
    auto manager = startTimes(c.starts, c.day);
    EXPECT_EQ(c.expected, manager->showIfConditionsMet(nullptr)) << manager->getLaunchTimes() << " starts, day " << c.day;
  }
  EXPECT_EQ((std::vector<RateMeManager::Prompt>{RateMeManager::RATING_QUESTION}), opened);
  EXPECT_EQ("1", stored("askAmount"));
  // A rating question also moves the feedback date, which keeps a feedback prompt from following
  // right behind it.
  EXPECT_EQ(std::to_string(kFirstStart + 20 * kRateMeDay), stored("lastFeedbackOnlyUnixTime"));
}

TEST_F(RateMeManagerTest, AskingLaterOnDayTwentyFiveWaitsUntilDaySixtyFive) {
  startAtDay(0);
  auto manager = startTimes(19, 25);
  EXPECT_EQ(RateMeManager::RATING_QUESTION, manager->showIfConditionsMet(nullptr));
  manager->setAskMeLater();
  // The 25 days gone by plus 20 more. Added to the usual 20 days this puts the next question at
  // day 20 + 45 = 65.
  EXPECT_EQ("45", stored("additionalWaitDays"));
  // The prompt itself restarted the feedback-only wait of 40 days, so day 64 is quiet.
  EXPECT_EQ(RateMeManager::NO_PROMPT, startAtDay(64)->showIfConditionsMet(nullptr));
  // On day 65 the feedback wait is over as well (25 + 40); the rating question goes first.
  EXPECT_EQ(RateMeManager::RATING_QUESTION, startAtDay(65)->showIfConditionsMet(nullptr));
}

TEST_F(RateMeManagerTest, AfterFiveQuestionsOrANeverOnlyFeedbackPromptsComeEveryFortyDays) {
  startTimes(20, 0);
  int64_t day = 20;
  // Questions fall on days 20, 60, 100, 140 and 180, and the loop leaves day at 220. The fifth
  // question uses up the limit and restarts the feedback wait, so day 220 brings the feedback box,
  // 259 nothing and 260 the box again.
  for (int question = 0; question < 5; ++question, day += 40) {
    EXPECT_EQ(RateMeManager::RATING_QUESTION, startAtDay(day)->showIfConditionsMet(nullptr)) << "day " << day;
  }
  EXPECT_EQ(RateMeManager::FEEDBACK_BOX, startAtDay(day)->showIfConditionsMet(nullptr));
  EXPECT_EQ(RateMeManager::NO_PROMPT, startAtDay(day + 39)->showIfConditionsMet(nullptr));
  EXPECT_EQ(RateMeManager::FEEDBACK_BOX, startAtDay(day + 40)->showIfConditionsMet(nullptr));

  const struct {
    const char* dontAsk;
    RateMeManager::Prompt expected;
  } answers[] = {{"1", RateMeManager::FEEDBACK_BOX}, {"2", RateMeManager::FEEDBACK_BOX}, {"abc", RateMeManager::RATING_QUESTION}};
  // Each pass replaces the whole file, so no answer carries over. On day 50 both prompts would be
  // due, and dontAsk alone decides: 1 and 2 rule the question out, while text that is no number
  // counts as not answered.
  for (const auto& answer : answers) {
    tmp.write("rateMe.ini", std::string("launchTimes=30\nfirstLaunchUnixTime=") + std::to_string(kFirstStart) +
                                "\nlastFeedbackOnlyUnixTime=" + std::to_string(kFirstStart) + "\ndontAsk=" +
                                answer.dontAsk + "\n");
    EXPECT_EQ(answer.expected, startAtDay(50)->showIfConditionsMet(nullptr)) << answer.dontAsk;
  }
}

TEST_F(RateMeManagerTest, NoFeedbackOnlyPromptsAtZeroDaysAndAClockSetBackCountsAsLongAgo) {
  tmp.write("rateMe.ini", "launchTimes=30\naskAmount=5\nfirstLaunchUnixTime=" + std::to_string(kFirstStart) +
                              "\nlastFeedbackOnlyUnixTime=" + std::to_string(kFirstStart) + "\n");
  now = kFirstStart + 400 * kRateMeDay;
  // Five questions asked rule out the rating, and the last threshold, 0, turns feedback prompts
  // off instead of making them due every day. Even 400 days bring nothing.
  RateMeManager quiet(path(), RateMeManager::Thresholds{20, 20, 5, 0}, [this] { return now; }, nullptr);
  EXPECT_EQ(RateMeManager::NO_PROMPT, quiet.showIfConditionsMet(nullptr));

  tmp.write("rateMe.ini", "launchTimes=30\nfirstLaunchUnixTime=" + std::to_string(kFirstStart) + "\n");
  auto setBack = startAtDay(-3);
  // The clock is three days before the stored first start. The difference counts as a huge number
  // of days and not as 0, so a wrong date cannot hold the question back for good.
  EXPECT_GT(setBack->getDaysSinceFirstLaunch(), 1000000u);
  EXPECT_EQ(RateMeManager::RATING_QUESTION, setBack->showIfConditionsMet(nullptr));
}

// Counters beyond their type stop at its limit: the start count does not wrap back to zero and a
// wait too long to count never comes to an end.
TEST_F(RateMeManagerTest, DamagedCountersStopAtTheirLimits) {
  const std::string first = "firstLaunchUnixTime=" + std::to_string(kFirstStart) + "\n";
  // The largest 32-bit value. Counting this start as well would wrap it to 0, and the 20 starts
  // would have to be gathered again.
  tmp.write("rateMe.ini", "launchTimes=4294967295\n" + first);
  EXPECT_EQ(4294967295u, startAtDay(30)->getLaunchTimes());
  EXPECT_EQ("4294967295", stored("launchTimes"));

  tmp.write("rateMe.ini", "launchTimes=30\nadditionalWaitDays=99999999999\n" + first);
  auto waiting = startAtDay(400);
  EXPECT_EQ(4294967295u, waiting->getAdditionalWaitDays());
  // The sum must not wrap either: 4294967295 + 20 in 32 bits is 19, and on day 400 that wait would
  // seem long over.
  EXPECT_EQ(RateMeManager::NO_PROMPT, waiting->showIfConditionsMet(nullptr));

  tmp.write("rateMe.ini", "launchTimes=-7\naskAmount=junk\n" + first);
  auto restarted = startAtDay(1);
  // A negative count is read as 0, and this start makes it 1; the unreadable askAmount stays at 0.
  EXPECT_EQ(1u, restarted->getLaunchTimes());
  EXPECT_EQ(0u, restarted->getAskAmount());
}

TEST_F(RateMeManagerTest, FeedbackOnRequestOpensTheBoxAndChangesNoCounter) {
  auto manager = startAtDay(3);
  // Taken after the manager was made, since making it has already changed the file.
  const std::string before = TempDir::read(path());
  manager->showProvideFeedback(nullptr);
  EXPECT_EQ((std::vector<RateMeManager::Prompt>{RateMeManager::FEEDBACK_BOX}), opened);
  EXPECT_EQ(before, TempDir::read(path()));
  manager->setDontAskAgain();
  // The answer is in the file as soon as the call returns, without waiting for the manager to be
  // destroyed.
  EXPECT_EQ("1", stored("dontAsk"));
  EXPECT_TRUE(manager->isDontAsk());
}
