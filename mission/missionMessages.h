#ifndef VANTREL_MISSIONMESSAGES_H
#define VANTREL_MISSIONMESSAGES_H

#include "IRPCValue.h"
#include "RadarData.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class JSONParser;

// What the mission computer sends, read from its JSON values. Every reader takes numbers written
// with or without a fraction, and refuses (false, nothing half-read) a value that lacks a member,
// has one of another type, an array of another length, or a number that is not finite.
namespace missiondata {

constexpr unsigned short DISCOVERY_PORT = 21429;
constexpr unsigned short RPC_PORT = 19796;
constexpr unsigned short FLIGHT_DATA_PORT = 49137;
constexpr unsigned short RADAR_PORT = 49138;
extern const char* const MULTICAST_GROUP;
// The discovery hello (sent without a terminating zero) and the one reply this client speaks with.
extern const std::string HELLO;
extern const std::string SERVER_REPLY;

struct ResourceDefinition {
  std::string name;
  std::string type;
};

struct VideoStreamParameters {
  std::string ipAddress;
  uint16_t port = 0;
  bool useMulticast = false;
  double hfov = 0, pitch = 0, yaw = 0, roll = 0;
  std::string name;
};

bool readResources(const IRPCValue* value, std::vector<ResourceDefinition>& resources);
// The address must be a numeric IPv4 address, digits and dots only: its parsed value becomes part of
// the stream id.
bool readVideoStreamParameters(const IRPCValue* value, VideoStreamParameters& parameters);
// "rtp/mjpg/<ip>/<port>/<1 for multicast, else 0>".
std::string videoStreamIdOf(const VideoStreamParameters& parameters);
// An array of radar objects with their obstacles.
bool readRadars(const IRPCValue* value, std::vector<RadarData::Radar>& radars);
// A number written with or without a fraction that is finite.
bool readNumber(const IRPCValue* value, double& number);

// The JSON value of one datagram's bytes (the parser is reset first), or null when they are not
// one complete JSON text.
std::unique_ptr<IRPCValue> parseDatagram(JSONParser& parser, const char* bytes, size_t length);

}  // namespace missiondata

#endif
