/*
 * Packs a position into a 20-byte body, two doubles and a 4-byte time, and reads it back in the
 * same order.
 */
#include "Position_Data.h"

#include "RecordBody.h"
#include "diagnostics.h"

#include <sstream>

const void* Position_Data::serialize(int* size) {
  BodyWriter writer(body);
  writer.put(longitude);
  writer.put(latitude);
  writer.put(timeStamp);
  *size = BODY_SIZE;
  // Points into the record itself: the next serialize() overwrites it, and it ends with the
  // record.
  return body;
}

bool Position_Data::deserialize(const void* data, int size) {
  if (!isBodyOfSize(data, size, BODY_SIZE)) return false;
  BodyReader reader(data, size);
  reader.read(longitude);
  reader.read(latitude);
  reader.read(timeStamp);
  return true;
}

void Position_Data::print() const {
  std::ostringstream text;
  text << "Longitude: " << longitude << " Latitude: " << latitude << " timeStamp: " << timeStamp << '\n';
  diagText(text.str());
}
