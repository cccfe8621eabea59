#ifndef VANTREL_RPCVALUEPOOL_H
#define VANTREL_RPCVALUEPOOL_H

#include <cstddef>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

// The memory of value tree nodes. A parse makes many small nodes that mostly die together, which
// the general heap serves slowly, freeing worst of all. Here each thread cuts its nodes one after
// another from a block of its own, and starts again at its beginning once all of them are freed. A
// block goes back to the heap once its last node is freed, from whichever thread, except one that
// each thread keeps for its next block. A thread's frees of another thread's nodes are handed to
// their block when it frees a node of a different block or ends, so that block may outlive its last
// node until then. A node that lives long keeps its block (16 KiB) alive.
// Cutting a node, and freeing one of the block being cut or of the block whose frees are pending,
// are inline: a parse makes and frees a node for every value, and a call each way costs as much as
// the work.
class RPCValuePool {
 public:
  static constexpr size_t blockBytes = 16 * 1024;
  static constexpr size_t alignment = 16;
  // The block's own count, before its first node.
  static constexpr size_t headerBytes = 16;

  static void* allocate(size_t size) {
    size = (size + alignment - 1) / alignment * alignment;
    if (size > static_cast<size_t>(cutter.end - cutter.next)) startBlock(size);
    void* node = cutter.next;
    cutter.next += size;
    ++cutter.nodes;
    setPoisoned(node, size, false);
    return node;
  }

  // A node of the block this thread cuts from, freed by this thread, is counted off the thread's
  // own tally, which spares the shared count's atomic operation; leaving the block hands the
  // balance over. Once that tally is back to 0 no node of the block lives (a node freed elsewhere
  // would stay in it), so cutting starts again at the block's beginning, in memory the caches
  // still hold.
  static void release(void* node, size_t size) noexcept {
    if (!node) return;
    setPoisoned(node, size, true);
    char* block = reinterpret_cast<char*>(reinterpret_cast<uintptr_t>(node) & ~(uintptr_t{blockBytes} - 1));
    if (block == cutter.block) {
      if (--cutter.nodes == 0) cutter.next = block + headerBytes;
      return;
    }
    // Freeing a tree gives back nearly all its nodes here, one block's run after another.
    if (block == pendingFrees.block) {
      ++pendingFrees.count;
      return;
    }
    releaseElsewhere(block);
  }

 private:
  // The block a thread cuts from. Plain data with a constant start, so that reaching it costs no
  // check whether the thread has made it yet; the thread's end leaves the block.
  struct Cutter {
    char* block;
    char* next;
    char* end;
    long nodes;
  };

  // This thread's frees of nodes of one block that it does not cut from, not yet taken off the
  // block's shared count: a tree is freed mostly block after block, so this costs one atomic
  // operation per block rather than one per node.
  struct PendingFrees {
    char* block;
    long count;
  };

  struct BlockHeader;
  // Gives back what the thread holds when it ends.
  struct ThreadExit;

  static void startBlock(size_t size);
  static void leaveBlock();
  // Starts counting the frees of another block than the pending one.
  static void releaseElsewhere(char* block) noexcept;
  static void flushPendingFrees();
  static void freeBlockWhen(BlockHeader* block, long live);
  static void keepThreadExit();

  // Freed nodes stay poisoned until they are cut again, which shows a use after freeing.
  static void setPoisoned(void* node, size_t size, bool poisoned) {
#if defined(__SANITIZE_ADDRESS__)
    (poisoned ? __asan_poison_memory_region : __asan_unpoison_memory_region)(node, size);
#else
    (void)node, (void)size, (void)poisoned;
#endif
  }

  static inline thread_local Cutter cutter{};
  static inline thread_local PendingFrees pendingFrees{};
};

#endif
