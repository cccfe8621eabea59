#ifndef VANTREL_RPCMEMBERS_H
#define VANTREL_RPCMEMBERS_H

#include "RPCValuePool.h"
#include "paddedText.h"

#include <cstddef>
#include <new>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

class IRPCValue;

// The members of a JSON object, in the order they were added, with the part of a map's interface
// that readers of values use. Names are compared byte for byte. Objects are mostly small and read
// a few names each: a search from the front beats hashing every name, and one block holds them all.
// The container does not own the values; ObjectValue does, and frees each value in the same pass
// over the members that destroys its name (clear). The block comes from the nodes' pool up to
// pooledBytes, beyond that from the heap, so that a grown block cannot keep a whole pool block
// alive for nothing.
class RPCMembers {
 public:
  using value_type = std::pair<std::string, IRPCValue*>;
  using iterator = value_type*;
  using const_iterator = const value_type*;

  static constexpr size_t pooledBytes = 2048;

  RPCMembers() = default;
  RPCMembers(const RPCMembers&) = delete;
  RPCMembers& operator=(const RPCMembers&) = delete;
  ~RPCMembers() {
    clear([](iterator) {});
  }

  iterator begin() { return first; }
  iterator end() { return last; }
  const_iterator begin() const { return first; }
  const_iterator end() const { return last; }
  size_t size() const { return static_cast<size_t>(last - first); }
  bool empty() const { return first == last; }

  iterator find(std::string_view name) { return first + (findConst(name) - first); }
  const_iterator find(std::string_view name) const { return findConst(name); }
  size_t count(std::string_view name) const { return find(name) != end() ? 1 : 0; }

  // The value of the member of that name, added as null when there is none.
  IRPCValue*& operator[](std::string_view name) { return try_emplace(name, nullptr).first->second; }
  // Adds the member unless one of that name exists: the member of that name, and whether it was added.
  std::pair<iterator, bool> try_emplace(std::string_view name, IRPCValue* value) {
    const iterator found = find(name);
    if (found != end()) return {found, false};
    append(name, value);
    return {last - 1, true};
  }
  // Adds a member whose name the caller knows to be new.
  void append(std::string_view name, IRPCValue* value) { add(name, value); }
  // The same, taking the name's buffer.
  void appendMoving(std::string&& name, IRPCValue* value) { add(std::move(name), value); }
  // Adds a member whose name the caller knows to be new, when kPaddedTextBytes may be read from the
  // start of a name no longer than that.
  void appendPadded(std::string_view name, IRPCValue* value) {
    if (name.size() > kPaddedTextBytes) return append(name, value);
    roomForOne();
    new (last) value_type(std::piecewise_construct, std::forward_as_tuple(name.data(), kPaddedTextBytes),
                          std::forward_as_tuple(value));
    last->first.erase(name.size());
    ++last;
  }
  iterator erase(const_iterator member);
  void reserve(size_t count) {
    if (count <= static_cast<size_t>(limit - first)) return;
    if (first) return moveTo(count);
    // Objects are mostly made at their exact size, in one go.
    first = last = allocateBlock(count);
    limit = first + count;
  }

  // Hands every member to dispose, then destroys it, in one pass, and frees the block: the owner
  // frees the values there.
  template <typename Dispose>
  void clear(Dispose dispose) {
    for (iterator member = first; member != last; ++member) {
      dispose(member);
      member->~value_type();
    }
    freeBlock(first, static_cast<size_t>(limit - first));
    first = last = limit = nullptr;
  }

 private:
  const_iterator findConst(std::string_view name) const {
    for (const_iterator member = first; member != last; ++member)
      if (member->first == name) return member;
    return last;
  }

  template <typename Name>
  void add(Name&& name, IRPCValue* value) {
    roomForOne();
    new (last) value_type(std::forward<Name>(name), value);
    ++last;
  }
  void roomForOne() {
    if (last == limit) moveTo(first == limit ? 4 : 2 * size());
  }
  // Moves the members to a block for capacity members.
  void moveTo(size_t capacity);
  static iterator allocateBlock(size_t capacity) {
    const size_t bytes = capacity * sizeof(value_type);
    return static_cast<iterator>(bytes <= pooledBytes ? RPCValuePool::allocate(bytes) : ::operator new(bytes));
  }
  static void freeBlock(iterator block, size_t capacity) {
    if (!block) return;
    const size_t bytes = capacity * sizeof(value_type);
    if (bytes <= pooledBytes) return RPCValuePool::release(block, bytes);
    ::operator delete(block);
  }

  iterator first = nullptr;
  iterator last = nullptr;
  iterator limit = nullptr;
};

#endif
