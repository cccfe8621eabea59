// Names.dat, merged into a name search as the database does (through the checking merge) and read
// whole as a saved trie. A plain tree of maps, filled by a plain reading of the file's layout, says
// whether the file is refused and what the merged trie must answer, save, and answer again after a
// removal and insertions that part, extend and repeat the names.

#include "ChartFuzzHome.h"
#include "Trie.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ShiftingCallback : IIndexCorrectionCallback {
  void OnIndexCorrect(int& corrected, int index) override { corrected = index < 0 ? index : index | 0x1000000; }
  IChartElement* getChartElementWhileLoading(int) override { return nullptr; }
};

int corrected(int index) { return index < 0 ? index : index | 0x1000000; }

int saturatingAdd(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

// A node as the file's layout describes it: children by signed byte, the total, the indexes.
struct Model {
  std::map<signed char, Model> children;
  int total = 0;
  std::vector<int> indexes;

  void insert(const std::string& name, int index) {
    Model* node = this;
    for (const char c : name) {
      node->total = saturatingAdd(node->total, 1);
      node = &node->children[static_cast<signed char>(c)];
    }
    node->total = saturatingAdd(node->total, 1);
    node->indexes.push_back(index);
  }
  void appendAll(std::list<int>& result) const {
    result.insert(result.end(), indexes.begin(), indexes.end());
    for (const auto& child : children) child.second.appendAll(result);
  }
  const Model* find(const std::string& name) const {
    const Model* node = this;
    for (const char c : name) {
      const auto found = node->children.find(static_cast<signed char>(c));
      if (found == node->children.end()) return nullptr;
      node = &found->second;
    }
    return node;
  }
  std::list<int> matching(const std::string& query, int limit) const {
    const Model* node = find(query);
    std::list<int> result;
    if (!node) return result;
    if (node->total > limit) return {node->indexes.begin(), node->indexes.end()};
    node->appendAll(result);
    return result;
  }
  // Removes the index below; true when the node is then empty.
  bool remove(int index) {
    indexes.erase(std::remove(indexes.begin(), indexes.end(), index), indexes.end());
    for (auto it = children.begin(); it != children.end();) {
      it = it->second.remove(index) ? children.erase(it) : std::next(it);
    }
    return indexes.empty() && children.empty();
  }
  // Every name of a node, whether or not indexes are filed under it.
  void names(std::string& name, std::vector<std::string>& all, std::list<std::string>& filed) const {
    all.push_back(name);
    if (!indexes.empty()) filed.push_back(name);
    for (const auto& child : children) {
      name.push_back(static_cast<char>(child.first));
      child.second.names(name, all, filed);
      name.pop_back();
    }
  }
  // Adds the other tree as a merge does: totals add, indexes follow.
  void merge(const Model& other) {
    total = saturatingAdd(total, other.total);
    indexes.insert(indexes.end(), other.indexes.begin(), other.indexes.end());
    for (const auto& child : other.children) children[child.first].merge(child.second);
  }
  void save(std::string& out) const {
    append(out, static_cast<int32_t>(children.size()));
    for (const auto& child : children) {
      out.push_back(static_cast<char>(child.first));
      child.second.save(out);
    }
    append(out, total);
    append(out, static_cast<int32_t>(indexes.size()));
    for (const int index : indexes) append(out, index);
  }
  static void append(std::string& out, int32_t value) { out.append(reinterpret_cast<const char*>(&value), 4); }
};

// Reads the node at the position into the model: a child key found again merges into the same
// child. False when the file is cut short, a node has more children than byte values or more
// indexes than a name file may hold, or names grow longer than the longest.
bool readModel(const std::string& bytes, size_t& at, Model& node, int depth) {
  const auto int32 = [&](int32_t& value) {
    if (bytes.size() - at < 4) return false;
    std::memcpy(&value, bytes.data() + at, 4);
    at += 4;
    return true;
  };
  if (depth > Trie::MAX_NAME_LENGTH) return false;
  int32_t count = 0;
  if (!int32(count) || count > 256) return false;
  for (int32_t i = 0; i < count; ++i) {
    if (at >= bytes.size()) return false;
    const auto key = static_cast<signed char>(bytes[at++]);
    if (!readModel(bytes, at, node.children[key], depth + 1)) return false;
  }
  int32_t total = 0;
  int32_t indexes = 0;
  if (!int32(total) || !int32(indexes) || indexes > Trie::MAX_NAME_FILE_INDEXES) return false;
  node.total = saturatingAdd(node.total, total);
  for (int32_t i = 0; i < indexes; ++i) {
    int32_t index = 0;
    if (!int32(index)) return false;
    node.indexes.push_back(corrected(index));
  }
  return true;
}

std::string saved(const Trie& trie) {
  std::ostringstream out;
  trie.save(out);
  return out.str();
}

void compare(const Trie& trie, const Model& model, const char* when) {
  std::string name;
  std::vector<std::string> all;
  std::list<std::string> filed;
  model.names(name, all, filed);
  if (trie.createIdentifierList("") != filed) fuzzFailure(std::string("other names filed ") + when);
  std::string bytes;
  model.save(bytes);
  if (saved(trie) != bytes) fuzzFailure(std::string("saved otherwise ") + when);
  for (const std::string& query : all) {
    for (const std::string& asked : {query, query + "Q"}) {
      for (const int limit : {0, 1, 5}) {
        if (trie.getMatching(asked, limit) != model.matching(asked, limit))
          fuzzFailure(std::string("another answer ") + when + " for " + asked);
      }
      const Model* node = model.find(asked);
      if (trie.isElement(asked) != (node && !node->indexes.empty()))
        fuzzFailure(std::string("another element test ") + when + " for " + asked);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ChartFuzzHome& home = chartFuzzHome();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string path = home.write("ChartData/set/Names.dat", data, size);
  Trie trie;
  trie.insert("EDDF", 1);
  ShiftingCallback callback;
  const bool merged = trie.mergeLoad(path, &callback);
  // Bytes after the trie are left unread.
  Model read;
  size_t at = 0;
  if (readModel(bytes, at, read, 0) != merged) fuzzFailure(merged ? "a malformed file merged" : "a sound file refused");
  Model model;
  model.insert("EDDF", 1);
  if (merged) model.merge(read);
  compare(trie, model, "after the merge");

  // Remove the indexes of one name, then part, extend and repeat the names that are left.
  std::string name;
  std::vector<std::string> all;
  std::list<std::string> filed;
  model.names(name, all, filed);
  if (!filed.empty()) {
    const int index = model.find(filed.back())->indexes.front();
    trie.removeElement(index);
    model.remove(index);
    compare(trie, model, "after a removal");
  }
  int next = 1000;
  for (const std::string& each : all) {
    for (const std::string& inserted : {each, each + "Z", each.substr(0, each.size() / 2) + "Y"}) {
      if (inserted.size() > static_cast<size_t>(Trie::MAX_NAME_LENGTH)) continue;
      trie.insert(inserted, next);
      model.insert(inserted, next++);
    }
    if (next > 1100) break;
  }
  compare(trie, model, "after insertions");

  std::unique_ptr<Trie> loaded(LoadTrie(path));
  if (loaded) loaded->getAllElements();
  return 0;
}
