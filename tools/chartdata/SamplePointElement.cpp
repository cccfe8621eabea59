/*
 * Stores one small record in three forms: the binary record, an ini section and a short summary.
 * Both ways of reading pass the stored reference through the index-correction callback when there
 * is one, while writing puts out the reference as it currently stands. The binary writer and
 * reader must keep the same field order.
 */
#include "SamplePointElement.h"

#include "IIndexCorrectionCallback.h"
#include "IniFile.h"
#include "convertTo.h"
#include "iniSection.h"
#include "recordBody.h"

#include <utility>

SamplePointElement::SamplePointElement(Type type, IIndexCorrectionCallback* callback)
    : type(type), callback(callback) {}

SamplePointElement::SamplePointElement(Type type, std::string name, std::vector<ChartPosition> points,
                                       uint8_t flags, int reference)
    : type(type), name(std::move(name)), points(std::move(points)), flags(flags), reference(reference) {}

void SamplePointElement::write(std::ostream& out) {
  writeUnaligned(out, static_cast<int32_t>(type));
  writeUnalignedString(out, name);
  writeUnaligned(out, static_cast<int32_t>(points.size()));
  for (const ChartPosition& p : points) {
    writeUnaligned(out, p.longitude);
    writeUnaligned(out, p.latitude);
  }
  writeUnaligned(out, flags);
  writeUnaligned(out, static_cast<int32_t>(reference));
}

// Reading starts at the name, although write() puts the type first, so offset must already be past
// the type. On false, some fields may have been overwritten.
bool SamplePointElement::readFromBuffer(const char* buffer, unsigned int size, unsigned int& offset) {
  int32_t count = 0;
  if (!readUnalignedString(name, buffer, size, offset) || !readUnaligned(count, buffer, size, offset)) return false;
  // A point takes 16 bytes, two doubles. Dividing the remaining bytes avoids an overflowing
  // product and stops a bad count before resize() allocates for it: 40 bytes left allow 2 points,
  // and a count of 3 fails.
  if (count < 0 || (size - offset) / 16 < static_cast<unsigned int>(count)) return false;
  points.resize(static_cast<size_t>(count));
  for (ChartPosition& p : points) {
    readUnaligned(p.longitude, buffer, size, offset);
    readUnaligned(p.latitude, buffer, size, offset);
  }
  int32_t stored = 0;
  if (!readUnaligned(flags, buffer, size, offset) || !readUnaligned(stored, buffer, size, offset)) return false;
  // Set before the callback runs, so the stored number stays in place when there is no callback.
  reference = stored;
  if (callback) callback->OnIndexCorrect(reference, stored);
  return true;
}

void SamplePointElement::setFromIni(IniFile* ini) {
  // Clears the old points first, because the loop below appends. The type is kept as constructed.
  setDefaults();
  name = ini->get("", "name");
  flags = static_cast<uint8_t>(getFromIniSection(*ini, "", "flags", 0));
  const int stored = getFromIniSection(*ini, "", "reference", 0);
  reference = stored;
  if (callback) callback->OnIndexCorrect(reference, stored);
  const int count = getFromIniSection(*ini, "", "pointCount", 0);
  // A zero or negative count gives no points, and a missing coordinate becomes 0.0.
  for (int i = 0; i < count; ++i) {
    const std::string n = convertToString(i);
    points.push_back({getFromIniSection(*ini, "", "lon" + n, 0.0), getFromIniSection(*ini, "", "lat" + n, 0.0)});
  }
}

void SamplePointElement::writeToIni(IniFile* ini) {
  ini->set("", "Type", getDescriptorWord(type));
  ini->set("", "name", name);
  ini->set("", "flags", convertToString(static_cast<int>(flags)));
  ini->set("", "reference", convertToString(reference));
  ini->set("", "pointCount", convertToString(points.size()));
  for (size_t i = 0; i < points.size(); ++i) {
    ini->set("", "lon" + convertToString(i), convertToString(points[i].longitude));
    ini->set("", "lat" + convertToString(i), convertToString(points[i].latitude));
  }
}

void SamplePointElement::setDefaults() {
  name.clear();
  points.clear();
  flags = 0;
  reference = 0;
}

ChartPosition SamplePointElement::getPosition() { return points.empty() ? ChartPosition{0.0, 0.0} : points.front(); }

void SamplePointElement::writeStaticData(char* summary) {
  // Only the low six bits of the type are kept. The caller's buffer must hold at least three
  // bytes.
  summary[0] = static_cast<char>(type & 0x3F);
  summary[1] = static_cast<char>(flags);
  summary[2] = 0;
}
