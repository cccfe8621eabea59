// Every GDL90 decoder on messages of any length: the first byte chooses the message ID and sub-ids
// of one decoder, the rest follows them. The message is framed with a valid check, so it reaches
// its decoder whenever it is long enough, and the decoded message is printed.
#include "FuzzSupport.h"
#include "GDL90Helpers.h"
#include "GDL90Parser.h"

#include <vector>

namespace {

const std::vector<std::vector<unsigned char>> HEADS = {
    {0x00}, {0x14}, {0x0A}, {0x0B}, {0xCC}, {0x4C, 0x45, 0x01, 0x01}, {0x4C, 0x45, 0x02, 0x00}, {0x4C, 0x45, 0x07},
    {0x07}, {0x65, 0x00}, {0x65, 0x01}, {0x3D}, {0x41}, {0x42}, {0x3E}, {0x3F}, {0x53}, {0x47}, {0x48}, {}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::vector<unsigned char> message = HEADS[data[0] % HEADS.size()];
  message.insert(message.end(), data + 1, data + size);
  const std::vector<unsigned char> frame = createGDL90Message(message.data(), static_cast<unsigned>(message.size()));
  GDL90Parser parser;
  int accepted = 0;
  for (unsigned char byte : frame) {
    if (!parser.parse(byte)) continue;
    ++accepted;
    std::unique_ptr<IGDL90Message> decoded = parser.createParsedMessage();
    decoded->print();
    const IGDL90Message::Type kind = decoded->getType();
    if (kind != IGDL90Message::UNKNOWN && parser.getRawDataSize() < GDL90Parser::minimumFrameLength(kind))
      fuzzFailure("a message shorter than its decoder reads was decoded");
  }
  // An empty message makes no frame (its closing flag opens the next one); an over-long one
  // overflows the frame buffer.
  const bool receivable = !message.empty() && message.size() + 4 <= GDL90Parser::BUFFER_SIZE;
  if (accepted != (receivable ? 1 : 0)) fuzzFailure("a framed message was not received once");
  return 0;
}
