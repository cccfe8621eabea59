/*
 * Converts the angle, the scale's end, the time stamp and the unit to a 13-byte body (4 + 4 + 4 +
 * 1) and back, and prints them.
 */
#include "AngleOfAttack_Data.h"

#include "RecordBody.h"
#include "diagnostics.h"

#include <sstream>

const void* AngleOfAttack_Data::serialize(int* size) {
  BodyWriter writer(body);
  writer.put(angle);
  writer.put(maxAngle);
  writer.put(timeStamp);
  writer.put(static_cast<uint8_t>(unit));
  *size = BODY_SIZE;
  return body;
}

bool AngleOfAttack_Data::deserialize(const void* data, int size) {
  if (!isBodyOfSize(data, size, BODY_SIZE)) return false;
  // The unit is the last byte and is checked before the first field is read, so a body with an
  // unknown unit leaves the record unchanged.
  const uint8_t unitByte = static_cast<const unsigned char*>(data)[BODY_SIZE - 1];
  if (unitByte != DEGREES && unitByte != PARTS) return false;
  BodyReader reader(data, size);
  reader.read(angle);
  reader.read(maxAngle);
  reader.read(timeStamp);
  unit = static_cast<Unit>(unitByte);
  return true;
}

void AngleOfAttack_Data::print() const {
  const char* unitText = unit == DEGREES ? "°" : " parts";
  std::ostringstream text;
  text << "AngleOfAttack: " << angle << unitText << " maxAngle: " << maxAngle << unitText
       << "  timeStamp: " << timeStamp << '\n';
  diagText(text.str());
}
