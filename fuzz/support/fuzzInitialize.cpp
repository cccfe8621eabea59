#include "FuzzSupport.h"

#include "diagnostics.h"

// libFuzzer calls this once before the first input. The readers report every broken input, which
// would drown the fuzzer's own output, so diagnostics go nowhere (fuzzFailure restores them). Then
// the targets' shared set-up is built, so that no input's time includes it.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  setDiagnosticsSink([](const std::string&) {});
  FuzzSetUp::runAll();
  return 0;
}
