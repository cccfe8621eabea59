/*
 * Decodes the altitude and its figure of merit and prints them.
 */
#include "OwnShipGeoAltGDL90Message.h"

#include "GDL90Bytes.h"
#include "GDL90Print.h"
#include "units.h"

void OwnShipGeoAltGDL90Message::readFromRaw(const unsigned char* m) {
  // The raw value counts steps of 5 feet: 200 is 1000 feet, about 304.8 metres.
  altitude = gdl90::signed16(m, 1) * 5 * units::METRES_PER_FOOT;
  const uint32_t merit = gdl90::bigEndian16(m, 3);
  vfomAvailable = merit != 0x7FFF;
  // The top bit is the warning, the rest the merit: 0x800A gives a warning and 10.
  vfomWarning = (merit & 0x8000) != 0;
  vfom = merit & 0x7FFF;
}

void OwnShipGeoAltGDL90Message::print() const {
  gdl90::FieldPrinter("OwnShipGeoAltGDL90Message")
      .field("altitude", altitude)
      .field("vfomAvailable", vfomAvailable)
      .field("vfomWarning", vfomWarning)
      .field("vfom", vfom);
}
