// What a mission computer sends: the first byte chooses the reader (flight data, radar targets,
// resource list, camera parameters), the rest is the JSON text of one datagram or call parameter.
// Radar targets that are taken travel through the radar record unchanged; camera parameters that
// are taken make a stream id the video stream splits back into the address, port and flag checked.
#include "CommonRPCInterface.h"
#include "FuzzSupport.h"
#include "JSONParser.h"
#include "RadarData.h"
#include "missionMessages.h"
#include "stringUtils.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

void checkRadarRecord(std::vector<RadarData::Radar>& radars) {
  RadarData record;
  record.radars.swap(radars);
  int size = 0;
  const auto* bytes = static_cast<const unsigned char*>(record.serialize(&size));
  const std::vector<unsigned char> first(bytes, bytes + size);
  RadarData copy;
  if (!copy.deserialize(first.data(), size)) fuzzFailure("a radar record does not read back");
  int again = 0;
  const auto* second = static_cast<const unsigned char*>(copy.serialize(&again));
  if (again != size || !std::equal(first.begin(), first.end(), second)) fuzzFailure("a radar record changes");
}

// Split as RTPMJPGVideoStream splits it: an address the reader did not check whole (one with a NUL
// byte, which inet_pton stops at) would move the port and the flag to other parts.
void checkVideoStreamId(const missiondata::VideoStreamParameters& parameters) {
  std::vector<std::string> parts;
  parseSeparatedString(parts, missiondata::videoStreamIdOf(parameters), "/", false);
  const std::string flag = parameters.useMulticast ? "1" : "0";
  if (parts.size() != 5 || parts[2] != parameters.ipAddress || parts[3] != std::to_string(parameters.port) ||
      parts[4] != flag || parts[2].find_first_not_of("0123456789.") != std::string::npos)
    fuzzFailure("a video stream id does not split back into what was checked");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static JSONParser parser;
  const std::unique_ptr<IRPCValue> value =
      missiondata::parseDatagram(parser, reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 4) {
    case 0: {
      CommonRPCInterface::FlightData flight;
      flight.read(value.get());
      break;
    }
    case 1: {
      std::vector<RadarData::Radar> radars;
      if (missiondata::readRadars(value.get(), radars)) checkRadarRecord(radars);
      break;
    }
    case 2: {
      std::vector<missiondata::ResourceDefinition> resources;
      missiondata::readResources(value.get(), resources);
      break;
    }
    default: {
      missiondata::VideoStreamParameters parameters;
      if (missiondata::readVideoStreamParameters(value.get(), parameters)) checkVideoStreamId(parameters);
      break;
    }
  }
  return 0;
}
