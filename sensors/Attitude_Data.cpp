/*
 * Stores the rotation matrix, the reset request and the time stamp in an 80-byte body (9 x 8 + 4 +
 * 4), reads them back in the same order and prints them.
 */
#include "Attitude_Data.h"

#include "RecordBody.h"
#include "diagnostics.h"

#include <sstream>

namespace {

// Takes the raw number, since a received body may hold a value outside ResetMode; such a value
// reads as no reset.
const char* resetText(int32_t resetMode) {
  switch (resetMode) {
    case Attitude_Data::RESET_TO_UNIT:
      return "Reset to Unit Matrices";
    case Attitude_Data::RESET_INSTALLATION:
      return "Reset Installation Matrix";
    case Attitude_Data::RESET_ORIENTATION:
      return "Reset Orientation Matrix";
    default:
      return "No Reset";
  }
}

}  // namespace

const void* Attitude_Data::serialize(int* size) {
  BodyWriter writer(body);
  writer.putMatrix(matrix);
  writer.put(resetMode);
  writer.put(timeStamp);
  *size = BODY_SIZE;
  return body;
}

bool Attitude_Data::deserialize(const void* data, int size) {
  if (!isBodyOfSize(data, size, BODY_SIZE)) return false;
  BodyReader reader(data, size);
  reader.readMatrix(matrix);
  // Stored without a range check; consumers must treat unknown values as no reset.
  reader.read(resetMode);
  reader.read(timeStamp);
  return true;
}

void Attitude_Data::print() const {
  std::ostringstream text;
  text << matrix.toString() << '\n' << "timeStamp: " << timeStamp << '\n' << resetText(resetMode) << '\n';
  diagText(text.str());
}
