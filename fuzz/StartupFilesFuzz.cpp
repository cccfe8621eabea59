// The files the program reads while it starts, on any bytes. The first byte chooses the reader:
//   0  a mount table: every offered location must be one of the table's directories, readable,
//      writable and outside /run/;
//   1  the path rule of pending deletions alone: a path it accepts must lie inside the one allowed
//      tree and hold no ".." component;
//   2  the list of pending deletions itself, applied to a scratch tree: nothing outside the allowed
//      tree goes (a folder beside it, one whose name begins like it, one a link inside it leads to),
//      every file a line names plainly inside it goes, and the list is deleted.
#include "FuzzSupport.h"
#include "MountPoint.h"
#include "RemoveList.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <system_error>
#include <string>
#include <vector>

namespace {

// One scratch folder for the whole run, removed at its end.
class Scratch {
 public:
  Scratch() {
    char pattern[] = "/tmp/vantrel-fuzz-XXXXXX";
    if (mkdtemp(pattern)) path = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

const std::string& scratch() {
  static const Scratch folder;
  if (folder.path.empty()) fuzzFailure("no scratch folder");
  return folder.path;
}

bool exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

void mountTable(const std::string& text) {
  const std::string path = scratch() + "/mounts";
  writeFile(path, text);
  for (const MountPoint& point : readUsableMountPoints(path)) {
    if (text.find(point.path) == std::string::npos) fuzzFailure("a location that is not in the table");
    if (point.path.rfind("/run/", 0) == 0) fuzzFailure("a location under /run/");
    if (access(point.path.c_str(), R_OK | W_OK) != 0) fuzzFailure("a location that cannot be written");
  }
}

void pathRule(const std::string& text) {
  const std::string tree = scratch() + "/rule/";
  mkdir(tree.c_str(), 0700);
  for (const std::string& line : linesOf(text)) {
    // Lines are tried both as written and placed in the tree.
    for (const std::string& path : {line, tree + line}) {
      if (!isInsideTrees(path, {tree})) continue;
      if (path.find("/../") != std::string::npos || path.size() < 3 || path.compare(path.size() - 3, 3, "/..") == 0)
        fuzzFailure("a path with a parent component accepted");
    }
  }
}

// What the scratch tree of the deletions holds before each list: the allowed tree with files, a
// folder and an empty folder, and a link to the folder beside it.
const char* const insideFiles[] = {"tree/a", "tree/b", "tree/sub/c"};
const char* const outsideEntries[] = {"outside",   "outside/keep",   "outside/empty",
                                      "treehouse", "treehouse/keep", "tree"};

void buildTree(const std::string& root) {
  for (const char* folder : {"tree", "tree/sub", "tree/empty", "outside", "outside/empty", "treehouse"})
    mkdir((root + folder).c_str(), 0700);
  for (const char* file : insideFiles) writeFile(root + file, "x");
  for (const char* file : {"outside/keep", "treehouse/keep"}) writeFile(root + file, "x");
  if (!exists(root + "tree/out")) symlink((root + "outside").c_str(), (root + "tree/out").c_str());
}

// Lines are placed in the scratch folder. One that climbs above it could, were the rule broken,
// reach this machine's own files, so such lists are not applied.
bool staysInScratch(const std::string& line) {
  int depth = 0;
  size_t start = 0;
  while (start <= line.size()) {
    size_t end = line.find('/', start);
    if (end == std::string::npos) end = line.size();
    const std::string part = line.substr(start, end - start);
    if (part == "..") {
      if (--depth < 0) return false;
    } else if (!part.empty() && part != ".") {
      ++depth;
    }
    start = end + 1;
  }
  return true;
}

void pendingDeletions(const std::string& text) {
  const std::string root = scratch() + "/deletions/";
  mkdir(root.c_str(), 0700);
  buildTree(root);
  std::string list;
  for (const std::string& line : linesOf(text)) {
    if (!staysInScratch(line)) return;
    list += (line.empty() ? line : root + line) + "\n";
  }
  // The last line keeps its missing line feed, as the reader must take it too.
  if (!text.empty() && text.back() != '\n' && !list.empty()) list.pop_back();
  const std::string listPath = scratch() + "/remList.txt";
  writeFile(listPath, list);
  applyRemoveList(listPath, {root + "tree"});

  if (exists(listPath)) fuzzFailure("the list of pending deletions was kept");
  for (const char* entry : outsideEntries)
    if (!exists(root + entry)) fuzzFailure(std::string("a deletion outside the allowed tree: ") + entry);
  for (const std::string& line : linesOf(text)) {
    for (const char* file : insideFiles)
      if (line == file && exists(root + file)) fuzzFailure(std::string("a listed file was kept: ") + file);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0: mountTable(text); break;
    case 1: pathRule(text); break;
    default: pendingDeletions(text); break;
  }
  return 0;
}
