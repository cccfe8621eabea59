#include "LogFileConfig.h"

#include "ISensorFactory.h"
#include "IniFile.h"
#include "SensorManager.h"
#include "configProfiles.h"

LogFileConfig::LogFileConfig(SensorManager* sensorHub, IProfileEnvironment* environment)
    : AConfigProfile(sensorHub, environment, L"Play Flight Recording",
                     L"A log file is a recording of a previous flight. You can replay a log file such that you can see the whole recorded flight again. To replay a log file choose your log file here. To record a log file go to Menu->Forwarding and set up forwarding of the current sensor data into a log file. Please also read manual chapter \"3.4.2 Forwarding: Logfiles and Multiple Displays\" for more information.",
                     "media/file.png") {}

bool LogFileConfig::OnConfigChosen(IniFile* ini) {
  const int factory = requireFactory(LOG_FILE_FACTORY);
  if (factory < 0) return false;
  if (!hub()->getSensorFactories()[factory]->setup(ini, "S1")) return false;
  writeSingleSensor(ini, LOG_FILE_FACTORY, factory);
  applyDefaults(ini);
  return true;
}
