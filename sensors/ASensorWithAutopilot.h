#ifndef VANTREL_ASENSORWITHAUTOPILOT_H
#define VANTREL_ASENSORWITHAUTOPILOT_H

#include "AutopilotSentences.h"
#include "IAutopilotHost.h"
#include "ISensor.h"

#include <array>
#include <functional>
#include <string>

// A sensor that also drives an autopilot with NMEA 0183 sentences. Once per update it rebuilds each
// sentence that is due from the default GNSS data and the active procedure, and hands the fresh
// texts to the derived sensor, which alone knows the link to the autopilot. Which sentences are
// sent and how often is kept per sensor kind in the shared autopilot settings.
class ASensorWithAutopilot : public ISensor {
 public:
  // The sentences' identifiers and default send periods (seconds), in sentence order.
  static const std::array<const char*, autopilot::SENTENCE_COUNT> autopilotPackageNames;
  static const std::array<double, autopilot::SENTENCE_COUNT> defaultSendPeriods;

  struct AutopilotPackageState {
    bool enabled = true;
    double sendPeriod = 1.0;  // seconds
    double lastSent = 0;      // getSecs() of the last build
  };

  // `settingsSection` is the name of the sensor's factory; `lineEnd` ends every sentence; a
  // `periodOverride` above 0 replaces every sentence's default period.
  ASensorWithAutopilot(IAutopilotHost* host, std::string settingsSection, std::string lineEnd, double periodOverride);

  // Sends the pending texts that are not empty and empties them.
  virtual void handleAutopilotPackages() = 0;
  // Reads the sentence settings; a derived sensor may extend it, calling this one first.
  virtual void readAutopilotConfig();
  // The settings form's setup descriptor; a derived sensor may append records of its own.
  virtual std::wstring getSettingsGUICode();
  // Opens the host's settings form over the sensor's section and returns at once. When the user
  // confirms it the new settings take effect at once and are saved, then `onDone` runs; on cancel
  // `onCancel` runs. False when the host offers no form.
  virtual bool editAutopilotSettings(std::function<void()> onDone = [] {}, std::function<void()> onCancel = [] {});
  // What the form does on confirmation.
  void confirmAutopilotSettings(const std::function<void()>& onDone);

 protected:
  // Called by the derived sensor from its Update.
  void updateAutopilotPackages();
  // The non-empty pending texts in sentence order, which are emptied.
  std::string accumulateData();

  IAutopilotHost* host;
  std::string settingsSection;
  std::string lineEnd;
  // Whether this sensor sends sentence i at all; a derived sensor may clear some.
  std::array<bool, autopilot::SENTENCE_COUNT> offered;
  std::array<AutopilotPackageState, autopilot::SENTENCE_COUNT> packages;
  double periodOverride;
  std::array<std::string, autopilot::SENTENCE_COUNT> pendingSentences;
  // Whether this sensor's GPAPB course fields carry one decimal; each sensor reads its own, so two
  // sensors sending to different autopilots do not overwrite each other's choice.
  bool useNonIntegerCourseValues = true;

 private:
  double defaultPeriod(int sentence) const;
  bool isGPSValid();
};

#endif
