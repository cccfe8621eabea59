// The fusion's hot paths: NMEA parsing of a receiver's stream (bytes per second), one gyro-fusion
// blending step and one step of the simple reference estimators (all inputs set, then the
// rotation computed).
#include "Acc_And_Mag_At_0_Velocity_RotationEstimation.h"
#include "GyroFusion.h"
#include "Gyro_acc_mag_at_Vno_RotationEstimation.h"
#include "NMEA_Parser.h"
#include "nmeaChecksum.h"

#include <benchmark/benchmark.h>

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
  NMEA_Parser parser(NMEA_Parser::NMEA_ANY_TALKER, 5000);
  for (auto _ : state) {
    int accepted = 0;
    for (char c : stream) accepted += parser.doStep(c);
    benchmark::DoNotOptimize(accepted);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(NMEAParsing)->Unit(benchmark::kMillisecond);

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
BENCHMARK_TEMPLATE(EstimatorStep, Acc_And_Mag_At_0_Velocity_RotationEstimation);
BENCHMARK_TEMPLATE(EstimatorStep, Gyro_acc_mag_at_Vno_RotationEstimation);

}  // namespace
