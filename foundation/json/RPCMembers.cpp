/*
 * Closes the gap that an erased member leaves, and moves members to another block in their order.
 */
#include "RPCMembers.h"

#include <utility>

RPCMembers::iterator RPCMembers::erase(const_iterator member) {
  const iterator at = first + (member - first);
  std::move(at + 1, last, at);
  (--last)->~value_type();
  return at;
}

void RPCMembers::moveTo(size_t capacity) {
  const iterator block = allocateBlock(capacity);
  iterator to = block;
  for (iterator member = first; member != last; ++member, ++to) {
    new (to) value_type(std::move(*member));
    member->~value_type();
  }
  // The old members are already destroyed, so only their storage goes back.
  freeBlock(first, static_cast<size_t>(limit - first));
  first = block;
  last = to;
  limit = block + capacity;
}
