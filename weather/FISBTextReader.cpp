/*
 * Walks the frames of each uplink package after a sensor update and passes the decoded text of the
 * FIS-B text products to the intake. OnSensorUpdate finds the record, and the static
 * readTextProducts does the work without any state of its own.
 */
#include "FISBTextReader.h"

#include "ISensor.h"
#include "ISensorList.h"
#include "IWeatherTextIntake.h"
#include "UATUplink_Data.h"
#include "uatUplinkFrames.h"

void FISBTextReader::OnSensorUpdate(const ISensorList* hub) {
  ISensor* sensor = hub ? hub->getDefaultSensor(ISensorData::UAT_UPLINK) : nullptr;
  ISensorData* record = sensor ? sensor->getData(ISensorData::UAT_UPLINK) : nullptr;
  // The type is checked before the cast below, which does no check itself.
  if (!record || record->getType() != ISensorData::UAT_UPLINK) return;
  readTextProducts(*static_cast<UATUplink_Data*>(record), intake);
}

int FISBTextReader::readTextProducts(const UATUplink_Data& uplinks, IWeatherTextIntake& intake) {
  int products = 0;
  for (const UATUplinkPackage& package : uplinks.packages) {
    const unsigned length = static_cast<unsigned>(package.data.size());
    // Skips downlinks, packages that end before the first frame, and those whose first frame is
    // empty.
    if (package.isDownlink || length <= UAT_FIRST_IFRAME || getUATIFrameLength(UAT_FIRST_IFRAME, package) == 0) {
      continue;
    }
    for (unsigned offset = UAT_FIRST_IFRAME; offset < length; offset = getNextUATIFrameOffset(offset, package)) {
      UATFISBHeader header;
      // A skipped frame still moves the loop on to the next offset, so one unreadable header does
      // not lose the rest of the package.
      if (getUATIFrameType(offset, package) != 0 || !readUATFISBHeader(header, offset, package)) continue;
      if (getFISBProductFormat(header.product_id) != FISB_TEXT_DLAC) continue;
      intake.addTextFISData(decodeDlac(header.payload, header.length, dlacAlphabetClean));
      ++products;
    }
  }
  return products;
}
