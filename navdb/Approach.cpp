/*
 * Carries an approach between its binary body, the object and an ini section. The two binary
 * methods share one field order and the two ini methods one set of key suffixes, so a change to
 * one of a pair needs the same change to the other. The list reader calls the single read once per
 * body, all moving one offset forward.
 */
#include "Approach.h"

#include "IniFile.h"
#include "convertTo.h"
#include "recordBody.h"
#include "recordIni.h"

bool Approach::read(const char* buffer, unsigned int size, unsigned int& offset) {
  return readUnalignedString(name, buffer, size, offset) && readUnaligned(mhz, buffer, size, offset) &&
         readUnaligned(khz, buffer, size, offset);
}

void Approach::write(std::ostream& out) const {
  writeUnalignedString(out, name);
  writeUnaligned(out, mhz);
  writeUnaligned(out, khz);
}

void Approach::setFromIni(const std::string& section, const std::string& prefix, const IniFile* ini) {
  name = ini->get(section, prefix + ".Name");
  mhz = iniInt(ini, section, prefix + ".MHZ");
  khz = iniInt(ini, section, prefix + ".KHZ");
}

void Approach::writeToIni(const std::string& section, const std::string& prefix, IniFile* ini) const {
  ini->set(section, prefix + ".Name", name);
  ini->set(section, prefix + ".MHZ", convertToString(mhz));
  ini->set(section, prefix + ".KHZ", convertToString(khz));
}

template <typename T>
bool readUnalignedObjectVector(std::vector<T>& list, const char* buffer, unsigned int size, unsigned int& offset) {
  uint32_t count = 0;
  if (!readUnaligned(count, buffer, size, offset)) return false;
  // Dividing avoids the overflow that count * MIN_BODY_SIZE could have: 30 bytes left allow 30 /
  // 12 = 2 bodies, and a count of 3 is refused.
  if (count > (size - offset) / T::MIN_BODY_SIZE) return false;
  list.assign(count, T());
  for (T& item : list) {
    // On failure the list keeps its full length, with the later items still default.
    if (!item.read(buffer, size, offset)) return false;
  }
  return true;
}

// The template's body is visible in this file alone, so an element type used elsewhere needs its
// instantiation here.
template bool readUnalignedObjectVector<Approach>(std::vector<Approach>&, const char*, unsigned int, unsigned int&);
