// The fixed-size records: a body of their exact length or nothing.
#include "Acceleration_Data.h"
#include "AirSpeed_Data.h"
#include "Altitude_Data.h"
#include "AngleOfAttack_Data.h"
#include "Attitude_Data.h"
#include "ExtendedHeading_Data.h"
#include "GroundSpeed_Data.h"
#include "Heading_Data.h"
#include "Position_Data.h"
#include "Pressure_Data.h"
#include "RecordFuzzHarness.h"
#include "Temperature_Data.h"
#include "TurnRate_Data.h"
#include "VerticalSpeed_Data.h"

using Maker = ISensorData* (*)();

// Passes the input on untouched and without a length check, so an empty input reaches fuzzOneOf as
// well.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Each entry builds a new record per call, so no object is shared through the table between
  // inputs. The lambdas must stay without captures and keep the spelled-out return type: otherwise
  // they would not convert to Maker, since a lambda returning Attitude_Data* is no function
  // returning ISensorData*.
  static const Maker makers[] = {
      []() -> ISensorData* { return new Attitude_Data(); },
      []() -> ISensorData* { return new Heading_Data(); },
      []() -> ISensorData* { return new Acceleration_Data(); },
      []() -> ISensorData* { return new Position_Data(); },
      []() -> ISensorData* { return new Altitude_Data(); },
      []() -> ISensorData* { return new GroundSpeed_Data(); },
      []() -> ISensorData* { return new VerticalSpeed_Data(); },
      []() -> ISensorData* { return new TurnRate_Data(); },
      []() -> ISensorData* { return new AirSpeed_Data(); },
      []() -> ISensorData* { return new Pressure_Data(0, false, 0); },
      []() -> ISensorData* { return new Temperature_Data(0, true, 0); },
      []() -> ISensorData* { return new AngleOfAttack_Data(); },
      []() -> ISensorData* { return new ExtendedHeading_Data(); },
  };
  fuzzOneOf(makers, data, size);
  // libFuzzer expects 0 here; -1 would keep the input out of the corpus.
  return 0;
}
