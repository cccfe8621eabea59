#ifndef VANTREL_STRINGUTILS_H
#define VANTREL_STRINGUTILS_H

// Helpers on narrow (byte) and wide text: trimming and classifying input, taking paths apart,
// splitting lists, reading command-line options and printing an angle in degrees and minutes.
// None of them fails: odd input gives a defined result.

#include <list>
#include <string>
#include <string_view>
#include <type_traits>

// Byte-wise conversions, for text known to be ASCII (the classic locale widens bytes above 127 to
// WEOF, which the UTF-8 encoder later shows as "?").
std::wstring convertStringToWString(const std::string& text);
// Keeps the low 8 bits of every character.
std::string convertWStringToString(const std::wstring& text);
// Only a to z change; other bytes, those of UTF-8 sequences included, stay.
std::string convertStringToUpper(const std::string& text);
// Removes leading and trailing blanks (byte 32 only).
std::string stripSpaces(std::string text);

// The empty text counts as valid for all three.
bool isADouble(std::string_view text);
bool isAnInteger(std::string_view text);
bool isPositiveInteger(std::string_view text);

// Whether text begins (ends) with the affix, byte for byte and with case; an empty affix always
// matches, one longer than the text never. The affix takes the text's string type, so a literal
// serves for narrow and wide texts alike.
template <typename String>
bool isStringPrefixEqual(const String& text, const std::common_type_t<String>& prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}
template <typename String>
bool isStringSuffixEqual(const String& text, const std::common_type_t<String>& suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Separators are '/' and '\'; searches run from the end.
std::string stripDir(const std::string& path);
std::string stripFile(const std::string& path);
// The point is searched in the whole text, folders included.
std::string stripExt(const std::string& path);
std::string getExt(const std::string& path);
bool isGlobalPath(std::string path);
// Collapses runs of '/' into one.
std::string cleanPath(const std::string& path);
// Whether a component between '/' separators is "..", which would climb out of the folder the path
// is read in; "..." or "a..b" are ordinary names.
bool hasParentComponent(const std::string& path);

// The first argument (the program path included) that begins with name decides: the rest of it,
// or the next argument when it equals name (empty when there is none or it begins with
// optionPrefix); returns false and sets result to defaultValue when none matches.
bool getCommandLineArgument(std::string& result, int argc, char** argv, const std::string& name,
                            const std::string& defaultValue, char optionPrefix);
bool hasCommandLineArgument(int argc, char** argv, const char* name);

// Appends the parts of text to out; every byte of separators separates. Inner empty parts are kept
// unless dropEmpty is set; an empty last part is never appended.
template <typename Container>
void parseSeparatedString(Container& out, const std::string& text, const std::string& separators,
                          bool dropEmpty) {
  std::string part;
  for (const char c : text) {
    if (separators.find(c) == std::string::npos) {
      part += c;
      continue;
    }
    if (!dropEmpty || !part.empty()) out.push_back(part);
    part.clear();
  }
  if (!part.empty()) out.push_back(part);
}

std::list<std::string> parseSeparatedString(const std::string& text, char separator, bool dropEmpty);

// Whole degrees, two blanks, minutes with six significant digits and an apostrophe: 47.5 gives
// "47  30'". No hemisphere letter; a negative angle gives negative degrees and minutes.
std::string LatLongToString(double degrees);

#endif
