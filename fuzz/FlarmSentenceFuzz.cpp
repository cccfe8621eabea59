// FLARM's sentences within the sensor unit's NMEA, over any characters, read behind the NMEA parser
// and handed over once a frame as the sensor does, the clock moving on by the first byte's tenths
// of a second at each line feed: the published targets are only ones the reader holds, each under
// its own identifier and none silent for longer than the silence allowed, so targets expire; a
// status is handed over only after a status sentence came.
#include "FlarmSentenceReader.h"
#include "NMEAParser.h"

#include "FuzzClock.h"
#include "FuzzSupport.h"
#include "timing.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void checkHandOver(const FlarmSentenceReader& reader, const FlarmSentenceReader::Targets& published, double now) {
  for (const auto& [identifier, target] : published) {
    if (!reader.getTargets().count(identifier)) fuzzFailure("a target published that the reader no longer holds");
    if (target.element.icaoAddress != identifier) fuzzFailure("a target filed under another identifier");
    if (now - target.lastUpdate > FlarmSentenceReader::SILENCE_SECONDS) fuzzFailure("a silent target is still published");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  FuzzClock clock;
  const uint64_t step = 100u * data[0];
  FlarmSentenceReader reader;
  reader.setOwnPosition(11.0, 48.0, 100.0);
  NMEAParser nmea(NMEAParser::NMEA_ANY_TALKER, 5000);
  nmea.setAdditionalParser(&reader);
  FlarmSentenceReader::Targets published;
  // What came since the last hand-over, for the status.
  std::string frame;
  for (size_t i = 1; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    nmea.doStep(c);
    frame += c;
    if (c != '\n') continue;
    const double now = getSecs();
    const FlarmSentenceReader::Status status = reader.handOver(now, published);
    if (status.severity >= 0 && frame.find("PFLAE") == std::string::npos) fuzzFailure("a status without its sentence");
    checkHandOver(reader, published, now);
    frame.clear();
    clock.advanceMs(step);
  }
  return 0;
}
