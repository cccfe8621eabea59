#ifndef VANTREL_RTLSDRSENSOR_H
#define VANTREL_RTLSDRSENSOR_H

#include "IRadioManager.h"
#include "ISensor.h"
#include "Traffic_Data.h"

#include <memory>
#include <vector>

// The traffic that software-defined radios receive, as one sensor: it runs ADS-B on 1090 MHz on
// every radio of its manager and merges their traffic by address, keeping the more complete target.
class RTLSDRSensor : public ISensor {
 public:
  static const char* const NAME;

  // The manager's radios are switched to ADS-B here.
  explicit RTLSDRSensor(std::unique_ptr<IRadioManager> radios);

  std::string getName() override { return NAME; }
  bool Update() override;
  uint32_t lastTimeUpdated(ISensorData::Type type) override;
  ISensorData* getData(ISensorData::Type type) override;
  bool isDataTypeSupported(ISensorData::Type type) override { return type == ISensorData::TRAFFIC; }
  std::vector<ISensorData::Type> getSupportedDataTypes() override { return {ISensorData::TRAFFIC}; }
  // WRONG without a radio.
  WarningLevel getWarning(ISensorData::Type type) override;
  std::wstring getSensorDetails() override;

  IRadioManager& getRadioManager() { return *radios; }

 private:
  void mergeRadios();

  std::unique_ptr<IRadioManager> radios;
  Traffic_Data traffic;
  uint32_t updatedAt = 0;
};

#endif
