#ifndef VANTREL_RPCVALUEPOOL_H
#define VANTREL_RPCVALUEPOOL_H

#include <cstddef>

// The memory of value tree nodes. A parse makes many small nodes that mostly die together, which
// the general heap serves slowly, freeing worst of all. Here each thread cuts its nodes one after
// another from a block of its own; a block goes back to the heap once its last node is freed,
// from whichever thread. A node that lives long keeps its block (16 KiB) alive.
class RPCValuePool {
 public:
  static void* allocate(size_t size);
  static void release(void* node, size_t size) noexcept;
};

#endif
