/*
 * Builds a JSON array of a wanted length by cutting the objects out of a list file and repeating
 * them in order. If the file cannot be read or has no objects, the text stays empty and the
 * problem says why.
 */
#include "AirportListDocument.h"

#include "readFileBytes.h"

#include <vector>

namespace {

// The texts of the objects of the list's outer array, found by their braces outside strings.
std::vector<std::string> objectsOf(const std::string& list) {
  std::vector<std::string> objects;
  int depth = 0;
  bool inString = false;
  size_t start = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    const char c = list[i];
    if (inString) {
      // Skips the escaped character, so an escaped quote does not end the string.
      if (c == '\\') ++i;
      inString = c != '"';
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' && depth++ == 0) {
      start = i;
    } else if (c == '}' && --depth == 0) {
      objects.push_back(list.substr(start, i + 1 - start));
    }
  }
  return objects;
}

}  // namespace

AirportListDocument::AirportListDocument(const std::string& listPath, size_t count) {
  std::string list;
  if (!readFileBytes(listPath, list)) {
    missing = listPath + " cannot be read: the test sample_airports_build keeps the list there";
    return;
  }
  const std::vector<std::string> objects = objectsOf(list);
  if (objects.empty()) {
    missing = listPath + " holds no objects";
    return;
  }
  document = "[\n";
  for (size_t i = 0; i < count; ++i) {
    if (i) document += ",\n";
    // With 3 objects and a count of 5 the order is 0, 1, 2, 0, 1. The check for no objects above
    // keeps the divisor from being zero.
    document += objects[i % objects.size()];
  }
  document += "\n]\n";
}
