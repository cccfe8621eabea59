/*
 * Merges what the manager's radios receive into four records this sensor owns. Update first calls
 * the manager's Update, then mergeRadios passes each record of each radio to takeRecord, which
 * gathers traffic as pointers and copies uplinks and ILS amplitudes straight into the members.
 * getData hands out the addresses of those members, so a record a caller holds changes with the
 * next Update. The hub knows the manager only by raw pointer, which the destructor has to take
 * back.
 */
#include "RTLSDRSensor.h"

#include "IActiveRadio.h"
#include "timing.h"
#include "trafficHelpers.h"

#include <algorithm>
#include <map>
#include <string>

const char* const RTLSDRSensor::NAME = "RTL-SDR Receiver";

RTLSDRSensor::RTLSDRSensor(std::unique_ptr<IRadioManager> radioManager, IActiveRadio* hub)
    : radios(std::move(radioManager)), hub(hub) {
  for (unsigned radio = 0; radio < radios->getRadioCount(); ++radio) {
    radios->setUsedReceiverCapability(radio, IRadioManager::ADSB_1090, 1090000000);
  }
  if (hub && radios->getRadioCount() > 0) hub->setActiveRadioManager(radios.get());
}

RTLSDRSensor::~RTLSDRSensor() {
  // Another manager may have become the active one since, so only this sensor's own is withdrawn.
  // It must happen in this body: `radios` frees the manager right after it, and the hub's pointer
  // would dangle.
  if (hub && hub->getActiveRadioManager() == radios.get()) hub->setActiveRadioManager(nullptr);
}

std::vector<ISensorData::Type> RTLSDRSensor::supportedTypes() {
  return {ISensorData::TRAFFIC, ISensorData::UAT_UPLINK, ISensorData::LOCALIZER, ISensorData::GLIDESLOPE};
}

bool RTLSDRSensor::isDataTypeSupported(ISensorData::Type type) {
  const std::vector<ISensorData::Type> types = supportedTypes();
  return std::find(types.begin(), types.end(), type) != types.end();
}

bool RTLSDRSensor::Update() {
  // Back to 0 first, so that lastTimeUpdated reports no update when there is no radio.
  updatedAt = 0;
  if (radios->getRadioCount() == 0) return false;
  radios->Update();
  mergeRadios();
  updatedAt = static_cast<uint32_t>(getMilliSecs());
  // The clock cut to 32 bits comes back to 0 about every 49.7 days, and 0 means not updated, so 1
  // stands in.
  if (updatedAt == 0) updatedAt = 1;
  return true;
}

void RTLSDRSensor::mergeRadios() {
  // Keyed by address. The pointers lead into the radios' own records, so they are used up before
  // this pass ends.
  std::map<uint32_t, TrafficElement*> merged;
  // Each batch of packages is a task's newest: this pass's record holds them once.
  uplinks.deletePackages();
  for (unsigned radio = 0; radio < radios->getRadioCount(); ++radio) {
    for (unsigned index = 0; index < radios->getReceiverDataTypeCount(radio); ++index) {
      takeRecord(radios->getReceiverData(radio, index), merged);
    }
  }
  // The radios' targets stay theirs; the record holds copies.
  traffic.deleteTraffic();
  for (const auto& [address, target] : merged) traffic.traffic[address] = std::make_unique<TrafficElement>(*target);
}

void RTLSDRSensor::takeRecord(ISensorData* record, std::map<uint32_t, TrafficElement*>& merged) {
  if (!record) return;
  switch (record->getType()) {
    case ISensorData::TRAFFIC:
      for (const auto& entry : static_cast<Traffic_Data*>(record)->traffic) mergeTraffic(merged, entry.second.get());
      break;
    case ISensorData::UAT_UPLINK: {
      const auto& packages = static_cast<UATUplink_Data*>(record)->packages;
      uplinks.packages.insert(uplinks.packages.end(), packages.begin(), packages.end());
      break;
    }
    case ISensorData::LOCALIZER:
    case ISensorData::GLIDESLOPE: {
      const auto* ils = static_cast<LocGs_Data*>(record);
      // With several radios on the same ILS signal the highest-numbered one wins, since each
      // record overwrites the pair before it.
      LocGs_Data& own = record->getType() == ISensorData::LOCALIZER ? localizer : glideslope;
      own.amplitude90Hz = ils->amplitude90Hz;
      own.amplitude150Hz = ils->amplitude150Hz;
      break;
    }
    default: break;
  }
}

uint32_t RTLSDRSensor::lastTimeUpdated(ISensorData::Type type) {
  return isDataTypeSupported(type) ? updatedAt : 0;
}

ISensorData* RTLSDRSensor::getData(ISensorData::Type type) {
  switch (type) {
    case ISensorData::TRAFFIC: return &traffic;
    case ISensorData::UAT_UPLINK: return &uplinks;
    case ISensorData::LOCALIZER: return &localizer;
    case ISensorData::GLIDESLOPE: return &glideslope;
    default: return nullptr;
  }
}

ISensor::WarningLevel RTLSDRSensor::getWarning(ISensorData::Type type) {
  if (!isDataTypeSupported(type)) return WRONG;
  return radios->getRadioCount() > 0 ? GOOD : WRONG;
}

std::wstring RTLSDRSensor::getSensorDetails() {
  const unsigned count = radios->getRadioCount();
  if (count == 0) return L"No RTL-SDR receiver found";
  return std::to_wstring(count) + (count == 1 ? L" radio, " : L" radios, ") + std::to_wstring(traffic.traffic.size()) +
         L" targets";
}
