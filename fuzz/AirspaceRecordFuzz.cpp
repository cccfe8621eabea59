// An airspace record body of any bytes: read, used, written and read back.
#include "ChartRecordFuzzHarness.h"
#include "AirspaceElement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzChartRecordBody<AirspaceElement>(data, size);
  return 0;
}
