/*
 * Turns serial bytes into attitude, acceleration, heading and turn rate records. takeBytes feeds
 * the parser one character at a time and calls takeLine for each finished line, which checks it
 * and overwrites all four records with the same time stamp. getData returns pointers to these
 * members, so a later line changes what a caller already holds.
 */
#include "LevilSensor.h"

#include "convertTo.h"
#include "mathUtils.h"
#include "matrix.h"

#include <cmath>

namespace {

constexpr int VALUE_COUNT = 8;
constexpr double TENTHS = 10.0;
constexpr double METRES_PER_SECOND_SQUARED_PER_MILLI_G = 0.00981;

double radians(double tenthsOfDegree) { return tenthsOfDegree / TENTHS / DEGREES_PER_RADIAN; }

}  // namespace

const std::vector<ISensorData::Type> LevilSensor::supportedTypes = {ISensorData::ATTITUDE, ISensorData::ACCELERATION,
                                                                    ISensorData::HEADING, ISensorData::TURN_RATE};

LevilSensor::LevilSensor(std::string devicePath, int bufferSize, int timeoutMs, int baudRate)
    : ASerialSensor(std::move(devicePath), bufferSize, timeoutMs, baudRate) {}

bool LevilSensor::takeBytes(const char* bytes, int count) {
  if (count < 1) return false;
  markAlive();
  const auto stamp = static_cast<uint32_t>(getNowMs());
  bool made = false;
  for (int i = 0; i < count; ++i)
    if (outputParser.parse(bytes[i])) made = takeLine(stamp) || made;
  return made;
}

bool LevilSensor::takeLine(uint32_t stamp) {
  if (outputParser.getName() != "$RPYL" || outputParser.getValueCount() != VALUE_COUNT) return false;
  double d[7];
  // The indices are shifted by one: d[1] is value 0 and d[6] is value 5, while d[0] stays unused.
  for (int i = 1; i <= 6; ++i) d[i] = convertStringTo<double>(outputParser.getValue(i - 1));
  if (convertStringTo<int>(outputParser.getValue(6)) != 0) return false;

  attitudeData.matrix =
      createYawMatrix(radians(d[3])) * createPitchMatrix(radians(-d[2])) * createRollMatrix(radians(-d[1]));
  attitudeData.resetMode = Attitude_Data::NO_RESET;
  attitudeData.timeStamp = stamp;
  const double a = d[6] * METRES_PER_SECOND_SQUARED_PER_MILLI_G;
  const double beta = radians(d[4]);
  // With a raw size of 1000, a is 9.81: direction 0 gives (0, -9.81, 0), and 900, which is 90
  // degrees, gives about (9.81, 0, 0).
  accelerationData = Acceleration_Data(a * std::sin(beta), -a * std::cos(beta), 0);
  accelerationData.timeStamp = stamp;
  headingData = Heading_Data(d[3] / TENTHS, stamp);
  turnRateData = TurnRate_Data(d[5] / TENTHS, stamp);
  return true;
}

ISensorData* LevilSensor::getData(ISensorData::Type type) {
  switch (type) {
    case ISensorData::ATTITUDE: return &attitudeData;
    case ISensorData::HEADING: return &headingData;
    case ISensorData::ACCELERATION: return &accelerationData;
    case ISensorData::TURN_RATE: return &turnRateData;
    default: return nullptr;
  }
}

std::wstring LevilSensor::getSensorDetails() {
  return isConnected() ? L"Warning: Sensor data integrity can not be determined." : L"Error: Device not connected.";
}
