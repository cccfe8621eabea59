#ifndef VANTREL_LOGFILEFORWARDER_H
#define VANTREL_LOGFILEFORWARDER_H

#include "ISensor.h"
#include "ISensorData.h"
#include "ISensorForwarder.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The flight recorder: writes the records of the sensors it was given into a recording file and
// appends the file's index when it is deleted. A recording of the same name is never overwritten:
// the file gets the first free name "<name>.dat", "<name>-2.dat", "<name>-3.dat", ...
class LogFileForwarder : public ISensorForwarder {
 public:
  // `sensors` names the sensor recorded for each type. Writes the header and a first pass of every
  // recorded sensor.
  LogFileForwarder(const std::string& fileName, const std::map<ISensorData::Type, ISensor*>& sensors);
  // Closes the file and appends its index.
  ~LogFileForwarder() override;
  LogFileForwarder(const LogFileForwarder&) = delete;
  LogFileForwarder& operator=(const LogFileForwarder&) = delete;

  // One write pass over the sensor's recorded types, at most one per forward period per sensor:
  // each type whose value changed since it was last written here gets one record.
  void forward(ISensor* sensor) override;
  void setForwardPeriod(int periodMs) override { forwardPeriod = periodMs; }
  std::string getName() override { return "Flight Recording: " + fileName; }
  void setPause(bool pause) override { paused = pause; }

  // Writes one record of the object at once, whatever the period and the pause say.
  void forward(ISensorData::Type type, ISensorData* data);
  // True when the file could not be created; nothing is recorded then.
  bool fail() const { return file == nullptr; }
  // The path actually written.
  const std::string& getFileName() const { return fileName; }

 private:
  void openFreeName(const std::string& wanted);
  void writeHeader();
  void writeRecord(ISensorData::Type type, ISensorData* data);
  void write(const void* bytes, size_t length);
  void putU32(uint32_t value) { write(&value, sizeof value); }

  std::string fileName;
  FILE* file = nullptr;
  bool writeFailed = false;
  int forwardPeriod = 20;
  bool paused = false;
  std::map<ISensor*, std::vector<ISensorData::Type>> typesPerSensor;
  std::map<ISensor*, uint32_t> lastPass;
  // The sensor's lastTimeUpdated of each type when that type was last written.
  std::map<std::pair<ISensor*, ISensorData::Type>, uint32_t> lastWritten;
};

#endif
