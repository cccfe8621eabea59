#ifndef VANTREL_ASERIALSENSOR_H
#define VANTREL_ASERIALSENSOR_H

#include "ISensor.h"
#include "Serial.h"

#include <cstdint>
#include <string>
#include <vector>

// The base of the sensors that read a device on a serial port once per update, without waiting.
// The port is opened raw, without hardware flow control, when the sensor is made and never again:
// a sensor whose port did not open stays inert until it is made anew. The data counts as fresh
// while the last sign of life is younger than the time-out.
class ASerialSensor : public ISensor {
 public:
  static constexpr int DEFAULT_BUFFER_SIZE = 256;

  // A buffer size below 1 is reported and gives the default.
  ASerialSensor(std::string devicePath, int bufferSize, int timeoutMs, int baudRate);

  // Reads what the port holds and takes it; true when records were made.
  bool Update() override;
  // Takes bytes as if the port had delivered them; true when they made records.
  virtual bool takeBytes(const char* bytes, int count) = 0;
  // The time of this update for every type when the last update made records, else 0.
  uint32_t lastTimeUpdated(ISensorData::Type type) override;
  bool isUsableForAutomaticLogging() override { return true; }

  // The port is open and the data fresh.
  bool isConnected() const;
  bool isPortOpen() const { return portOpen; }

 protected:
  // The device gave a sign of life now.
  void markAlive() { lastReceiveTime = static_cast<uint32_t>(getNowMs()); }
  static uint64_t getNowMs();

  const std::string devicePath;

 private:
  std::vector<char> received;
  bool newData = false;
  bool portOpen;
  uint32_t lastReceiveTime;
  uint32_t updateTime = 0;
  const int timeoutMs;
  Serial serialPort;
};

#endif
