// The stream framer as a connection delivers bytes: the same stream fed at once and in pieces must
// give the same values, with the size limit small or at its default.
#include "FuzzSupport.h"
#include "JSONFuzzSupport.h"
#include "JSONStreamFramer.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <vector>

namespace {

std::vector<IRPCValue*> frame(const std::string& stream, size_t maxValueBytes, PiecePlan* plan) {
  std::vector<IRPCValue*> values;
  JSONStreamFramer framer([&values](IRPCValue* value) { values.push_back(value); }, maxValueBytes);
  for (size_t at = 0; at < stream.size();) {
    const size_t size = plan ? plan->next().size : stream.size();
    const size_t end = std::min(stream.size(), at + size);
    framer.feed(stream.data() + at, end - at);
    at = end;
  }
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  PiecePlan plan(input.ConsumeIntegral<uint64_t>());
  const uint8_t limit = input.ConsumeIntegral<uint8_t>();
  const size_t maxValueBytes = limit < 128 ? limit + 1u : JSONStreamFramer::defaultMaxValueBytes;
  const std::string stream = input.ConsumeRemainingBytesAsString();

  std::vector<IRPCValue*> atOnce = frame(stream, maxValueBytes, nullptr);
  std::vector<IRPCValue*> inPieces = frame(stream, maxValueBytes, &plan);
  if (atOnce.size() != inPieces.size()) fuzzFailure("pieces change the number of values");
  for (size_t i = 0; i < atOnce.size(); ++i) {
    if (!atOnce[i]) fuzzFailure("a null value handed on");
    if (!sameRPCValue(atOnce[i], inPieces[i])) fuzzFailure("pieces change a value");
  }
  deleteValues(atOnce);
  deleteValues(inPieces);
  return 0;
}
