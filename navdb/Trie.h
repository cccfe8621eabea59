#ifndef VANTREL_TRIE_H
#define VANTREL_TRIE_H

#include <cstddef>
#include <cstdint>
#include <istream>
#include <list>
#include <ostream>
#include <string>
#include <vector>

class IIndexCorrectionCallback;
class PartialFile;

// A character tree that files element indexes under names (byte strings); the root stands for the
// empty name. Children are ordered as signed bytes, so bytes 0x80 to 0xFF come before the ASCII
// bytes in every walk.
//
// The tree is stored flat: one array of nodes (and one of their key bytes), in which the children
// of a node stand side by side, and one array of indexes, of which each node owns a range. A name
// file fills them in one pass.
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

  Trie();
  Trie(Trie&&) = default;
  Trie& operator=(Trie&&) = default;
  Trie(const Trie&) = delete;
  Trie& operator=(const Trie&) = delete;

  // False (filing nothing) for a name longer than MAX_NAME_LENGTH.
  bool insert(const std::string& name, int index);
  // The node of the query: its own indexes when more than limit names were filed at or below it,
  // otherwise every index at or below it; empty when no name begins with the query.
  std::list<int> getMatching(const std::string& query, int limit) const;
  // The root's indexes, then each child's in key order.
  std::list<int> getAllElements() const;
  bool isElement(const std::string& name) const;
  // Every name filed, after the prefix, a name before its extensions.
  std::list<std::string> createIdentifierList(const std::string& prefix) const;
  // Removes the index everywhere and drops emptied nodes; totals stay. True when the trie is then
  // empty.
  bool removeElement(int index);
  // How many names were filed.
  int getTotal() const { return nodes[ROOT].total; }

  void save(std::ostream& out) const;
  // Replaces the content by a trie read from the stream; false, leaving the trie empty, when the
  // data are malformed.
  bool Load(std::istream& in);

  // Merges a name file, passing each stored index through the callback (when given). A file with
  // a count it cannot hold or a node over the limits is refused with a log line and changes
  // nothing. False when refused or not readable.
  bool mergeLoad(const std::string& path, IIndexCorrectionCallback* callback);
  // Merges the trie at the file's read position; false, merging nothing and logging nothing, when
  // it is malformed.
  bool mergeLoad(PartialFile& file, IIndexCorrectionCallback* callback);

 private:
  // All zero when value-initialised (Node{}): an empty node. Its key byte is kept in keys.
  struct Node {
    int32_t total;
    // The children are nodes firstChild to firstChild + childCount - 1, ordered by key; the block
    // has room for childCapacity.
    uint32_t firstChild;
    // The node's indexes are indexes firstIndex to firstIndex + indexCount - 1.
    uint32_t firstIndex;
    uint32_t indexCount;
    uint16_t childCount;
    uint16_t childCapacity;
  };
  static_assert(sizeof(Node) == 20, "nodes are the bulk of the memory");
  // A node of one of the tries being merged.
  struct Source {
    const Trie* trie;
    uint32_t node;
  };

  static constexpr uint32_t ROOT = 0;

  // Appends empty nodes; returns the position of the first.
  uint32_t appendNodes(uint32_t count);
  bool find(const std::string& name, uint32_t& node) const;
  bool findChild(uint32_t parent, signed char key, uint32_t& child) const;
  uint32_t childFor(uint32_t parent, signed char key);
  void growChildren(uint32_t parent);
  void appendIndex(uint32_t node, int index);
  void appendAll(uint32_t node, std::list<int>& result) const;
  void appendNames(uint32_t node, std::string& name, std::list<std::string>& result) const;
  bool removeFrom(uint32_t node, int index);
  void saveNode(uint32_t node, std::ostream& out) const;
  bool isPristine() const;
  void shrinkToFit();

  // Reads the node at the file's position into the slot; ordered is cleared when a node's children
  // are not in strictly ascending key order.
  bool readNode(PartialFile& file, uint32_t slot, int depth, int maxIndexes, IIndexCorrectionCallback* callback,
                bool& ordered);
  // Reads a whole trie and merges it into this one.
  bool mergeFrom(PartialFile& file, IIndexCorrectionCallback* callback, int maxIndexes);
  // One trie holding the names of all: totals add, indexes follow each other in trie order.
  static Trie merged(const std::vector<const Trie*>& tries);
  void mergeNodes(uint32_t slot, std::vector<Source>& sources, size_t begin, size_t end);

  std::vector<Node> nodes;
  // The byte each node is reached by (the root's is unused), apart from the nodes, so that the
  // children's keys lie side by side for the search.
  std::vector<signed char> keys;
  std::vector<int32_t> indexes;
};

// The name as a list of its bytes, one entry each, for walks that consume a name from its front.
std::list<char> StringToList(const std::string& name);

// Writes the trie to the file; false when it cannot be written.
bool SaveTrie(Trie* trie, const std::string& path);
// A new trie read from the file, owned by the caller; null when the file cannot be opened or is malformed.
Trie* LoadTrie(const std::string& path);

#endif
