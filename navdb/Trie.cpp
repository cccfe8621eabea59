/*
 * Files indexes under byte-string names in flat arrays and serves prefix queries, merges and name
 * files from them. A query goes through find to a place in the tree and then through
 * visitMatching, which takes either that node's indexes or its whole subtree. Inserting creates
 * plain nodes and splits the tails in its way; tails arise only in foldOnlyChild, while a file is
 * read or tries are merged. Load and both forms of mergeLoad end in mergeFrom. The arrays may move
 * when they grow, so positions, not references, must be kept across a call that appends.
 */
#include "Trie.h"

#include "IIndexCorrectionCallback.h"
#include "PartialFile.h"
#include "binaryStream.h"
#include "diagnostics.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <sstream>

namespace {

// Name files are merged through a window of 1,000,000 bytes refilled with 250,000 bytes left.
constexpr unsigned int MERGE_WINDOW = 1000000;
constexpr unsigned long MERGE_MARGIN = 250000;
// A node has at most one child per byte value.
constexpr int32_t MAX_CHILDREN = 256;

// Totals come from files too; they stop at the ends of the range instead of overflowing.
int saturatingAdd(int a, int64_t b) {
  // Widened before adding: 2147483647 + 1 is formed in 64 bits and then held at 2147483647.
  const int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

}  // namespace

// The root exists from the start, because nodes[ROOT] is read without a check. keys gets an entry
// for it too, so that a position means the same node in both arrays.
Trie::Trie() : nodes(1), keys(1) {}

bool Trie::insert(const std::string& name, int index) {
  if (name.size() > static_cast<size_t>(MAX_NAME_LENGTH)) return false;
  uint32_t node = ROOT;
  size_t next = 0;
  while (true) {
    // Filing "care" where 'c' has the tail "art" splits at 'c', 'a' and 'r' in turn, until 'e' can
    // stand beside 't'.
    if (const uint32_t length = tailLength(node)) {
      // The rest of the name is the tail: the node counts it as every node of its chain would.
      if (name.size() - next == length && std::memcmp(name.data() + next, tailOf(node), length) == 0) break;
      splitTail(node);
    }
    // Counted after the split, so that the child split off keeps the old total and only this node
    // gains the new name.
    nodes[node].total = saturatingAdd(nodes[node].total, 1);
    if (next == name.size()) {
      appendIndex(node, index);
      return true;
    }
    node = childFor(node, static_cast<signed char>(name[next++]));
  }
  nodes[node].total = saturatingAdd(nodes[node].total, 1);
  appendIndex(node, index);
  return true;
}

// New nodes come value-initialised, as Node{}. Both arrays must grow by the same count, and either
// may be reallocated, which ends the references and iterators into it.
uint32_t Trie::appendNodes(uint32_t count) {
  const uint32_t first = static_cast<uint32_t>(nodes.size());
  nodes.resize(first + count);
  keys.resize(first + count);
  return first;
}

// A node has at most one child per byte value and mostly a few: a plain scan of their key bytes.
bool Trie::findChild(uint32_t parent, signed char key, uint32_t& child) const {
  const Node& node = nodes[parent];
  const signed char* first = keys.data() + node.firstChild;
  // A node with a tail has childCount 0, so its firstChild, which is then a position in tails, is
  // not taken for a node.
  for (uint32_t i = 0; i < node.childCount; ++i) {
    if (first[i] != key) continue;
    child = node.firstChild + i;
    return true;
  }
  return false;
}

uint32_t Trie::childFor(uint32_t parent, signed char key) {
  uint32_t child = 0;
  if (findChild(parent, key, child)) return child;
  // The parent must have no tail here, as childCapacity would then hold a tail length; insert
  // splits it first.
  if (nodes[parent].childCount == nodes[parent].childCapacity) growChildren(parent);
  // Taken only now, since growChildren may have moved the array and the block.
  Node& node = nodes[parent];
  const uint32_t first = node.firstChild;
  const uint32_t last = first + node.childCount;
  const uint32_t at =
      first + static_cast<uint32_t>(std::lower_bound(keys.begin() + first, keys.begin() + last, key) - (keys.begin() + first));
  // Opens a gap at the key's ordered position: with 'a' and 'c' in slots 10 and 11, 'b' gets slot
  // 11 and 'c' moves to 12. The moved child's own children stay put, as it finds them by position
  // and they hold no link back.
  std::move_backward(nodes.begin() + at, nodes.begin() + last, nodes.begin() + last + 1);
  std::move_backward(keys.begin() + at, keys.begin() + last, keys.begin() + last + 1);
  // The slot may still hold the values of the child just moved or of one dropped by removeFrom.
  nodes[at] = Node{};
  keys[at] = key;
  ++node.childCount;
  return at;
}

// A full block moves to the end of the arrays with twice the room, unless it is there already.
void Trie::growChildren(uint32_t parent) {
  const uint32_t count = nodes[parent].childCount;
  // Room goes 1, 2, 4 and so on, but a block of 200 gets 256. A full block of 256 has a child for
  // each byte value, so childFor finds the key and does not ask for more.
  const uint32_t capacity = count == 0 ? 1 : std::min<uint32_t>(2 * count, MAX_CHILDREN);
  const uint32_t first = nodes[parent].firstChild;
  if (count > 0 && first + count == nodes.size()) {
    appendNodes(capacity - count);
  } else {
    // The old block stays behind, reached by no node; merged leaves such blocks out of the trie it
    // builds.
    const uint32_t moved = appendNodes(capacity);
    std::copy(nodes.begin() + first, nodes.begin() + first + count, nodes.begin() + moved);
    std::copy(keys.begin() + first, keys.begin() + first + count, keys.begin() + moved);
    nodes[parent].firstChild = moved;
  }
  nodes[parent].childCapacity = static_cast<uint16_t>(capacity);
}

void Trie::splitTail(uint32_t node) {
  const uint32_t length = tailLength(node);
  // With the tail "ing" at position 40, the new child gets the key 'i' and the tail "ng" at 41,
  // without copying the rest. A tail of one byte leaves the child none.
  const uint32_t at = nodes[node].firstChild;
  const uint32_t child = appendNodes(1);
  Node& rest = nodes[child];
  rest = nodes[node];
  keys[child] = tails[at];
  rest.firstChild = length > 1 ? at + 1 : 0;
  rest.childCapacity = length > 1 ? static_cast<uint16_t>(TAIL | (length - 1)) : 0;
  Node& split = nodes[node];
  split.firstChild = child;
  split.childCount = 1;
  split.childCapacity = 1;
  // The range now belongs to the child; if this node kept it too, a walk would visit its indexes
  // twice.
  split.firstIndex = 0;
  split.indexCount = 0;
}

// A range that does not end the array moves to its end first.
void Trie::appendIndex(uint32_t node, int index) {
  Node& n = nodes[node];
  const uint32_t end = static_cast<uint32_t>(indexes.size());
  if (n.indexCount == 0) {
    n.firstIndex = end;
  } else if (n.firstIndex + n.indexCount != end) {
    // A range of 2 at position 3 in an array of 10 is copied to 10 and 11, and the new index lands
    // at 12. The iterators are taken after the resize, which may move the array.
    indexes.resize(end + n.indexCount);
    std::copy_n(indexes.begin() + n.firstIndex, n.indexCount, indexes.begin() + end);
    n.firstIndex = end;
  }
  indexes.push_back(index);
  ++n.indexCount;
}

// The root is not checked for a tail, which is right only because foldOnlyChild leaves the root
// alone. With the tail "rack" at 't', the query "tra" ends at inTail 2 and is found, while "trx"
// fails the comparison.
bool Trie::find(const std::string& name, Place& place) const {
  uint32_t node = ROOT;
  size_t next = 0;
  while (next < name.size()) {
    if (!findChild(node, static_cast<signed char>(name[next++]), node)) return false;
    const uint32_t length = tailLength(node);
    if (length == 0) continue;
    const size_t compared = std::min<size_t>(length, name.size() - next);
    if (std::memcmp(name.data() + next, tailOf(node), compared) != 0) return false;
    next += compared;
    if (compared < length) {
      place = {node, static_cast<uint32_t>(compared)};
      return true;
    }
  }
  place = {node, tailLength(node)};
  return true;
}

template <typename Visit>
bool Trie::visitMatching(const std::string& query, int limit, Visit visit) const {
  Place place{};
  if (!find(query, place)) return false;
  const Node& node = nodes[place.node];
  // The total decides, not the number of indexes left: removeElement does not lower it, so a node
  // can stay over the limit after its names are gone.
  if (node.total <= limit) return visitAll(place.node, visit);
  // The query ends at a chain node inside the tail, which has no indexes of its own.
  if (place.inTail < tailLength(place.node)) return false;
  const int32_t* first = indexes.data() + node.firstIndex;
  return std::any_of(first, first + node.indexCount, visit);
}

template <typename Visit>
bool Trie::visitAll(uint32_t node, Visit& visit) const {
  const Node& n = nodes[node];
  const int32_t* first = indexes.data() + n.firstIndex;
  if (std::any_of(first, first + n.indexCount, visit)) return true;
  for (uint32_t i = 0; i < n.childCount; ++i) {
    if (visitAll(n.firstChild + i, visit)) return true;
  }
  return false;
}

std::list<int> Trie::getMatching(const std::string& query, int limit) const {
  std::list<int> result;
  // Returning false keeps the walk going to its end; firstMatching returns true to stop it at
  // once.
  visitMatching(query, limit, [&result](int index) {
    result.push_back(index);
    return false;
  });
  return result;
}

bool Trie::firstMatching(const std::string& query, int limit, int& index) const {
  return visitMatching(query, limit, [&index](int found) {
    index = found;
    return true;
  });
}

bool Trie::matches(const std::string& query, int limit, int index) const {
  return visitMatching(query, limit, [index](int found) { return found == index; });
}

std::list<int> Trie::getAllElements() const {
  std::list<int> result;
  const auto append = [&result](int index) {
    result.push_back(index);
    return false;
  };
  visitAll(ROOT, append);
  return result;
}

bool Trie::isElement(const std::string& name) const {
  Place place{};
  // A mere prefix of a name ends inside a tail or at a node without indexes, and neither counts.
  return find(name, place) && place.inTail == tailLength(place.node) && nodes[place.node].indexCount > 0;
}

std::list<std::string> Trie::createIdentifierList(const std::string& prefix) const {
  std::list<std::string> result;
  std::string name = prefix;
  appendNames(ROOT, name, result);
  return result;
}

// name is one buffer for the whole walk. Each call must take its tail off again before returning,
// or the caller's pop_back would remove a tail byte instead of the key it pushed.
void Trie::appendNames(uint32_t node, std::string& name, std::list<std::string>& result) const {
  const Node& n = nodes[node];
  const uint32_t length = tailLength(node);
  if (length > 0) name.append(reinterpret_cast<const char*>(tailOf(node)), length);
  if (n.indexCount > 0) result.push_back(name);
  for (uint32_t i = 0; i < n.childCount; ++i) {
    name.push_back(static_cast<char>(keys[n.firstChild + i]));
    appendNames(n.firstChild + i, name, result);
    name.pop_back();
  }
  name.resize(name.size() - length);
}

bool Trie::removeElement(int index) { return removeFrom(ROOT, index); }

bool Trie::removeFrom(uint32_t node, int index) {
  Node& n = nodes[node];
  int32_t* first = indexes.data() + n.firstIndex;
  n.indexCount = static_cast<uint32_t>(std::remove(first, first + n.indexCount, index) - first);
  uint32_t kept = 0;
  for (uint32_t i = 0; i < n.childCount; ++i) {
    // Kept children close the gaps in key order: when the second of three is emptied, the third
    // moves into its slot and childCount becomes 2. No array grows during the walk, so n stays
    // valid across the recursion.
    if (removeFrom(n.firstChild + i, index)) continue;
    if (kept != i) {
      nodes[n.firstChild + kept] = nodes[n.firstChild + i];
      keys[n.firstChild + kept] = keys[n.firstChild + i];
    }
    ++kept;
  }
  n.childCount = static_cast<uint16_t>(kept);
  return n.indexCount == 0 && kept == 0;
}

void Trie::save(std::ostream& out) const { saveNode(ROOT, out); }

// A tail is written as the chain it stands for: a node of one child per byte, each with the total
// and no index.
void Trie::saveNode(uint32_t node, std::ostream& out) const {
  const Node& n = nodes[node];
  const uint32_t length = tailLength(node);
  // For the tail "ab", total 1 and index 7 the output is 1 'a' 1 'b' 0, then 1 1 7 for the node
  // itself and 1 0 for each of the two chain nodes. Totals follow the children in the format,
  // hence the second loop over the tail at the end.
  for (uint32_t i = 0; i < length; ++i) {
    writeValue(out, int32_t{1});
    writeValue(out, tailOf(node)[i]);
  }
  writeValue(out, static_cast<int32_t>(n.childCount));
  for (uint32_t i = 0; i < n.childCount; ++i) {
    writeValue(out, keys[n.firstChild + i]);
    saveNode(n.firstChild + i, out);
  }
  writeValue(out, n.total);
  writeValue(out, static_cast<int32_t>(n.indexCount));
  out.write(reinterpret_cast<const char*>(indexes.data() + n.firstIndex), static_cast<std::streamsize>(n.indexCount) * 4);
  for (uint32_t i = 0; i < length; ++i) {
    writeValue(out, n.total);
    writeValue(out, int32_t{0});
  }
}

bool Trie::Load(std::istream& in) {
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Taken before the bytes are moved into the stream.
  const unsigned int size = static_cast<unsigned int>(bytes.size());
  // The window holds the whole data, so no count is limited by it.
  PartialFile file(std::make_unique<std::istringstream>(std::move(bytes)), size, size);
  *this = Trie();
  if (mergeFrom(file, nullptr, std::numeric_limits<int32_t>::max())) return true;
  *this = Trie();
  return false;
}

bool Trie::mergeLoad(const std::string& path, IIndexCorrectionCallback* callback) {
  PartialFile file(path, MERGE_WINDOW, MERGE_MARGIN);
  if (!file.good()) return false;
  if (mergeFrom(file, callback, MAX_NAME_FILE_INDEXES)) return true;
  diag("Name file refused: a stated count does not fit the file or its limits: %s\n", path.c_str());
  return false;
}

bool Trie::mergeLoad(PartialFile& file, IIndexCorrectionCallback* callback) {
  return mergeFrom(file, callback, MAX_NAME_FILE_INDEXES);
}

// Positions survive this, but references into the arrays may not, so it is called once a trie is
// complete.
void Trie::shrinkToFit() {
  nodes.shrink_to_fit();
  keys.shrink_to_fit();
  tails.shrink_to_fit();
  indexes.shrink_to_fit();
}

bool Trie::isPristine() const {
  const Node& root = nodes[ROOT];
  // The total counts as well: a trie whose names were all removed keeps it, and a merge must still
  // add it.
  return root.childCount == 0 && root.indexCount == 0 && root.total == 0;
}

void Trie::foldOnlyChild(uint32_t node, const std::vector<signed char>& path, size_t depth) {
  const Node& parent = nodes[node];
  // An index at the parent would be lost by folding, as would a total differing from the child's,
  // because a chain node is written with the last node's total and no index.
  if (depth == 0 || parent.childCount != 1 || parent.indexCount != 0) return;
  const uint32_t child = parent.firstChild;
  const Node& only = nodes[child];
  if (only.childCount != 0 || only.total != parent.total || child + 1 != nodes.size()) return;
  const uint32_t length = tailLength(child) + 1;
  // The child's tail, if any, is the last in the array: nothing was added below it.
  tails.resize(tails.size() - (length - 1));
  const uint32_t tail = static_cast<uint32_t>(tails.size());
  // The path still holds the child's key and tail bytes from the descent. While "cat" is read, 'a'
  // first takes the tail "t", then 'c' takes "at" from path positions 1 and 2.
  tails.insert(tails.end(), path.begin() + static_cast<std::ptrdiff_t>(depth),
               path.begin() + static_cast<std::ptrdiff_t>(depth + length));
  // The child is copied before it is popped off. The node's own key stays, as the tail only holds
  // the bytes after it.
  nodes[node] = only;
  nodes[node].firstChild = tail;
  nodes[node].childCapacity = static_cast<uint16_t>(TAIL | length);
  nodes.pop_back();
  keys.pop_back();
}

// The file is read into a trie of its own, which is then taken over or merged, so that a file
// found malformed half way changes nothing.
bool Trie::mergeFrom(PartialFile& file, IIndexCorrectionCallback* callback, int maxIndexes) {
  Trie read;
  // Room for as much as the rest of the file can hold (a node takes at least 13 bytes in it), so
  // that the arrays are not moved while they fill; what is left over is given back below.
  const unsigned long rest = file.getRestCount();
  read.nodes.reserve(1 + rest / 13);
  read.keys.reserve(1 + rest / 13);
  read.indexes.reserve(rest / 4);
  // The path has one entry more than the longest name, because readNode stores a key at depth 1024
  // before the call for that child refuses it.
  Reading reading{file, maxIndexes, callback, std::vector<signed char>(MAX_NAME_LENGTH + 1), true};
  if (!read.readNode(reading, ROOT, 0)) return false;
  read.shrinkToFit();
  // Children out of order or a key given twice: put in order as other tries are merged.
  if (!reading.ordered) read = merged({&read});
  *this = isPristine() ? std::move(read) : merged({this, &read});
  return true;
}

bool Trie::readNode(Reading& reading, uint32_t slot, size_t depth) {
  if (depth > static_cast<size_t>(MAX_NAME_LENGTH)) return false;
  PartialFile& file = reading.file;
  file.update();
  int32_t childCount = 0;
  if (!file.readValue(childCount) || childCount > MAX_CHILDREN) return false;
  // A negative count is read as none, here and for the indexes below.
  const uint32_t children = childCount > 0 ? static_cast<uint32_t>(childCount) : 0;
  // The children's slots are claimed as one block before the first child is read; otherwise its
  // descendants would land between the siblings.
  const uint32_t block = appendNodes(children);
  nodes[slot].firstChild = block;
  nodes[slot].childCount = static_cast<uint16_t>(children);
  nodes[slot].childCapacity = static_cast<uint16_t>(children);
  for (uint32_t i = 0; i < children; ++i) {
    signed char key = 0;
    if (!file.readValue(key)) return false;
    // An equal key is a repeated child, which mergeFrom has merged into one.
    if (i > 0 && key <= keys[block + i - 1]) reading.ordered = false;
    keys[block + i] = key;
    reading.path[depth] = key;
    if (!readNode(reading, block + i, depth + 1)) return false;
  }
  file.update();
  int32_t total = 0;
  int32_t indexCount = 0;
  // With the limit for name files, total, count and indexes take at most 4 + 4 + 4 * 62498 =
  // 250000 bytes. The next sibling's key makes 250001, and it is read before the window is updated
  // again.
  if (!file.readValue(total) || !file.readValue(indexCount) || indexCount > reading.maxIndexes) return false;
  const uint32_t stored = indexCount > 0 ? static_cast<uint32_t>(indexCount) : 0;
  // Checked ahead, so that an oversized count stores nothing and the reads in the loop need no
  // check of their own. The product is formed in 64 bits and cannot wrap.
  if (file.getUnreadCount() < uint64_t{stored} * 4) return false;
  // Looked up after the children, whose reading may have moved the array.
  Node& node = nodes[slot];
  node.total = total;
  node.firstIndex = static_cast<uint32_t>(indexes.size());
  node.indexCount = stored;
  for (uint32_t i = 0; i < stored; ++i) {
    int32_t index = 0;
    file.readValue(index);
    // Starts as the stored index, which therefore stands when there is no callback.
    int corrected = index;
    if (reading.callback) reading.callback->OnIndexCorrect(corrected, index);
    indexes.push_back(corrected);
  }
  // Must come last, since foldOnlyChild compares the total and index count just stored.
  if (children == 1) foldOnlyChild(slot, reading.path, depth);
  return true;
}

Trie Trie::merged(const std::vector<const Trie*>& tries) {
  Trie out;
  size_t nodeBound = 1;
  size_t indexBound = 0;
  std::vector<Source> sources;
  for (const Trie* trie : tries) {
    nodeBound += trie->nodes.size();
    indexBound += trie->indexes.size();
    // The roots enter in the order of the tries, which decides whose indexes come first under a
    // shared name.
    sources.push_back({trie, {ROOT, 0}});
  }
  out.nodes.reserve(nodeBound);
  out.keys.reserve(nodeBound);
  out.indexes.reserve(indexBound);
  std::vector<signed char> path(MAX_NAME_LENGTH + 1);
  out.mergeNodes(ROOT, sources, 0, sources.size(), path, 0);
  out.shrinkToFit();
  return out;
}

// Sources begin to end - 1 are places of one name; their children are pushed behind them, grouped
// by key (in source order within a key) and merged the same way. A place within a tail has the
// next tail byte as its one child.
void Trie::mergeNodes(uint32_t slot, std::vector<Source>& sources, size_t begin, size_t end,
                      std::vector<signed char>& path, size_t depth) {
  // The key is the byte that led to the place. For 't' with the tail "rack", inTail 0 gives 't'
  // and inTail 1 gives 'r', the first tail byte.
  const auto keyOf = [](const Source& source) {
    const Trie& trie = *source.trie;
    const Place& place = source.place;
    return place.inTail == 0 ? trie.keys[place.node] : trie.tailOf(place.node)[place.inTail - 1];
  };
  int total = 0;
  const uint32_t firstIndex = static_cast<uint32_t>(indexes.size());
  const size_t childrenBegin = sources.size();
  for (size_t s = begin; s < end; ++s) {
    // A copy, because the push_back calls below may move the array while the source is still in
    // use.
    const Source source = sources[s];
    const Trie& from = *source.trie;
    const Node& node = from.nodes[source.place.node];
    total = saturatingAdd(total, node.total);
    if (source.place.inTail < from.tailLength(source.place.node)) {
      sources.push_back({source.trie, {source.place.node, source.place.inTail + 1}});
      continue;
    }
    const auto first = from.indexes.begin() + node.firstIndex;
    indexes.insert(indexes.end(), first, first + node.indexCount);
    for (uint32_t i = 0; i < node.childCount; ++i) sources.push_back({source.trie, {node.firstChild + i, 0}});
  }
  const size_t childrenEnd = sources.size();
  // Keys a, c from one trie and a, b from the next become a, a, b, c: three children, the first
  // merged from two sources. The sort must be stable to keep the trie order within a key.
  std::stable_sort(sources.begin() + static_cast<std::ptrdiff_t>(childrenBegin), sources.end(),
                   [&](const Source& a, const Source& b) { return keyOf(a) < keyOf(b); });
  uint32_t distinct = 0;
  for (size_t s = childrenBegin; s < childrenEnd; ++s) {
    if (s == childrenBegin || keyOf(sources[s]) != keyOf(sources[s - 1])) ++distinct;
  }
  const uint32_t block = appendNodes(distinct);
  // Valid only up to the first recursive call, which may append nodes.
  Node& node = nodes[slot];
  node.total = total;
  node.firstIndex = firstIndex;
  node.indexCount = static_cast<uint32_t>(indexes.size()) - firstIndex;
  node.firstChild = block;
  node.childCount = static_cast<uint16_t>(distinct);
  node.childCapacity = static_cast<uint16_t>(distinct);
  uint32_t child = block;
  for (size_t a = childrenBegin; a < childrenEnd; ++child) {
    size_t b = a + 1;
    while (b < childrenEnd && keyOf(sources[b]) == keyOf(sources[a])) ++b;
    keys[child] = keyOf(sources[a]);
    path[depth] = keys[child];
    mergeNodes(child, sources, a, b, path, depth + 1);
    a = b;
  }
  // sources serves as a stack: cutting it back to its size at entry leaves the caller's own groups
  // in place.
  sources.resize(childrenBegin);
  if (distinct == 1) foldOnlyChild(slot, path, depth);
}

std::list<char> StringToList(const std::string& name) { return std::list<char>(name.begin(), name.end()); }

bool SaveTrie(Trie* trie, const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  trie->save(out);
  // Closing writes out what is still buffered, so a failure at that point also shows in the
  // result. The trie must not be null.
  out.close();
  return static_cast<bool>(out);
}

Trie* LoadTrie(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  // The unique_ptr frees the trie when reading fails; release then hands a complete one to the
  // caller.
  auto trie = std::make_unique<Trie>();
  if (!trie->Load(in)) {
    diag("Malformed name file: %s\n", path.c_str());
    return nullptr;
  }
  return trie.release();
}
