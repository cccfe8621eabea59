/*
 * Counts program starts and days in an ini file and decides from them whether to open a rating
 * question or a feedback box. The constructor loads the counters, adds this start and works out
 * the day counts once, so those do not advance while the program runs. Each later change is
 * written to the file at once.
 */
#include "RateMeManager.h"

#include "diagnostics.h"
#include "iniSection.h"

#include <limits>

namespace {

constexpr int64_t kSecondsPerDay = 86400;

}  // namespace

RateMeManager::RateMeManager(const std::string& path, Thresholds given, std::function<int64_t()> now,
                             DialogOpener opener)
    : thresholds(given), epochNow(std::move(now)), openDialog(std::move(opener)), ini(path), iniPath(path) {
  launchTimes = getCounterFromIni<unsigned>(ini, "", "launchTimes");
  // Stops at the largest value, since wrapping to 0 would start the count again.
  if (launchTimes < std::numeric_limits<unsigned>::max()) ++launchTimes;
  askAmount = getCounterFromIni<unsigned>(ini, "", "askAmount");
  additionalWaitDays = getCounterFromIni<unsigned>(ini, "", "additionalWaitDays");
  dontAsk = getCounterFromIni<int64_t>(ini, "", "dontAsk") != 0;
  ini.set("", "launchTimes", std::to_string(launchTimes));
  int64_t firstLaunch = getCounterFromIni<int64_t>(ini, "", "firstLaunchUnixTime");
  if (firstLaunch == 0) {
    firstLaunch = epochNow();
    ini.set("", "firstLaunchUnixTime", std::to_string(firstLaunch));
  }
  save();
  daysSinceFirstLaunch = daysSince(firstLaunch);
  const int64_t lastFeedbackOnly = getCounterFromIni<int64_t>(ini, "", "lastFeedbackOnlyUnixTime");
  // Without a recorded moment the count is 0, so no feedback-only prompt comes due until
  // resetFeedbackOnlyAndSaveIni has run once.
  daysSinceLastFeedbackOnly = lastFeedbackOnly != 0 ? daysSince(lastFeedbackOnly) : 0;
}

// A clock set back before the moment gives a negative count, which as an unsigned number is very
// large: the wait counts as over rather than starting again.
unsigned RateMeManager::daysSince(int64_t moment) const {
  // Part days are dropped: 47 hours count as 1 day.
  return static_cast<unsigned>((epochNow() - moment) / kSecondsPerDay);
}

void RateMeManager::save() {
  if (!ini.save(iniPath)) diag("The rating prompt's counters cannot be written to %s\n", iniPath.c_str());
}

RateMeManager::Prompt RateMeManager::showIfConditionsMet(const ILanguagePhrases* phrases) {
  diag("feedbackOnlyDays: %u daysSinceLastFeedbackOnly: %u\n", thresholds.feedbackOnlyDays, daysSinceLastFeedbackOnly);
  const bool ratingDue = !dontAsk && launchTimes >= thresholds.launchesUntilPrompt &&
                         daysSinceFirstLaunch >= uint64_t{additionalWaitDays} + thresholds.daysUntilPrompt &&
                         askAmount < thresholds.maxAskAmount;
  if (ratingDue) {
    // Counted and saved before the dialog opens, so the question counts even if the program ends
    // while it is shown.
    ++askAmount;
    ini.set("", "askAmount", std::to_string(askAmount));
    resetFeedbackOnlyAndSaveIni();
    if (openDialog) openDialog(*this, phrases, RATING_QUESTION);
    return RATING_QUESTION;
  }
  // dontAsk is not tested here: it stops the rating question only.
  if (thresholds.feedbackOnlyDays != 0 && daysSinceLastFeedbackOnly >= thresholds.feedbackOnlyDays) {
    resetFeedbackOnlyAndSaveIni();
    if (openDialog) openDialog(*this, phrases, FEEDBACK_BOX);
    return FEEDBACK_BOX;
  }
  return NO_PROMPT;
}

void RateMeManager::showProvideFeedback(const ILanguagePhrases* phrases) {
  if (openDialog) openDialog(*this, phrases, FEEDBACK_BOX);
}

void RateMeManager::setAskMeLater() {
  // Counted from the first launch: an answer on day 25 with 20 days stores 45, and the check adds
  // its own 20.
  additionalWaitDays = thresholds.daysUntilPrompt + daysSinceFirstLaunch;
  ini.set("", "additionalWaitDays", std::to_string(additionalWaitDays));
  save();
}

void RateMeManager::setDontAskAgain() {
  dontAsk = true;
  ini.set("", "dontAsk", "1");
  save();
}

void RateMeManager::resetFeedbackOnlyAndSaveIni() {
  daysSinceLastFeedbackOnly = 0;
  ini.set("", "lastFeedbackOnlyUnixTime", std::to_string(epochNow()));
  save();
}
