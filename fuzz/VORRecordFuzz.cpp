// The body of a VOR-type station record in Elements.dat.
#include "ChartRecordFuzzHarness.h"
#include "VORElement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzChartRecordBody<VORElement>(data, size);
  return 0;
}
