/*
 * Turns datagram bytes into JSON values and those values into plain structures. The readers of
 * resources, radars and stream parameters fill a local copy through the helpers of the unnamed
 * namespace and hand it over only when everything in it was read, so a refused value leaves the
 * caller's data as it was. The helpers write straight into their target and may stop halfway,
 * which is why that local copy is needed.
 */
#include "missionMessages.h"

#include "IJSONParser.h"
#include "IRPCValue.h"
#include "JSONParser.h"

#include <arpa/inet.h>

#include <cmath>

namespace missiondata {

const char* const MULTICAST_GROUP = "224.0.0.1";
const std::string HELLO = "MissionDataClient:Hello";
const std::string SERVER_REPLY = "MissionDataServer:1";

namespace {

// Null stands for every failure: no object, a missing key, an empty entry or another type. A
// reader can therefore pass the result on and test once.
const IRPCValue* memberOf(const IRPCValue* value, const char* key, IRPCValue::Type type) {
  if (!value || value->getType() != IRPCValue::TYPE_OBJECT) return nullptr;
  const auto& members = static_cast<const ObjectValue*>(value)->values;
  const auto found = members.find(key);
  if (found == members.end() || !found->second) return nullptr;
  return type == IRPCValue::TYPE_ANY || found->second->getType() == type ? found->second : nullptr;
}

bool readText(const IRPCValue* object, const char* key, std::string& text) {
  const IRPCValue* member = memberOf(object, key, IRPCValue::TYPE_STRING);
  if (!member) return false;
  text = static_cast<const StringValue*>(member)->value;
  return true;
}

bool readMemberNumber(const IRPCValue* object, const char* key, double& number) {
  return readNumber(memberOf(object, key, IRPCValue::TYPE_ANY), number);
}

// N is deduced from the caller's array, so the target itself sets the length demanded: a target of
// three numbers refuses a list of two or four.
template <size_t N>
bool readNumbers(const IRPCValue* object, const char* key, double (&numbers)[N]) {
  const IRPCValue* member = memberOf(object, key, IRPCValue::TYPE_ARRAY);
  if (!member) return false;
  const auto& values = static_cast<const ArrayValue*>(member)->values;
  if (values.size() != N) return false;
  for (size_t i = 0; i < N; ++i) {
    if (!readNumber(values[i], numbers[i])) return false;
  }
  return true;
}

bool readObstacle(const IRPCValue* value, RadarData::RadarObstacle& obstacle) {
  return readNumbers(value, "pos", obstacle.pos) && readNumbers(value, "standardDeviation", obstacle.standardDeviation) &&
         readMemberNumber(value, "radialVelocity", obstacle.radialVelocity) &&
         readMemberNumber(value, "power", obstacle.power);
}

bool readRadar(const IRPCValue* value, RadarData::Radar& radar) {
  if (!readNumbers(value, "orientation", radar.orientation) ||
      !readNumbers(value, "relativePosition", radar.relativePosition))
    return false;
  const IRPCValue* obstacles = memberOf(value, "obstacles", IRPCValue::TYPE_ARRAY);
  if (!obstacles) return false;
  const auto& values = static_cast<const ArrayValue*>(obstacles)->values;
  // Sized first so that each obstacle is read in place. An empty list is accepted and gives a
  // radar without obstacles.
  radar.obstacles.resize(values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    if (!readObstacle(values[i], radar.obstacles[i])) return false;
  }
  return true;
}

// Rewrites a numeric IPv4 address as its parsed value; false for anything else. inet_pton reads only
// up to a NUL byte, so the text is checked whole first: whatever follows would land in the stream id.
bool readIPv4Address(std::string& text) {
  // An empty text passes this test and is refused by inet_pton below.
  if (text.find_first_not_of("0123456789.") != std::string::npos) return false;
  in_addr address{};
  // Room for the longest address: four numbers of three digits and three dots make 15 characters,
  // the terminating zero makes 16.
  char parsed[INET_ADDRSTRLEN];
  if (inet_pton(AF_INET, text.c_str(), &address) != 1 || !inet_ntop(AF_INET, &address, parsed, sizeof parsed))
    return false;
  text = parsed;
  return true;
}

}  // namespace

// Integers are widened, so 5 and 5.0 read the same. A member that memberOf did not find arrives
// here as null and is refused like a wrong type.
bool readNumber(const IRPCValue* value, double& number) {
  if (!value) return false;
  if (value->getType() == IRPCValue::TYPE_DOUBLE) number = static_cast<const DoubleValue*>(value)->value;
  else if (value->getType() == IRPCValue::TYPE_INTEGER) number = static_cast<double>(static_cast<const IntegerValue*>(value)->value);
  else return false;
  return std::isfinite(number);
}

bool readResources(const IRPCValue* value, std::vector<ResourceDefinition>& resources) {
  if (!value || value->getType() != IRPCValue::TYPE_ARRAY) return false;
  const auto& values = static_cast<const ArrayValue*>(value)->values;
  std::vector<ResourceDefinition> read(values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    if (!readText(values[i], "name", read[i].name) || !readText(values[i], "type", read[i].type)) return false;
  }
  // Swapped in only now: a bad third entry cannot leave the caller with two new ones. An empty
  // array succeeds and empties the caller's list.
  resources.swap(read);
  return true;
}

bool readVideoStreamParameters(const IRPCValue* value, VideoStreamParameters& parameters) {
  VideoStreamParameters read;
  double port = 0;
  const IRPCValue* multicast = memberOf(value, "useMulticast", IRPCValue::TYPE_BOOL);
  if (!readText(value, "ipAddress", read.ipAddress) || !readIPv4Address(read.ipAddress) ||
      !readMemberNumber(value, "port", port) || !multicast || !readMemberNumber(value, "hfov", read.hfov) ||
      !readMemberNumber(value, "pitch", read.pitch) || !readMemberNumber(value, "yaw", read.yaw) ||
      !readMemberNumber(value, "roll", read.roll) || !readText(value, "name", read.name))
    return false;
  // The low 16 bits of the integer.
  if (port < 0 || port > 4294967295.0) return false;
  // The range test has to come before this cast, because converting a double that uint32_t cannot
  // hold is undefined. A fraction is cut off and larger numbers wrap: 70000 becomes 70000 - 65536
  // = 4464.
  read.port = static_cast<uint16_t>(static_cast<uint32_t>(port) & 0xffff);
  read.useMulticast = static_cast<const BoolValue*>(multicast)->value;
  parameters = read;
  return true;
}

// Port 5000 with multicast gives an id ending in "/5000/1". The same address, port and mode give
// the same id, whatever the name or angles.
std::string videoStreamIdOf(const VideoStreamParameters& parameters) {
  return "rtp/mjpg/" + parameters.ipAddress + "/" + std::to_string(parameters.port) + "/" +
         (parameters.useMulticast ? "1" : "0");
}

// One unreadable obstacle refuses the whole array, and the caller keeps its former radars.
bool readRadars(const IRPCValue* value, std::vector<RadarData::Radar>& radars) {
  if (!value || value->getType() != IRPCValue::TYPE_ARRAY) return false;
  const auto& values = static_cast<const ArrayValue*>(value)->values;
  std::vector<RadarData::Radar> read(values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    if (!readRadar(values[i], read[i])) return false;
  }
  radars.swap(read);
  return true;
}

// Each datagram stands alone: a JSON text split over two of them is not joined but refused twice.
// The caller owns the value returned.
std::unique_ptr<IRPCValue> parseDatagram(JSONParser& parser, const char* bytes, size_t length) {
  parser.reset();
  if (parser.parse(bytes, length) != IJSONParser::COMPLETE) return nullptr;
  return std::unique_ptr<IRPCValue>(parser.stealResult());
}

}  // namespace missiondata
