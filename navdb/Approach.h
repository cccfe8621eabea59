#ifndef VANTREL_APPROACH_H
#define VANTREL_APPROACH_H

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

class IniFile;

// An instrument approach to one runway end, with the frequency of its navigation aid (whole
// megahertz and the kilohertz part, as Frequency codes it).
struct Approach {
  // Body: name (string), megahertz (int32), kilohertz (int32).
  static constexpr unsigned int MIN_BODY_SIZE = 12;

  // False when the body is shorter than its fields.
  bool read(const char* buffer, unsigned int size, unsigned int& offset);
  void write(std::ostream& out) const;
  // The keys prefix + ".Name", ".MHZ" and ".KHZ" of the section.
  void setFromIni(const std::string& section, const std::string& prefix, const IniFile* ini);
  void writeToIni(const std::string& section, const std::string& prefix, IniFile* ini) const;

  std::string name;
  int32_t mhz = 0;
  int32_t khz = 0;
};

// A uint32 count, then that many bodies, replacing the list. The count is checked against the
// bytes left before anything is allocated.
template <typename T>
bool readUnalignedObjectVector(std::vector<T>& list, const char* buffer, unsigned int size, unsigned int& offset);

#endif
