#include "Trie.h"

#include "IIndexCorrectionCallback.h"
#include "PartialFile.h"
#include "binaryStream.h"
#include "diagnostics.h"

#include <cstdint>
#include <fstream>
#include <limits>

namespace {

// Name files are merged through a window of 1,000,000 bytes refilled with 250,000 bytes left.
constexpr unsigned int MERGE_WINDOW = 1000000;
constexpr unsigned long MERGE_MARGIN = 250000;
// A node has at most one child per byte value.
constexpr int32_t MAX_CHILDREN = 256;

// Totals come from files too; they stop at the ends of the range instead of overflowing.
int saturatingAdd(int a, int64_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

}  // namespace

bool Trie::insert(const std::string& name, int index) {
  if (name.size() > static_cast<size_t>(MAX_NAME_LENGTH)) return false;
  Trie* node = this;
  for (const char c : name) {
    node->total = saturatingAdd(node->total, 1);
    node = node->childFor(static_cast<signed char>(c));
  }
  node->total = saturatingAdd(node->total, 1);
  node->elements.push_back(index);
  return true;
}

Trie* Trie::childFor(signed char key) {
  std::unique_ptr<Trie>& child = children[key];
  if (!child) child.reset(new Trie);
  return child.get();
}

const Trie* Trie::find(const std::string& name) const {
  const Trie* node = this;
  for (const char c : name) {
    const auto child = node->children.find(static_cast<signed char>(c));
    if (child == node->children.end()) return nullptr;
    node = child->second.get();
  }
  return node;
}

std::list<int> Trie::getMatching(const std::string& query, int limit) const {
  const Trie* node = find(query);
  if (!node) return {};
  if (node->total > limit) return node->elements;
  return node->getAllElements();
}

std::list<int> Trie::getAllElements() const {
  std::list<int> result = elements;
  for (const auto& child : children) result.splice(result.end(), child.second->getAllElements());
  return result;
}

bool Trie::isElement(const std::string& name) const {
  const Trie* node = find(name);
  return node && !node->elements.empty();
}

std::list<std::string> Trie::createIdentifierList(const std::string& prefix) const {
  std::list<std::string> result;
  if (!elements.empty()) result.push_back(prefix);
  for (const auto& child : children) {
    result.splice(result.end(), child.second->createIdentifierList(prefix + static_cast<char>(child.first)));
  }
  return result;
}

bool Trie::removeElement(int index) {
  elements.remove(index);
  for (auto child = children.begin(); child != children.end();) {
    if (child->second->removeElement(index)) {
      child = children.erase(child);
    } else {
      ++child;
    }
  }
  return elements.empty() && children.empty();
}

void Trie::save(std::ostream& out) const {
  writeValue(out, static_cast<int32_t>(children.size()));
  for (const auto& child : children) {
    writeValue(out, child.first);
    child.second->save(out);
  }
  writeValue(out, static_cast<int32_t>(total));
  writeValue(out, static_cast<int32_t>(elements.size()));
  for (const int index : elements) writeValue(out, static_cast<int32_t>(index));
}

bool Trie::Load(std::istream& in) { return loadNode(in, 0); }

bool Trie::loadNode(std::istream& in, int depth) {
  children.clear();
  elements.clear();
  int32_t childCount = 0;
  if (depth > MAX_NAME_LENGTH || !readValue(in, childCount) || childCount > MAX_CHILDREN) return false;
  for (int32_t i = 0; i < childCount; ++i) {
    signed char key = 0;
    if (!readValue(in, key)) return false;
    auto child = std::make_unique<Trie>();
    const bool loaded = child->loadNode(in, depth + 1);
    children[key] = std::move(child);
    if (!loaded) return false;
  }
  int32_t storedTotal = 0;
  int32_t count = 0;
  if (!readValue(in, storedTotal) || !readValue(in, count)) return false;
  total = storedTotal;
  for (int32_t i = 0; i < count; ++i) {
    int32_t index = 0;
    if (!readValue(in, index)) return false;
    elements.push_back(index);
  }
  return true;
}

bool Trie::mergeLoad(const std::string& path, IIndexCorrectionCallback* callback) {
  PartialFile check(path, MERGE_WINDOW, MERGE_MARGIN);
  if (!check.good()) return false;
  if (!mergeNode(nullptr, check, nullptr, 0)) {
    diag("Name file refused: a stated count does not fit the file or its limits: %s\n", path.c_str());
    return false;
  }
  PartialFile file(path, MERGE_WINDOW, MERGE_MARGIN);
  return mergeLoad(file, callback);
}

bool Trie::mergeLoad(PartialFile& file, IIndexCorrectionCallback* callback) {
  return mergeNode(this, file, callback, 0);
}

bool Trie::mergeNode(Trie* node, PartialFile& file, IIndexCorrectionCallback* callback, int depth) {
  if (depth > MAX_NAME_LENGTH) return false;
  file.update();
  int32_t childCount = 0;
  if (!file.readValue(childCount) || childCount > MAX_CHILDREN) return false;
  for (int32_t i = 0; i < childCount; ++i) {
    signed char key = 0;
    if (!file.readValue(key)) return false;
    if (!mergeNode(node ? node->childFor(key) : nullptr, file, callback, depth + 1)) return false;
  }
  file.update();
  int32_t storedTotal = 0;
  int32_t count = 0;
  if (!file.readValue(storedTotal) || !file.readValue(count)) return false;
  if (count > MAX_NAME_FILE_INDEXES) return false;
  if (count > 0 && file.getUnreadCount() < static_cast<unsigned int>(count) * 4) return false;
  if (node) node->total = saturatingAdd(node->total, storedTotal);
  for (int32_t i = 0; i < count; ++i) {
    int32_t index = 0;
    file.readValue(index);
    if (!node) continue;
    int corrected = index;
    if (callback) callback->OnIndexCorrect(corrected, index);
    node->elements.push_back(corrected);
  }
  return true;
}

std::list<char> StringToList(const std::string& name) { return std::list<char>(name.begin(), name.end()); }

bool SaveTrie(Trie* trie, const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  trie->save(out);
  out.close();
  return static_cast<bool>(out);
}

Trie* LoadTrie(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  auto trie = std::make_unique<Trie>();
  if (!trie->Load(in)) {
    diag("Malformed name file: %s\n", path.c_str());
    return nullptr;
  }
  return trie.release();
}
