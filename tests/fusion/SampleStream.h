#ifndef VANTREL_TEST_SAMPLESTREAM_H
#define VANTREL_TEST_SAMPLESTREAM_H

// A recorded stream of raw sensor samples, the desktop's stand-in for a device's own sensors.
//
// Format: a text file of one sample per line, in time order; "#" starts a comment line.
//   <seconds> acc <x> <y> <z>                 acceleration, m/s², device frame
//   <seconds> gyro <x> <y> <z>                angular rate, rad/s
//   <seconds> mag <x> <y> <z> <ux> <uy> <uz>  magnetic field calibrated, then uncalibrated
//   <seconds> pressure <hPa>                  inside pressure
//   <seconds> temperature <°C>                inside temperature
//   <seconds> nmea <sentence>                 an NMEA sentence without "$" and checksum
// Samples with the same time form one step of the stream.

#include "TempDir.h"
#include "nmeaChecksum.h"

#include <vector3d.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

struct RawSample {
  double time = 0;
  std::string kind;
  irr::core::vector3d<double> value{0, 0, 0};
  irr::core::vector3d<double> uncalibrated{0, 0, 0};
  double scalar = 0;
  std::string sentence;  // "$...*hh\r\n"
};

class SampleStream {
 public:
  // Reads tests/fusion/fixtures/<name>; an unreadable line fails the test.
  explicit SampleStream(const std::string& name) {
    std::ifstream file(sourceDir() + "/tests/fusion/fixtures/" + name);
    EXPECT_TRUE(file.good()) << name;
    std::string line;
    while (std::getline(file, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream in(line);
      RawSample s;
      in >> s.time >> s.kind;
      if (s.kind == "nmea") {
        in >> s.sentence;
        s.sentence = appendNMEAChecksum("$" + s.sentence + "*") + "\r\n";
      } else if (s.kind == "pressure" || s.kind == "temperature") {
        in >> s.scalar;
      } else {
        in >> s.value.X >> s.value.Y >> s.value.Z;
        if (s.kind == "mag") in >> s.uncalibrated.X >> s.uncalibrated.Y >> s.uncalibrated.Z;
      }
      EXPECT_FALSE(in.fail()) << line;
      steps[s.time].push_back(s);
    }
  }

  // The samples by step time, in time order.
  const std::map<double, std::vector<RawSample>>& getSteps() const { return steps; }
  // The newest sample of a kind.
  const RawSample& newest(const std::string& kind) const {
    for (auto step = steps.rbegin(); step != steps.rend(); ++step)
      for (auto s = step->second.rbegin(); s != step->second.rend(); ++s)
        if (s->kind == kind) return *s;
    ADD_FAILURE() << "no " << kind;
    return steps.begin()->second.front();
  }

 private:
  std::map<double, std::vector<RawSample>> steps;
};

#endif
