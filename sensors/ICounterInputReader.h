#ifndef VANTREL_ICOUNTERINPUTREADER_H
#define VANTREL_ICOUNTERINPUTREADER_H

#include <cstdint>
#include <vector>

class Aircraft;

// A pulse-counting engine input (engine speed, fuel flow) as an aircraft profile sets it up.
struct CounterInput {
  uint8_t channel = 0;
  uint32_t minRisePeriodUs = 0;  // between two pulses at least
  uint32_t minPeakTimeUs = 0;    // a pulse lasts at least
  bool positiveLogic = true;
};

// Reads an aircraft profile's counter inputs for the sensors that count the pulses: they lie below
// the profiles, so the profiles' side gives them this reader.
class ICounterInputReader {
 public:
  virtual ~ICounterInputReader() = default;
  // The counters among the aircraft's engine channels, in channel order; none for null.
  virtual std::vector<CounterInput> counterInputsOf(Aircraft* aircraft) = 0;
};

#endif
