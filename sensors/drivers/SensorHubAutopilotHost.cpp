#include "SensorHubAutopilotHost.h"

#include "IAutopilotSource.h"

ISensor* SensorHubAutopilotHost::getDefaultSensor(ISensorData::Type type) { return hub->getDefaultSensor(type); }

IniFile& SensorHubAutopilotHost::getAutopilotConfig() { return *hub->getAutopilotConfig(); }

void SensorHubAutopilotHost::writeAutopilotConfig() { hub->writeAutopilotConfig(); }
