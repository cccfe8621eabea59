#include "UnicodeCfgParser.h"

#include "assetFiles.h"
#include "diagnostics.h"
#include "utf8.h"

#include <algorithm>

namespace {

bool needsEscape(wchar_t c) { return c == L';' || c == L',' || c == L'\\' || c == L'\n'; }

}  // namespace

UnicodeCfgParser::UnicodeCfgParser(unsigned fieldCount) : fieldCount(std::max(fieldCount, 1u)) {}

void UnicodeCfgParser::endField(const std::wstring& field, unsigned index) {
  Record& record = result.back();
  if (index < fieldCount) {
    record[index] = field;
    return;
  }
  std::string line = "Parser Error: Too many tokens in line: ";
  for (unsigned i = 0; i < fieldCount; ++i) line += (i ? "," : "") + convertWStringToUtf8String(record[i]);
  diagText(line + "\n");
}

void UnicodeCfgParser::parse(const std::wstring& text) {
  result.clear();
  if (text.empty()) return;
  result.emplace_back(fieldCount);
  unsigned field = 0;
  std::wstring buffer;
  bool escaped = false;
  bool leadingBlanks = true;
  for (const wchar_t c : text) {
    if (escaped) {
      buffer += c == L'n' ? L'\n' : c;
      escaped = false;
    } else if (c == L',' || c == L';') {
      endField(buffer, field);
      buffer.clear();
      leadingBlanks = true;
      if (c == L',') {
        ++field;
      } else {
        result.emplace_back(fieldCount);
        field = 0;
      }
    } else if (c == L'\\') {
      escaped = true;
      leadingBlanks = false;
    } else if (c == L'\n' || c == L'\r') {
      continue;
    } else if (leadingBlanks && (c == L' ' || c == L'\t')) {
      continue;
    } else {
      leadingBlanks = false;
      buffer += c;
    }
  }
  // A record that no "," was read for holds nothing.
  if (field == 0) result.pop_back();
}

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
  out.reserve(text.size() + escapes);
  for (const wchar_t c : text) {
    if (needsEscape(c)) out += L'\\';
    out += c == L'\n' ? L'n' : c;
  }
  return out;
}
