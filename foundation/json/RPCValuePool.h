#ifndef VANTREL_RPCVALUEPOOL_H
#define VANTREL_RPCVALUEPOOL_H

#include <cstddef>

// The memory of value tree nodes. A parse makes many small nodes that mostly die together, which
// the general heap serves slowly, freeing worst of all. Here each thread cuts its nodes one after
// another from a block of its own, and starts again at its beginning once all of them are freed. A
// block goes back to the heap once its last node is freed, from whichever thread, except one that
// each thread keeps for its next block. A thread's frees of another thread's nodes are handed to
// their block when it frees a node of a different block or ends, so that block may outlive its last
// node until then. A node that lives long keeps its block (16 KiB) alive.
class RPCValuePool {
 public:
  static void* allocate(size_t size);
  static void release(void* node, size_t size) noexcept;
};

#endif
