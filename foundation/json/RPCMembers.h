#ifndef VANTREL_RPCMEMBERS_H
#define VANTREL_RPCMEMBERS_H

#include "RPCMemberName.h"
#include "RPCPooledList.h"
#include "paddedText.h"

#include <cstddef>
#include <new>
#include <string_view>
#include <tuple>
#include <utility>

class IRPCValue;

// The members of a JSON object, in the order they were added, with the part of a map's interface
// that readers of values use. Names are compared byte for byte. Objects are mostly small and read
// a few names each: a search from the front beats hashing every name, and one block holds them all.
// The container does not own the values; ObjectValue does, and frees each value in the same pass
// over the members that destroys its name (clear).
class RPCMembers : private RPCPooledList<std::pair<RPCMemberName, IRPCValue*>> {
  using List = RPCPooledList<std::pair<RPCMemberName, IRPCValue*>>;
  static_assert(kPaddedTextBytes == RPCMemberName::inlineBytes, "a padded name lies in the name itself");

 public:
  using List::const_iterator;
  using List::iterator;
  using List::value_type;

  using List::begin;
  using List::clear;
  using List::empty;
  using List::end;
  using List::erase;
  using List::reserve;
  using List::size;

  iterator find(std::string_view name) { return begin() + (findConst(name) - begin()); }
  const_iterator find(std::string_view name) const { return findConst(name); }
  size_t count(std::string_view name) const { return find(name) != end() ? 1 : 0; }

  // The value of the member of that name, added as null when there is none.
  IRPCValue*& operator[](std::string_view name) { return try_emplace(name, nullptr).first->second; }
  // Adds the member unless one of that name exists: the member of that name, and whether it was added.
  std::pair<iterator, bool> try_emplace(std::string_view name, IRPCValue* value) {
    const iterator found = find(name);
    if (found != end()) return {found, false};
    return {&append(name, value), true};
  }
  // Adds a member whose name the caller knows to be new.
  value_type& append(std::string_view name, IRPCValue* value) { return emplace_back(name, value); }
  // Adds a member whose name the caller knows to be new, when kPaddedTextBytes may be read from the
  // start of a name no longer than that.
  void appendPadded(std::string_view name, IRPCValue* value) {
    if (name.size() > kPaddedTextBytes) {
      append(name, value);
      return;
    }
    emplace_back(std::piecewise_construct, std::forward_as_tuple(name.data(), name.size(), RPCMemberName::padded),
                 std::forward_as_tuple(value));
  }

 private:
  const_iterator findConst(std::string_view name) const {
    for (const_iterator member = begin(); member != end(); ++member)
      if (member->first == name) return member;
    return end();
  }
};

#endif
