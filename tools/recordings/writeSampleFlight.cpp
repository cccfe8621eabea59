// Writes a recording of a synthetic flight: a steady turn at an airfield while the aircraft rocks its
// wings and pitches gently and climbs and descends, ten records of each kind a second. The
// recording is made with the program's recorder on a clock of its own, so it takes no time to
// write.
//
// Usage: writeSampleFlight <recording file> [seconds, default 120]

#include "Altitude_Data.h"
#include "Attitude_Data.h"
#include "GroundSpeed_Data.h"
#include "Heading_Data.h"
#include "LogFileForwarder.h"
#include "Position_Data.h"
#include "diagnostics.h"
#include "mathUtils.h"
#include "matrix.h"
#include "timing.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

namespace {

constexpr uint64_t STEP_MS = 100;
timespec recordingClock{0, 0};

void readRecordingClock(timespec& now) { now = recordingClock; }

void advanceClock() {
  recordingClock.tv_nsec += static_cast<long>(STEP_MS * 1000000);
  recordingClock.tv_sec += recordingClock.tv_nsec / 1000000000;
  recordingClock.tv_nsec %= 1000000000;
}

// The matrices turn the frame, so the aircraft's bank and pitch go in with the opposite signs.
Matrix3x3 attitudeOf(double bankDegrees, double pitchDegrees) {
  return createRollMatrix(-bankDegrees / DEGREES_PER_RADIAN) * createPitchMatrix(-pitchDegrees / DEGREES_PER_RADIAN);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    diag("Usage: %s <recording file> [seconds]\n", argv[0]);
    return 2;
  }
  const long seconds = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 120;
  if (seconds <= 0 || seconds > 3600) {
    diag("The flight lasts from 1 to 3600 seconds\n");
    return 2;
  }
  recordingClock.tv_sec = static_cast<time_t>(timebase::startSeconds() + 10);
  timebase::setClockReader(readRecordingClock);
  LogFileForwarder recorder(argv[1], {});
  if (recorder.fail()) return 1;
  for (uint64_t step = 0; step <= static_cast<uint64_t>(seconds) * 1000 / STEP_MS; ++step) {
    const double t = static_cast<double>(step * STEP_MS) / 1000.0;
    const uint32_t now = static_cast<uint32_t>(getMilliSecs());
    Attitude_Data attitude(attitudeOf(25.0 * std::sin(t / 4.0), 8.0 * std::sin(t / 3.0)));
    attitude.timeStamp = now;
    Heading_Data heading(std::fmod(6.0 * t, 360.0), now);
    Altitude_Data altitude(600.0 + 150.0 * std::sin(t / 10.0), now);
    Position_Data position(8.55 + 0.01 * std::cos(t / 20.0), 47.45 + 0.01 * std::sin(t / 20.0), now);
    GroundSpeed_Data speed(60.0, now);
    recorder.forward(ISensorData::ATTITUDE, &attitude);
    recorder.forward(ISensorData::HEADING, &heading);
    recorder.forward(ISensorData::ALTITUDE, &altitude);
    recorder.forward(ISensorData::POSITION, &position);
    recorder.forward(ISensorData::GROUND_SPEED, &speed);
    advanceClock();
  }
  diag("Recorded %ld seconds of flight into %s\n", seconds, recorder.getFileName().c_str());
  return 0;
}
