// A ground geometry body of any bytes: read, used, written and read back.
#include "ChartRecordFuzzHarness.h"
#include "GroundGeometryElement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzChartRecordBody<GroundGeometryElement>(data, size);
  return 0;
}
