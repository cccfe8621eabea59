/*
 * Packs a double and its time stamp into a fixed body and unpacks it again, in the same order.
 */
#include "ScalarRecordBody.h"

#include "RecordBody.h"

// The result points into this object, so the next write overwrites it.
const void* ScalarRecordBody::write(double value, uint32_t timeStamp, int* size) {
  BodyWriter writer(bytes);
  writer.put(value);
  writer.put(timeStamp);
  *size = SIZE;
  return bytes;
}

bool ScalarRecordBody::read(const void* data, int size, double& value, uint32_t& timeStamp) {
  if (!isBodyOfSize(data, size, SIZE)) return false;
  BodyReader reader(data, size);
  reader.read(value);
  reader.read(timeStamp);
  return true;
}
