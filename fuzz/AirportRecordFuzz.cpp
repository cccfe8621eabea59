// An airport record body of any bytes: read, used, written and read back.
#include "ChartRecordFuzzHarness.h"
#include "AirportElement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzChartRecordBody<AirportElement>(data, size);
  return 0;
}
