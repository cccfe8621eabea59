// The body of an NDB record in Elements.dat.
#include "ChartRecordFuzzHarness.h"
#include "NDBElement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzChartRecordBody<NDBElement>(data, size);
  return 0;
}
