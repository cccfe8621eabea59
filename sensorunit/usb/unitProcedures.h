#ifndef VANTREL_UNITPROCEDURES_H
#define VANTREL_UNITPROCEDURES_H

// The numbered functions the second-generation sensor unit and this program call on each other,
// and the layouts of their payloads (little-endian). Every reader checks the length first: a payload
// shorter than its function's minimum reads as nothing.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace unitproc {

enum Function : uint16_t {
  SET_FLARM_BAUDRATE = 0,
  SEND_NMEA = 1,
  SEND_FLARM_DATA = 2,
  SEND_ADSB_TEXT = 3,
  SEND_RECEIVER_COMMAND = 4,
  SEND_IMU_SAMPLE = 6,
  SEND_MAG_SAMPLE = 7,
  SEND_ENVIRONMENT = 8,
  SEND_DEBUG_TEXT = 9,
  GET_HARDWARE_INFO = 10,
  GET_ACCESSORY_HARDWARE_INFO = 11,
  SEND_PRESSURE_SAMPLE = 12,
  SEND_ANALOG_INPUTS = 13,
  SEND_THERMOCOUPLES = 14,
  SEND_OUTSIDE_TEMPERATURE = 15,
  SEND_COUNTER = 16,
  SEND_AUTOPILOT_SENTENCES = 20,
  SEND_CAN_MESSAGES = 25,
  SET_CAN_SPEED = 26,
  GET_SETUP_STATE = 27,
  SET_SETUP_PARAMETER = 28,
  SEND_CAN_MESSAGES_TOO = 36,
  SET_FLARM_BRIDGE = 38,
  SEND_REFERENCE_TEMPERATURE = 39,
  SET_COUNTER_PARAMETERS = 42
};

// The functions the unit calls on this program (17, 19 and 22 are accepted and do nothing).
constexpr std::array<uint16_t, 17> INCOMING = {1, 3, 6, 7, 8, 9, 12, 13, 14, 15, 39, 16, 17, 19, 22, 25, 36};

// The shortest payload an incoming function is read from (0: any).
uint16_t minimumPayload(uint16_t functionId);

// A text argument: its length as u16, then at most 256 characters, no terminator.
std::vector<uint8_t> packText(const std::string& text);
// The characters of a text argument that are present: min(declared, 256, length - 2).
std::string readText(const uint8_t* payload, uint16_t length);

struct IMUSample {
  int16_t gyroX, gyroY, gyroZ;  // 1/65.536 °/s
  int16_t accX, accY, accZ;     // 6 g / 32768
  uint32_t timeUs;
};
struct MagSample {
  uint32_t rawX, rawY, rawZ;
  uint32_t timeUs;
};
struct EnvironmentSample {
  uint32_t pressurePa;
  uint8_t humidity;
  int16_t temperature;  // 0.1 °C
  uint32_t gasResistance;
  uint32_t iaq;  // 0.1
  uint8_t iaqAccuracy;
  uint32_t staticIaq;
  uint32_t co2Equivalent;       // 0.1 ppm
  uint32_t breathVocEquivalent;  // 0.1 ppm
};
struct PressureSample {
  uint8_t index;  // 0 static, 1 total
  uint32_t pressurePa;
  uint16_t secondReading;
  uint32_t timeUs;
};
struct AnalogInputs {
  std::array<uint16_t, 13> channels;
};
struct Thermocouples {
  int16_t boardReference;  // 0.1 °C
  std::array<int16_t, 8> channels;
};
struct CounterSample {
  uint8_t channel;
  uint32_t count;
  uint32_t rate;
};
struct CANMessage {
  uint32_t id;
  uint16_t length;
  std::array<uint8_t, 8> data;
};
struct HardwareInfo {
  uint32_t id;
  uint8_t hardwareVersion;
  uint8_t apiVersion;
};

bool readIMUSample(const uint8_t* payload, uint16_t length, IMUSample& sample);
bool readMagSample(const uint8_t* payload, uint16_t length, MagSample& sample);
bool readEnvironment(const uint8_t* payload, uint16_t length, EnvironmentSample& sample);
bool readPressureSample(const uint8_t* payload, uint16_t length, PressureSample& sample);
bool readAnalogInputs(const uint8_t* payload, uint16_t length, AnalogInputs& inputs);
bool readThermocouples(const uint8_t* payload, uint16_t length, Thermocouples& inputs);
bool readTemperature(const uint8_t* payload, uint16_t length, int16_t& tenths);
bool readCounter(const uint8_t* payload, uint16_t length, CounterSample& sample);
// Up to 15 messages of up to 8 bytes; a message cut off by the payload's end ends the list.
std::vector<CANMessage> readCANMessages(const uint8_t* payload, uint16_t length);
// The answer of functions 10 and 11: false for fewer than six bytes.
bool readHardwareInfo(const uint8_t* payload, uint16_t length, HardwareInfo& info);

// The payload of function 42 for one counter channel.
std::vector<uint8_t> packCounterParameters(uint32_t minimumRisePeriodUs, uint32_t minimumPeakTimeUs,
                                           bool positiveLogic, uint8_t channel);
// The payload of function 0.
std::vector<uint8_t> packBaudRate(uint32_t baud);

}  // namespace unitproc

#endif
