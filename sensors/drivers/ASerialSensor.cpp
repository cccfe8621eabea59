/*
 * Polls a serial device: each update reads once into a fixed buffer and hands the bytes to the
 * derived class, whose verdict decides whether the update counts as new data. Freshness is tracked
 * apart from that, by the derived class calling markAlive.
 */
#include "ASerialSensor.h"

#include "diagnostics.h"
#include "mathUtils.h"
#include "timing.h"

#include <algorithm>

namespace {

int usableBufferSize(int size, const std::string& devicePath) {
  if (size >= 1) return size;
  diag("%s: buffer size %d is too small; %d is used\n", devicePath.c_str(), size, ASerialSensor::DEFAULT_BUFFER_SIZE);
  return ASerialSensor::DEFAULT_BUFFER_SIZE;
}

}  // namespace

ASerialSensor::ASerialSensor(std::string path, int bufferSize, int timeoutMs, int baudRate)
    : devicePath(std::move(path)),
      received(static_cast<size_t>(usableBufferSize(bufferSize, devicePath))),
      lastReceiveTime(static_cast<uint32_t>(getNowMs())),
      timeoutMs(timeoutMs) {
  // Opened in the body because serialPort is declared after portOpen and is not yet constructed
  // when the initializers reach portOpen.
  portOpen = serialPort.open(baudRate, devicePath, false, false);
}

uint64_t ASerialSensor::getNowMs() { return getMilliSecs(); }

bool ASerialSensor::Update() {
  // Cleared first, so that an empty or failed read makes lastTimeUpdated give 0.
  newData = false;
  if (!portOpen) return false;
  const int count = serialPort.recv(received.data(), static_cast<unsigned>(received.size()));
  if (count < 1) return false;
  const bool made = takeBytes(received.data(), count);
  newData = made;
  // 0 means "nothing new" to the readers, so a stamp that wrapped to 0 is moved on.
  if (made) updateTime = std::max<uint32_t>(1, static_cast<uint32_t>(getNowMs()));
  return made;
}

uint32_t ASerialSensor::lastTimeUpdated(ISensorData::Type) { return newData ? updateTime : 0; }

bool ASerialSensor::isConnected() const {
  const auto now = static_cast<uint32_t>(getNowMs());
  // Compared as signed numbers, so a negative time-out cannot turn into a huge one.
  return portOpen && static_cast<int64_t>(TimeDiff(now, lastReceiveTime)) < timeoutMs;
}
