#ifndef VANTREL_TEST_FAKESENSORFUSION_H
#define VANTREL_TEST_FAKESENSORFUSION_H

#include "ISensorFusion.h"

#include <map>
#include <string>
#include <vector>

// A fusion that starts no thread: it offers the records it is given, says what Update should
// return and records the calibration events it receives; installation angles it is sent become its
// own at once, as a fusion's do.
class FakeSensorFusion : public ISensorFusion {
 public:
  struct Event {
    CALIBRATION_EVENT event;
    std::vector<double> values;
  };

  void setFallbackSpeed(double) override {}
  ISensorData* getData(ISensorData::Type type) override {
    const auto found = records.find(type);
    return found == records.end() ? nullptr : found->second;
  }
  bool isDataTypeSupported(ISensorData::Type type) override { return records.count(type) > 0; }
  std::vector<ISensorData::Type> getSupportedDataTypes() override {
    std::vector<ISensorData::Type> types;
    for (const auto& entry : records) types.push_back(entry.first);
    return types;
  }
  ISensor::WarningLevel getWarning(ISensorData::Type) override { return ISensor::GOOD; }
  std::string getSensorDetails() override { return "fake fusion"; }
  int getCalibrationVersion() override { return 0; }
  irr::core::vector3d<double> getInstallationCalibration() override { return installation; }
  void OnCalibrationEvent(CALIBRATION_EVENT event, double* values, unsigned int count) override {
    events.push_back({event, std::vector<double>(values, values + count)});
    if (event == SET_INSTALLATION && count == 3) installation.set(values[0], values[1], values[2]);
  }
  bool Update(std::string& text, int& duration, bool& warning) override {
    ++updates;
    text = message;
    duration = 5000;
    warning = false;
    message.clear();
    return newData;
  }
  bool manualGyroCalibrationDone() override { return false; }

  std::map<ISensorData::Type, ISensorData*> records;
  irr::core::vector3d<double> installation{0, 0, 0};
  std::vector<Event> events;
  std::string message;
  bool newData = true;
  int updates = 0;
};

#endif
