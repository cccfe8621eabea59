/*
 * Converts the two amplitudes to the 8-byte body and back. Both directions must keep the same
 * order, 90 Hz first, because the body carries no field names.
 */
#include "LocGs_Data.h"

#include "RecordBody.h"
#include "diagnostics.h"

const void* LocGs_Data::serialize(int* size) {
  BodyWriter writer(body);
  writer.put(amplitude90Hz);
  writer.put(amplitude150Hz);
  *size = BODY_SIZE;
  return body;
}

bool LocGs_Data::deserialize(const void* data, int size) {
  // Checked before any read, so a 7-byte body leaves both amplitudes unchanged.
  if (!isBodyOfSize(data, size, BODY_SIZE)) return false;
  BodyReader reader(data, size);
  reader.read(amplitude90Hz);
  reader.read(amplitude150Hz);
  return true;
}

void LocGs_Data::print() const {
  diag("%s data: amplitude90Hz: %f, amplitude150Hz: %f\n", type == LOCALIZER ? "Localizer" : "Glideslope",
       static_cast<double>(amplitude90Hz), static_cast<double>(amplitude150Hz));
}
