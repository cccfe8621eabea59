#ifndef VANTREL_LOGBOOKMANAGER_H
#define VANTREL_LOGBOOKMANAGER_H

#include "ILogbookStep.h"
#include "IniFile.h"
#include "Logbook.h"
#include "keepAside.h"

#include <optional>
#include <string>

class AirportElement;
class IFlightObserver;
class IPanelNotices;
class IUserNotice;

// What the logbook works with; flight, panels and notices may be null (no automatic logging, no
// messages, no message boxes).
struct LogbookServices {
  IFlightObserver* flight = nullptr;
  IPanelNotices* panels = nullptr;
  // data/logbook.csv and data/logbookConfig.ini.
  std::string logbookPath;
  std::string settingsPath;
  // Tells of lines of a logbook text that could not be read.
  IUserNotice* notices = nullptr;
};

// The pilot logbook for the whole run: its flights, stored whole in data/logbook.csv after every
// change, the settings of automatic logging, and the automatic start and stop of a flight from the
// ground speed and the height above the nearest airport, decided afresh in every hub step.
class LogbookManager : public ILogbookStep {
 public:
  enum Mode { AUTOMATIC = 0, MANUAL = 1 };

  explicit LogbookManager(LogbookServices services);
  // Completes and saves a flight in progress.
  ~LogbookManager() override;
  LogbookManager(const LogbookManager&) = delete;
  LogbookManager& operator=(const LogbookManager&) = delete;

  Logbook& getLogbook() { return logbook; }
  IniFile& getCfg() { return settings; }
  // As stored: a value other than AUTOMATIC and MANUAL switches automatic logging off.
  int getLogMode() const { return logMode; }
  // False when the settings could not be saved (the user has been told).
  bool setLogMode(int mode);
  void reloadCfgSettings();
  bool saveCfg();
  // The standard settings: automatic logging with the standard thresholds.
  bool restoreDefaultConfig();

  // Writes the whole logbook; a failure is reported to the user and the log.
  bool save();
  std::string exportCSV() const { return logbook.exportCSV(); }
  // Replaces the file as a whole; false, leaving any old file as it was, when it cannot be written.
  bool exportCSVToFile(const std::string& path) const;
  // Completes a flight in progress first (see Logbook::importCSV); lines that could not be read
  // are told (log and user).
  LogbookImport importCSV(const std::string& text, bool merge);
  bool importCSVFromFile(const std::string& path, bool merge);
  bool merge(const std::string& keyA, const std::string& keyB) { return logbook.merge(keyA, keyB); }

  bool isLogging() const { return loggingKey.has_value(); }
  // Opens a flight at the current time; the airport is the departure, or null for the nearest.
  void startLogging(bool show, AirportElement* airport);
  // Completes the flight in progress, if any, and saves; the airport is the arrival, or null for
  // the nearest.
  void stopLogging(bool show, AirportElement* airport);
  void update() override;

  double getStartSpeed() const { return startSpeed; }
  double getStopSpeed() const { return stopSpeed; }
  int getStartAltitudeAGL() const { return startAltitudeAGL; }
  int getStopAltitudeAGL() const { return stopAltitudeAGL; }

  static constexpr const char* settingsSection = "AutoLog";

 private:
  // The stored flights; a file with lines that cannot be read is told, and the flights that could
  // be read are stored in its place, the file itself being kept aside. A file that could not be
  // replaced stays as it was, told again at the next start and kept aside by the first save.
  void readStoredLogbook();
  // The logging settings; a file that cannot be read whole is kept aside and told
  // (readKeepingDamage).
  void readStoredSettings();
  static std::string keptNote(const KeptAside& kept);
  // Stores the flights in the logbook file, keeping a damaged one still in place aside.
  bool writeStoredLogbook();
  LogbookImport importTelling(const std::string& text, bool merge, const std::string& what);
  // Tells the log and the user; the note ends the message.
  void tellUnreadable(const std::string& what, int lines, const std::string& note);
  AirportElement* airportOr(AirportElement* airport);
  // The height above the airport in whole feet; false while it cannot be told.
  bool heightAboveAirport(const AirportElement& airport, int& feet);
  void tellPilot(const std::wstring& text);

  LogbookServices services;
  Logbook logbook;
  // The flight being logged, by key; a flight the user deleted meanwhile ends the logging.
  std::optional<std::string> loggingKey;
  int logMode = AUTOMATIC;
  IniFile settings;
  // The logbook file holds damage that could not yet be kept aside: no save writes over it.
  bool damagedInPlace = false;
  double startSpeed = 30.0;
  double stopSpeed = 18.0;
  int startAltitudeAGL = 150;
  int stopAltitudeAGL = 125;
};

// The place text of an airport: "-" for none, else its ident and name on two lines (one of them
// when the other is empty).
std::string getAirportEntry(const AirportElement* airport);

#endif
