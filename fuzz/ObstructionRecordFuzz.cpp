// The body of an obstacle record in Elements.dat.
#include "ChartRecordFuzzHarness.h"
#include "ObstructionElement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzChartRecordBody<ObstructionElement>(data, size);
  return 0;
}
