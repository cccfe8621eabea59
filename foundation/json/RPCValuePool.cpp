#include "RPCValuePool.h"

#include <atomic>
#include <cstdlib>
#include <new>

// At the start of every block, found from a node by rounding its address down. `live` counts the
// frees by other threads negatively until the cutting thread leaves the block and adds the count of
// its nodes that it has not freed itself: it reaches 0 exactly when the last node of a left block is
// freed.
struct RPCValuePool::BlockHeader {
  std::atomic<long> live{0};
};
static_assert(sizeof(std::atomic<long>) <= RPCValuePool::headerBytes &&
                  RPCValuePool::headerBytes % RPCValuePool::alignment == 0,
              "the header fits before the first node, which stays aligned");

namespace {

// A block whose last node this thread freed, kept for the next block it cuts: a thread that reads
// and frees texts in turn then does not go to the heap for each block.
thread_local void* spareBlock = nullptr;

}  // namespace

struct RPCValuePool::ThreadExit {
  ~ThreadExit() {
    leaveBlock();
    flushPendingFrees();
    std::free(spareBlock);
    spareBlock = nullptr;
  }
};

// Made the first time the thread holds a block, so that the thread's end gives back what it holds.
void RPCValuePool::keepThreadExit() {
  static thread_local ThreadExit poolThreadExit;
  (void)poolThreadExit;
}

void RPCValuePool::freeBlockWhen(BlockHeader* block, long live) {
  if (live != 0) return;
  block->~BlockHeader();
  if (!spareBlock) {
    keepThreadExit();
    spareBlock = block;
    return;
  }
  std::free(block);
}

void RPCValuePool::leaveBlock() {
  if (!cutter.block) return;
  auto* block = reinterpret_cast<BlockHeader*>(cutter.block);
  freeBlockWhen(block, block->live.fetch_add(cutter.nodes) + cutter.nodes);
  cutter = Cutter{};
}

void RPCValuePool::flushPendingFrees() {
  if (!pendingFrees.block) return;
  auto* block = reinterpret_cast<BlockHeader*>(pendingFrees.block);
  const long count = pendingFrees.count;
  pendingFrees = PendingFrees{};
  freeBlockWhen(block, block->live.fetch_sub(count) - count);
}

void RPCValuePool::startBlock(size_t size) {
  if (size > blockBytes - headerBytes) throw std::bad_alloc();
  keepThreadExit();
  leaveBlock();
  void* memory = spareBlock ? spareBlock : std::aligned_alloc(blockBytes, blockBytes);
  if (!memory) throw std::bad_alloc();
  spareBlock = nullptr;
  new (memory) BlockHeader();
  cutter.block = static_cast<char*>(memory);
  cutter.next = cutter.block + headerBytes;
  cutter.end = cutter.block + blockBytes;
  cutter.nodes = 0;
  setPoisoned(cutter.next, static_cast<size_t>(cutter.end - cutter.next), true);
}

void RPCValuePool::releaseElsewhere(char* block) noexcept {
  keepThreadExit();
  flushPendingFrees();
  pendingFrees = PendingFrees{block, 1};
}
