/*
 * Decodes a device's serial number, names and altitude reference from fixed offsets, and can print
 * them. The buffer must reach byte 38.
 */
#include "FFIdMessage.h"

#include "GDL90Bytes.h"
#include "GDL90Print.h"

void FFIdMessage::readFromRaw(const unsigned char* m) {
  // The parser hands only sub-id 0 here.
  if (m[1] != 0x00) return;
  serialNumber = gdl90::bigEndian64(m, 3);
  deviceName = gdl90::textField(m, 11, 8);
  deviceLongName = gdl90::textField(m, 19, 16);
  // Only the lowest bit of the last byte matters here; the other bits are ignored.
  isOwnShipMSLAltitude = (m[38] & 0x01) != 0;
}

void FFIdMessage::print() const {
  gdl90::FieldPrinter("FFIdMessage")
      .field("serialNumber", serialNumber)
      .field("deviceName", deviceName)
      .field("deviceLongName", deviceLongName)
      .field("isOwnShipMSLAltitude", isOwnShipMSLAltitude);
}
