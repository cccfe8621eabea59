// The fusion's hot paths: NMEA parsing of a receiver's stream and of a 2 MB log of a real flight
// (bytes per second), one gyro-fusion blending step, one step of the simple reference estimators
// (all inputs set, then the rotation computed), and the fusion thread's work for one second of
// 100 Hz samples: one pass per sample set of a coordinated turn with a GPS fix a second and a
// pitot-static pair, every estimator fed and the references of the reference mode computed.
#include "AccAndMagAt0VelocityRotationEstimation.h"
#include "FlightPath.h"
#include "FlightRecording.h"
#include "FusionExchange.h"
#include "FusionWorker.h"
#include "GyroFusion.h"
#include "GyroAccMagAtVnoRotationEstimation.h"
#include "NMEAParser.h"
#include "RotationEstimationRegistry.h"
#include "ScriptedRawSource.h"
#include "nmeaChecksum.h"
#include "timing.h"
#include "units.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Vector = irr::core::vector3d<double>;

std::string sentence(const std::string& body) { return appendNMEAChecksum("$" + body + "*") + "\r\n"; }

// About a megabyte of what a 10 Hz receiver sends: GGA, GSA, RMC and a satellites-in-view line.
std::string receiverStream() {
  std::string stream;
  for (int i = 0; stream.size() < (1 << 20); ++i) {
    const std::string time = std::to_string(100000 + i % 50000) + "." + std::to_string(i % 10) + "0";
    stream += sentence("GNGGA," + time + ",4807.038,N,01131.000,E,1,12,0.9,545.4,M,46.9,M,,");
    stream += sentence("GNGSA,A,3,04,05,09,12,24,25,29,31,,,,,1.8,0.9,1.5,1");
    stream += sentence("GNRMC," + time + ",A,4807.038,N,01131.000,E,022.4,084.4,070324,,,A,V");
    stream += sentence("GPGSV,3,1,12,04,77,046,44,05,14,231,39,09,62,283,46,12,21,097,41");
  }
  return stream;
}

void NMEAParsing(benchmark::State& state) {
  const std::string stream = receiverStream();
  NMEAParser parser(NMEAParser::NMEA_ANY_TALKER, 5000);
  for (auto _ : state) {
    int accepted = 0;
    for (char c : stream) accepted += parser.doStep(c);
    benchmark::DoNotOptimize(accepted);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(NMEAParsing)->Unit(benchmark::kMillisecond);

// Degrees as NMEA writes them: whole degrees of `width` digits, then minutes with four decimals.
std::string degreesAndMinutes(double degrees, int width) {
  const double magnitude = std::fabs(degrees);
  const int whole = static_cast<int>(magnitude);
  char text[32];
  std::snprintf(text, sizeof text, "%0*d%07.4f", width, whole, (magnitude - whole) * 60.0);
  return text;
}

// What a 5 Hz receiver on board would have sent during the recorded FlightGear flight (one fix
// per row, about 2 MB): GGA, RMC, GSA and a satellites-in-view line per fix.
std::string flightLog() {
  std::string log;
  for (const FlightRow& row : readFlightRecording(VANTREL_FLIGHT_RECORDING)) {
    const int centis = static_cast<int>(row.t * 100);
    char time[16];
    std::snprintf(time, sizeof time, "19%02d%02d.%02d", centis / 6000 % 60, centis / 100 % 60, centis % 100);
    const std::string position = degreesAndMinutes(row.latitude, 2) + (row.latitude < 0 ? ",S," : ",N,") +
                                 degreesAndMinutes(row.longitude, 3) + (row.longitude < 0 ? ",W" : ",E");
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, "%.1f,M,-25.6,M,,", row.altitude);
    log += sentence("GPGGA," + std::string(time) + "," + position + ",1,09,0.9," + numbers);
    std::snprintf(numbers, sizeof numbers, "%.1f,%.1f,150624,13.1,E,A", row.groundSpeed, row.track);
    log += sentence("GPRMC," + std::string(time) + ",A," + position + "," + numbers);
    log += sentence("GPGSA,A,3,02,05,07,13,15,18,20,24,29,,,,1.6,0.9,1.3");
    log += sentence("GPGSV,3," + std::to_string(1 + centis / 20 % 3) + ",11,02,44,271,41,05,63,058,45,07,18,312,37,13,29,092,40");
  }
  return log;
}

// The log read by `read`, which answers how many sentences the parser accepted.
template <typename Read>
void readFlightLog(benchmark::State& state, Read read) {
  const std::string log = flightLog();
  if (log.empty()) return state.SkipWithError("the flight recording cannot be read");
  NMEAParser parser(NMEAParser::NMEA_ANY_TALKER, 5000);
  int accepted = 0;
  for (auto _ : state) {
    accepted = read(parser, log);
    benchmark::DoNotOptimize(accepted);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * log.size()));
  state.counters["accepted"] = accepted;
  state.counters["MB"] = static_cast<double>(log.size()) / 1e6;
}

