#include "RPCValuePool.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// Freed nodes stay poisoned until they are cut again, which shows a use after freeing.
#define VANTREL_POISON(p, size) ASAN_POISON_MEMORY_REGION(p, size)
#define VANTREL_UNPOISON(p, size) ASAN_UNPOISON_MEMORY_REGION(p, size)
#else
#define VANTREL_POISON(p, size) ((void)(p), (void)(size))
#define VANTREL_UNPOISON(p, size) ((void)(p), (void)(size))
#endif

namespace {

constexpr size_t BLOCK_BYTES = 16 * 1024;
constexpr size_t ALIGNMENT = 16;

// At the start of every block, found from a node by rounding its address down. `live` counts the
// frees by other threads negatively until the cutting thread leaves the block and adds the count of
// its nodes that it has not freed itself: it reaches 0 exactly when the last node of a left block is
// freed.
struct BlockHeader {
  std::atomic<long> live{0};
};
constexpr size_t HEADER_BYTES = (sizeof(BlockHeader) + ALIGNMENT - 1) / ALIGNMENT * ALIGNMENT;

// The block a thread cuts from. Plain data, so that reaching it costs no check whether the thread
// has made it yet; PoolThreadExit leaves the block when the thread ends.
struct Cutter {
  BlockHeader* block;
  char* next;
  char* end;
  long nodes;
};

// This thread's frees of nodes of one block that it does not cut from, not yet taken off the
// block's shared count: a tree is freed mostly block after block, so this costs one atomic
// operation per block rather than one per node.
struct PendingFrees {
  BlockHeader* block;
  long count;
};

thread_local Cutter cutter{};
thread_local PendingFrees pendingFrees{};
// A block whose last node this thread freed, kept for the next block it cuts: a thread that reads
// and frees texts in turn then does not go to the heap for each block.
thread_local void* spareBlock = nullptr;

void keepThreadExit();

void freeBlockWhen(BlockHeader* block, long live) {
  if (live != 0) return;
  block->~BlockHeader();
  if (!spareBlock) {
    keepThreadExit();
    spareBlock = block;
    return;
  }
  std::free(block);
}

void leaveBlock() {
  if (!cutter.block) return;
  freeBlockWhen(cutter.block, cutter.block->live.fetch_add(cutter.nodes) + cutter.nodes);
  cutter = Cutter{};
}

void flushPendingFrees() {
  if (!pendingFrees.block) return;
  BlockHeader* block = pendingFrees.block;
  const long count = pendingFrees.count;
  pendingFrees = PendingFrees{};
  freeBlockWhen(block, block->live.fetch_sub(count) - count);
}

struct PoolThreadExit {
  ~PoolThreadExit() {
    leaveBlock();
    flushPendingFrees();
    std::free(spareBlock);
    spareBlock = nullptr;
  }
};

// Made the first time the thread holds a block, so that the thread's end gives back what it holds.
void keepThreadExit() {
  static thread_local PoolThreadExit poolThreadExit;
  (void)poolThreadExit;
}

void startBlock(size_t size) {
  if (size > BLOCK_BYTES - HEADER_BYTES) throw std::bad_alloc();
  keepThreadExit();
  leaveBlock();
  void* memory = spareBlock ? spareBlock : std::aligned_alloc(BLOCK_BYTES, BLOCK_BYTES);
  if (!memory) throw std::bad_alloc();
  spareBlock = nullptr;
  cutter.block = new (memory) BlockHeader();
  cutter.next = static_cast<char*>(memory) + HEADER_BYTES;
  cutter.end = static_cast<char*>(memory) + BLOCK_BYTES;
  cutter.nodes = 0;
  VANTREL_POISON(cutter.next, static_cast<size_t>(cutter.end - cutter.next));
}

}  // namespace

void* RPCValuePool::allocate(size_t size) {
  size = (size + ALIGNMENT - 1) / ALIGNMENT * ALIGNMENT;
  if (size > static_cast<size_t>(cutter.end - cutter.next)) startBlock(size);
  void* node = cutter.next;
  cutter.next += size;
  ++cutter.nodes;
  VANTREL_UNPOISON(node, size);
  return node;
}

// A node of the block this thread cuts from, freed by this thread, is counted off the thread's own
// tally, which spares the shared count's atomic operation; leaving the block hands the balance over.
// Once that tally is back to 0 no node of the block lives (a node freed elsewhere would stay in it),
// so cutting starts again at the block's beginning, in memory the caches still hold.
void RPCValuePool::release(void* node, size_t size) noexcept {
  if (!node) return;
  VANTREL_POISON(node, size);
  auto* block = reinterpret_cast<BlockHeader*>(reinterpret_cast<uintptr_t>(node) & ~(uintptr_t{BLOCK_BYTES} - 1));
  if (block == cutter.block) {
    if (--cutter.nodes == 0) cutter.next = reinterpret_cast<char*>(block) + HEADER_BYTES;
    return;
  }
  if (block != pendingFrees.block) {
    keepThreadExit();
    flushPendingFrees();
    pendingFrees.block = block;
  }
  ++pendingFrees.count;
}
