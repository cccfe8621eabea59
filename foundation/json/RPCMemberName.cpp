/*
 * Keeps a short name's bytes inline and a longer one's in a pool piece, which freeText gives back.
 */
#include "RPCMemberName.h"

#include "RPCValuePool.h"

#include <cstdint>
#include <cstring>

void RPCMemberName::assign(std::string_view text) {
  if (text.size() <= inlineBytes) {
    std::memcpy(bytes, text.data(), text.size());
    bytes[inlineBytes] = static_cast<char>(text.size());
    return;
  }
  char* copy = static_cast<char*>(RPCValuePool::allocatePiece(text.size()));
  std::memcpy(copy, text.data(), text.size());
  const uint64_t length = text.size();
  std::memcpy(bytes, &copy, sizeof copy);
  std::memcpy(bytes + sizeof copy, &length, sizeof length);
  // Written last: the copied length reaches into this byte, and the mark has to replace it.
  bytes[inlineBytes] = apartMark;
}

void RPCMemberName::freeText() { RPCValuePool::releasePiece(const_cast<char*>(apartText()), apartLength()); }