// The log character by character.
void NMEAFlightLog(benchmark::State& state) {
  readFlightLog(state, [](NMEAParser& parser, const std::string& log) {
    int accepted = 0;
    for (char c : log) accepted += parser.doStep(c);
    return accepted;
  });
}
BENCHMARK(NMEAFlightLog)->Unit(benchmark::kMillisecond);

// The log in receive buffers of 4 KiB, as the serial and network receivers hand them over, each
// with the time it arrived.
void NMEAFlightLogInBuffers(benchmark::State& state) {
  readFlightLog(state, [](NMEAParser& parser, const std::string& log) {
    int accepted = 0;
    for (size_t offset = 0; offset < log.size(); offset += 4096) {
      const char* next = log.data() + offset;
      const char* end = log.data() + std::min(log.size(), offset + 4096);
      const uint64_t receivedMs = getMilliSecs();
      while (next < end) accepted += parser.parse(next, end, receivedMs);
    }
    return accepted;
  });
}
BENCHMARK(NMEAFlightLogInBuffers)->Unit(benchmark::kMillisecond);

// Steps 50 ms apart, the gyro drifting slowly against the references.
void GyroFusionStep(benchmark::State& state) {
  GyroFusion fusion(0.4, 0.1, 0.24, 36000);
  std::vector<Matrix3x3> references{createYawMatrix(0.1) * createPitchMatrix(0.05), createRollMatrix(0.02)};
  references.resize(static_cast<size_t>(state.range(0)));
  const std::vector<double> keep(references.size(), 0.7);
  Matrix3x3 attitude;
  int source = 0;
  double now = 1.0;
  for (auto _ : state) {
    now += 0.05;
    fusion.fuseN(now, attitude * createYawMatrix(0.0001), references, keep, &source, Vector(1, 0.1, 1), attitude,
                 false);
    benchmark::DoNotOptimize(attitude);
  }
}
BENCHMARK(GyroFusionStep)->Arg(1)->Arg(2);

