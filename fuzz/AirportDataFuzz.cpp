// The readers of airport data in one target, the first byte choosing which one gets the rest: the
// bodies of the airport, airspace, airway and ground geometry records (read, used, written and read
// back), remarks with their extension, and the public airport list the sample data set is made from.
#include "AirportElement.h"
#include "AirspaceElement.h"
#include "AirwayElement.h"
#include "ChartRecordFuzzHarness.h"
#include "FuzzSupport.h"
#include "GroundGeometryElement.h"
#include "OurAirportsList.h"
#include "SampleAirportSet.h"
#include "UnitConverter.h"
#include "remarkExtensions.h"

#include <string>

namespace {

// A remark's plain text and extension, written again, read back the same; merging it with itself
// keeps its extension.
void fuzzRemark(const std::string& remark) {
  std::string plain;
  RemarkExtension extension;
  parseRemarksExtension(remark, &plain, &extension);
  if (findEndOfRealRemarks(remark) != plain.size()) fuzzFailure("the plain text ends elsewhere than the finder says");
  const std::string written = addExtensionsToRemark(plain, extension);
  std::string plainAgain;
  RemarkExtension extensionAgain;
  parseRemarksExtension(written, &plainAgain, &extensionAgain);
  if (plainAgain != plain || extensionAgain != extension) fuzzFailure("a remark does not survive its own round trip");
  RemarkExtension merged;
  parseRemarksExtension(mergeRemarksWithExtensions(remark, " ", remark), nullptr, &merged);
  if (merged != extension) fuzzFailure("merging a remark with itself changes its extension");
}

// An accepted list makes a record of every entry, whose details page can be written.
void fuzzAirportList(const std::string& text) {
  OurAirportsList list;
  if (!list.parse(text)) return;
  std::string problem;
  SampleAirportSet::holdsReferenceAirports(list, problem);
  units::UnitConverter units(false);
  for (const OurAirportsList::Entry& entry : list.entries()) SampleAirportSet::airportOf(entry)->createAML(&units, "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t* rest = data + 1;
  const size_t restSize = size - 1;
  switch (data[0] % 6) {
    case 0: fuzzChartRecordBody<AirportElement>(rest, restSize); break;
    case 1: fuzzChartRecordBody<AirspaceElement>(rest, restSize); break;
    case 2: fuzzChartRecordBody<AirwayElement>(rest, restSize); break;
    case 3: fuzzChartRecordBody<GroundGeometryElement>(rest, restSize); break;
    case 4: fuzzRemark(std::string(reinterpret_cast<const char*>(rest), restSize)); break;
    default: fuzzAirportList(std::string(reinterpret_cast<const char*>(rest), restSize)); break;
  }
  return 0;
}
