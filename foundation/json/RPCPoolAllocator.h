#ifndef VANTREL_RPCPOOLALLOCATOR_H
#define VANTREL_RPCPOOLALLOCATOR_H

#include "RPCValuePool.h"

#include <cstddef>
#include <new>

// Storage of value tree nodes' own buffers (an object's members) from the nodes' pool: a parsed
// tree then dies without one call into the general heap for them. Buffers beyond pooledBytes
// come from the heap, so a grown buffer cannot keep a whole pool block alive for nothing.
template <typename T>
class RPCPoolAllocator {
 public:
  using value_type = T;

  static constexpr size_t pooledBytes = 2048;

  RPCPoolAllocator() = default;
  template <typename U>
  RPCPoolAllocator(const RPCPoolAllocator<U>&) noexcept {}

  T* allocate(size_t count) {
    const size_t bytes = count * sizeof(T);
    return static_cast<T*>(bytes <= pooledBytes ? RPCValuePool::allocate(bytes) : ::operator new(bytes));
  }

  void deallocate(T* buffer, size_t count) noexcept {
    const size_t bytes = count * sizeof(T);
    if (bytes <= pooledBytes) return RPCValuePool::release(buffer, bytes);
    ::operator delete(buffer);
  }

  template <typename U>
  bool operator==(const RPCPoolAllocator<U>&) const noexcept {
    return true;
  }
  template <typename U>
  bool operator!=(const RPCPoolAllocator<U>&) const noexcept {
    return false;
  }
};

#endif
