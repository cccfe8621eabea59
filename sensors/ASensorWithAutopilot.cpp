/*
 * Decides at each update which autopilot sentences are due, builds them and keeps the texts until
 * the derived sensor collects them. The settings live in the host's shared configuration;
 * confirming the form reads them back into this sensor. The per-sentence arrays share one index,
 * so names, periods, switches, builders and pending texts must keep the same order.
 * updateAutopilotPackages stores the texts and then calls handleAutopilotPackages, where
 * accumulateData can join and empty them.
 */
#include "ASensorWithAutopilot.h"

#include "GPS_Data.h"
#include "IniFile.h"
#include "iniSection.h"
#include "timing.h"

#include <locale>
#include <sstream>

namespace {

// General notation with six significant digits: 1 gives "1", 0.25 gives "0.25".
std::string periodText(double period) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << period;
  return out.str();
}

// Copies char by char without decoding, so it suits ASCII text only.
std::wstring widen(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

}  // namespace

const std::array<const char*, autopilot::SENTENCE_COUNT> ASensorWithAutopilot::autopilotPackageNames = {
    "GPRMC", "GPRMB", "GPXTE", "GPGGA", "GPAPB", "PGRMZ", "PGRMH"};
const std::array<double, autopilot::SENTENCE_COUNT> ASensorWithAutopilot::defaultSendPeriods = {
    1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};

ASensorWithAutopilot::ASensorWithAutopilot(IAutopilotHost* host, std::string settingsSection, std::string lineEnd,
                                           double periodOverride)
    : host(host), settingsSection(std::move(settingsSection)), lineEnd(std::move(lineEnd)), periodOverride(periodOverride) {
  offered.fill(true);
  // The qualified call runs this class's version only: during construction an override in a
  // derived sensor is not reached, so that sensor has to read its own settings itself.
  ASensorWithAutopilot::readAutopilotConfig();
}

double ASensorWithAutopilot::defaultPeriod(int sentence) const {
  return periodOverride > 0 ? periodOverride : defaultSendPeriods[static_cast<size_t>(sentence)];
}

void ASensorWithAutopilot::readAutopilotConfig() {
  const IniFile& config = host->getAutopilotConfig();
  for (int i = 0; i < autopilot::SENTENCE_COUNT; ++i) {
    const std::string id = autopilotPackageNames[static_cast<size_t>(i)];
    AutopilotPackageState& state = packages[static_cast<size_t>(i)];
    state.enabled = getFromIniSection(config, settingsSection, id + ".enabled", true);
    state.sendPeriod = getFromIniSection(config, settingsSection, id + ".sendPeriod", defaultPeriod(i));
    // Restarts the timing: a sentence is due again as soon as getSecs() exceeds its period.
    state.lastSent = 0;
  }
  useNonIntegerCourseValues = getFromIniSection(config, settingsSection, "useNonIntegerCourseValues", true);
}

std::wstring ASensorWithAutopilot::getSettingsGUICode() {
  std::string code;
  for (int i = 0; i < autopilot::SENTENCE_COUNT; ++i) {
    const std::string id = autopilotPackageNames[static_cast<size_t>(i)];
    const double current = packages[static_cast<size_t>(i)].sendPeriod;
    // A stored period of 0 or less is shown in the form as the default instead.
    const double period = current > 0 ? current : defaultPeriod(i);
    code += id + ".enabled,Send " + id + ",1,BOOLEAN;";
    code += id + ".sendPeriod," + id + " send period [s]:," + periodText(period) + ",DOUBLE;";
  }
  code += "useNonIntegerCourseValues,Use non integer course values,1,BOOLEAN;";
  return widen(code);
}

bool ASensorWithAutopilot::editAutopilotSettings(std::function<void()> onDone, std::function<void()> onCancel) {
  // The confirmation callback holds this sensor's pointer, so the sensor must still exist when the
  // user confirms.
  return host->openSettingsForm(settingsSection, getSettingsGUICode(), host->getAutopilotConfig(),
                                [this, onDone] { confirmAutopilotSettings(onDone); }, onCancel ? onCancel : [] {});
}

void ASensorWithAutopilot::confirmAutopilotSettings(const std::function<void()>& onDone) {
  readAutopilotConfig();
  host->writeAutopilotConfig();
  if (onDone) onDone();
}

bool ASensorWithAutopilot::isGPSValid() {
  ISensor* sensor = host->getDefaultSensor(ISensorData::GPS);
  if (sensor == nullptr || sensor->getWarning(ISensorData::GPS) == WRONG) return false;
  const auto* fix = static_cast<GPS_Data*>(sensor->getData(ISensorData::GPS));
  // A fix without altitude counts as invalid, even for sentences that carry only a position.
  return fix != nullptr && fix->altitudeAvailable && fix->positionAvailable;
}

void ASensorWithAutopilot::updateAutopilotPackages() {
  const double now = getSecs();
  const bool gpsValid = isGPSValid();
  bool built = false;
  for (size_t i = 0; i < packages.size(); ++i) {
    AutopilotPackageState& state = packages[i];
    if (!offered[i] || !state.enabled || !(now > state.lastSent + state.sendPeriod)) continue;
    // Counts from this poll, not from the due time, so a late poll causes no burst: with a period
    // of 1 s and a last build at 10.0, a poll at 11.3 builds and the next is due after 12.3.
    state.lastSent = now;
    // Replaces a text not yet collected, so only the newest is sent.
    pendingSentences[i] = autopilot::createAutopilotPackage[i](*host, lineEnd, gpsValid, useNonIntegerCourseValues);
    built = true;
  }
  if (built) handleAutopilotPackages();
}

std::string ASensorWithAutopilot::accumulateData() {
  std::string all;
  for (std::string& sentence : pendingSentences) {
    all += sentence;
    sentence.clear();
  }
  return all;
}
