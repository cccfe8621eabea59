/*
 * Carries a true and a magnetic heading with their time stamp to and from a fixed-size body,
 * reading the fields in the order they were written.
 */
#include "ExtendedHeading_Data.h"

#include "RecordBody.h"
#include "diagnostics.h"

#include <sstream>

const void* ExtendedHeading_Data::serialize(int* size) {
  BodyWriter writer(body);
  writer.put(trueHeading);
  writer.put(magneticHeading);
  writer.put(timeStamp);
  *size = BODY_SIZE;
  return body;
}

bool ExtendedHeading_Data::deserialize(const void* data, int size) {
  // Checked before the first read, so a body of another length leaves the headings as they were.
  if (!isBodyOfSize(data, size, BODY_SIZE)) return false;
  BodyReader reader(data, size);
  reader.read(trueHeading);
  reader.read(magneticHeading);
  reader.read(timeStamp);
  return true;
}

void ExtendedHeading_Data::print() const {
  std::ostringstream text;
  text << "True Heading: " << trueHeading << "°  Magnetic Heading: " << magneticHeading << "°  timeStamp: " << timeStamp
       << '\n';
  diagText(text.str());
}
