/*
 * Decodes the air data message from fixed byte offsets into floats and prints them, each flagged
 * field together with its flag.
 */
#include "LevilAoAMessage.h"

#include "GDL90Bytes.h"
#include "GDL90Print.h"

void LevilAoAMessage::readFromRaw(const unsigned char* m) {
  aoaValid = m[4] != 0xFF;
  aoa = aoaValid ? m[4] * 0.01f : 0;
  outsideTempValid = m[5] != 0xFF;
  // The byte holds the temperature plus 50: 122 gives 72 and 0 gives -50.
  outsideTemp = outsideTempValid ? m[5] - 50.0f : 0;
  altitudeOffset = static_cast<float>(gdl90::signed16(m, 7));
  turbineSpeed = static_cast<float>(gdl90::bigEndian16(m, 9));
  speedOffset = static_cast<float>(gdl90::signExtend(m[24], 8));
}

void LevilAoAMessage::print() const {
  gdl90::FieldPrinter("LevilAoAMessage")
      .field("aoa", aoa, aoaValid)
      .field("outsideTemp", outsideTemp, outsideTempValid)
      .field("speedOffset", speedOffset)
      .field("altitudeOffset", altitudeOffset)
      .field("turbineSpeed", turbineSpeed);
}
