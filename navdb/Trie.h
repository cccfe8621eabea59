#ifndef VANTREL_TRIE_H
#define VANTREL_TRIE_H

#include <istream>
#include <list>
#include <map>
#include <memory>
#include <ostream>
#include <string>

class IIndexCorrectionCallback;
class PartialFile;

// A character tree that files element indexes under names (byte strings); one node, the root
// standing for the empty name. Children are ordered as signed bytes, so bytes 0x80 to 0xFF come
// before the ASCII bytes in every walk.
//
// Name files store a node as: child count (int32), per child its key byte and the child node,
// the node's total (int32), its index count (int32) and the indexes (int32 each).
class Trie {
 public:
  // Longer names are not filed, which bounds the depth of every recursive walk.
  static constexpr int MAX_NAME_LENGTH = 1024;
  // A name-file node's total, count and indexes and the next key byte must fit into the 250,001
  // bytes the merge window guarantees between two refills.
  static constexpr int MAX_NAME_FILE_INDEXES = 62498;

  Trie() = default;
  Trie(Trie&&) = default;
  Trie(const Trie&) = delete;
  Trie& operator=(const Trie&) = delete;

  // False (filing nothing) for a name longer than MAX_NAME_LENGTH.
  bool insert(const std::string& name, int index);
  // The node of the query: its own indexes when more than limit names were filed at or below it,
  // otherwise every index at or below it; empty when no name begins with the query.
  std::list<int> getMatching(const std::string& query, int limit) const;
  // This node's indexes, then each child's in key order.
  std::list<int> getAllElements() const;
  bool isElement(const std::string& name) const;
  // Every name filed at or below this node, after the prefix, a name before its extensions.
  std::list<std::string> createIdentifierList(const std::string& prefix) const;
  // Removes the index everywhere at and below this node and drops emptied children; totals stay.
  // True when this node is then empty.
  bool removeElement(int index);
  // How many names were filed at or below this node.
  int getTotal() const { return total; }

  void save(std::ostream& out) const;
  // Replaces this node by one read from the stream; false when the data are malformed (the node
  // then holds what was read before).
  bool Load(std::istream& in);

  // Merges a name file, passing each stored index through the callback (when given). The whole
  // file is checked first: a file with a count it cannot hold or a node over the limits is
  // refused with a log line and changes nothing. False when refused or not readable.
  bool mergeLoad(const std::string& path, IIndexCorrectionCallback* callback);
  // Merges the node at the file's read position without checking the file first; false when it
  // is malformed (what was merged before stays).
  bool mergeLoad(PartialFile& file, IIndexCorrectionCallback* callback);

 private:
  // With a null node the file is only checked.
  static bool mergeNode(Trie* node, PartialFile& file, IIndexCorrectionCallback* callback, int depth);
  bool loadNode(std::istream& in, int depth);
  Trie* childFor(signed char key);
  const Trie* find(const std::string& name) const;

  std::map<signed char, std::unique_ptr<Trie>> children;
  int total = 0;
  std::list<int> elements;
};

// The name as a list of its bytes, one entry each, for walks that consume a name from its front.
std::list<char> StringToList(const std::string& name);

// Writes the trie to the file; false when it cannot be written.
bool SaveTrie(Trie* trie, const std::string& path);
// A new trie read from the file, owned by the caller; null when the file cannot be opened or is malformed.
Trie* LoadTrie(const std::string& path);

#endif
