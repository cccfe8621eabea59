/*
 * Sets up a replay as the single sensor: finds the log file factory, lets its dialog fill section
 * S1, then writes the sensor entry and the defaults.
 */
#include "LogFileConfig.h"

#include "ISensorFactory.h"
#include "IniFile.h"
#include "SensorManager.h"
#include "configProfiles.h"

LogFileConfig::LogFileConfig(SensorManager* sensorHub, IProfileEnvironment* environment)
    : AConfigProfile(sensorHub, environment, L"Play Flight Recording",
                     L"A log file is a recording of a previous flight. You can replay a log file such that you can see the whole recorded flight again. To replay a log file choose your log file here: the recordings (files ending in .dat) in the folder Logs of the storage location chosen at the first start.",
                     "media/file.png") {}

bool LogFileConfig::OnConfigChosen(IniFile* ini) {
  const int factory = requireFactory(LOG_FILE_FACTORY);
  // A negative index means no factory and must not reach the array access below.
  if (factory < 0) return false;
  // A cancelled dialog returns before the sensor entry and defaults are written.
  if (!hub()->getSensorFactories()[factory]->setup(ini, "S1")) return false;
  writeSingleSensor(ini, LOG_FILE_FACTORY, factory);
  applyDefaults(ini);
  return true;
}
