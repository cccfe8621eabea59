/*
 * Stores key and value pairs behind the plain text of a remark, and reads and merges them.
 * parseRemarksExtension is a character-by-character state machine, and addExtensionsToRemark
 * writes the form it expects; the two must agree on the escaping. mergeRemarksWithExtensions
 * parses both remarks, merges the maps and writes the result anew.
 */
#include "remarkExtensions.h"

#include <algorithm>
#include <vector>

namespace {

constexpr char EXTENSION_START = '\x02';

// Each escaped state takes one character literally and returns to the state it came from.
enum class ParseState { KEY, VALUE, ESCAPED_KEY, ESCAPED_VALUE };

void appendEscaped(std::string& out, const std::string& text, char special) {
  for (const char c : text) {
    // The backslash itself must be escaped too. The other special character depends on the part: a
    // key "a=b" is written with a backslash before "=", while ";" needs none there because the
    // parser treats it as ordinary text in a key.
    if (c == '\\' || c == special) out += '\\';
    out += c;
  }
}

}  // namespace

size_t findEndOfRealRemarks(const std::string& remark) {
  const size_t at = remark.find(EXTENSION_START);
  return at == std::string::npos ? remark.size() : at;
}

void parseRemarksExtension(const std::string& remark, std::string* plainText, RemarkExtension* extension) {
  const size_t end = findEndOfRealRemarks(remark);
  if (plainText) *plainText = remark.substr(0, end);
  // An end at the remark's size means that there is no marker, hence nothing to parse.
  if (!extension || end >= remark.size()) return;
  ParseState state = ParseState::KEY;
  std::string buffer;
  std::string key;
  for (size_t i = end + 1; i < remark.size(); ++i) {
    const char c = remark[i];
    switch (state) {
      case ParseState::KEY:
        if (c == '\\') {
          state = ParseState::ESCAPED_KEY;
        } else if (c == '=') {
          key.swap(buffer);
          buffer.clear();
          state = ParseState::VALUE;
        } else {
          buffer += c;
        }
        break;
      case ParseState::VALUE:
        if (c == '\\') {
          state = ParseState::ESCAPED_VALUE;
        } else if (c == ';') {
          // emplace does not overwrite, so the first of two equal keys wins.
          extension->emplace(key, buffer);
          buffer.clear();
          state = ParseState::KEY;
        } else {
          buffer += c;
        }
        break;
      case ParseState::ESCAPED_KEY:
        buffer += c;
        state = ParseState::KEY;
        break;
      case ParseState::ESCAPED_VALUE:
        buffer += c;
        state = ParseState::VALUE;
        break;
    }
  }
  // The writer puts no ";" after the last entry, so in "a=1;b=2" the pair b=2 is stored here.
  if (state == ParseState::VALUE) extension->emplace(key, buffer);
}

std::string addExtensionsToRemark(const std::string& remark, const RemarkExtension& extension) {
  if (extension.empty()) return remark;
  // Key order, so that the same element always gives the same bytes.
  std::vector<const RemarkExtension::value_type*> entries;
  for (const auto& entry : extension) entries.push_back(&entry);
  std::sort(entries.begin(), entries.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
  // An extension already in the remark is cut off and replaced by the map, not merged with it.
  std::string out = remark.substr(0, findEndOfRealRemarks(remark));
  out += EXTENSION_START;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) out += ';';
    appendEscaped(out, entries[i]->first, '=');
    out += '=';
    appendEscaped(out, entries[i]->second, ';');
  }
  return out;
}

std::string mergeRemarksWithExtensions(const std::string& first, const std::string& separator,
                                       const std::string& second) {
  if (first.empty()) return second;
  if (second.empty()) return first;
  std::string firstText;
  std::string secondText;
  RemarkExtension merged;
  RemarkExtension secondExtension;
  parseRemarksExtension(first, &firstText, &merged);
  parseRemarksExtension(second, &secondText, &secondExtension);
  // Assignment overwrites, unlike the emplace of the parser; this lets the second remark win.
  for (const auto& entry : secondExtension) merged[entry.first] = entry.second;
  return addExtensionsToRemark(firstText + separator + secondText, merged);
}
