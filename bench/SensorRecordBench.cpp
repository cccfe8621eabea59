// Serialising and reading back every fixed-size sensor record, one evaluation of the magnetic
// model and one geoid lookup; the hub's per-frame copy of the default sensors' records into the
// flight data, with 0, 50 and 500 traffic targets. Each benchmark also reports the allocations per
// iteration, which must be 0 for all of them.
#include "Acceleration_Data.h"
#include "AllocationMeter.h"
#include "AirSpeed_Data.h"
#include "Altitude_Data.h"
#include "AngleOfAttack_Data.h"
#include "Attitude_Data.h"
#include "Engine_Data.h"
#include "FlightData.h"
#include "ExtendedHeading_Data.h"
#include "GPS_Data.h"
#include "GroundSpeed_Data.h"
#include "Heading_Data.h"
#include "LocGs_Data.h"
#include "Position_Data.h"
#include "Pressure_Data.h"
#include "SensorDataFactories.h"
#include "Temperature_Data.h"
#include "TrafficElement.h"
#include "Traffic_Data.h"
#include "TurnRate_Data.h"
#include "VerticalSpeed_Data.h"
#include "WMMCoefficients.h"
#include "WorldMagneticModel.h"
#include "geoid.h"
#include "magneticModel.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Times small pieces of sensor code in Google Benchmark loops and counts allocations through an
// AllocationMeter built just before each loop, so the setup above it runs first. The record
// benchmarks are templates: makeRecord supplies the instance, and one macro registers both
// directions for a type. The magnetic and geoid benchmarks step through a shared table of places.
// The capture benchmark builds a sensor that owns its records, lets DefaultSensors pick from it,
// and copies them repeatedly into one FlightData.
template <typename Record>
Record makeRecord() {
  return Record();
}
// This specialisation must stand before the first use of makeRecord<LocGs_Data>, here the
// registrations further down, or the program is ill-formed.
template <>
LocGs_Data makeRecord<LocGs_Data>() {
  return LocGs_Data(true);
}

template <typename Record>
void Serialize(benchmark::State& state) {
  Record record = makeRecord<Record>();
  AllocationMeter meter(state);
  for (auto _ : state) {
    int size = 0;
    benchmark::DoNotOptimize(record.serialize(&size));
    benchmark::DoNotOptimize(size);
  }
}

template <typename Record>
void Deserialize(benchmark::State& state) {
  Record record = makeRecord<Record>();
  int size = 0;
  const auto* body = static_cast<const unsigned char*>(record.serialize(&size));
  // The copy gives every iteration the same input, separate from the record that deserialize
  // writes to. It has to follow the serialize call, which sets size.
  const std::vector<unsigned char> bytes(body, body + size);
  AllocationMeter meter(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(record.deserialize(bytes.data(), size));
    // Nothing reads the record after the loop, so this makes the compiler treat the writes to it
    // as needed.
    benchmark::ClobberMemory();
  }
}

// The last line has no semicolon because the use supplies it. The type name becomes part of the
// benchmark names, such as Serialize<GPS_Data>.
#define RECORD_BENCHMARKS(Record)        \
  BENCHMARK_TEMPLATE(Serialize, Record); \
  BENCHMARK_TEMPLATE(Deserialize, Record)

RECORD_BENCHMARKS(Attitude_Data);
RECORD_BENCHMARKS(Heading_Data);
RECORD_BENCHMARKS(Acceleration_Data);
RECORD_BENCHMARKS(Position_Data);
RECORD_BENCHMARKS(Altitude_Data);
RECORD_BENCHMARKS(GroundSpeed_Data);
RECORD_BENCHMARKS(VerticalSpeed_Data);
RECORD_BENCHMARKS(TurnRate_Data);
RECORD_BENCHMARKS(AirSpeed_Data);
RECORD_BENCHMARKS(Pressure_Data);
RECORD_BENCHMARKS(Temperature_Data);
RECORD_BENCHMARKS(GPS_Data);
RECORD_BENCHMARKS(LocGs_Data);
RECORD_BENCHMARKS(AngleOfAttack_Data);
RECORD_BENCHMARKS(ExtendedHeading_Data);
RECORD_BENCHMARKS(Engine_Data);

