/*
 * Turns background descriptions into text and back, and recognises image file names. Writing
 * builds the whole text first and hands it to writeFileAtomically in one call. Reading splits the
 * stream at line feeds and feeds a DescriptionReader, whose fields filled so far decide what the
 * next line means. Merging is a read followed by a write, with just the areas carried over from
 * the file.
 */
#include "backgroundDescription.h"

#include "atomicWrite.h"
#include "stringUtils.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>

namespace {

constexpr char PLACEHOLDER[] = "Placeholder";

// The header fields and areas of a description while its lines are read in turn.
struct DescriptionReader {
  // Vendor and second line count as missing while they are empty, so empty lines before them are
  // passed over; type and flag have their own markers and take exactly one line each, even an
  // empty one.
  void takeLine(const std::string& line) {
    if (vendor.empty()) {
      vendor = line;
    } else if (secondLine.empty()) {
      secondLine = line;
    } else if (!kindRead) {
      kind = line == "vfr" ? IArea::VFR : line == "ifr" ? IArea::IFR : IArea::IFRH;
      kindRead = true;
    } else if (!flagRead) {
      common = std::strtol(line.c_str(), nullptr, 10) != 0;
      flagRead = true;
    } else {
      takeArea(line);
    }
  }

  void takeArea(const std::string& line) {
    if (!isPositiveInteger(line)) return;
    // strtoll sets errno on overflow but does not clear it on success, so it is reset first.
    // 2147483647 is kept, 2147483648 is dropped.
    errno = 0;
    const long long value = std::strtoll(line.c_str(), nullptr, 10);
    if (errno == ERANGE || value > INT_MAX) return;
    areas.push_back(static_cast<int>(value));
  }

  std::string vendor;
  std::string secondLine;
  int kind = BG_TYPE_UNSET;
  bool kindRead = false;
  bool common = true;
  bool flagRead = false;
  std::list<int> areas;
};

}  // namespace

const char* bgTypeWord(int kind) { return kind == IArea::VFR ? "vfr" : kind == IArea::IFR ? "ifr" : "ifrh"; }

const char* bgImagePrefix(int kind) { return kind == IArea::VFR ? "vfr_" : kind == IArea::IFR ? "ifr_" : "ifrh_"; }

bool isSafeVendorName(const std::string& vendor) {
  if (vendor.find("..") != std::string::npos) return false;
  for (const char c : vendor) {
    // Plain char may be signed; without the cast, bytes from 0x80 up, as in UTF-8 names, would
    // then compare as below 0x20 and be refused.
    const unsigned char byte = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F) return false;
  }
  return true;
}

bool writeBgFile(const std::string& path, const std::string& vendor, IArea::BgType kind, bool common,
                 const std::list<int>& areas) {
  std::string text = vendor + "\n" + PLACEHOLDER + "\n" + bgTypeWord(kind) + "\n" + (common ? "1" : "0") + "\n";
  for (const int area : areas) text += std::to_string(area) + "\n";
  text += PLACEHOLDER;
  return writeFileAtomically(path, text);
}

std::list<int> parseBgStream(std::istream& in, std::string* vendor, std::string* secondLine, IArea::BgType* kind,
                             bool* common, std::string* trailer) {
  DescriptionReader reader;
  std::string line;
  for (std::istreambuf_iterator<char> c(in), end; c != end; ++c) {
    if (*c != '\n') {
      line += *c;
      continue;
    }
    // Only text ended by a line feed gets here. What follows the last one stays in line and
    // becomes the trailer, so a number cut off at the end of the file is not taken as an area.
    reader.takeLine(line);
    line.clear();
  }
  if (vendor) *vendor = reader.vendor;
  if (secondLine) *secondLine = reader.secondLine;
  if (kind) *kind = static_cast<IArea::BgType>(reader.kind);
  if (common) *common = reader.common;
  if (trailer) *trailer = line;
  return reader.areas;
}

std::list<int> parseBgFile(const std::string& path, std::string* vendor, std::string* secondLine, IArea::BgType* kind,
                           bool* common, std::string* trailer) {
  std::ifstream in(path, std::ios::binary);
  return parseBgStream(in, vendor, secondLine, kind, common, trailer);
}

bool mergeBgFile(const std::string& path, const std::string& vendor, IArea::BgType kind, bool common,
                 std::list<int> areas) {
  std::ifstream in(path, std::ios::binary);
  if (in) {
    // The set sorts and drops repeats: 3, 1 joined with a file listing 5, 3 gives 1, 3, 5.
    std::set<int> merged(areas.begin(), areas.end());
    for (const int area : parseBgStream(in, nullptr, nullptr, nullptr, nullptr, nullptr)) merged.insert(area);
    areas.assign(merged.begin(), merged.end());
  }
  return writeBgFile(path, vendor, kind, common, areas);
}

bool parseBgFileName(const std::string& fileName, IArea::BgType& kind, int& area) {
  // The shortest name that can match, such as vfr_1.png, has nine characters.
  if (fileName.size() <= 8) return false;
  if ((fileName[0] != 'v' && fileName[0] != 'i') || fileName.compare(1, 2, "fr") != 0) return false;
  kind = fileName[0] == 'v' ? IArea::VFR : IArea::IFR;
  // Turns away ifrh_ names, whose fourth character is h; kind already holds IFR by then.
  if (fileName[3] != '_') return false;
  const size_t point = fileName.find_first_not_of("0123456789", 4);
  if (point == 4 || point == std::string::npos || fileName.compare(point, 4, ".png") != 0) return false;
  errno = 0;
  const long value = std::strtol(fileName.c_str() + 4, nullptr, 10);
  if (errno == ERANGE || value > INT_MAX) return false;
  area = static_cast<int>(value);
  return true;
}