// One fusion iteration of an estimator: the blurred vectors, the gyro step, then the rotation.
template <typename Estimator>
void EstimatorStep(benchmark::State& state) {
  Estimator estimator;
  Vector acc(0.3, -9.7, 0.5), mag(20, -40, 12), gyro(0.01, 0.1, -0.02);
  double speed = 30, track = 85;
  const Matrix3x3 step = createYawMatrix(0.005);
  double now = 10.0;
  for (auto _ : state) {
    now += 0.05;
    Matrix3x3 delta = step, out;
    estimator.setIterationTime(now);
    estimator.setAverageGroundspeed(&speed, now, now - 1);
    estimator.setAverageGroundtrack(&track, now, now - 1);
    estimator.setBluredAcc_rel(&acc, now - 0.3);
    estimator.setBluredMag_rel(&mag, now - 0.3);
    estimator.setBluredGyro_rel(&gyro, now - 0.3);
    estimator.setDeltaRotation(&delta, now - 0.05, now);
    estimator.calculateMultiPassConstants();
    benchmark::DoNotOptimize(estimator.calculateRotationMatrix(out));
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK_TEMPLATE(EstimatorStep, AccAndMagAt0VelocityRotationEstimation);
BENCHMARK_TEMPLATE(EstimatorStep, GyroAccMagAtVnoRotationEstimation);

// The fusion clock, driven by the benchmark (nanoseconds since the start second).
std::atomic<uint64_t> benchNanos{0};

void readBenchClock(timespec& ts) {
  const uint64_t ns = benchNanos.load();
  ts.tv_sec = static_cast<time_t>(timebase::startSeconds() + ns / 1000000000ull);
  ts.tv_nsec = static_cast<long>(ns % 1000000000ull);
}

// A fix of the path at a time, with its position and altitude.
GPS_Data fixOn(const FlightPath& path, double t, double clockTime, const Vector& position) {
  GPS_Data fix;
  fix.timeStamp = static_cast<uint32_t>(clockTime * 1000);
  fix.latitude = 47 + position.Z / METRES_PER_DEGREE;
  fix.longitude = 8 + position.X / (METRES_PER_DEGREE * std::cos(47 / DEGREES_PER_RADIAN));
  fix.altitude = 1000;
  fix.fixQuality = 1, fix.satelliteCount = 9, fix.fixType = 3, fix.pdop = 1.2, fix.pvtStatus = 1;
  fix.groundSpeed = path.speed(t) / units::METRES_PER_SECOND_PER_KNOT;
  fix.groundTrack = wrap360(path.heading(t));
  fix.positionAvailable = fix.altitudeAvailable = fix.speedAvailable = fix.groundTrackAvailable = 1;
  fix.timeAvailable = 1;
  return fix;
}

// One iteration: 100 passes 10 ms apart, each with a new set of samples. range(0) is the reference
// mode: 0 automatic (types 11, 12 and 4 with the airspeed bank), 3 the particle search.
void FusionThreadSecond(benchmark::State& state) {
  timebase::setClockReader(&readBenchClock);
  benchNanos = 100ull * 1000000000ull;
  char folder[] = "/tmp/fusionBenchXXXXXX";
  if (!mkdtemp(folder)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  FusionSettings settings;
  settings.calibrationFile = std::string(folder) + "/calibration.ini";
  settings.referenceMode = static_cast<int>(state.range(0));
  IRotationEstimation* estimators[IRotationEstimationFactory::TYPE_COUNT];
  RotationEstimationRegistry().createAll(estimators);
  ScriptedRawSource source;
  auto exchange = std::make_shared<FusionExchange>(settings, estimators, &source);
  FusionWorker worker(exchange);
  const FlightPath turn(50, 20, 0);
  SampleSet samples;
  samples.hasFix = samples.hasPitotStatic = true;
  samples.staticPressure = 900;
  samples.totalPressure = 900 + 0.5 * 1.225 * 50 * 50 / 100;
  Vector position(0, 0, 0);
  double t = 0;
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i, t += 0.01) {
      const double clockTime = 100 + t;
      position += turn.velocity(t) * 0.01;
      samples.acc = turn.accelerometer(t);
      samples.gyro = turn.gyro(t - 0.01, t);
      samples.mag = turn.magnetometer(t);
      if (i == 0) samples.fix = fixOn(turn, t, clockTime, position);
      source.set(samples);
      benchNanos = static_cast<uint64_t>(clockTime * 1e9);
      worker.pass();
    }
  }
  state.SetItemsProcessed(state.iterations() * 100);
  timebase::setClockReader(nullptr);
  std::filesystem::remove_all(folder);
}
BENCHMARK(FusionThreadSecond)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
