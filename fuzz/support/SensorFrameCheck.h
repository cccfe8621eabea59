#ifndef VANTREL_SENSORFRAMECHECK_H
#define VANTREL_SENSORFRAMECHECK_H

#include "FuzzSupport.h"
#include "ISensor.h"
#include "timing.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

// The promises of a sensor's frame, whatever its peer sent, checked around each Update: every
// served type has a warning level; an update that took nothing refreshed no record and left every
// record byte for byte as it was (a malformed datagram leaves nothing behind), but those the time
// alone changes (`timed`: traffic that expires, uplinks of one frame); and once more than the
// sensor's time-out passed since an update took data, every type is WRONG.
class SensorFrameCheck {
 public:
  SensorFrameCheck(ISensor& sensor, uint32_t timeoutMs, std::vector<ISensorData::Type> timed = {})
      : sensor(sensor), timeoutMs(timeoutMs), timed(std::move(timed)) {}

  // One update at the clock's time, checked; true when it took data.
  bool update() {
    const std::vector<std::vector<unsigned char>> before = snapshot();
    const bool took = sensor.Update();
    const uint64_t now = getMilliSecs();
    if (took) lastTaken = now;
    for (ISensorData::Type type : sensor.getSupportedDataTypes()) {
      const ISensor::WarningLevel level = sensor.getWarning(type);
      if (level < ISensor::GOOD || level > ISensor::WRONG) fuzzFailure("a warning that is no level");
      if (now - lastTaken > timeoutMs && level != ISensor::WRONG) fuzzFailure("stale data is not WRONG");
      if (!took && !isTimed(type) && sensor.lastTimeUpdated(type) != 0)
        fuzzFailure("a record refreshed by an update that took nothing");
    }
    if (!took && snapshot() != before) fuzzFailure("an update that took nothing changed a record");
    return took;
  }

 private:
  bool isTimed(ISensorData::Type type) const { return std::find(timed.begin(), timed.end(), type) != timed.end(); }

  std::vector<std::vector<unsigned char>> snapshot() const {
    std::vector<std::vector<unsigned char>> bodies;
    for (ISensorData::Type type : sensor.getSupportedDataTypes()) {
      if (isTimed(type)) continue;
      ISensorData* record = sensor.getData(type);
      int size = 0;
      const auto* body = record ? static_cast<const unsigned char*>(record->serialize(&size)) : nullptr;
      bodies.emplace_back(body, body + (body ? size : 0));
    }
    return bodies;
  }

  ISensor& sensor;
  uint32_t timeoutMs;
  std::vector<ISensorData::Type> timed;
  // Long before the first update: nothing was ever taken.
  uint64_t lastTaken = 0;
};

#endif
