#ifndef VANTREL_NAMESEARCH_H
#define VANTREL_NAMESEARCH_H

#include "Trie.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class IIndexCorrectionCallback;

// The database's name search: a Trie made when it is first asked. The data sets' name files are
// merged then, in the order they were added, followed by the IATA codes of the airports found and
// by the names filed and removed since, in their order, so that the answers are those of a trie
// built at once. Opening a data set thus costs no reading of its name file.
class NameSearch {
 public:
  // The codes (IATA code to airport identifier) may be null: no codes are filed then. They must
  // outlive the search.
  explicit NameSearch(const std::unordered_map<std::string, std::string>* iataCodes);

  // Notes the name file, which is merged at the first question unless it was changed or replaced
  // in between: its indexes would then not fit the records read now, so it is left out with a log
  // line. A file that does not exist adds nothing. The callback turns the file's indexes into
  // element indexes when it is merged, so it must live until then.
  void addNameFile(const std::string& path, IIndexCorrectionCallback* callback);
  // False (filing nothing) for a name longer than Trie::MAX_NAME_LENGTH.
  bool insert(const std::string& name, int index);
  void removeElement(int index);
  // As Trie::getMatching.
  std::list<int> getMatching(const std::string& query, int limit);
  // The name files the search has refused since last asked (cut, or damaged in their counts);
  // their names are not found.
  std::vector<std::string> takeRefusedFiles();

 private:
  // What tells that a file was changed or replaced.
  struct FileState {
    uint64_t device;
    uint64_t inode;
    int64_t size;
    int64_t seconds;
    int64_t nanoseconds;
    bool operator==(const FileState& other) const;
  };
  struct NameFile {
    std::string path;
    IIndexCorrectionCallback* callback;
    FileState state;
  };
  // A name filed (or, without a name, an index removed) before the trie was made.
  struct Change {
    bool removal;
    std::string name;
    int index;
  };

  static bool stateOf(const std::string& path, FileState& state);
  Trie& made();
  void addIATACodes(Trie& trie) const;

  const std::unordered_map<std::string, std::string>* iataCodes;
  std::vector<NameFile> files;
  std::vector<Change> changes;
  std::vector<std::string> refused;
  std::unique_ptr<Trie> trie;
};

#endif
