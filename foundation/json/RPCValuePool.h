#ifndef VANTREL_RPCVALUEPOOL_H
#define VANTREL_RPCVALUEPOOL_H

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

// The memory of value tree nodes. A parse makes many small nodes that mostly die together, which
// the general heap serves slowly, freeing worst of all. Here each thread cuts its nodes one after
// another from a block of its own, and starts again at its beginning once all of them are freed. A
// block goes back to the heap once its last node is freed, from whichever thread, except one that
// each thread keeps for its next block. A thread's frees of another thread's nodes are handed to
// their block when it frees a node of a different block of the same kind or ends, so that block may
// outlive its last node until then. A node that lives long keeps its block (16 KiB) alive. Blocks
// come from regions of a few of them that the system maps with their pages already in place; a
// region goes back once all its blocks have.
// Nodes that own nothing beyond their memory (numbers, short texts) are cut from blocks of their
// own, a kind for each size, whose header tells that size: a container freeing its children gives
// such a node back by its address alone, without reading it, which spares a large tree's freeing
// most of its waits on memory.
// Cutting a node, and freeing one of a block being cut or of a block whose frees are pending, are
// inline: a parse makes and frees a node for every value, and a call each way costs as much as the
// work.
class RPCValuePool {
 public:
  // Consecutive blocks mapped at once (defined where they are made).
  struct Region;

  static constexpr size_t blockBytes = 16 * 1024;
  static constexpr size_t alignment = 16;
  // The block's own header, before its first node.
  static constexpr size_t headerBytes = 32;
  // The largest node that allocatePlain takes.
  static constexpr size_t largestPlainBytes = 48;

  static void* allocate(size_t size) { return cut(0, rounded(size)); }
  // For a node that nothing but its memory ever needs to be given back for: its destructor does
  // nothing, now and whatever is done to it later.
  static void* allocatePlain(size_t size) {
    size = rounded(size);
    return cut(kindOf(size), size);
  }

  // A node of a block this thread cuts from, freed by this thread, is counted off the thread's
  // own tally, which spares the shared count's atomic operation; leaving the block hands the
  // balance over. Once that tally is back to 0 no node of the block lives (a node freed elsewhere
  // would stay in it), so cutting starts again at the block's beginning, in memory the caches
  // still hold.
  static void release(void* node, size_t size) noexcept {
    if (!node) return;
    size = rounded(size);
    setPoisoned(node, size, true);
    char* block = blockOf(node);
    // The size tells the kind of a plain node's block; any other node's block is of kind 0.
    if (countedOff(0, block) || (size <= largestPlainBytes && countedOff(kindOf(size), block))) return;
    for (PendingFrees& pending : pendingFrees) {
      if (block != pending.block) continue;
      ++pending.count;
      return;
    }
    releaseElsewhere(block);
  }

  // The largest piece that allocatePiece takes from the pool.
  static constexpr size_t largestPooledPiece = 2048;
  // Memory that a node owns apart from itself (a container's items, a long name): from the pool up
  // to largestPooledPiece, beyond that from the heap, so that a grown piece cannot keep a whole pool
  // block alive for nothing. releasePiece takes the same size.
  static void* allocatePiece(size_t bytes) {
    return bytes <= largestPooledPiece ? allocate(bytes) : ::operator new(bytes);
  }
  static void releasePiece(void* piece, size_t bytes) noexcept {
    if (bytes <= largestPooledPiece) return release(piece, bytes);
    ::operator delete(piece);
  }

  // Whether allocatePlain made the node; told by its block, the node is not read.
  static bool isPlain(const void* node) { return plainBytesOf(blockOf(node)) != 0; }
  // Gives the node back without reading it when allocatePlain made it; false, and nothing done,
  // for any other node.
  static bool releaseIfPlain(void* node) noexcept {
    char* block = blockOf(node);
    const size_t size = plainBytesOf(block);
    if (!size) return false;
    setPoisoned(node, size, true);
    const size_t kind = kindOf(size);
    if (countedOff(kind, block)) return true;
    if (block == pendingFrees[kind].block) {
      ++pendingFrees[kind].count;
      return true;
    }
    releaseElsewhere(block);
    return true;
  }

 private:
  // At the start of every block, found from a node by rounding its address down. `live` counts the
  // frees by other threads negatively until the cutting thread leaves the block and adds the count
  // of its nodes that it has not freed itself: it reaches 0 exactly when the last node of a left
  // block is freed. plainBytes is the size of every node of a block of allocatePlain, else 0.
  struct BlockHeader {
    std::atomic<long> live{0};
    uint32_t plainBytes = 0;
    // Null for a block from the heap.
    Region* region = nullptr;
  };
  static_assert(sizeof(BlockHeader) <= headerBytes && headerBytes % alignment == 0,
                "the header fits before the first node, which stays aligned");

  // Kind 0 for blocks of any node, then a kind for each size of plain node.
  static constexpr size_t kinds = 1 + largestPlainBytes / alignment;

  // The block a thread cuts from. Plain data with a constant start, so that reaching it costs no
  // check whether the thread has made it yet; the thread's end leaves the block.
  struct Cutter {
    char* block;
    char* next;
    char* end;
    long nodes;
  };

  // This thread's frees of nodes of one block that it does not cut from, not yet taken off the
  // block's shared count: a tree is freed mostly block after block of each kind, so this costs one
  // atomic operation per block rather than one per node.
  struct PendingFrees {
    char* block;
    long count;
  };

  // Gives back what the thread holds when it ends.
  struct ThreadExit;

  static size_t rounded(size_t size) { return (size + alignment - 1) / alignment * alignment; }
  static size_t kindOf(size_t plainBytes) { return plainBytes / alignment; }
  static char* blockOf(const void* node) {
    return reinterpret_cast<char*>(reinterpret_cast<uintptr_t>(node) & ~(uintptr_t{blockBytes} - 1));
  }
  static size_t plainBytesOf(const char* block) { return reinterpret_cast<const BlockHeader*>(block)->plainBytes; }

  static void* cut(size_t kind, size_t size) {
    Cutter& from = cutters[kind];
    if (size > static_cast<size_t>(from.end - from.next)) startBlock(kind, size);
    void* node = from.next;
    from.next += size;
    ++from.nodes;
    setPoisoned(node, size, false);
    return node;
  }
  static bool countedOff(size_t kind, char* block) {
    Cutter& from = cutters[kind];
    if (block != from.block) return false;
    if (--from.nodes == 0) from.next = block + headerBytes;
    return true;
  }

  static void startBlock(size_t kind, size_t size);
  static void leaveBlock(Cutter& from);
  // Starts counting the frees of another block than the one pending for its kind.
  static void releaseElsewhere(char* block) noexcept;
  static void flushPendingFrees(PendingFrees& pending);
  static void freeBlockWhen(BlockHeader* block, long live);
  static Region* mapRegion(size_t blocks);
  static char* newBlock(Region*& region);
  static void releaseBlocks(Region* region, size_t count);
  static void giveBack(void* block, Region* region);
  static void keepThreadExit();

  // Freed nodes stay poisoned until they are cut again, which shows a use after freeing.
  static void setPoisoned(void* node, size_t size, bool poisoned) {
#if defined(__SANITIZE_ADDRESS__)
    (poisoned ? __asan_poison_memory_region : __asan_unpoison_memory_region)(node, size);
#else
    (void)node, (void)size, (void)poisoned;
#endif
  }

  static inline thread_local Cutter cutters[kinds]{};
  static inline thread_local PendingFrees pendingFrees[kinds]{};
};

#endif