// Places spread over the globe, so that neither evaluation profits from one cached cell.
struct Place {
  double longitude;
  double latitude;
};
// The loops index this table with i++ % 10, so the divisor must change with the number of entries;
// with fewer than ten they would read past the end.
const Place PLACES[] = {{8.5, 47.25},  {-122.4, 37.8}, {151.2, -33.9}, {-43.2, -22.9}, {37.6, 55.8},
                        {139.7, 35.7}, {-0.1, 51.5},   {18.4, -33.9},  {-149.9, 61.2}, {77.2, 28.6}};

void MagneticFieldEvaluation(benchmark::State& state) {
  WorldMagneticModel model(wmmCofFile);
  model.setDate(2024.5);
  size_t i = 0;
  AllocationMeter meter(state);
  for (auto _ : state) {
    const Place& p = PLACES[i++ % 10];
    benchmark::DoNotOptimize(model.field(p.longitude, p.latitude, 1.0));
  }
}
BENCHMARK(MagneticFieldEvaluation);

void MagneticVariation(benchmark::State& state) {
  // One call ahead of the meter keeps first-call work out of the allocation count.
  calcMagneticVariation(createMagTransform({0, 0}, 0));
  size_t i = 0;
  AllocationMeter meter(state);
  for (auto _ : state) {
    const Place& p = PLACES[i++ % 10];
    benchmark::DoNotOptimize(calcMagneticVariation(createMagTransform({p.longitude, p.latitude}, 1000)));
  }
}
BENCHMARK(MagneticVariation);

void GeoidLookup(benchmark::State& state) {
  size_t i = 0;
  AllocationMeter meter(state);
  for (auto _ : state) {
    const Place& p = PLACES[i++ % 10];
    benchmark::DoNotOptimize(getInterpolatedUndulation(p.longitude, p.latitude));
  }
}
BENCHMARK(GeoidLookup);

// A sensor serving a standard record of every type, with the given number of traffic targets.
class EverySensorRecord : public ISensor {
 public:
  explicit EverySensorRecord(int targets) {
    // The factories have to be registered before the loop below asks them for records.
    factories.addStandardFactories();
    for (int t = 0; t < ISensorData::TYPE_COUNT; ++t) {
      records[t].reset(factories.createSensorData(static_cast<ISensorData::Type>(t)));
    }
    // The cast is unchecked and relies on the TRAFFIC slot holding a Traffic_Data.
    auto* traffic = static_cast<Traffic_Data*>(records[ISensorData::TRAFFIC].get());
    for (int i = 0; i < targets; ++i) {
      auto target = std::make_unique<TrafficElement>();
      // Consecutive addresses give distinct keys, so no target replaces another: with 500 targets
      // the last has i = 499, address 0x3C01F3 and name "D-E1499".
      target->icaoAddress = static_cast<uint32_t>(0x3C0000 + i);
      target->name = "D-E" + std::to_string(1000 + i);
      traffic->traffic[target->icaoAddress] = std::move(target);
    }
  }
  std::string getName() override { return "bench"; }
  bool Update() override { return true; }
  uint32_t lastTimeUpdated(ISensorData::Type) override { return 1; }
  // The caller gets a plain pointer while the sensor keeps ownership, so the sensor must outlive
  // its users. The type indexes the array unchecked and must be below TYPE_COUNT.
  ISensorData* getData(ISensorData::Type type) override { return records[type].get(); }
  bool isDataTypeSupported(ISensorData::Type) override { return true; }
  std::vector<ISensorData::Type> getSupportedDataTypes() override { return {}; }
  WarningLevel getWarning(ISensorData::Type) override { return GOOD; }

 private:
  SensorDataFactories factories;
  std::unique_ptr<ISensorData> records[ISensorData::TYPE_COUNT];
};

void FlightDataCapture(benchmark::State& state) {
  EverySensorRecord sensor(static_cast<int>(state.range(0)));
  FlightData::DefaultSensors defaults;
  defaults.fill(&sensor);
  FlightData flight;
  // A first capture before the meter starts leaves the loop measuring repeated captures into an
  // already filled FlightData.
  flight.capture(defaults);
  AllocationMeter meter(state);
  for (auto _ : state) {
    flight.capture(defaults);
    benchmark::ClobberMemory();
  }
}
// Each Arg arrives as state.range(0), the number of targets, and runs as its own benchmark.
BENCHMARK(FlightDataCapture)->Arg(0)->Arg(50)->Arg(500);

}  // namespace
