#ifndef VANTREL_AIRCRAFTCOUNTERINPUTS_H
#define VANTREL_AIRCRAFTCOUNTERINPUTS_H

#include "ICounterInputReader.h"

// The counter inputs of a profile's engine channels (CounterSensorIndication), for the sensor unit.
class AircraftCounterInputs : public ICounterInputReader {
 public:
  std::vector<CounterInput> counterInputsOf(Aircraft* aircraft) override;
};

#endif
