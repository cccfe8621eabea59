#include "JSONParser.h"
#include "missionMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The camera parameters the computer sends with the given address, read as the client reads them.
bool readCameraWithAddress(const std::string& address, missiondata::VideoStreamParameters& parameters) {
  const std::string text = R"({"ipAddress": ")" + address +
                           R"(", "port": 70540, "useMulticast": true, "hfov": 60, "pitch": 0, "yaw": 0, "roll": 0, "name": "nose"})";
  JSONParser parser;
  const auto value = missiondata::parseDatagram(parser, text.data(), text.size());
  return value && missiondata::readVideoStreamParameters(value.get(), parameters);
}

}  // namespace

TEST(MissionMessages, AVideoStreamIdHoldsOnlyTheCheckedAddressAndPort) {
  missiondata::VideoStreamParameters parameters;
  ASSERT_TRUE(readCameraWithAddress("3.0.0.5", parameters));
  // The port is the low 16 bits of the number sent.
  EXPECT_EQ("rtp/mjpg/3.0.0.5/5004/1", missiondata::videoStreamIdOf(parameters));
  EXPECT_EQ("nose", parameters.name);

  // A NUL byte inside the JSON string: what follows it would become further parts of the id (its
  // port, its multicast flag).
  using namespace std::string_literals;
  const std::vector<std::string> refused = {"3.0.0.5\0/"s, "3.0.0.5\0"s, "3.0.0.5/4", " 3.0.0.5", "3.0.0.5 ",
                                            "3.0.0",        "3.0.0.256",   "::1",       "camera",   ""};
  for (const std::string& address : refused) {
    missiondata::VideoStreamParameters kept;
    kept.name = "before";
    EXPECT_FALSE(readCameraWithAddress(address, kept)) << address.c_str();
    EXPECT_EQ("before", kept.name) << address.c_str();
  }
}
