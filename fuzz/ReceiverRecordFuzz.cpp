// The receiver, engine and CAN records: counts and lengths inside the body.
#include "CAN_Data.h"
#include "Engine_Data.h"
#include "LocGs_Data.h"
#include "RecordFuzzHarness.h"
#include "UATUplink_Data.h"
#include "Wideband_Data.h"

using Maker = ISensorData* (*)();

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The order and count decide what an input means: a first byte of 7 gives 7 % 5 = 2,
  // Engine_Data, so adding or moving a maker sends saved inputs to other records.
  static const Maker makers[] = {
      []() -> ISensorData* { return new LocGs_Data(true); },
      []() -> ISensorData* { return new UATUplink_Data(); },
      []() -> ISensorData* { return new Engine_Data(); },
      []() -> ISensorData* { return new Wideband_Data(); },
      []() -> ISensorData* { return new CAN_Data(); },
  };
  // Calls the chosen maker twice and deletes both results, so each call must return a new object.
  fuzzOneOf(makers, data, size);
  return 0;
}
