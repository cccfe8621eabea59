// The body of a point of interest record in Elements.dat.
#include "ChartRecordFuzzHarness.h"
#include "POIElement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzChartRecordBody<POIElement>(data, size);
  return 0;
}
