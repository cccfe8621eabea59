#ifndef VANTREL_RPCPOOLEDLIST_H
#define VANTREL_RPCPOOLEDLIST_H

#include "RPCValuePool.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <new>
#include <utility>

// The items of a container node (an array's elements, an object's members), in one block of their
// own, with the part of std::vector's interface that the nodes' users need. The block is a piece of
// the nodes' pool up to pooledBytes (RPCValuePool::allocatePiece): a parsed tree then dies without a
// call into the general heap for its containers, and a list made at its exact size takes its block
// inline. The list does not
// own what its items point to; the node does, and frees it in the same pass that destroys the
// items (clear).
template <typename T>
class RPCPooledList {
 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  static constexpr size_t pooledBytes = RPCValuePool::largestPooledPiece;

  RPCPooledList() = default;
  RPCPooledList(std::initializer_list<T> items) { assign(items.begin(), items.end()); }
  RPCPooledList(const RPCPooledList&) = delete;
  RPCPooledList& operator=(const RPCPooledList&) = delete;
  RPCPooledList& operator=(std::initializer_list<T> items) {
    assign(items.begin(), items.end());
    return *this;
  }
  ~RPCPooledList() {
    clear([](iterator) {});
  }

  iterator begin() { return first; }
  iterator end() { return last; }
  const_iterator begin() const { return first; }
  const_iterator end() const { return last; }
  T* data() { return first; }
  const T* data() const { return first; }
  size_t size() const { return static_cast<size_t>(last - first); }
  bool empty() const { return first == last; }
  T& operator[](size_t index) { return first[index]; }
  const T& operator[](size_t index) const { return first[index]; }
  T& back() { return last[-1]; }
  const T& back() const { return last[-1]; }

  template <typename... Args>
  T& emplace_back(Args&&... args) {
    if (last == limit) moveTo(first == limit ? 4 : 2 * size());
    new (last) T(std::forward<Args>(args)...);
    return *last++;
  }
  // By value: an item of the list itself stays valid while the block moves.
  void push_back(T item) { emplace_back(std::move(item)); }

  void reserve(size_t count) {
    if (count <= static_cast<size_t>(limit - first)) return;
    if (first) return moveTo(count);
    // Lists are mostly made at their exact size, in one go.
    first = last = allocateBlock(count);
    limit = first + count;
  }
  // Replaces the items with copies of those from from to to, in a block of their exact number.
  template <typename Iterator>
  void assign(Iterator from, Iterator to) {
    clear();
    reserve(static_cast<size_t>(to - from));
    for (; from != to; ++from) new (last++) T(*from);
  }
  iterator erase(const_iterator item) {
    const iterator at = first + (item - first);
    std::move(at + 1, last, at);
    (--last)->~T();
    return at;
  }

  // Hands every item to dispose, then destroys it, in one pass, and frees the block: the owner
  // frees what the items point to there.
  template <typename Dispose>
  void clear(Dispose dispose) {
    for (iterator item = first; item != last; ++item) {
      dispose(item);
      item->~T();
    }
    freeBlock(first, static_cast<size_t>(limit - first));
    first = last = limit = nullptr;
  }
  void clear() {
    clear([](iterator) {});
  }

 private:
  // Moves the items to a block for capacity items.
  void moveTo(size_t capacity) {
    const iterator block = allocateBlock(capacity);
    iterator to = block;
    for (iterator item = first; item != last; ++item, ++to) {
      new (to) T(std::move(*item));
      item->~T();
    }
    freeBlock(first, static_cast<size_t>(limit - first));
    first = block;
    last = to;
    limit = block + capacity;
  }
  static iterator allocateBlock(size_t capacity) {
    return static_cast<iterator>(RPCValuePool::allocatePiece(capacity * sizeof(T)));
  }
  static void freeBlock(iterator block, size_t capacity) {
    if (block) RPCValuePool::releasePiece(block, capacity * sizeof(T));
  }

  iterator first = nullptr;
  iterator last = nullptr;
  iterator limit = nullptr;
};

#endif
