#ifndef VANTREL_RTLSDRSENSOR_H
#define VANTREL_RTLSDRSENSOR_H

#include "IRadioManager.h"
#include "ISensor.h"

#include "LocGs_Data.h"
#include "Traffic_Data.h"
#include "UATUplink_Data.h"

#include <map>
#include <memory>
#include <vector>

class IActiveRadio;

// What software-defined radios receive, as one sensor: it starts ADS-B on 1090 MHz on every radio
// of its manager and is the hub's active radio manager, so that the pilot switches radios to UAT on
// 978 MHz or the ILS in the radio-mode window. Their traffic is merged by address, keeping the more
// complete target; the UAT packages of every radio's latest hand-over and the ILS amplitudes are
// offered as its records.
class RTLSDRSensor : public ISensor {
 public:
  static const char* const NAME;

  // The manager's radios are switched to ADS-B here.
  explicit RTLSDRSensor(std::unique_ptr<IRadioManager> radios, IActiveRadio* hub = nullptr);
  ~RTLSDRSensor() override;

  std::string getName() override { return NAME; }
  bool Update() override;
  uint32_t lastTimeUpdated(ISensorData::Type type) override;
  ISensorData* getData(ISensorData::Type type) override;
  bool isDataTypeSupported(ISensorData::Type type) override;
  std::vector<ISensorData::Type> getSupportedDataTypes() override { return supportedTypes(); }
  static std::vector<ISensorData::Type> supportedTypes();
  // WRONG without a radio.
  WarningLevel getWarning(ISensorData::Type type) override;
  std::wstring getSensorDetails() override;

  IRadioManager& getRadioManager() { return *radios; }

 private:
  void mergeRadios();
  void takeRecord(ISensorData* record, std::map<uint32_t, TrafficElement*>& merged);

  std::unique_ptr<IRadioManager> radios;
  IActiveRadio* hub;
  Traffic_Data traffic;
  UATUplink_Data uplinks;
  LocGs_Data localizer{true};
  LocGs_Data glideslope{false};
  uint32_t updatedAt = 0;
};

#endif
