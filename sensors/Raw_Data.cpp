/*
 * Turns one raw fusion sample into a flat body and back, and into text for diagnostics. serialize
 * and deserialize walk the same fields in the same order, so a change to one needs the same change
 * in the other and in FIXED_PART. The body is built in a buffer that the record keeps between
 * calls and enlarges when a longer NMEA text needs it.
 */
#include "Raw_Data.h"

#include "RecordBody.h"
#include "diagnostics.h"

#include <sstream>

namespace {

constexpr size_t FLAG_COUNT = 4;

// The flag bytes of a body; only 0 and 1 are flags.
bool readFlags(const unsigned char* bytes, bool (&flags)[FLAG_COUNT]) {
  // Null stands for flag bytes the reader could not supply.
  if (bytes == nullptr) return false;
  for (size_t i = 0; i < FLAG_COUNT; ++i) {
    if (bytes[i] > 1) return false;
    flags[i] = bytes[i] == 1;
  }
  return true;
}

}  // namespace

// The old bytes are dropped, not carried over, and freed on return, so a pointer from an earlier
// serialize is dead afterwards.
void Raw_Data::reAllocate(int size) {
  std::vector<unsigned char> fresh(size > 0 ? static_cast<size_t>(size) : 0);
  buffer.bytes.swap(fresh);
}

const void* Raw_Data::serialize(int* size) {
  int gpsSize = 0;
  const void* gpsBody = gps.serialize(&gpsSize);
  const int32_t textLength = static_cast<int32_t>(nmea.size());
  // FIXED_PART is two lengths (8), three vectors (72), four flags (4), two matrices (144) and two
  // times (16). With a 128-byte GNSS body and 80 characters of text the body is 128 + 80 + 244 =
  // 452 bytes.
  const size_t length = static_cast<size_t>(gpsSize) + nmea.size() + FIXED_PART;
  // The buffer can be larger than the body, so the valid length is *size, not capacity().
  if (buffer.bytes.size() < length) reAllocate(static_cast<int>(length));
  BodyWriter writer(buffer.bytes.data());
  writer.put(static_cast<int32_t>(gpsSize));
  writer.putBytes(gpsBody, static_cast<size_t>(gpsSize));
  writer.put(textLength);
  writer.putBytes(nmea.data(), nmea.size());
  writer.putVector(acc);
  writer.putVector(gyr);
  writer.putVector(mag);
  // This order is what deserialize relies on when it assigns available[0] to available[3].
  for (bool flag : {accAvail, gyrAvail, magAvail, gpsAvail}) writer.put(static_cast<uint8_t>(flag ? 1 : 0));
  writer.putMatrix(m);
  writer.putMatrix(delta);
  writer.put(deltaT0);
  writer.put(deltaT1);
  *size = static_cast<int>(length);
  return buffer.bytes.data();
}

// Everything is parsed into locals first; the members are assigned only after the last check, so a
// refused body leaves the previous sample whole.
bool Raw_Data::deserialize(const void* data, int size) {
  BodyReader reader(data, size);
  int32_t gpsSize = 0;
  reader.read(gpsSize);
  // A negative length must be caught before the cast to size_t below, which would make it huge.
  if (!reader.ok() || gpsSize < 0 || size < gpsSize) {
    diag("Length error len: %i length: %i\n", size, gpsSize);
    return false;
  }
  // The GNSS body has one length; any other would make the rest of the layout meaningless.
  const unsigned char* gpsBody = reader.take(static_cast<size_t>(gpsSize));
  if (gpsSize != GPS_Data::BODY_SIZE || gpsBody == nullptr) return false;
  int32_t textLength = 0;
  reader.read(textLength);
  const size_t textSize = textLength > 0 ? static_cast<size_t>(textLength) : 0;
  const unsigned char* text = reader.take(textSize);
  irr::core::vector3d<double> vectors[3];
  for (auto& v : vectors) reader.readVector(v);
  const unsigned char* flags = reader.take(FLAG_COUNT);
  Matrix3x3 matrices[2];
  for (auto& matrix : matrices) reader.readMatrix(matrix);
  double times[2] = {0, 0};
  for (double& t : times) reader.read(t);
  bool available[FLAG_COUNT] = {};
  // Bytes left over after the two times refuse the body too.
  if (!reader.atEnd() || !readFlags(flags, available)) return false;
  gps.deserialize(gpsBody, gpsSize);
  nmea.assign(reinterpret_cast<const char*>(text), textSize);
  acc = vectors[0];
  gyr = vectors[1];
  mag = vectors[2];
  accAvail = available[0];
  gyrAvail = available[1];
  magAvail = available[2];
  gpsAvail = available[3];
  m = matrices[0];
  delta = matrices[1];
  deltaT0 = times[0];
  deltaT1 = times[1];
  return true;
}

// Leaves out the GNSS record, the NMEA text and gpsAvail.
std::string Raw_Data::toString() const {
  std::ostringstream text;
  text << "acc: " << acc.X << ", " << acc.Y << ", " << acc.Z << '\n';
  text << "gyr: " << gyr.X << ", " << gyr.Y << ", " << gyr.Z << '\n';
  text << "mag: " << mag.X << ", " << mag.Y << ", " << mag.Z << '\n';
  text << "accAvail: " << accAvail << ", "
       << " gyrAvail: " << gyrAvail << ", "
       << " magAvail: " << magAvail << '\n';
  text << "m: " << '\n' << m.toString() << '\n';
  text << "delta: " << '\n' << delta.toString() << '\n';
  text << "deltaT0: " << deltaT0 << " deltaT1: " << deltaT1;
  return text.str();
}

void Raw_Data::print() const { diagText(toString() + '\n'); }
