/*
 * Builds the result in one pass, copying the stretches between matches.
 */
#include "replaceString.h"

std::string replaceString(const std::string& text, const std::string& search, const std::string& replacement) {
  if (search.empty()) return text;
  std::string result;
  size_t from = 0;
  for (size_t at = text.find(search); at != std::string::npos; at = text.find(search, from)) {
    result.append(text, from, at - from);
    result += replacement;
    // Continues after the whole match: "aaa" with "aa" replaced by "b" gives "ba".
    from = at + search.size();
  }
  result.append(text, from, std::string::npos);
  return result;
}
