#ifndef VANTREL_RATEMEMANAGER_H
#define VANTREL_RATEMEMANAGER_H

#include "IniFile.h"

#include <cstdint>
#include <functional>
#include <string>

class ILanguagePhrases;

// Decides when the pilot is asked to rate the program and to send feedback, from counters kept in
// its own ini file (starts, days since the first start, questions asked, the answers "later" and
// "never"), and opens the rating dialog at its question or at the feedback box. Main thread only.
class RateMeManager {
 public:
  struct Thresholds {
    unsigned daysUntilPrompt = 20;
    unsigned launchesUntilPrompt = 20;
    // The rating question is shown fewer times than this.
    unsigned maxAskAmount = 5;
    // Days between feedback-only prompts; 0 for none.
    unsigned feedbackOnlyDays = 40;
  };
  enum Prompt { NO_PROMPT, RATING_QUESTION, FEEDBACK_BOX };
  // Opens the rating dialog with the phrases, at its first question or at the feedback box.
  using DialogOpener = std::function<void(RateMeManager& manager, const ILanguagePhrases* phrases, Prompt start)>;

  // Counts this start and saves the file.
  RateMeManager(const std::string& iniPath, Thresholds thresholds, std::function<int64_t()> epochNow,
                DialogOpener openDialog);

  // Opens the rating question or a feedback-only prompt when one is due; says which it opened.
  Prompt showIfConditionsMet(const ILanguagePhrases* phrases);
  // The feedback box on the pilot's request; no counter changes.
  void showProvideFeedback(const ILanguagePhrases* phrases);
  // The answers of the dialog; each saves the file.
  void setAskMeLater();
  void setDontAskAgain();
  void resetFeedbackOnlyAndSaveIni();

  unsigned getLaunchTimes() const { return launchTimes; }
  unsigned getAskAmount() const { return askAmount; }
  unsigned getAdditionalWaitDays() const { return additionalWaitDays; }
  unsigned getDaysSinceFirstLaunch() const { return daysSinceFirstLaunch; }
  unsigned getDaysSinceLastFeedbackOnly() const { return daysSinceLastFeedbackOnly; }
  bool isDontAsk() const { return dontAsk; }

 private:
  void save();
  unsigned daysSince(int64_t moment) const;

  Thresholds thresholds;
  std::function<int64_t()> epochNow;
  DialogOpener openDialog;
  unsigned additionalWaitDays = 0;
  bool dontAsk = false;
  unsigned daysSinceFirstLaunch = 0;
  unsigned launchTimes = 0;
  unsigned askAmount = 0;
  unsigned daysSinceLastFeedbackOnly = 0;
  IniFile ini;
  std::string iniPath;
};

#endif
