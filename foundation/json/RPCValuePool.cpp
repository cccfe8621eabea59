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

// The block a thread cuts from.
class Cutter {
 public:
  ~Cutter() { leave(); }

  void* cut(size_t size) {
    size = (size + ALIGNMENT - 1) / ALIGNMENT * ALIGNMENT;
    if (size > static_cast<size_t>(end - next)) startBlock(size);
    void* node = next;
    next += size;
    ++nodes;
    VANTREL_UNPOISON(node, size);
    return node;
  }

  // A node of the block this thread cuts from, freed by this thread: counted off here, which spares
  // the shared count's atomic operation. Leaving the block hands the balance over.
  bool releaseOwn(BlockHeader* of) {
    if (of != block) return false;
    --nodes;
    return true;
  }

 private:
  void startBlock(size_t size) {
    if (size > BLOCK_BYTES - HEADER_BYTES) throw std::bad_alloc();
    leave();
    void* memory = std::aligned_alloc(BLOCK_BYTES, BLOCK_BYTES);
    if (!memory) throw std::bad_alloc();
    block = new (memory) BlockHeader();
    next = static_cast<char*>(memory) + HEADER_BYTES;
    end = static_cast<char*>(memory) + BLOCK_BYTES;
    nodes = 0;
    VANTREL_POISON(next, static_cast<size_t>(end - next));
  }

  void leave() {
    if (!block) return;
    freeBlockWhen(block, block->live.fetch_add(nodes) + nodes);
    block = nullptr;
    next = end = nullptr;
  }

  BlockHeader* block = nullptr;
  char* next = nullptr;
  char* end = nullptr;
  long nodes = 0;
};

thread_local Cutter cutter;

}  // namespace

void* RPCValuePool::allocate(size_t size) { return cutter.cut(size); }

void RPCValuePool::release(void* node, size_t size) noexcept {
  if (!node) return;
  VANTREL_POISON(node, size);
  auto* block = reinterpret_cast<BlockHeader*>(reinterpret_cast<uintptr_t>(node) & ~(uintptr_t{BLOCK_BYTES} - 1));
  if (cutter.releaseOwn(block)) return;
  freeBlockWhen(block, block->live.fetch_sub(1) - 1);
}
