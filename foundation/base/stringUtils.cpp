/*
 * Works on byte strings and wide strings without keeping state between calls, apart from one
 * widening object built from the startup locale. Letters and digits are tested by written-out
 * ASCII ranges, so the current locale does not alter the answers. The three number checks run
 * through allBytes with different tests for the first and the later bytes. stripDir and stripFile
 * cut at the same last separator, and the single-character split forwards to the template in the
 * header.
 */
#include "stringUtils.h"

#include "Widen.h"

#include <cmath>
#include <cstring>
#include <iomanip>
#include <locale>
#include <sstream>

namespace {

// Built from the global locale in force before main: the reference below forces it then, and the
// function keeps it usable from other static initialisers, whatever their order.
const Widen<wchar_t>& widener() {
  static const Widen<wchar_t> widen{std::locale()};
  return widen;
}
[[maybe_unused]] const Widen<wchar_t>& to_wstring = widener();

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// True when the first byte passes firstOk and every later byte passes restOk.
template <typename First, typename Rest>
bool allBytes(std::string_view text, First firstOk, Rest restOk) {
  // Settled before text[0] is read; the three number checks take their answer for empty text from
  // here.
  if (text.empty()) return true;
  if (!firstOk(text[0])) return false;
  for (size_t i = 1; i < text.size(); ++i)
    if (!restOk(text[i])) return false;
  return true;
}

const char* const separators = "/\\";

}  // namespace

std::wstring convertStringToWString(const std::string& text) { return widener()(text); }

std::string convertWStringToString(const std::wstring& text) {
  std::string out(text.size(), '\0');
  // The mask drops the higher bits: 0x20AC becomes the byte 0xAC.
  for (size_t i = 0; i < text.size(); ++i) out[i] = static_cast<char>(text[i] & 0xFF);
  return out;
}

std::string convertStringToUpper(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string stripSpaces(std::string text) {
  const size_t first = text.find_first_not_of(' ');
  // Text of blanks alone has no first character to keep, and substr would throw when given npos as
  // its start.
  if (first == std::string::npos) return std::string();
  // For "  ab " first is 2 and the last kept index 3, so two characters are taken.
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool isADouble(std::string_view text) {
  const auto digitOrPoint = [](char c) { return isAsciiDigit(c) || c == '.'; };
  // Both searches give npos when there is no point, so whole numbers pass; "1.2.3" gives 1 and 3
  // and is refused.
  return allBytes(text, [&](char c) { return c == '-' || digitOrPoint(c); }, digitOrPoint) &&
         text.find('.') == text.rfind('.');
}

bool isAnInteger(std::string_view text) {
  return allBytes(text, [](char c) { return c == '-' || isAsciiDigit(c); }, isAsciiDigit);
}

bool isPositiveInteger(std::string_view text) { return allBytes(text, isAsciiDigit, isAsciiDigit); }

std::string stripDir(const std::string& path) {
  const size_t pos = path.find_last_of(separators);
  return pos == std::string::npos ? path : path.substr(pos + 1);
}

std::string stripFile(const std::string& path) {
  const size_t pos = path.find_last_of(separators);
  // The separator stays with the folder, so stripFile plus stripDir gives the path back:
  // "maps/a.png" splits into "maps/" and "a.png".
  return pos == std::string::npos ? std::string() : path.substr(0, pos + 1);
}

// Without a point rfind gives npos, which substr takes as the whole text; "a.tar.gz" becomes
// "a.tar".
std::string stripExt(const std::string& path) { return path.substr(0, path.rfind('.')); }

std::string getExt(const std::string& path) {
  const size_t pos = path.rfind('.');
  return pos == std::string::npos ? std::string() : path.substr(pos + 1);
}

bool isGlobalPath(std::string path) {
  if (!path.empty() && path[0] == '/') return true;
  // The size test comes first because path[2] is read: "C:\x" passes, "C:" alone does not.
  return path.size() > 2 && path[1] == ':' && isSeparator(path[2]);
}

std::string cleanPath(const std::string& path) {
  std::string out;
  out.reserve(path.size());
  // Compares with the last character written, so "a///b" becomes "a/b"; backslashes are copied
  // unchanged.
  for (const char c : path)
    if (c != '/' || out.empty() || out.back() != '/') out += c;
  return out;
}

bool hasParentComponent(const std::string& path) {
  size_t start = 0;
  // For "a/.." the first component ends at 1, the second runs from 2 to 4 and matches. The last
  // component sets start past the size, which ends the loop.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end - start == 2 && path.compare(start, 2, "..") == 0) return true;
    start = end + 1;
  }
  return false;
}

bool getCommandLineArgument(std::string& result, int argc, char** argv, const std::string& name,
                            const std::string& defaultValue, char optionPrefix) {
  for (int i = 0; argv && i < argc; ++i) {
    if (!argv[i]) continue;
    const std::string argument = argv[i];
    if (!isStringPrefixEqual(argument, name)) continue;
    // With the name "-f=", the argument "-f=x.ini" gives "x.ini"; an argument equal to the name
    // looks at its successor instead.
    if (argument.size() > name.size()) {
      result = argument.substr(name.size());
    } else {
      const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
      result = next && next[0] != optionPrefix ? next : "";
    }
    return true;
  }
  result = defaultValue;
  return false;
}

bool hasCommandLineArgument(int argc, char** argv, const char* name) {
  if (!argv || !name) return false;
  // Compares the whole argument, unlike getCommandLineArgument, which accepts a matching
  // beginning.
  for (int i = 0; i < argc; ++i)
    if (argv[i] && std::strcmp(argv[i], name) == 0) return true;
  return false;
}

std::list<std::string> parseSeparatedString(const std::string& text, char separator, bool dropEmpty) {
  std::list<std::string> parts;
  parseSeparatedString(parts, text, std::string(1, separator), dropEmpty);
  return parts;
}

std::string LatLongToString(double degrees) {
  // Adding 0.0 turns -0 into 0, as an integer would print it; trunc keeps huge angles defined.
  const double whole = std::trunc(degrees) + 0.0;
  // The remainder keeps the sign of the angle: -47.5 leaves -47 whole degrees and -30 minutes.
  const double minutes = (degrees - whole) * 60.0;
  std::ostringstream out;
  out.imbue(std::locale::classic());
  // The fixed format with precision 0 prints degrees without a point; going back to defaultfloat
  // makes the 6 count significant digits instead of decimals.
  out << std::fixed << std::setprecision(0) << whole << "  " << std::defaultfloat << std::setprecision(6)
      << minutes << '\'';
  return out.str();
}
