/*
 * Keeps the section's settings and builds a sensor from them: the sensor owns the manager, which
 * owns the radio, so loadSetupFromIni has to run before Create to have an effect.
 */
#include "RTLSDRSensorFactory.h"

#include "IQFileRadio.h"
#include "IniFile.h"
#include "RTLSDRManager.h"
#include "RTLSDRSensor.h"
#include "RealTimeBlockPacer.h"
#include "RtlSdr.h"
#include "iniSection.h"

namespace {
// A block of 262144 bytes holds 131072 samples, at 2 Msps.
constexpr double BLOCK_SECONDS = IQFileRadio::BLOCK_BYTES / 2 / 2000000.0;
}  // namespace

RTLSDRSensorFactory::RTLSDRSensorFactory(IActiveRadio* hub)
    : NoSetupGUISensorFactory(RTLSDRSensor::supportedTypes(), RTLSDRSensor::NAME), hub(hub) {}

void RTLSDRSensorFactory::loadSetupFromIni(IniFile* ini, const std::string& section) {
  recording = ini->get(section, "iqRecording", "");
  loopRecording = getFromIniSection<bool>(*ini, section, "loopRecording", true);
  describeUatFrames = getFromIniSection<bool>(*ini, section, "describeUATFrames", false);
}

ISensor* RTLSDRSensorFactory::Create() {
  // The flag is passed by value, so settings loaded later reach only sensors created afterwards.
  const RTLSDRManager::TaskMaker makeTask = RTLSDRManager::receiverTaskMaker(describeUatFrames);
  std::unique_ptr<ISoftwareDefinedRadio> radio;
  if (recording.empty()) {
    radio = std::make_unique<RtlSdr>();
  } else {
    // 131072 samples at 2 Msps make a block last 0.065536 seconds, so about 15 blocks are released
    // a second.
    radio = std::make_unique<IQFileRadio>(recording, loopRecording, std::make_unique<RealTimeBlockPacer>(BLOCK_SECONDS));
  }
  return new RTLSDRSensor(std::make_unique<RTLSDRManager>(std::move(radio), makeTask), hub);
}
