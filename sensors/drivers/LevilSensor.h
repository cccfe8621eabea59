#ifndef VANTREL_LEVILSENSOR_H
#define VANTREL_LEVILSENSOR_H

#include "ASerialSensor.h"
#include "Acceleration_Data.h"
#include "Attitude_Data.h"
#include "Heading_Data.h"
#include "LevilOutputParser.h"
#include "TurnRate_Data.h"

#include <string>
#include <vector>

// A Levil AHRS on a serial port. Each "$RPYL" line of exactly eight values with status 0 gives
// attitude, acceleration, heading and turn rate: roll, pitch, heading, the direction of the
// measured acceleration (tenths of a degree), the turn rate (tenths of a degree per second), the
// acceleration's size (thousandths of g), the status and one unused value. Any received byte is a
// sign of life; since the line carries no check, the data is never better than MAYBE_WRONG.
class LevilSensor : public ASerialSensor {
 public:
  static const std::vector<ISensorData::Type> supportedTypes;

  LevilSensor(std::string devicePath, int bufferSize, int timeoutMs, int baudRate);

  std::string getName() override { return "LevilSensor at: " + devicePath; }
  // Any byte is a sign of life; true when a line made records.
  bool takeBytes(const char* bytes, int count) override;
  ISensorData* getData(ISensorData::Type type) override;
  bool isDataTypeSupported(ISensorData::Type type) override { return getData(type) != nullptr; }
  std::vector<ISensorData::Type> getSupportedDataTypes() override { return supportedTypes; }
  // MAYBE_WRONG while bytes arrive, else WRONG; the same for every type.
  WarningLevel getWarning(ISensorData::Type type) override { return isConnected() ? MAYBE_WRONG : WRONG; }
  std::wstring getSensorDetails() override;

 private:
  // True when the parser's last line made records.
  bool takeLine(uint32_t stamp);

  Attitude_Data attitudeData;
  Acceleration_Data accelerationData;
  Heading_Data headingData;
  TurnRate_Data turnRateData;
  LevilOutputParser outputParser;
};

#endif
