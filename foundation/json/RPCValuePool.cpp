#include "RPCValuePool.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// A block whose last node this thread freed, kept for the next block it cuts: a thread that reads
// and frees texts in turn then does not go to the heap for each block.
thread_local void* spareBlock = nullptr;

}  // namespace

struct RPCValuePool::ThreadExit {
  ~ThreadExit() {
    for (Cutter& cutter : cutters) leaveBlock(cutter);
    for (PendingFrees& pending : pendingFrees) flushPendingFrees(pending);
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

void RPCValuePool::leaveBlock(Cutter& from) {
  if (!from.block) return;
  auto* block = reinterpret_cast<BlockHeader*>(from.block);
  freeBlockWhen(block, block->live.fetch_add(from.nodes) + from.nodes);
  from = Cutter{};
}

void RPCValuePool::flushPendingFrees(PendingFrees& pending) {
  if (!pending.block) return;
  auto* block = reinterpret_cast<BlockHeader*>(pending.block);
  const long count = pending.count;
  pending = PendingFrees{};
  freeBlockWhen(block, block->live.fetch_sub(count) - count);
}

void RPCValuePool::startBlock(size_t kind, size_t size) {
  if (size > blockBytes - headerBytes) throw std::bad_alloc();
  keepThreadExit();
  Cutter& into = cutters[kind];
  leaveBlock(into);
  void* memory = spareBlock ? spareBlock : std::aligned_alloc(blockBytes, blockBytes);
  if (!memory) throw std::bad_alloc();
  spareBlock = nullptr;
  new (memory) BlockHeader{{0}, static_cast<uint32_t>(kind * alignment)};
  into.block = static_cast<char*>(memory);
  into.next = into.block + headerBytes;
  into.end = into.block + blockBytes;
  into.nodes = 0;
  setPoisoned(into.next, static_cast<size_t>(into.end - into.next), true);
}

void RPCValuePool::releaseElsewhere(char* block) noexcept {
  keepThreadExit();
  PendingFrees& pending = pendingFrees[kindOf(plainBytesOf(block))];
  flushPendingFrees(pending);
  pending = PendingFrees{block, 1};
}
