#include "sortedFileList.h"

#include "FileHelpers.h"
#include "stringUtils.h"

#include <algorithm>

namespace {

// Full paths without regard to ASCII case; equal ones byte for byte, so the order is total.
bool comesFirstIgnoringCase(const std::string& a, const std::string& b) {
  const std::string upperA = convertStringToUpper(a);
  const std::string upperB = convertStringToUpper(b);
  return upperA != upperB ? upperA < upperB : a < b;
}

}  // namespace

std::vector<std::string> sortedFileList(const std::string& folder) {
  std::vector<std::string> files;
  runForAllFiles(
      folder, [&files](const std::string& path) { files.push_back(path); }, false);
  std::sort(files.begin(), files.end(), comesFirstIgnoringCase);
  return files;
}
