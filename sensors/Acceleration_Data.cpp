/*
 * Stores the three axes as doubles and the time stamp in a 28-byte body (3 x 8 + 4) and reads them
 * back in the same order.
 */
#include "Acceleration_Data.h"

#include "RecordBody.h"
#include "diagnostics.h"

#include <sstream>

// The result points into this object: the next call overwrites it.
const void* Acceleration_Data::serialize(int* size) {
  BodyWriter writer(body);
  writer.put(x);
  writer.put(y);
  writer.put(z);
  writer.put(timeStamp);
  *size = BODY_SIZE;
  return body;
}

bool Acceleration_Data::deserialize(const void* data, int size) {
  if (!isBodyOfSize(data, size, BODY_SIZE)) return false;
  BodyReader reader(data, size);
  reader.read(x);
  reader.read(y);
  reader.read(z);
  reader.read(timeStamp);
  return true;
}

void Acceleration_Data::print() const {
  std::ostringstream text;
  text << "Acceleration: X=" << x << ", Y=" << y << ", Z=" << z << "  timeStamp: " << timeStamp << '\n';
  diagText(text.str());
}
