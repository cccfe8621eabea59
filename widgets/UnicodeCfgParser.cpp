/*
 * Turns record text, given directly or decoded from a file, into records of fields through
 * parseCfgRecords, and offers the matching escaping for text to be written.
 */
#include "UnicodeCfgParser.h"

#include "assetFiles.h"
#include "cfgRecords.h"
#include "utf8.h"

#include <algorithm>

namespace {

bool needsEscape(wchar_t c) { return c == L';' || c == L',' || c == L'\\' || c == L'\n'; }

}  // namespace

// A count of 0 is raised to 1.
UnicodeCfgParser::UnicodeCfgParser(unsigned fieldCount) : fieldCount(std::max(fieldCount, 1u)) {}

void UnicodeCfgParser::parse(const std::wstring& text) { result = parseCfgRecords(text, fieldCount); }

bool UnicodeCfgParser::parseFromUTF8File(irr::io::IFileSystem* fileSystem, const char* path) {
  std::string bytes;
  if (!loadFileWithAssetSupportIntoString(fileSystem, path, bytes)) return false;
  parse(convertUtf8ToWString(bytes));
  return true;
}

std::wstring escapeForUnicodeCfgParser(const std::wstring& text) {
  const size_t escapes = static_cast<size_t>(std::count_if(text.begin(), text.end(), needsEscape));
  if (escapes == 0) return text;
  std::wstring out;
  // Every escape adds exactly one character: "a;" and a line feed, 3 characters, grow to 5.
  out.reserve(text.size() + escapes);
  for (const wchar_t c : text) {
    if (needsEscape(c)) out += L'\\';
    out += c == L'\n' ? L'n' : c;
  }
  return out;
}
