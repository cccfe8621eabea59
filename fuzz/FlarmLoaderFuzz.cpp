// What a FLARM loader answers, read by the synchronisation, the drain and the page acknowledgement:
// any bytes in any chunks end every wait (the input running out stops the caller), and only wake
// bytes and one "<" per ">" received go back. The same bytes as a page must make a frame that reads
// back to the page, its padding and a matching CRC.
#include "flarmLoader.h"

#include "FuzzSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

void checkFlarmFrameOf(const uint8_t* data, size_t size) {
  if (size < 3) return;
  const auto page = static_cast<uint16_t>(data[0] | (data[1] << 8));
  const unsigned pageSize = data[2];
  const auto count = static_cast<unsigned>(std::min<size_t>(size - 3, pageSize + 1));
  std::vector<uint8_t> frame;
  const bool sent = sendFlarmPage(page, data + 3, count, pageSize, [&frame](const uint8_t* bytes, unsigned n) {
    frame.assign(bytes, bytes + n);
    return true;
  });
  if (sent != (count <= pageSize)) fuzzFailure("a page sent although it does not fit, or refused although it does");
  if (!sent) return;
  std::vector<uint8_t> fields;
  for (size_t i = 2; i < frame.size(); ++i) {
    if (frame[i] == flarmloader::ESCAPE && (++i >= frame.size() || frame[i] != flarmloader::ESCAPE))
      fuzzFailure("a lone escape byte inside a frame");
    fields.push_back(frame[i]);
  }
  if (fields.size() != pageSize + 4u) fuzzFailure("a frame of the wrong length");
  if (!std::equal(data + 3, data + 3 + count, fields.begin() + 2)) fuzzFailure("the page's data changed");
  if (updateFlarmCRC(0, fields.data(), pageSize + 2) != ((fields[pageSize + 2] << 8) | fields[pageSize + 3]))
    fuzzFailure("a frame whose CRC does not match");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  checkFlarmFrameOf(data, size);
  size_t at = 0;
  size_t prompts = 0;
  std::vector<uint8_t> sent;
  // Each read takes a chunk whose length the next byte gives (0: nothing pending).
  const FlarmLoaderRoute route{
      [&sent](const uint8_t* bytes, unsigned count) {
        sent.insert(sent.end(), bytes, bytes + count);
        return true;
      },
      [&](uint8_t* buffer, unsigned capacity) -> unsigned {
        if (at >= size) return 0;
        const size_t chunk = std::min<size_t>({size_t{data[at++]}, size_t{capacity}, size - at});
        std::copy(data + at, data + at + chunk, buffer);
        prompts += static_cast<size_t>(std::count(data + at, data + at + chunk, flarmloader::PROMPT));
        at += chunk;
        return static_cast<unsigned>(chunk);
      },
      [&](unsigned) { return at < size; }, [&](unsigned) { return at < size; }};
  syncFlarm(route);
  readAllFlarmData(route);
  while (waitForFlarmPageAck(route)) {
  }
  const auto answers = static_cast<size_t>(std::count(sent.begin(), sent.end(), flarmloader::PROMPT_ANSWER));
  if (answers > prompts) fuzzFailure("more prompt answers than prompts");
  if (answers + static_cast<size_t>(std::count(sent.begin(), sent.end(), flarmloader::WAKE)) != sent.size())
    fuzzFailure("synchronisation sent something else than wake bytes and prompt answers");
  return 0;
}
