#include "RPCValuePool.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// Freed nodes are never cut again, so poisoning them shows every use after freeing.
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

void freeBlockWhen(BlockHeader* block, long live) {
  if (live != 0) return;
  block->~BlockHeader();
  std::free(block);
}

// The block a thread cuts from. Plain data, so that reaching it costs no check whether the thread
// has made it yet; CutterExit leaves the block when the thread ends.
struct Cutter {
  BlockHeader* block;
  char* next;
  char* end;
  long nodes;
};

thread_local Cutter cutter{};

void leaveBlock() {
  if (!cutter.block) return;
  freeBlockWhen(cutter.block, cutter.block->live.fetch_add(cutter.nodes) + cutter.nodes);
  cutter = Cutter{};
}

struct CutterExit {
  ~CutterExit() { leaveBlock(); }
};

void startBlock(size_t size) {
  if (size > BLOCK_BYTES - HEADER_BYTES) throw std::bad_alloc();
  // Made on the thread's first block, so that the thread's end leaves its last one.
  static thread_local CutterExit cutterExit;
  (void)cutterExit;
  leaveBlock();
  void* memory = std::aligned_alloc(BLOCK_BYTES, BLOCK_BYTES);
  if (!memory) throw std::bad_alloc();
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
void RPCValuePool::release(void* node, size_t size) noexcept {
  if (!node) return;
  VANTREL_POISON(node, size);
  auto* block = reinterpret_cast<BlockHeader*>(reinterpret_cast<uintptr_t>(node) & ~(uintptr_t{BLOCK_BYTES} - 1));
  if (block == cutter.block) {
    --cutter.nodes;
    return;
  }
  freeBlockWhen(block, block->live.fetch_sub(1) - 1);
}
