#include "RPCMemberName.h"

#include "RPCPooledList.h"
#include "RPCValuePool.h"

#include <cstdint>
#include <cstring>
#include <new>

namespace {

// A text up to this size comes from the pool, as a container's items do.
constexpr size_t kPooledTextBytes = RPCPooledList<char>::pooledBytes;

}  // namespace

void RPCMemberName::assign(std::string_view text) {
  if (text.size() <= inlineBytes) {
    std::memcpy(bytes, text.data(), text.size());
    bytes[inlineBytes] = static_cast<char>(text.size());
    return;
  }
  void* memory = text.size() <= kPooledTextBytes ? RPCValuePool::allocate(text.size()) : ::operator new(text.size());
  char* copy = static_cast<char*>(memory);
  std::memcpy(copy, text.data(), text.size());
  const uint64_t length = text.size();
  std::memcpy(bytes, &copy, sizeof copy);
  std::memcpy(bytes + sizeof copy, &length, sizeof length);
  bytes[inlineBytes] = apartMark;
}

void RPCMemberName::freeText() {
  char* text = const_cast<char*>(apartText());
  const size_t length = apartLength();
  if (length <= kPooledTextBytes) return RPCValuePool::release(text, length);
  ::operator delete(text);
}
