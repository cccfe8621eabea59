#ifndef VANTREL_RPCMEMBERS_H
#define VANTREL_RPCMEMBERS_H

#include "RPCPoolAllocator.h"
#include "paddedText.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

class IRPCValue;

// The members of a JSON object, in the order they were added, with the part of a map's interface
// that readers of values use. Names are compared byte for byte. Objects are mostly small and read
// a few names each: a search from the front beats hashing every name, and one block holds them all.
// The container does not own the values; ObjectValue does. Its block comes from the nodes' pool.
class RPCMembers {
 public:
  using value_type = std::pair<std::string, IRPCValue*>;
  using Storage = std::vector<value_type, RPCPoolAllocator<value_type>>;
  using iterator = Storage::iterator;
  using const_iterator = Storage::const_iterator;

  iterator begin() { return members.begin(); }
  iterator end() { return members.end(); }
  const_iterator begin() const { return members.begin(); }
  const_iterator end() const { return members.end(); }
  size_t size() const { return members.size(); }
  bool empty() const { return members.empty(); }

  iterator find(std::string_view name) { return members.begin() + (findConst(name) - members.cbegin()); }
  const_iterator find(std::string_view name) const { return findConst(name); }
  size_t count(std::string_view name) const { return find(name) != end() ? 1 : 0; }

  // The value of the member of that name, added as null when there is none.
  IRPCValue*& operator[](std::string_view name) { return try_emplace(name, nullptr).first->second; }
  // Adds the member unless one of that name exists: the member of that name, and whether it was added.
  std::pair<iterator, bool> try_emplace(std::string_view name, IRPCValue* value) {
    const iterator found = find(name);
    if (found != end()) return {found, false};
    members.emplace_back(name, value);
    return {members.end() - 1, true};
  }
  // Adds a member whose name the caller knows to be new.
  void append(std::string_view name, IRPCValue* value) { members.emplace_back(name, value); }
  // The same, taking the name's buffer.
  void appendMoving(std::string&& name, IRPCValue* value) { members.emplace_back(std::move(name), value); }
  // Adds a member whose name the caller knows to be new, when kPaddedTextBytes may be read from the
  // start of a name no longer than that.
  void appendPadded(std::string_view name, IRPCValue* value) {
    if (name.size() > kPaddedTextBytes) return append(name, value);
    members.emplace_back(std::piecewise_construct, std::forward_as_tuple(name.data(), kPaddedTextBytes),
                         std::forward_as_tuple(value));
    members.back().first.erase(name.size());
  }
  iterator erase(const_iterator member) { return members.erase(member); }
  void reserve(size_t count) { members.reserve(count); }

 private:
  const_iterator findConst(std::string_view name) const {
    for (auto member = members.cbegin(); member != members.cend(); ++member)
      if (member->first == name) return member;
    return members.cend();
  }

  Storage members;
};

#endif
