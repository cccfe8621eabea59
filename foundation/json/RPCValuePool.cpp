#include "RPCValuePool.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

// Consecutive blocks mapped at once, with this header in a page of its own after them. A parse
// writes every block it takes at once, and the system faulting each page in as it is first written
// costs a large text's first parse more than the parse itself, so the pages are put in place when
// the region is mapped. A thread's first regions are small, so that one reading little holds little.
struct RPCValuePool::Region {
  // Blocks not given back yet, those the cutting thread has not taken counted with them.
  std::atomic<size_t> blocks;
  char* start;
  size_t length;
};

namespace {

constexpr size_t POOL_FIRST_REGION_BLOCKS = 2;
constexpr size_t POOL_LARGEST_REGION_BLOCKS = 16;
constexpr size_t POOL_REGION_HEADER_BYTES = 4096;

// A block whose last node this thread freed, kept for the next block it cuts: a thread that reads
// and frees texts in turn then does not map a block for each.
struct SpareBlock {
  void* memory;
  RPCValuePool::Region* region;
};
thread_local SpareBlock spareBlock{};

// The region this thread takes its blocks from: the next block and the end of its blocks.
struct RegionCursor {
  RPCValuePool::Region* region;
  char* next;
  char* end;
  size_t nextBlocks;
};
thread_local RegionCursor regionCursor{nullptr, nullptr, nullptr, POOL_FIRST_REGION_BLOCKS};

// Emptied regions of the largest size, kept for the next ones (as the heap keeps freed memory): a
// program that parses large texts again and again then neither maps nor fills their pages anew.
class EmptyRegions {
 public:
  RPCValuePool::Region* take() {
    std::lock_guard<std::mutex> guard(lock);
    return count > 0 ? regions[--count] : nullptr;
  }
  void keep(RPCValuePool::Region* region) {
    {
      std::lock_guard<std::mutex> guard(lock);
      if (count < KEPT) {
        regions[count++] = region;
        return;
      }
    }
    munmap(region->start, region->length);
  }

 private:
  // 32 MiB of blocks.
  static constexpr size_t KEPT = 128;
  std::mutex lock;
  RPCValuePool::Region* regions[KEPT] = {};
  size_t count = 0;
};

EmptyRegions emptyPoolRegions;

}  // namespace

struct RPCValuePool::ThreadExit {
  ~ThreadExit() {
    for (Cutter& cutter : cutters) leaveBlock(cutter);
    for (PendingFrees& pending : pendingFrees) flushPendingFrees(pending);
    if (spareBlock.memory) giveBack(spareBlock.memory, spareBlock.region);
    spareBlock = SpareBlock{};
    // The blocks of the region that the thread never took go back with it.
    RegionCursor& cursor = regionCursor;
    if (cursor.region) releaseBlocks(cursor.region, static_cast<size_t>(cursor.end - cursor.next) / blockBytes);
    cursor = RegionCursor{nullptr, nullptr, nullptr, POOL_FIRST_REGION_BLOCKS};
  }
};

// Made the first time the thread holds a block, so that the thread's end gives back what it holds.
void RPCValuePool::keepThreadExit() {
  static thread_local ThreadExit poolThreadExit;
  (void)poolThreadExit;
}

void RPCValuePool::releaseBlocks(Region* region, size_t count) {
  if (count == 0 || region->blocks.fetch_sub(count, std::memory_order_acq_rel) != count) return;
  if (region->length == POOL_LARGEST_REGION_BLOCKS * blockBytes + POOL_REGION_HEADER_BYTES) {
    emptyPoolRegions.keep(region);
  } else {
    munmap(region->start, region->length);
  }
}

void RPCValuePool::giveBack(void* block, Region* region) {
  if (region) {
    releaseBlocks(region, 1);
  } else {
    std::free(block);
  }
}

// A region's start is a block's boundary; its header follows its blocks. Null when the system
// gives no memory.
RPCValuePool::Region* RPCValuePool::mapRegion(size_t blocks) {
  if (blocks == POOL_LARGEST_REGION_BLOCKS) {
    if (Region* kept = emptyPoolRegions.take()) {
      kept->blocks.store(blocks, std::memory_order_relaxed);
      return kept;
    }
  }
  const size_t length = blocks * blockBytes + POOL_REGION_HEADER_BYTES;
  void* mapped = mmap(nullptr, length + blockBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  const auto address = reinterpret_cast<uintptr_t>(mapped);
  const uintptr_t start = (address + blockBytes - 1) & ~(uintptr_t{blockBytes} - 1);
  if (start > address) munmap(mapped, start - address);
  if (const size_t after = address + blockBytes - start; after > 0) munmap(reinterpret_cast<void*>(start + length), after);
  char* blocksStart = reinterpret_cast<char*>(start);
#ifdef MADV_POPULATE_WRITE
  // Without it (an older system) the pages come as they are first written.
  madvise(blocksStart, length, MADV_POPULATE_WRITE);
#endif
  return new (blocksStart + blocks * blockBytes) Region{{blocks}, blocksStart, length};
}

// The next block of this thread's region, mapping a new region when that is used up; a block from
// the heap (region null) when the system maps none.
char* RPCValuePool::newBlock(Region*& region) {
  RegionCursor& cursor = regionCursor;
  if (cursor.next == cursor.end) {
    region = mapRegion(cursor.nextBlocks);
    if (!region) return static_cast<char*>(std::aligned_alloc(blockBytes, blockBytes));
    cursor.region = region;
    cursor.next = region->start;
    cursor.end = region->start + cursor.nextBlocks * blockBytes;
    if (cursor.nextBlocks < POOL_LARGEST_REGION_BLOCKS) cursor.nextBlocks *= 2;
  }
  region = cursor.region;
  char* block = cursor.next;
  cursor.next += blockBytes;
  return block;
}

void RPCValuePool::freeBlockWhen(BlockHeader* block, long live) {
  if (live != 0) return;
  Region* region = block->region;
  block->~BlockHeader();
  if (!spareBlock.memory) {
    keepThreadExit();
    spareBlock = SpareBlock{block, region};
    return;
  }
  giveBack(block, region);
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
  Region* region = spareBlock.region;
  char* memory = static_cast<char*>(spareBlock.memory);
  spareBlock = SpareBlock{};
  if (!memory) memory = newBlock(region);
  if (!memory) throw std::bad_alloc();
  new (memory) BlockHeader{{0}, static_cast<uint32_t>(kind * alignment), region};
  into.block = memory;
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
