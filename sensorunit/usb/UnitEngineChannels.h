#ifndef VANTREL_UNITENGINECHANNELS_H
#define VANTREL_UNITENGINECHANNELS_H

#include "CAN_Data.h"
#include "Engine_Data.h"
#include "VarianceLowPassFilter.h"
#include "unitProcedures.h"

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <vector>

// The sensor unit's engine channels and CAN messages as they arrive: averages of the analog and
// thermocouple readings since the last hand-over, the filtered counter rates, and the latest frame
// of every CAN identifier (forgotten after two minutes of silence). The owner's lock guards it.
class UnitEngineChannels {
 public:
  UnitEngineChannels();

  // Readings of an accessory that reported its hardware are corrected for its converter's offset.
  void takeAnalog(const unitproc::AnalogInputs& inputs, bool accessoryKnown);
  // With a reference temperature the readings are compensated for the board's own.
  void takeThermocouples(const unitproc::Thermocouples& inputs, bool referenceAvailable, double referenceCelsius);
  void takeCounter(const unitproc::CounterSample& sample, double time);
  // An empty batch marks the bus silent.
  void takeCAN(const std::vector<unitproc::CANMessage>& messages, double now, uint32_t nowMs);
  // At most once a second: forgets identifiers not heard for 120 s.
  void purgeCAN(double now);

  // Copy what arrived since the last hand-over; true when anything did. The averages start over.
  bool publishEngine(Engine_Data& out);
  bool publishCAN(CAN_Data& out);
  bool isCANActive() const { return canActive; }

 private:
  struct Expiry {
    double received;
    uint32_t id;
  };

  std::array<uint16_t, Engine_Data::ANALOG_COUNT> analog{};
  unsigned analogSamples = 0;
  std::array<int16_t, Engine_Data::THERMOCOUPLE_COUNT> thermocouples{};
  int thermocoupleSamples = 0;
  Engine_Data::Counter counters[Engine_Data::COUNTER_COUNT] = {{0, 0, 0}, {1, 0, 0}};
  std::array<VarianceLowPassFilter<double, double>, Engine_Data::COUNTER_COUNT> counterFilters;
  bool engineUpdated = false;

  std::map<uint32_t, CAN_Data::Data> canFrames;
  uint32_t lastCANTimeMs = 0;
  bool canActive = false;
  bool canUpdated = false;
  double lastPurge;
  std::list<Expiry> expiries;
  std::map<uint32_t, std::list<Expiry>::iterator> expiryOf;
};

#endif
