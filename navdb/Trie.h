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
// file fills them in one pass. A chain of nodes that ends a name, each with one child, no index and
// the total of the last, is kept as that last node with the chain's further bytes as its tail, so
// that the rest of a name that no other shares costs a byte a character instead of a node.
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
  // The first index getMatching answers; false when it answers none.
  bool firstMatching(const std::string& query, int limit, int& index) const;
  // Whether getMatching answers the index.
  bool matches(const std::string& query, int limit, int index) const;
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
    // has room for childCapacity. A node with a tail has no children: firstChild is the position
    // of the tail's bytes in tails, and childCapacity is TAIL with the tail's length.
    uint32_t firstChild;
    // The node's indexes are indexes firstIndex to firstIndex + indexCount - 1.
    uint32_t firstIndex;
    uint32_t indexCount;
    uint16_t childCount;
    uint16_t childCapacity;
  };
  static_assert(sizeof(Node) == 20, "nodes are the bulk of the memory");
  // A place in the tree: the node, and how many bytes of its tail lie behind (the node itself when
  // all of them, else one of the chain's nodes that stand for the tail, without indexes).
  struct Place {
    uint32_t node;
    uint32_t inTail;
  };
  // A node of one of the tries being merged.
  struct Source {
    const Trie* trie;
    Place place;
  };

  // What reading one name file needs at every node; ordered is cleared when a node's children are
  // not in strictly ascending key order, and the path holds the keys down to the node being read.
  struct Reading {
    PartialFile& file;
    int maxIndexes;
    IIndexCorrectionCallback* callback;
    std::vector<signed char> path;
    bool ordered;
  };

  static constexpr uint32_t ROOT = 0;
  static constexpr uint16_t TAIL = 0x8000;

  // Appends empty nodes; returns the position of the first.
  uint32_t appendNodes(uint32_t count);
  uint32_t tailLength(uint32_t node) const {
    const Node& n = nodes[node];
    return n.childCapacity & TAIL ? n.childCapacity & ~TAIL : 0;
  }
  const signed char* tailOf(uint32_t node) const { return tails.data() + nodes[node].firstChild; }
  bool find(const std::string& name, Place& place) const;
  bool findChild(uint32_t parent, signed char key, uint32_t& child) const;
  uint32_t childFor(uint32_t parent, signed char key);
  void growChildren(uint32_t parent);
  // Gives the node's first tail byte a node of its own, which takes the rest of the tail, the
  // indexes and the total.
  void splitTail(uint32_t node);
  void appendIndex(uint32_t node, int index);
  // Calls visit with every index getMatching answers, in order, until it returns true; true when
  // it did.
  template <typename Visit>
  bool visitMatching(const std::string& query, int limit, Visit visit) const;
  // The same for every index at or below the node.
  template <typename Visit>
  bool visitAll(uint32_t node, Visit& visit) const;
  void appendNames(uint32_t node, std::string& name, std::list<std::string>& result) const;
  bool removeFrom(uint32_t node, int index);
  void saveNode(uint32_t node, std::ostream& out) const;
  bool isPristine() const;
  void shrinkToFit();

  // A node read or merged that has one child, no index and the child's total, while the child has
  // no children, takes the child's place at the end of the arrays: the child's key and tail (the
  // path below the node) become the node's tail.
  void foldOnlyChild(uint32_t node, const std::vector<signed char>& path, size_t depth);
  // Reads the node at the file's position, whose key is at depth - 1 in the path, into the slot.
  bool readNode(Reading& reading, uint32_t slot, size_t depth);
  // Reads a whole trie and merges it into this one.
  bool mergeFrom(PartialFile& file, IIndexCorrectionCallback* callback, int maxIndexes);
  // One trie holding the names of all: totals add, indexes follow each other in trie order.
  static Trie merged(const std::vector<const Trie*>& tries);
  void mergeNodes(uint32_t slot, std::vector<Source>& sources, size_t begin, size_t end, std::vector<signed char>& path,
                  size_t depth);

  std::vector<Node> nodes;
  // The byte each node is reached by (the root's is unused), apart from the nodes, so that the
  // children's keys lie side by side for the search.
  std::vector<signed char> keys;
  // The tails' bytes.
  std::vector<signed char> tails;
  std::vector<int32_t> indexes;
};

// The name as a list of its bytes, one entry each, for walks that consume a name from its front.
std::list<char> StringToList(const std::string& name);

// Writes the trie to the file; false when it cannot be written.
bool SaveTrie(Trie* trie, const std::string& path);
// A new trie read from the file, owned by the caller; null when the file cannot be opened or is malformed.
Trie* LoadTrie(const std::string& path);

#endif
