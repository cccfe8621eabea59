// The files the program reads while it starts, on any bytes. The first byte chooses the reader:
// even, a mount table (every offered location must be one of the table's directories, readable,
// writable and outside /run/); odd, a list of pending deletions, of which only the path check runs
// here: a path it accepts must lie inside the one allowed tree and hold no ".." component.
#include "FuzzSupport.h"
#include "MountPoint.h"
#include "RemoveList.h"

#include <cstdio>
#include <sys/stat.h>
#include <string>
#include <unistd.h>

namespace {

// One scratch tree for the whole run.
const std::string& scratch() {
  static const std::string dir = [] {
    char pattern[] = "/tmp/vantrel-fuzz-XXXXXX";
    const char* made = mkdtemp(pattern);
    return std::string(made ? made : "/tmp");
  }();
  return dir;
}

void mountTable(const std::string& text) {
  const std::string path = scratch() + "/mounts";
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return;
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
  for (const MountPoint& point : readUsableMountPoints(path)) {
    if (text.find(point.path) == std::string::npos) fuzzFailure("a location that is not in the table");
    if (point.path.rfind("/run/", 0) == 0) fuzzFailure("a location under /run/");
    if (access(point.path.c_str(), R_OK | W_OK) != 0) fuzzFailure("a location that cannot be written");
  }
}

void removeList(const std::string& text) {
  const std::string tree = scratch() + "/tree/";
  mkdir(tree.c_str(), 0700);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    // Lines are tried both as written and placed in the tree.
    for (const std::string& path : {line, tree + line}) {
      if (!isInsideTrees(path, {tree})) continue;
      if (path.find("/../") != std::string::npos || path.size() < 3 || path.compare(path.size() - 3, 3, "/..") == 0)
        fuzzFailure("a path with a parent component accepted");
    }
    start = end + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0) {
    mountTable(text);
  } else {
    removeList(text);
  }
  return 0;
}
