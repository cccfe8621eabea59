/*
 * Converts between the words and lists in package descriptions and their values in the program, in
 * both directions. A group's word is not kept: TILES becomes META and is written back as "META".
 */
#include "packageTypes.h"

#include "stringUtils.h"

APackage::Type packageTypeOf(const std::string& word) {
  if (word == "TERRAIN") return APackage::TERRAIN;
  if (word == "BACKGROUND") return APackage::BACKGROUND;
  if (word == "DATA") return APackage::DATA;
  return APackage::META;
}

std::string packageTypeWord(int type) {
  switch (type) {
    case APackage::TERRAIN: return "TERRAIN";
    case APackage::BACKGROUND: return "BACKGROUND";
    case APackage::DATA: return "DATA";
    default: return "META";
  }
}

std::list<std::string> packageListEntries(const std::string& value) { return parseSeparatedString(value, '$', false); }

// The entries "a" and "" give "a$$", and a single empty entry gives "$", while no entries give an
// empty text.
std::string packageListValue(const std::list<std::string>& entries) {
  std::string value;
  bool first = true;
  for (const std::string& entry : entries) {
    if (!first) value += '$';
    value += entry;
    first = false;
  }
  // An empty last entry needs its own separator, or reading drops it.
  if (!entries.empty() && entries.back().empty()) value += '$';
  return value;
}
