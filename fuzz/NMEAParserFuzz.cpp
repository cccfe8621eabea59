// The byte stream of an NMEA receiver, fed character by character to the parser while the clock
// runs: the first byte picks the parser's version and the size of the pieces in which a second
// parser is fed the same stream through parse, then each block is a clock step (tenths of a second,
// up to 25.5 s, past the five-second wait for a lost fix) and a length byte before its bytes.
// Whatever arrives, the fix holds only finite numbers, a position on the globe and a bounded
// satellite count; both parsers offer their hooks the same sentences and answer at the same
// characters; after the stream, a no-fix sentence once the wait has passed ends the fix, and a valid
// GGA sentence is read again.
#include "FuzzClock.h"
#include "FuzzSupport.h"
#include "IAdditionalParser.h"
#include "NMEAParser.h"
#include "nmeaChecksum.h"
#include "timing.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int NO_FIX_WAIT_MS = 5000;

// The sentences offered, with where each parser answered true.
class Recorder : public IAdditionalParser {
 public:
  bool parse(const std::vector<std::string_view>& fields, bool checksumOk) override {
    for (std::string_view field : fields) seen.append(field).push_back(',');
    seen += checksumOk ? "ok\n" : "bad\n";
    return fields.size() % 2 == 0;
  }
  std::string seen;
  std::vector<size_t> answers;
};

void checkFix(const GPS_Data& gps) {
  for (double v : {gps.latitude, gps.longitude, gps.altitude, gps.hdop, gps.pdop, gps.vdop, gps.groundSpeed,
                   gps.groundTrack})
    if (!std::isfinite(v)) fuzzFailure("a fix with a number that is not finite");
  if (gps.positionAvailable && !(std::fabs(gps.latitude) <= 90 && std::fabs(gps.longitude) <= 180))
    fuzzFailure("a position off the globe");
  if (gps.satelliteCount > 256) fuzzFailure("an unbounded satellite count");
}

bool feed(NMEAParser& parser, const std::string& text) {
  bool accepted = false;
  for (char c : text) accepted = parser.doStep(c);
  return accepted;
}

// Feeds the block at the end of the stream to the parser through parse, in pieces of the size given
// at most, each with its arrival time (the clock stands still during a block), noting where it
// answers; the stream before the block was fed already.
void feedInPieces(NMEAParser& parser, Recorder& recorder, const std::string& stream, size_t blockStart,
                  size_t piece) {
  const char* begin = stream.data();
  for (size_t offset = blockStart; offset < stream.size(); offset += piece) {
    const char* next = begin + offset;
    const char* end = begin + std::min(stream.size(), offset + piece);
    const uint64_t receivedMs = getMilliSecs();
    while (next < end) {
      if (parser.parse(next, end, receivedMs)) recorder.answers.push_back(static_cast<size_t>(next - begin) - 1);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  FuzzClock clock;
  const auto version = static_cast<NMEAParser::NMEA_VERSION>(data[0] % 4);
  NMEAParser parser(version, NO_FIX_WAIT_MS);
  Recorder single;
  parser.setAdditionalParser(&single);
  // A second parser takes each block through parse, in pieces, at the same time.
  NMEAParser inPieces(version, NO_FIX_WAIT_MS);
  Recorder pieces;
  inPieces.setAdditionalParser(&pieces);
  const size_t piece = 1 + data[0] / 4;
  std::string stream;
  for (size_t at = 1; at + 2 <= size;) {
    clock.advanceMs(100u * data[at]);
    const size_t length = std::min<size_t>(data[at + 1], size - at - 2);
    at += 2;
    const size_t blockStart = stream.size();
    for (size_t i = 0; i < length; ++i) {
      stream.push_back(static_cast<char>(data[at + i]));
      if (parser.doStep(stream.back())) single.answers.push_back(stream.size() - 1);
    }
    feedInPieces(inPieces, pieces, stream, blockStart, piece);
    at += length;
    checkFix(parser.getGPSData());
  }
  if (pieces.seen != single.seen || pieces.answers != single.answers)
    fuzzFailure("the stream read in pieces framed otherwise than character by character");
  parser.setAdditionalParser(nullptr);

  const std::string talker = version == NMEAParser::NMEA_GP ? "GP" : "GN";
  const auto sentence = [&talker](const std::string& fields) {
    return "\n" + appendNMEAChecksum("$" + talker + fields + "*") + "\r\n";
  };
  // A sentence the stream left open ends first: it may be one that keeps the fix.
  feed(parser, "\r\n");
  clock.advanceMs(NO_FIX_WAIT_MS + 100);
  feed(parser, sentence("GGA,123520,,,,,0,00,99.9,545.4,M,46.9,M,,"));
  if (parser.getGPSData().positionAvailable || parser.getGPSData().fixQuality != 0)
    fuzzFailure("a lost fix still has a position");
  if (!feed(parser, sentence("GGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,")) ||
      std::fabs(parser.getGPSData().latitude - 48.1173) > 1e-9)
    fuzzFailure("a valid sentence after the stream was not read");
  return 0;
}
