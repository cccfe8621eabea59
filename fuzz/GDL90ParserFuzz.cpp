// A GDL90 byte stream as a device sends it: every frame the parser accepts is decoded and printed.
// An accepted frame is at least as long as its decoder reads, its message decodes alike into a new
// message and into the parser's reused one, and, framed again, comes back out of a fresh parser
// unchanged. The same bytes read in runs, whole or in pieces, give the same frames.
#include "FuzzSupport.h"
#include "GDL90Helpers.h"
#include "GDL90Parser.h"

#include <cstring>
#include <vector>

namespace {

using Frame = std::vector<unsigned char>;

std::string printed(const IGDL90Message& message) {
  std::string text;
  const DiagnosticsSink previous = setDiagnosticsSink([&text](const std::string& line) { text += line; });
  message.print();
  setDiagnosticsSink(previous);
  return text;
}

void checkAccepted(GDL90Parser& parser) {
  const uint32_t length = parser.getRawDataSize();
  std::unique_ptr<IGDL90Message> message = parser.createParsedMessage();
  if (!message) fuzzFailure("an accepted frame gave no message");
  if (printed(*message) != printed(*parser.decode())) fuzzFailure("a reused message decodes otherwise than a new one");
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

Frame lastFrame(const GDL90Parser& parser) { return Frame(parser.getRawData(), parser.getRawData() + parser.getRawDataSize()); }

// The frames of the bytes read in runs of the plan's piece sizes, or whole without a plan.
std::vector<Frame> framesInRuns(const uint8_t* data, size_t size, PiecePlan* plan) {
  GDL90Parser parser;
  std::vector<Frame> frames;
  for (size_t at = 0; at < size;) {
    const size_t piece = plan ? std::min(plan->next().size, size - at) : size;
    const unsigned char* p = data + at;
    const unsigned char* end = p + piece;
    while (p < end)
      if (parser.parse(p, end)) frames.push_back(lastFrame(parser));
    at += piece;
  }
  return frames;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GDL90Parser parser;
  std::vector<Frame> frames;
  for (size_t i = 0; i < size; ++i) {
    if (!parser.parse(data[i])) continue;
    frames.push_back(lastFrame(parser));
    checkAccepted(parser);
  }
  uint64_t bits = 0;
  std::memcpy(&bits, data, std::min(size, sizeof bits));
  PiecePlan plan(bits);
  if (framesInRuns(data, size, nullptr) != frames || framesInRuns(data, size, &plan) != frames)
    fuzzFailure("reading in runs accepts other frames than byte by byte");
  return 0;
}
