#ifndef VANTREL_LRUCACHE_H
#define VANTREL_LRUCACHE_H

#include <algorithm>
#include <functional>
#include <list>
#include <unordered_map>
#include <type_traits>
#include <utility>

// A least-recently-used cache that owns its values (pointers, destroyed with delete on eviction and
// clearing). Each key is listed once; the recency list holds the least recently used key first.
// The capacity is at least 1, so the entry just added is never the one evicted. Keys are hashed: a
// hit is one hash lookup and one splice of the recency list.
template <typename Key, typename Value, typename Hash = std::hash<Key>>
class LRUCache {
  static_assert(std::is_pointer<Value>::value, "the cache owns its values and destroys them with delete");

 public:
  explicit LRUCache(int capacity) : capacity(std::max(1, capacity)) {}
  ~LRUCache() { clear(); }
  LRUCache(const LRUCache&) = delete;
  LRUCache& operator=(const LRUCache&) = delete;

  // Stores the value as the most recently used entry of the key, destroying a different value the
  // key held, then evicts while the cache holds more than its capacity.
  void addElement(const Key& key, Value value) {
    auto found = entries.find(key);
    if (found != entries.end()) {
      if (found->second.first != value) delete found->second.first;
      found->second.first = value;
      recency.splice(recency.end(), recency, found->second.second);
    } else {
      entries.emplace(key, std::make_pair(value, recency.insert(recency.end(), key)));
    }
    evictOverCapacity();
  }

  // The key's stored value (which may be null), made the most recently used; null, counting a
  // miss, when the key is not cached.
  Value* find(const Key& key) {
    auto found = entries.find(key);
    if (found == entries.end()) {
      ++missCount;
      return nullptr;
    }
    recency.splice(recency.end(), recency, found->second.second);
    return &found->second.first;
  }

  // Destroys every value; the capacity stays.
  void clear() {
    for (auto& entry : entries) delete entry.second.first;
    entries.clear();
    recency.clear();
  }

  // Destroys the key's value and forgets the key; nothing happens for a key not cached.
  void erase(const Key& key) {
    auto found = entries.find(key);
    if (found == entries.end()) return;
    delete found->second.first;
    recency.erase(found->second.second);
    entries.erase(found);
  }

  // Raises the capacity to count, but by such growth never beyond limit, and never lowers it.
  void grow(int count, int limit) { capacity = std::max(capacity, std::min(count, limit)); }

  // Lowers the capacity to factor times itself (truncated), but not below the bound (nor 1).
  void shrink(double factor, int lowerBound) {
    capacity = std::max({static_cast<int>(capacity * factor), lowerBound, 1});
    evictOverCapacity();
  }

  int size() const { return static_cast<int>(entries.size()); }
  int getCapacity() const { return capacity; }
  unsigned int getMissCount() const { return missCount; }
  // Keys from the least to the most recently used.
  const std::list<Key>& getRecency() const { return recency; }

 private:
  void evictOverCapacity() {
    while (static_cast<int>(entries.size()) > capacity) {
      auto oldest = entries.find(recency.front());
      delete oldest->second.first;
      entries.erase(oldest);
      recency.pop_front();
    }
  }

  std::unordered_map<Key, std::pair<Value, typename std::list<Key>::iterator>, Hash> entries;
  std::list<Key> recency;
  int capacity;
  unsigned int missCount = 0;
};

#endif
