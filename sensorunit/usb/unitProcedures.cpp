/*
 * Translates between the payload bytes of the unit's numbered functions and plain structs, keeping
 * nothing between calls. A reader first checks the length, then picks each field from a fixed
 * offset, so those offsets and the numbers in minimumPayload have to change together. On a short
 * payload the bool readers return false and leave the caller's struct as it was. Values stay the
 * raw integers of the wire; scaling them is left to the caller.
 */
#include "unitProcedures.h"

#include <algorithm>
#include <cstring>

namespace unitproc {

namespace {

// Copies the bytes instead of casting the pointer, because fields start at odd offsets such as
// payload + 1, where a direct read could be misaligned. Nothing is swapped, so the result is right
// on a little-endian host only. The caller must have checked that sizeof(T) bytes are there.
template <typename T>
T readLittleEndian(const uint8_t* at) {
  T value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

// The width on the wire is that of T, so a caller casts to the exact type first, as packText does
// with its count.
template <typename T>
void appendLittleEndian(std::vector<uint8_t>& out, T value) {
  uint8_t raw[sizeof value];
  std::memcpy(raw, &value, sizeof value);
  out.insert(out.end(), raw, raw + sizeof value);
}

constexpr size_t kMaxTextCharacters = 256;
constexpr size_t kMaxCANMessages = 15;

}  // namespace

// The numbers follow from the field widths: an IMU sample is 1 + 6 × 2 + 4 = 17 bytes, a pressure
// sample 1 + 4 + 2 + 4 = 11, thermocouples 2 + 8 × 2 = 18.
uint16_t minimumPayload(uint16_t functionId) {
  switch (functionId) {
    case SEND_IMU_SAMPLE:
    case SEND_MAG_SAMPLE:
      return 17;
    case SEND_ENVIRONMENT:
      return 32;
    case SEND_PRESSURE_SAMPLE:
      return 11;
    case SEND_ANALOG_INPUTS:
      return 26;
    case SEND_THERMOCOUPLES:
      return 18;
    case SEND_OUTSIDE_TEMPERATURE:
    case SEND_REFERENCE_TEMPERATURE:
      return 2;
    case SEND_COUNTER:
      return 9;
    default:
      return 0;
  }
}

// Count and text are cut together: 300 characters go out as the number 256 and 256 bytes, 258 in
// all, which still fits a frame's 265.
std::vector<uint8_t> packText(const std::string& text) {
  const size_t n = std::min(text.size(), kMaxTextCharacters);
  std::vector<uint8_t> out;
  appendLittleEndian(out, static_cast<uint16_t>(n));
  out.insert(out.end(), text.begin(), text.begin() + static_cast<long>(n));
  return out;
}

std::string readText(const uint8_t* payload, uint16_t length) {
  if (length < 2) return {};
  const size_t declared = readLittleEndian<uint16_t>(payload);
  // A declared count is not relied on: 300 declared in a payload of 12 bytes gives min(300, 256,
  // 10) = 10 characters. The subtraction cannot wrap, as lengths below 2 have returned.
  const size_t n = std::min({declared, kMaxTextCharacters, static_cast<size_t>(length - 2)});
  return std::string(reinterpret_cast<const char*>(payload + 2), n);
}

// The axes arrive in the order Z, X, Y, as they do in the magnetometer sample, and byte 0 is not
// read.
bool readIMUSample(const uint8_t* payload, uint16_t length, IMUSample& sample) {
  if (length < minimumPayload(SEND_IMU_SAMPLE)) return false;
  sample.gyroZ = readLittleEndian<int16_t>(payload + 1);
  sample.gyroX = readLittleEndian<int16_t>(payload + 3);
  sample.gyroY = readLittleEndian<int16_t>(payload + 5);
  sample.accZ = readLittleEndian<int16_t>(payload + 7);
  sample.accX = readLittleEndian<int16_t>(payload + 9);
  sample.accY = readLittleEndian<int16_t>(payload + 11);
  sample.timeUs = readLittleEndian<uint32_t>(payload + 13);
  return true;
}

bool readMagSample(const uint8_t* payload, uint16_t length, MagSample& sample) {
  if (length < minimumPayload(SEND_MAG_SAMPLE)) return false;
  sample.rawZ = readLittleEndian<uint32_t>(payload + 1);
  sample.rawX = readLittleEndian<uint32_t>(payload + 5);
  sample.rawY = readLittleEndian<uint32_t>(payload + 9);
  sample.timeUs = readLittleEndian<uint32_t>(payload + 13);
  return true;
}

// The fields read end at byte 28; the last four of the 32 required bytes are left unread.
bool readEnvironment(const uint8_t* payload, uint16_t length, EnvironmentSample& sample) {
  if (length < minimumPayload(SEND_ENVIRONMENT)) return false;
  sample.pressurePa = readLittleEndian<uint32_t>(payload);
  sample.humidity = payload[4];
  sample.temperature = readLittleEndian<int16_t>(payload + 5);
  sample.gasResistance = readLittleEndian<uint32_t>(payload + 7);
  sample.iaq = readLittleEndian<uint32_t>(payload + 11);
  sample.iaqAccuracy = payload[15];
  sample.staticIaq = readLittleEndian<uint32_t>(payload + 16);
  sample.co2Equivalent = readLittleEndian<uint32_t>(payload + 20);
  sample.breathVocEquivalent = readLittleEndian<uint32_t>(payload + 24);
  return true;
}

bool readPressureSample(const uint8_t* payload, uint16_t length, PressureSample& sample) {
  if (length < minimumPayload(SEND_PRESSURE_SAMPLE)) return false;
  sample.index = payload[0];
  sample.pressurePa = readLittleEndian<uint32_t>(payload + 1);
  sample.secondReading = readLittleEndian<uint16_t>(payload + 5);
  sample.timeUs = readLittleEndian<uint32_t>(payload + 7);
  return true;
}

bool readAnalogInputs(const uint8_t* payload, uint16_t length, AnalogInputs& inputs) {
  if (length < minimumPayload(SEND_ANALOG_INPUTS)) return false;
  // 13 channels of 2 bytes make up the minimum of 26, so a longer array would need a larger
  // minimum.
  for (size_t i = 0; i < inputs.channels.size(); ++i) inputs.channels[i] = readLittleEndian<uint16_t>(payload + 2 * i);
  return true;
}

bool readThermocouples(const uint8_t* payload, uint16_t length, Thermocouples& inputs) {
  if (length < minimumPayload(SEND_THERMOCOUPLES)) return false;
  inputs.boardReference = readLittleEndian<int16_t>(payload);
  for (size_t i = 0; i < inputs.channels.size(); ++i) {
    inputs.channels[i] = readLittleEndian<int16_t>(payload + 2 + 2 * i);
  }
  return true;
}

bool readTemperature(const uint8_t* payload, uint16_t length, int16_t& tenths) {
  if (length < 2) return false;
  tenths = readLittleEndian<int16_t>(payload);
  return true;
}

bool readCounter(const uint8_t* payload, uint16_t length, CounterSample& sample) {
  if (length < minimumPayload(SEND_COUNTER)) return false;
  sample.channel = payload[0];
  sample.count = readLittleEndian<uint32_t>(payload + 1);
  sample.rate = readLittleEndian<uint32_t>(payload + 5);
  return true;
}

std::vector<CANMessage> readCANMessages(const uint8_t* payload, uint16_t length) {
  std::vector<CANMessage> messages;
  if (length < 2) return messages;
  const size_t count = std::min<size_t>(readLittleEndian<uint16_t>(payload), kMaxCANMessages);
  size_t at = 2;
  for (size_t i = 0; i < count; ++i) {
    // The position moves only over bytes already checked, so it never passes length and this
    // unsigned difference cannot wrap.
    if (length - at < 6) break;
    CANMessage message{};
    message.id = readLittleEndian<uint32_t>(payload + at);
    // The cap keeps the copy below inside the 8-byte array; bytes past a shorter message stay zero
    // from the initialisation.
    message.length = std::min<uint16_t>(readLittleEndian<uint16_t>(payload + at + 4), 8);
    at += 6;
    if (length - at < message.length) break;
    std::memcpy(message.data.data(), payload + at, message.length);
    at += message.length;
    messages.push_back(message);
  }
  return messages;
}

// This reads an answer, not an incoming call, so its minimum of 4 + 1 + 1 bytes stands here and
// not in minimumPayload.
bool readHardwareInfo(const uint8_t* payload, uint16_t length, HardwareInfo& info) {
  if (length < 6) return false;
  info.id = readLittleEndian<uint32_t>(payload);
  info.hardwareVersion = payload[4];
  info.apiVersion = payload[5];
  return true;
}

// Always 10 bytes: two 32-bit times, the logic flag as 1 or 0, then the channel.
std::vector<uint8_t> packCounterParameters(uint32_t minimumRisePeriodUs, uint32_t minimumPeakTimeUs,
                                           bool positiveLogic, uint8_t channel) {
  std::vector<uint8_t> out;
  appendLittleEndian(out, minimumRisePeriodUs);
  appendLittleEndian(out, minimumPeakTimeUs);
  out.push_back(positiveLogic ? 1 : 0);
  out.push_back(channel);
  return out;
}

std::vector<uint8_t> packBaudRate(uint32_t baud) {
  std::vector<uint8_t> out;
  appendLittleEndian(out, baud);
  return out;
}

}  // namespace unitproc
