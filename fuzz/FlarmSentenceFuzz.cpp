// FLARM's sentences within the sensor unit's NMEA: the reader behind the NMEA parser, over any
// characters, places only targets with their identifier and hands over only what it holds.
#include "FlarmSentenceReader.h"
#include "NMEA_Parser.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FlarmSentenceReader reader;
  reader.setOwnPosition(11.0, 48.0, 100.0);
  NMEA_Parser nmea(NMEA_Parser::NMEA_ANY_TALKER, 5000);
  nmea.setAdditionalParser(&reader);
  for (size_t i = 0; i < size; ++i) nmea.doStep(static_cast<char>(data[i]));
  FlarmSentenceReader::Targets published;
  reader.handOver(0.0, published);
  if (published.size() != reader.getTargets().size()) fuzzFailure("the hand-over lost or made up targets");
  for (const auto& entry : published)
    if (entry.second.element.icaoAddress != entry.first) fuzzFailure("a target filed under another identifier");
  return 0;
}
