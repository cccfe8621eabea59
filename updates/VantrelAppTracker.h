#ifndef VANTREL_VANTRELAPPTRACKER_H
#define VANTREL_VANTRELAPPTRACKER_H

#include "AppTracker.h"

// The program's usage tracker: data/statistics.ini, the device's identity, the version "Vantrel-3.12",
// and the additional fields as counters of the main menu's commands and the flying profile's name.
class VantrelAppTracker : public AppTracker {
 public:
  enum AdditionalField {
    NEW_PROCEDURE = 0,
    PREVIOUS_PROCEDURE = 1,
    REFRESH_COURSE = 2,
    NEXT_PROCEDURE = 3,
    FLIGHT_PLAN = 4,
    RADIO = 5,
    PREVIOUS_PAGE = 6,
    NEXT_PAGE = 7,
    CALIBRATION = 8,
    MENU = 9,
    SENSOR_SETUP = 10,
    SETUP = 11,
    ALTIMETER_SETTING = 12,
    WEATHER = 13,
    DOWNLOADS = 14,
    SYNC = 15,
    LOGBOOK = 16,
    MANUAL = 17,
    PREFERENCES = 18,
    AIRCRAFT_SETUP = 19,
    PANEL_SETUP = 20,
    GENERAL_SETUP = 21,
    BUILT_IN_SETTINGS = 22,
    EDIT_CHARTS = 23,
    FORWARDING = 24,
    RESTORE_DEFAULT_CONFIG = 25,
    // 26 is not used.
    EXIT = 27,
    // The name of the flying profile, not a count.
    FLYING_PROFILE = 28
  };

  VantrelAppTracker(Services services, const std::string& iniPath, const std::string& deviceId, unsigned majorVersion,
                    unsigned minorVersion, bool enabled);

  // Adds one to a counter (a text that is no number counts as 0).
  void incrementField(AdditionalField field, bool markDirty);
  // "Vantrel-3.12".
  static std::string versionText(unsigned majorVersion, unsigned minorVersion);
};

#endif
