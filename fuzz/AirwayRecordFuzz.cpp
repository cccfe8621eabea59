// An airway segment body of any bytes: read, used, written and read back.
#include "ChartRecordFuzzHarness.h"
#include "AirwayElement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzChartRecordBody<AirwayElement>(data, size);
  return 0;
}
