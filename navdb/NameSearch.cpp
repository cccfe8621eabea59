/*
 * Queues name files and name changes until the first query, then builds the trie from them and
 * works on it directly. Construction happens in made() alone; once the trie exists, insert and
 * removeElement bypass the queue. Name files must be added before the first query, because made()
 * reads their list once.
 */
#include "NameSearch.h"

#include "diagnostics.h"
#include "stringUtils.h"

#include <sys/stat.h>

#include <utility>

NameSearch::NameSearch(const std::unordered_map<std::string, std::string>* iataCodes) : iataCodes(iataCodes) {}

bool NameSearch::FileState::operator==(const FileState& other) const {
  return device == other.device && inode == other.inode && size == other.size && seconds == other.seconds &&
         nanoseconds == other.nanoseconds;
}

bool NameSearch::stateOf(const std::string& path, FileState& state) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return false;
  state = {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino), static_cast<int64_t>(info.st_size),
           static_cast<int64_t>(info.st_mtim.tv_sec), static_cast<int64_t>(info.st_mtim.tv_nsec)};
  return true;
}

void NameSearch::addNameFile(const std::string& path, IIndexCorrectionCallback* callback) {
  NameFile file{path, callback, {}};
  // The state is taken now, so made() can tell whether the file still is the one present here.
  if (stateOf(path, file.state)) files.push_back(std::move(file));
}

bool NameSearch::insert(const std::string& name, int index) {
  if (trie) return trie->insert(name, index);
  // Checked here because made() drops the result of the later insert.
  if (name.size() > static_cast<size_t>(Trie::MAX_NAME_LENGTH)) return false;
  changes.push_back({false, name, index});
  return true;
}

void NameSearch::removeElement(int index) {
  if (trie) {
    trie->removeElement(index);
  } else {
    changes.push_back({true, std::string(), index});
  }
}

std::list<int> NameSearch::getMatching(const std::string& query, int limit) { return made().getMatching(query, limit); }

// Leaves the list empty, so each refusal is reported once.
std::vector<std::string> NameSearch::takeRefusedFiles() { return std::exchange(refused, {}); }

Trie& NameSearch::made() {
  if (trie) return *trie;
  trie = std::make_unique<Trie>();
  for (const NameFile& file : files) {
    FileState now{};
    // A file that has vanished since counts as changed too.
    if (stateOf(file.path, now) && now == file.state) {
      if (!trie->mergeLoad(file.path, file.callback)) refused.push_back(file.path);
    } else {
      diag("Name file changed since the chart data were opened, not used: %s\n", file.path.c_str());
    }
  }
  files.clear();
  addIATACodes(*trie);
  // Replayed last and in order: a removal that ran before the merge would miss the names a file
  // brings for that index.
  for (const Change& change : changes) {
    if (change.removal) {
      trie->removeElement(change.index);
    } else {
      trie->insert(change.name, change.index);
    }
  }
  changes.clear();
  // clear() keeps the capacity, and the queue is not used again.
  changes.shrink_to_fit();
  return *trie;
}

// An airport whose data already file its IATA code is not listed twice under it; a limit of 0
// answers the elements filed under exactly that name.
void NameSearch::addIATACodes(Trie& names) const {
  if (!iataCodes) return;
  for (const auto& codes : *iataCodes) {
    int airport = 0;
    // Names are filed upper-cased, and a few identifiers are listed in lower case.
    if (!names.firstMatching(convertStringToUpper(codes.second), 1, airport)) continue;
    if (!names.matches(codes.first, 0, airport)) names.insert(codes.first, airport);
  }
}
