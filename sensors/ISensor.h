#ifndef VANTREL_ISENSOR_H
#define VANTREL_ISENSOR_H

#include "ISensorData.h"

#include <cstdint>
#include <string>
#include <vector>

class Aircraft;

// A source of sensor records, polled once per frame. The operations after getWarning are optional:
// their defaults do nothing or answer "not supported".
class ISensor {
 public:
  // The combined level of several sources is the highest.
  enum WarningLevel { GOOD = 0, MAYBE_WRONG = 1, WRONG = 2 };

  virtual std::string getName() = 0;
  // True when new data arrived since the last call.
  virtual bool Update() = 0;
  // Milliseconds of the time base of the latest value of the type.
  virtual uint32_t lastTimeUpdated(ISensorData::Type type) = 0;
  // The current record of the type, valid for the current frame, or null.
  virtual ISensorData* getData(ISensorData::Type type) = 0;
  virtual bool isDataTypeSupported(ISensorData::Type type) = 0;
  virtual std::vector<ISensorData::Type> getSupportedDataTypes() = 0;
  virtual WarningLevel getWarning(ISensorData::Type type) = 0;
  // The set-up screen opens and closes over the sensor.
  virtual void OnSetup() {}
  virtual void OnSetupExit() {}
  // True when the sensor started a calibration.
  virtual bool OnCalibrate() { return false; }
  virtual std::wstring getSensorDetails() { return L"-"; }
  // The caption of the calibration button, or empty for the standard one.
  virtual std::wstring getCalibLabelOverride() { return L""; }
  virtual void OnScreenChanged() {}
  virtual void OnAircraftChanged(Aircraft* aircraft) {}
  // Whether the logbook may start and stop itself on this sensor's data.
  virtual bool isUsableForAutomaticLogging() { return true; }
  // Whether Update reads input that nothing else announces (a link read in each pass): the main
  // loop then keeps polling while the screen is still, instead of sleeping until something happens.
  virtual bool pollsForInput() { return true; }
  // The handles (sockets) whose bytes Update reads, added to the list: the main loop also sleeps
  // on them, so a sensor whose every link is among them need not poll for input.
  virtual void addInputHandles(std::vector<int>& /*handles*/) {}
  virtual void OnShutdown() {}
  // True when the sensor handled a click on the warning lamp.
  virtual bool OnWarningLampClick() { return false; }
  virtual ~ISensor() = default;
};

#endif
