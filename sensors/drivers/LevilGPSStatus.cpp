/*
 * Decodes the receiver status from fixed byte offsets and prints it.
 */
#include "LevilGPSStatus.h"

#include "GDL90Bytes.h"
#include "GDL90Print.h"

void LevilGPSStatus::readFromRaw(const unsigned char* m) {
  sbasValid = m[4] == 3;
  numSats = m[5];
  // The raw count is in tenths: 125 becomes 12.5.
  power = static_cast<float>(gdl90::bigEndian16(m, 6) * 0.1);
  outputRate = m[8];
}

void LevilGPSStatus::print() const {
  gdl90::FieldPrinter("LevilGPSStatus")
      .field("sbasValid", sbasValid)
      .field("numSats", numSats)
      .field("power", power)
      .field("outputRate", outputRate);
}
