/*
 * Holds the default settings as ini text and puts them in place under a home directory.
 * writeDefaultFiles makes the directories first, because the files go into data/, and then writes
 * the files; the configuration comes from buildStandardConfig through writeStandardConfigFile,
 * which can also be called alone. Paths are joined by plain concatenation, so the home must end
 * with a slash.
 */
#include "standardFiles.h"

#include "IniFile.h"
#include "atomicWrite.h"
#include "diagnostics.h"
#include "fileExist.h"
#include "fileTree.h"
#include "iniLastGoodCopy.h"

#include <cstdio>
#include <sys/stat.h>

const char* const standardCalibrationINI =
    "AccLenBias = 0.0\n"
    "GyroBias.X = 0.0\n"
    "GyroBias.Y = 0.0\n"
    "GyroBias.Z = 0.0\n"
    "rateCalibEpochTime = 0\n"
    "restCalibEpochTime = 0\n";

const char* const standardExtSensorConfigINI =
    "RS232BaudRate = 4800\n"
    "RS232Device = /dev/ttyUSB0\n"
    "btAddress = \n"
    "btDevice = \n"
    "mode = 0\n";

const char* const standardHotspotINI =
    "Key = pre-shared\\ key\n"
    "SSID = ssid\\ of\\ your\\ hotspot\n";

const char* const standardAircraftsINI =
    "aircraftCount = 1\n"
    "currentAircraft = 0\n"
    "\n"
    "[A0]\n"
    "ListCount = 0\n"
    "Name = Default\n"
    "Vbe = 55\n"
    "Vbg = 60\n"
    "Vfe = 100\n"
    "Vne = 200\n"
    "Vno = 120\n"
    "Vs = 55\n"
    "Vso = 45\n"
    "Vsse = -1\n"
    "inverseGlideRatio = 9.35\n"
    "icaoAddress = -1\n";

bool writeStandardConfigFile(const std::string& home) {
  return saveKeepingOtherCopy(buildStandardConfig(), home + "data/config.ini");
}

void writeDefaultFiles(const std::string& home) {
  diag("cpp: Create Data\n");
  // mkdir makes one level and no parents, so data has to come before data/Packages. For a
  // directory that exists the call fails, which is ignored, and its contents stay.
  for (const char* directory : {"data", "customElements", "Screenshots", "data/Packages"}) {
    ::mkdir((home + directory).c_str(), 0770);
  }
  std::remove((home + "data/recent").c_str());
  writeStringToFile(home + "data/calibration.ini", standardCalibrationINI);
  // A failure is only logged; the files after it are still written.
  if (!writeStandardConfigFile(home))
    diag("Error: the standard configuration could not be written to %sdata/\n", home.c_str());
  writeStringToFile(home + "data/extSensorConfig.ini", standardExtSensorConfigINI);
  // The hotspot key is a secret: only the owner may read the file.
  if (!writeOwnerOnlyFileAtomically(home + "data/hotspot.ini", standardHotspotINI))
    diag("Error: the hotspot settings could not be written to %sdata/\n", home.c_str());
  if (!fileExist(home + "data/aircrafts.ini")) writeStringToFile(home + "data/aircrafts.ini", standardAircraftsINI);
}
