/*
 * Keeps the pilot's flights in memory and on disk, and opens and closes them on request or from
 * speed and height. Construction reads the settings file, then the logbook file, and then takes
 * mode and thresholds from the settings. After that update() weighs the flight's readings against
 * those thresholds and calls startLogging or stopLogging, which share loggingKey: it holds a key
 * while a flight is open and is empty otherwise. Closing a flight ends in save(), which writes the
 * whole logbook; while damagedInPlace is set, that write also has to keep the damaged file under
 * another name.
 */
#include "LogbookManager.h"

#include "AirportElement.h"
#include "IFlightObserver.h"
#include "IPanelNotices.h"
#include "IUserNotice.h"
#include "atomicWrite.h"
#include "diagnostics.h"
#include "iniLastGoodCopy.h"
#include "iniSection.h"
#include "readFileBytes.h"
#include "roundHalfAway.h"
#include "syncMaybe.h"
#include "timing.h"
#include "units.h"
#include "utf8.h"

#include <cerrno>
#include <cmath>

namespace {

constexpr int kLogbookMessageMs = 10000;

// The time one second later; past 23:59:59 it is 00:00:00 (the date is not changed).
void nextLogbookSecond(UtcStamp& stamp) {
  // A part carries into the next only when it runs over: 10:59:59 counts up to second 60, then
  // minute 60, and ends as 11:00:00.
  if (++stamp.second < 60) return;
  stamp.second = 0;
  if (++stamp.minute < 60) return;
  stamp.minute = 0;
  if (++stamp.hour > 23) stamp.hour = 0;
}

}  // namespace

std::string getAirportEntry(const AirportElement* airport) {
  if (!airport) return "-";
  // An airport with neither text gives an empty entry, not the dash, because this test hands back
  // the name as it is.
  if (airport->ident.empty()) return airport->name;
  if (airport->name.empty()) return airport->ident;
  return airport->ident + "\n" + airport->name;
}

// Inside the constructor the parameter hides the member of the same name and has been moved from,
// so the body leaves the services to the methods it calls, which see the member. reloadCfgSettings
// comes after readStoredSettings because it reads only what that put into the settings.
LogbookManager::LogbookManager(LogbookServices services) : services(std::move(services)) {
  readStoredSettings();
  readStoredLogbook();
  reloadCfgSettings();
}

void LogbookManager::readStoredSettings() {
  const std::string& path = services.settingsPath;
  const IniRecovery read = readKeepingDamage(path, settings, static_cast<std::time_t>(getEpochSecs()));
  // Only these two outcomes are worth a message. The thresholds are not touched here, whatever the
  // outcome.
  if (read.outcome != IniRecovery::RESTORED && read.outcome != IniRecovery::DAMAGED) return;
  const std::string text = recoveryReport("logbook settings", path, read,
                                          read.outcome == IniRecovery::RESTORED
                                              ? "The last good copy of the settings is used."
                                              : "There is no good copy: the settings that could be read are used, the standard ones for the others.");
  diag("Logbook: %s\n", text.c_str());
  if (services.notices) services.notices->showMessageBox(L"Logbook: " + convertUtf8ToWString(text));
}

void LogbookManager::readStoredLogbook() {
  const std::string& path = services.logbookPath;
  std::string text;
  const bool readWhole = readFileBytes(path, text);
  // errno still belongs to the failed read, so nothing may be called in between. A file that does
  // not exist is an ordinary first start: the logbook stays empty and nobody is told.
  if (!readWhole && errno == ENOENT) return;
  // A file read only in part counts as one line that could not be read: the rest is in it.
  const int unreadable = logbook.importCSV(text, false).unreadable + (readWhole ? 0 : 1);
  if (unreadable == 0) return;
  // The damaged bytes are never written over: they keep another name once the flights are stored.
  const KeptAside kept = replaceKeepingAside(path, logbook.exportCSV(), static_cast<std::time_t>(getEpochSecs()));
  // Set only when the damage sits at the path and nowhere else. If it was kept under another name
  // but the new file could not be written, a later plain save may use the path.
  damagedInPlace = !kept.replaced && kept.keptAs.empty();
  if (kept.replaced) syncMaybe();
  tellUnreadable(path, unreadable, keptNote(kept));
}

// Covers three results: replaced, kept aside but not replaced, and neither. The sentences begin
// with a blank because tellUnreadable appends them to a finished sentence.
std::string LogbookManager::keptNote(const KeptAside& kept) {
  const std::string keptAs = " The file as it was is kept as " + kept.keptAs + ".";
  if (kept.replaced) return keptAs;
  const std::string unstored = " The flights that could be read could not be stored in its place: flights logged now may not be stored.";
  return kept.keptAs.empty() ? " The file is left as it was." + unstored : keptAs + unstored;
}

