#include "terrainIndexFile.h"

#include "atomicWrite.h"
#include "diagnostics.h"
#include "readFileBytes.h"

#include <cstdlib>

bool writeTIFile(const std::string& path, const std::string& text, const std::list<int>& ids,
                 const std::string& trailer) {
  std::string bytes = "0\n" + text + "\n";
  for (const int id : ids) bytes += std::to_string(id) + "\n";
  bytes += trailer;
  if (writeFileAtomically(path, bytes)) return true;
  diag("Error writing file: %s\n", path.c_str());
  return false;
}

std::list<int> parseTIText(const std::string& bytes, std::string* text, std::string* trailer) {
  std::list<int> ids;
  std::string marker, line, readText;
  size_t start = 0;
  for (size_t end = bytes.find('\n'); end != std::string::npos; start = end + 1, end = bytes.find('\n', start)) {
    line.assign(bytes, start, end - start);
    if (marker.empty()) {
      marker = line;
      if (marker != "0") {
        diagText("Error: Wrong format.\n");
        return ids;
      }
    } else if (readText.empty()) {
      readText = line;
    } else {
      ids.push_back(static_cast<int>(std::strtol(line.c_str(), nullptr, 10)));
    }
  }
  if (text) *text = readText;
  if (trailer) *trailer = bytes.substr(start);
  return ids;
}

std::list<int> parseTIFile(const std::string& path, std::string* text, std::string* trailer) {
  std::string bytes;
  readFileBytes(path, bytes);
  return parseTIText(bytes, text, trailer);
}
