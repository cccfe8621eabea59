#include "diagnostics.h"

// libFuzzer calls this once before the first input. The readers report every broken input, which
// would drown the fuzzer's own output, so diagnostics go nowhere (fuzzFailure restores them).
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  setDiagnosticsSink([](const std::string&) {});
  return 0;
}
