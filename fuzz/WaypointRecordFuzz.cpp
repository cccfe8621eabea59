// The body of a waypoint record in Elements.dat.
#include "ChartRecordFuzzHarness.h"
#include "WaypointElement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzChartRecordBody<WaypointElement>(data, size);
  return 0;
}