void LogbookManager::tellUnreadable(const std::string& what, int lines, const std::string& note) {
  const std::string text = lines == 1 ? "1 line of " + what + " could not be read as a flight and was not taken into the logbook." + note
                                      : std::to_string(lines) + " lines of " + what +
                                            " could not be read as flights and were not taken into the logbook." + note;
  diag("Logbook: %s\n", text.c_str());
  if (services.notices) services.notices->showMessageBox(L"Logbook: " + convertUtf8ToWString(text));
}

// With a flight still open this uses the flight observer and the panels once more, so both must
// outlive the manager.
LogbookManager::~LogbookManager() { stopLogging(true, nullptr); }

bool LogbookManager::setLogMode(int mode) {
  if (mode == logMode) return true;
  // The mode is in force from here on; a false result means only that it was not stored.
  logMode = mode;
  settings.set("", "logMode", std::to_string(mode));
  return saveCfg();
}

// Copies the settings into the members that update() compares with, so an edit made through
// getCfg() has no effect on logging until this runs. The standard start values lie above the stop
// values, which keeps a flight from flickering: at 25 knots it neither starts (over 30) nor stops
// (under 18).
void LogbookManager::reloadCfgSettings() {
  logMode = getFromIniSection(settings, "", "logMode", 0);
  startSpeed = getFromIniSection(settings, settingsSection, "startSpeed", 30.0);
  stopSpeed = getFromIniSection(settings, settingsSection, "stopSpeed", 18.0);
  startAltitudeAGL = getFromIniSection(settings, settingsSection, "startAltitudeAGL", 150);
  stopAltitudeAGL = getFromIniSection(settings, settingsSection, "stopAltitudeAGL", 125);
}

bool LogbookManager::saveCfg() {
  if (!saveKeepingCopy(settings, services.settingsPath)) {
    diag("Logbook: the settings could not be saved to %s\n", services.settingsPath.c_str());
    tellPilot(L"Logbook: The settings could not be saved.");
    return false;
  }
  syncMaybe();
  return true;
}

bool LogbookManager::restoreDefaultConfig() {
  // Emptying the settings first makes the lookups in reloadCfgSettings fall back to their standard
  // values. These apply even when the save fails.
  settings.clear();
  reloadCfgSettings();
  return saveCfg();
}

bool LogbookManager::save() {
  if (writeStoredLogbook()) return true;
  diag("Logbook: the logbook could not be saved to %s\n", services.logbookPath.c_str());
  tellPilot(L"Logbook: The logbook could not be saved.");
  return false;
}

bool LogbookManager::writeStoredLogbook() {
  if (!damagedInPlace) return exportCSVToFile(services.logbookPath);
  const std::string& path = services.logbookPath;
  const KeptAside kept = replaceKeepingAside(path, logbook.exportCSV(), static_cast<std::time_t>(getEpochSecs()));
  // The flag stays set after a failure, so the next save tries again to keep the damage aside
  // instead of writing over it.
  if (!kept.replaced) return false;
  damagedInPlace = false;
  diag("Logbook: the damaged %s is kept as %s\n", path.c_str(), kept.keptAs.c_str());
  syncMaybe();
  return true;
}

bool LogbookManager::exportCSVToFile(const std::string& path) const {
  if (!writeFileAtomically(path, logbook.exportCSV())) return false;
  syncMaybe();
  return true;
}

LogbookImport LogbookManager::importCSV(const std::string& text, bool merge) {
  return importTelling(text, merge, "the imported logbook");
}

bool LogbookManager::importCSVFromFile(const std::string& path, bool merge) {
  std::string text;
  // Leaves the logbook and an open flight as they are. Lines that cannot be read, by contrast, are
  // told and still give true.
  if (!readFileBytes(path, text)) return false;
  importTelling(text, merge, path);
  return true;
}

LogbookImport LogbookManager::importTelling(const std::string& text, bool merge, const std::string& what) {
  // Must come first, while loggingKey still finds its entry: the open flight is completed and
  // saved before the import changes the logbook.
  stopLogging(true, nullptr);
  const LogbookImport read = logbook.importCSV(text, merge);
  // What was imported stays as it was at its source: nothing needs keeping aside.
  if (read.unreadable) tellUnreadable(what, read.unreadable, "");
  return read;
}

// A given airport wins; the result may still be null, which getAirportEntry writes as a dash.
AirportElement* LogbookManager::airportOr(AirportElement* airport) {
  if (airport || !services.flight) return airport;
  return services.flight->nearestAirport();
}

