#ifndef VANTREL_LRUCACHE_H
#define VANTREL_LRUCACHE_H

#include <algorithm>
#include <list>
#include <map>
#include <utility>

// Owned records by key, at most capacity of them: inserting beyond it deletes the record used
// longest ago. Capacity grows on request up to growthLimit and never shrinks.
template <typename Key, typename Record>
class LRUCache {
 public:
  LRUCache(int capacity, int growthLimit) : capacity(capacity), growthLimit(growthLimit) {}
  ~LRUCache() { clear(); }
  LRUCache(const LRUCache&) = delete;
  LRUCache& operator=(const LRUCache&) = delete;

  // The record, made the most recently used; null when absent.
  Record* lookUp(const Key& key) {
    const auto found = entries.find(key);
    if (found == entries.end()) return nullptr;
    recency.splice(recency.end(), recency, found->second.second);
    return found->second.first;
  }
  // Takes the record (the key must be absent), then evicts down to the capacity.
  void insert(const Key& key, Record* record) {
    recency.push_back(key);
    entries[key] = {record, std::prev(recency.end())};
    evict();
  }
  void growCapacity(int count) {
    capacity = std::max(capacity, std::min(count, growthLimit));
    evict();
  }
  void erase(const Key& key) {
    const auto found = entries.find(key);
    if (found == entries.end()) return;
    delete found->second.first;
    recency.erase(found->second.second);
    entries.erase(found);
  }
  void clear() {
    for (auto& entry : entries) delete entry.second.first;
    entries.clear();
    recency.clear();
  }
  int size() const { return static_cast<int>(entries.size()); }
  int getCapacity() const { return capacity; }

 private:
  void evict() {
    while (size() > capacity) erase(recency.front());
  }

  std::map<Key, std::pair<Record*, typename std::list<Key>::iterator>> entries;
  std::list<Key> recency;
  int capacity;
  int growthLimit;
};

#endif
