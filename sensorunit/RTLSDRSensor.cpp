/*
 * Turns what the software-defined radios receive into one traffic record. Update polls the radios,
 * rebuilds the merged record and stamps updatedAt, which the query methods read together with the
 * radio count. getData hands out a pointer to that same record, so a later Update can change what
 * it points to.
 */
#include "RTLSDRSensor.h"

#include "timing.h"
#include "trafficHelpers.h"

#include <map>
#include <string>

const char* const RTLSDRSensor::NAME = "RTL-SDR Receiver";

RTLSDRSensor::RTLSDRSensor(std::unique_ptr<IRadioManager> radioManager) : radios(std::move(radioManager)) {
  for (unsigned radio = 0; radio < radios->getRadioCount(); ++radio) {
    radios->setUsedReceiverCapability(radio, IRadioManager::ADSB_1090, 1090000000);
  }
}

bool RTLSDRSensor::Update() {
  updatedAt = 0;
  if (radios->getRadioCount() == 0) return false;
  radios->Update();
  mergeRadios();
  updatedAt = static_cast<uint32_t>(getMilliSecs());
  // Zero means no data, so a millisecond count whose low 32 bits are 0 is stored as 1.
  if (updatedAt == 0) updatedAt = 1;
  return true;
}

void RTLSDRSensor::mergeRadios() {
  // The pointers are borrowed from the radios' records and are copied from before the method
  // returns, so none outlives this pass.
  std::map<uint32_t, TrafficElement*> merged;
  for (unsigned radio = 0; radio < radios->getRadioCount(); ++radio) {
    for (unsigned index = 0; index < radios->getReceiverDataTypeCount(radio); ++index) {
      ISensorData* record = radios->getReceiverData(radio, index);
      if (!record || record->getType() != ISensorData::TRAFFIC) continue;
      for (const auto& entry : static_cast<Traffic_Data*>(record)->traffic) mergeTraffic(merged, entry.second.get());
    }
  }
  // The radios' targets stay theirs; the record holds copies.
  traffic.deleteTraffic();
  for (const auto& [address, target] : merged) traffic.traffic[address] = std::make_unique<TrafficElement>(*target);
}

uint32_t RTLSDRSensor::lastTimeUpdated(ISensorData::Type type) {
  return type == ISensorData::TRAFFIC ? updatedAt : 0;
}

ISensorData* RTLSDRSensor::getData(ISensorData::Type type) {
  return type == ISensorData::TRAFFIC ? &traffic : nullptr;
}

ISensor::WarningLevel RTLSDRSensor::getWarning(ISensorData::Type type) {
  if (type != ISensorData::TRAFFIC) return WRONG;
  // Judged by the number of radios alone: a radio that receives nothing still gives GOOD.
  return radios->getRadioCount() > 0 ? GOOD : WRONG;
}

std::wstring RTLSDRSensor::getSensorDetails() {
  const unsigned count = radios->getRadioCount();
  if (count == 0) return L"No RTL-SDR receiver found";
  return std::to_wstring(count) + (count == 1 ? L" radio, " : L" radios, ") + std::to_wstring(traffic.traffic.size()) +
         L" targets";
}
