#ifndef VANTREL_STANDARDFILES_H
#define VANTREL_STANDARDFILES_H

#include "ConfigVersion.h"

#include <string>

class IniFile;

// The default contents of the settings files, written at the first start of a data version.
extern const char* const standardCalibrationINI;
extern const char* const standardExtSensorConfigINI;
extern const char* const standardHotspotINI;
extern const char* const standardAircraftsINI;

// The standard configuration as ini text: general settings, default units and the default pages
// of panels for landscape and portrait screens. It carries the version of its layout (3.8); what
// the program writes carries the configuration version it expects.
const std::string& standardConfigINI();

// The standard configuration text read into a store and stamped with the current configuration
// version.
IniFile buildStandardConfig();

// Writes the standard configuration to data/config.ini under the home (ending with "/"), with a
// last good copy when it has none (the copy of the pilot's own settings is never replaced by the
// standard ones); false when it could not be written.
[[nodiscard]] bool writeStandardConfigFile(const std::string& home);

// Creates the program's directories under the home (ending with "/") and writes the default files
// there; the user's aircraft profiles are kept when they exist. Only a configuration that cannot be
// written is logged (the data version marker, written afterwards, reveals an unwritable data
// directory).
void writeDefaultFiles(const std::string& home);

#endif
