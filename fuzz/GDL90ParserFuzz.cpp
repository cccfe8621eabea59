// A GDL90 byte stream as a device sends it: every frame the parser accepts is decoded and printed.
// An accepted frame is at least as long as its decoder reads, and its message, framed again, comes
// back out of a fresh parser unchanged.
#include "FuzzSupport.h"
#include "GDL90Helpers.h"
#include "GDL90Parser.h"

#include <vector>

namespace {

void checkAccepted(const GDL90Parser& parser) {
  const uint32_t length = parser.getRawDataSize();
  std::unique_ptr<IGDL90Message> message = parser.createParsedMessage();
  if (!message) fuzzFailure("an accepted frame gave no message");
  message->print();
  const IGDL90Message::Type kind = message->getType();
  if (kind != IGDL90Message::UNKNOWN && length < GDL90Parser::minimumFrameLength(kind))
    fuzzFailure("a frame shorter than its decoder reads was decoded");
  const unsigned char* raw = parser.getRawData();
  const std::vector<unsigned char> again = createGDL90Message(raw + 1, length - 4);
  GDL90Parser fresh;
  int accepted = 0;
  for (unsigned char byte : again) accepted += fresh.parse(byte);
  if (accepted != 1 || fresh.getRawDataSize() != length ||
      !std::equal(raw + 1, raw + length - 3, fresh.getRawData() + 1))
    fuzzFailure("a framed message does not come back unchanged");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GDL90Parser parser;
  for (size_t i = 0; i < size; ++i)
    if (parser.parse(data[i])) checkAccepted(parser);
  return 0;
}