void LogbookManager::startLogging(bool show, AirportElement* airport) {
  UtcStamp now = services.flight ? services.flight->utcNow() : utcStampOf(nullptr, 0);
  LogbookEntry entry;
  entry[FIELD_DATE] = now.dateText();
  // Without a current aircraft profile the flight is logged with these two fields empty.
  if (services.flight) services.flight->currentAircraft(entry[FIELD_AIRCRAFT], entry[FIELD_REGISTRATION]);
  // At most one step per second of a day: a full day of taken keys leaves the last one tried.
  for (int tries = 0; tries < 86400; ++tries) {
    // Date and departure time make up the key, so a taken key is avoided by moving the departure
    // on: with 10:15:30 already logged that day, the flight gets 10:15:31. The date stays, even
    // past midnight.
    entry[FIELD_DEPARTURE_TIME] = createTimeString(now.hour, now.minute, now.second);
    if (!logbook.find(Logbook::keyOf(entry))) break;
    nextLogbookSecond(now);
  }
  entry[FIELD_DEPARTURE_PLACE] = getAirportEntry(airportOr(airport));
  // The entry joins the logbook at once, without arrival or total, but nothing is written to disk
  // here; stopLogging does that.
  loggingKey = logbook.add(entry);
  // The log tells when a flight began and ended, for a pilot who wonders about an entry.
  diag("Logbook: logging started %s %s\n", entry[FIELD_DATE].c_str(), entry[FIELD_DEPARTURE_TIME].c_str());
  if (show) tellPilot(L"Logbook: Logging started");
}

void LogbookManager::stopLogging(bool show, AirportElement* airport) {
  if (!loggingKey) return;
  // Copied because the reset destroys the stored text. Resetting before the lookup ends the
  // logging even when the entry is gone.
  const std::string key = *loggingKey;
  loggingKey.reset();
  const LogbookEntry* logged = logbook.find(key);
  if (!logged) return;
  const UtcStamp now = services.flight ? services.flight->utcNow() : utcStampOf(nullptr, 0);
  LogbookEntry entry = *logged;
  entry[FIELD_ARRIVAL_PLACE] = getAirportEntry(airportOr(airport));
  entry[FIELD_ARRIVAL_TIME] = createTimeString(now.hour, now.minute, now.second);
  // Needs the arrival time set just above, as it works from the entry's two times.
  recalculateTotalTime(entry);
  entry[FIELD_LANDINGS] = "1";
  logbook.replace(key, entry);
  save();
  diag("Logbook: logging stopped %s\n", entry[FIELD_ARRIVAL_TIME].c_str());
  if (show) tellPilot(L"Logbook: Logging stopped");
}

// Expects services.flight to be set, which update() checks. The altitude comes in metres and the
// elevation counts in feet: 300 m is about 984 ft, so over an airport at 500 ft the result is 484.
bool LogbookManager::heightAboveAirport(const AirportElement& airport, int& feet) {
  double metres = 0.0;
  if (!services.flight->altitude(metres)) return false;
  if (airport.elevation == AirportElement::UNKNOWN_ELEVATION) return false;
  const double height = metres / units::METRES_PER_FOOT - airport.elevation;
  // A height that is not a number satisfies no threshold.
  if (!std::isfinite(height)) return false;
  feet = roundHalfAway(height);
  // A height that rounds to -1 is treated as not known, and update() then skips the step.
  return feet != -1;
}

void LogbookManager::update() {
  if (logMode != AUTOMATIC || !services.flight) return;
  if (!services.flight->sensorsUsableForLogging()) return;
  double knots = 0.0;
  if (!services.flight->groundSpeed(knots)) return;
  AirportElement* airport = services.flight->nearestAirport();
  // Without an airport there is no height to judge by: an open flight stays open and no new one
  // begins.
  if (!airport) return;
  int feet = 0;
  if (!heightAboveAirport(*airport, feet)) return;
  if (isLogging()) {
    // Both values must be low to stop and both high to start. With the standard thresholds 40
    // knots at 160 ft opens a flight, 15 knots at 140 ft leaves it open, and 15 knots at 100 ft
    // closes it.
    if (knots < stopSpeed && feet < stopAltitudeAGL) stopLogging(true, airport);
    return;
  }
  if (knots > startSpeed && feet > startAltitudeAGL) startLogging(true, airport);
}

void LogbookManager::tellPilot(const std::wstring& text) {
  if (services.panels) services.panels->setMessage(this, text, IPanelNotices::NOTICE, kLogbookMessageMs);
}
