/*
 * Prepares the terrain folder in three passes: it averages child tiles into level tiles from the
 * leaves up, copies neighbours' edge samples into the last row and column of the tiles, and closes
 * the seam at 360 degrees. The first two passes spread over a thread pool while the calling thread
 * polls counters, draws progress and takes the cancel request; the seam pass runs on the calling
 * thread alone. Workers see a cancel only through a copy handed over under the mutex of their
 * pass. The order matters, because each pass reads tiles that the one before it saved.
 */
#include "TerrainPreparation.h"

#include "IProgressOutput.h"
#include "ITerrainTreeOwner.h"
#include "MMData.h"
#include "MMTerrainNode.h"
#include "ThreadPool.h"
#include "diagnostics.h"
#include "storageFileNames.h"
#include "terrainCollectors.h"
#include "terrainIndexFile.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

ObjectAllocationCollector<SyncNodeParams> syncNodeParamsCollector("syncNodeParamsCollector");

namespace {

constexpr long long USABLE_MEMORY_OFFSET = 325000000;
constexpr std::chrono::milliseconds CYCLE(50);
constexpr int COUNTER_CYCLES = 10;

const wchar_t* const FINALIZING_TEXT = L"Finalizing terrain data...";

std::wstring levelText(int threads) {
  return L"Calculating terrain levels. This will take some time.\nYour CPU is occupied by the calculation (Threads: " +
         std::to_wstring(threads) +
         L") and may become hot.\nThis is normal and modern CPUs also have the ability to regulate their frequency "
         L"depending on the temperature.";
}

std::wstring syncText(int threads) {
  return L"Synchronizing terrain data. This will take some time.\nYour CPU is occupied by the calculation (Threads: " +
         std::to_wstring(threads) +
         L") and may become hot.\nThis is normal and modern CPUs can regulate their frequency depending on the "
         L"temperature.";
}

int16_t roundHalfAway(float value) { return static_cast<int16_t>(std::lround(static_cast<double>(value))); }

// Estimates how many tiles one thread holds at its peak when it walks the tree depth first: all
// but one child on each level, plus the tile in work. Three levels of four children give 1 + 3 * 3
// = 10. Only the path of first children is looked at.
int levelCostOf(MMTerrainNode* root) {
  int cost = 1;
  for (MMTerrainNode* node = root; !node->isLeaf(); node = node->child(0)) cost += node->getChildrenCount() - 1;
  return cost;
}

int atLeastOne(long long value) { return static_cast<int>(std::clamp<long long>(value, 1, 1 << 20)); }

}  // namespace

// The hand-over of one subtree to a pool thread. The waiting side owns the task and destroys it
// after wait returns, so it must wait for each task it has started.
struct TerrainPreparation::MipMapTask {
  MipMapTask(int index, MMTerrainNode* node, TerrainPreparation* preparation)
      : index(index), node(node), preparation(preparation) {}

  int index;
  MMTerrainNode* node;
  TerrainPreparation* preparation;
  std::mutex mutex;
  std::condition_variable finished;
  MMData* result = nullptr;
  bool done = false;

  MMData* wait() {
    std::unique_lock<std::mutex> lock(mutex);
    finished.wait(lock, [this] { return done; });
    return result;
  }
};

TerrainThreadLimits terrainThreadLimits(MMTerrainNode* root, unsigned long systemMemory, unsigned int processorCount) {
  TerrainThreadLimits limits;
  const long long processors = processorCount;
  // Up to seven processors get two threads each, at most eight: 2 give 4, and 4 to 7 give 8. From
  // eight on it is one thread per processor.
  limits.budget = atLeastOne(processors <= 7 ? std::min(2 * processors, 8LL) : processors);
  // Dividing before multiplying keeps the product from overflowing where unsigned long has 32
  // bits. 1000000000 bytes give 700000000 - 325000000 = 375000000.
  limits.usableMemory = static_cast<long long>(systemMemory / 10) * 7 - USABLE_MEMORY_OFFSET;
  const long long usable = std::max(limits.usableMemory, 0LL);
  limits.levelCost = levelCostOf(root);
  // Below about 464 MB the usable memory is negative; one thread of each kind still does the work.
  limits.maxSyncThreadCount = atLeastOne(std::min<long long>(limits.budget, usable / 4 / TILE_SAMPLES));
  limits.maxThreadCount =
      atLeastOne(std::min<long long>(limits.budget, usable / (static_cast<long long>(limits.levelCost) * TILE_BYTES)));
  // The two passes run one after the other on the same pool, so it needs the larger of the two
  // limits and not their sum.
  limits.poolSize = std::max(limits.maxSyncThreadCount, limits.maxThreadCount);
  return limits;
}

TerrainPreparation::TerrainPreparation(MMTerrainNode* root, std::string directory, IProgressOutput* progress,
                                       unsigned long systemMemory, unsigned int processorCount)
    : root(root),
      directory(std::move(directory)),
      progress(progress),
      systemMemory(systemMemory),
      processorCount(processorCount),
      limits(terrainThreadLimits(root, systemMemory, processorCount)),
      nodeTotal(root->countChildren() + 1.0) {}

TerrainPreparation::~TerrainPreparation() = default;

// True only when nothing was cancelled and no tile failed to save. After a cancel the later steps
// are still entered, but they stop early, and the index then lists just the levels finished so
// far.
bool TerrainPreparation::run() {
  pool = std::make_unique<ThreadPool>(static_cast<unsigned int>(limits.poolSize));
  diag("cpuMaxThreads: %i maxSyncThreadCount: %i maxThreadCount: %i\n", limits.budget, limits.maxSyncThreadCount,
       limits.maxThreadCount);
  diag("systemMemory: %lu cpuCoreCount: %u\n", systemMemory, processorCount);
  ITerrainTreeOwner* owner = root->getOwner();
  if (owner) owner->showState(L"Calculating terrain levels...");
  root->resetLoadable();
  updateCancelled = false;
  recalculateMipMapLevels();
  writeTIFile(directory + storageFileNames::TERRAIN_LEVEL_INDEX, "N/A", levelIds, "N/A");
  synchronizeWithNeighborsAndSave(true);
  if (owner) owner->showState(FINALIZING_TEXT);
  // Has to follow the synchronisation: the last row of the tiles at 0 degrees, which is copied
  // here as well, was filled from their southern neighbours there.
  if (!updateCancelled && !root->isLeaf()) synchronize0Longitude(root, true, 0, 1);
  mmDataCollector.clear();
  mmObjCollector.clear();
  pool.reset();
  std::lock_guard<std::mutex> lock(saveMutex);
  return !updateCancelled && !saveFailed;
}

bool TerrainPreparation::draw(const std::wstring& text, double fraction) {
  if (updateCancelled) {
    diagText("Cancelled\n");
    return true;
  }
  if (progress && progress->renderAll(text.c_str(), fraction, true, true)) updateCancelled = true;
  return updateCancelled;
}

// Loops until waitCycle reports the end of the pass, and does not stop on a cancel by itself,
// since started threads still have to be waited for. Cycle 0 is a hand-over, so the text is set
// before the first drawing.
void TerrainPreparation::showPassProgress(const char* pass, std::wstring (*textOf)(int threads),
                                          const std::function<PassCounts(bool handOver)>& counts,
                                          const std::function<bool()>& waitCycle) {
  std::wstring text;
  for (int cycle = 0;; ++cycle) {
    // The cancel flag passes to the workers, and the text follows them, every tenth cycle.
    const bool handOver = cycle % COUNTER_CYCLES == 0;
    const PassCounts now = counts(handOver);
    if (handOver) {
      diag("%s pass: %i nodes done, %i threads\n", pass, now.processed, now.running);
      text = textOf(now.running);
    }
    draw(text, now.processed / nodeTotal);
    if (waitCycle()) return;
  }
}

void TerrainPreparation::save(MMTerrainNode* node, MMData* tile) {
  if (node->saveCorrespondingData(directory, tile)) return;
  std::lock_guard<std::mutex> lock(saveMutex);
  saveFailed = true;
}

// The level pass.

void TerrainPreparation::recalculateMipMapLevels() {
  {
    std::lock_guard<std::mutex> lock(mutexAllTasks);
    levelIds.clear();
    cancelCalculation = false;
    nodeCounter = 0;
    threadCounter = 1;
  }
  MipMapTask task(0, root, this);
  // If the pool takes no task, the calling thread computes the whole tree itself and marks the
  // task done, so the progress loop below ends after one round.
  if (!startMMTask(&task)) finishTask(&task, computeLevel(root));
  showPassProgress(
      "level", levelText,
      [this](bool handOver) {
        std::lock_guard<std::mutex> lock(mutexAllTasks);
        if (handOver) cancelCalculation = updateCancelled;
        return PassCounts{threadCounter, nodeCounter};
      },
      [&task] {
        std::unique_lock<std::mutex> lock(task.mutex);
        return task.finished.wait_for(lock, CYCLE, [&task] { return task.done; });
      });
  returnMMGarbage(task.wait());
}

void* TerrainPreparation::mipMapMain(void* argument) {
  auto* task = static_cast<MipMapTask*>(argument);
  TerrainPreparation* self = task->preparation;
  MMData* result = self->computeLevel(task->node);
  {
    // The thread's slot is freed before the task is reported done. After finishTask the waiter may
    // have destroyed the task, so nothing may touch it from then on.
    std::lock_guard<std::mutex> lock(self->mutexAllTasks);
    --self->threadCounter;
  }
  self->finishTask(task, result);
  return nullptr;
}

void TerrainPreparation::finishTask(MipMapTask* task, MMData* result) {
  std::lock_guard<std::mutex> lock(task->mutex);
  task->result = result;
  task->done = true;
  // Notifies while still holding the lock: otherwise the waiter could see done, return and destroy
  // the condition variable before this call has used it.
  task->finished.notify_all();
}

bool TerrainPreparation::startMMTask(MipMapTask* task) {
  return pool->startThreadedFunction(&TerrainPreparation::mipMapMain, task) != nullptr;
}

// Returns the node's tile, which the caller must give back; null heights mean no data. Leaves are
// loaded, other nodes averaged from their children, and the children's tiles stay in memory until
// the node is finished.
MMData* TerrainPreparation::computeLevel(MMTerrainNode* node) {
  if (node->isLeaf()) {
    MMData* tile = loadMMDataWithCollector(node, directory);
    std::lock_guard<std::mutex> lock(mutexAllTasks);
    ++nodeCounter;
    return tile;
  }
  MMData* result = mmObjCollector.get();
  result->heights = nullptr;
  const int count = node->getChildrenCount();
  std::vector<MMData*> slots(static_cast<size_t>(count), nullptr);
  std::vector<std::unique_ptr<MipMapTask>> tasks;
  bool cancelSeen = false;
  for (int i = 0; i < count && !cancelSeen; ++i) {
    bool start = false;
    {
      std::lock_guard<std::mutex> lock(mutexAllTasks);
      cancelSeen = cancelCalculation;
      // The last child is kept for this thread, so that it works instead of only waiting. The slot
      // is taken under the same lock as the check, or two threads could both claim the last free
      // one.
      start = threadCounter < limits.maxThreadCount && i != count - 1;
      if (start) ++threadCounter;
    }
    if (start) {
      auto task = std::make_unique<MipMapTask>(i, node->child(i), this);
      if (startMMTask(task.get())) {
        tasks.push_back(std::move(task));
        continue;
      }
      std::lock_guard<std::mutex> lock(mutexAllTasks);
      --threadCounter;
    }
    slots[static_cast<size_t>(i)] = computeLevel(node->child(i));
  }
  // Needed after a cancel too, because the started threads still use the tasks owned by this call.
  for (const auto& task : tasks) slots[static_cast<size_t>(task->index)] = task->wait();
  const bool dataPresent =
      std::any_of(slots.begin(), slots.end(), [](const MMData* slot) { return slot && slot->heights; });
  // A node that saw the cancel may lack children, and averaging would write their blocks as zeros,
  // so it saves nothing.
  if (dataPresent && !cancelSeen) {
    result->heights = mmDataCollector.get();
    std::memset(result->heights, 0, TILE_BYTES);
    averageChildren(node, result, slots.data());
    save(node, result);
    std::lock_guard<std::mutex> lock(mutexAllTasks);
    levelIds.push_back(node->getId());
  }
  for (MMData* slot : slots) {
    if (slot) returnMMGarbage(slot);
  }
  node->setLoadable(dataPresent);
  std::lock_guard<std::mutex> lock(mutexAllTasks);
  ++nodeCounter;
  return result;
}

// Each child fills a block of the level tile; each sample of the block is the mean of a box of the
// child's samples, a missing one counting as 0. Row and column 1200 stay for the synchronisation.
void TerrainPreparation::averageChildren(MMTerrainNode* node, MMData* result, MMData* const* slots) {
  const int columns = node->getColumnCount(), rows = node->getRowCount();
  // With 2 by 2 children a block is 600 by 600 samples, and target row 600, column 5 is the mean
  // of rows 0 to 1, columns 10 to 11 of child 2. Three samples of 100 and a missing one give 300 /
  // 4 = 75. The child counts must divide 1200 evenly for the blocks to fill the tile.
  const int blockWidth = TILE_LAST / columns, blockHeight = TILE_LAST / rows;
  const float divisor = static_cast<float>(columns * rows);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const MMData* child = slots[r * columns + c];
      if (!child || !child->heights) continue;
      for (int j = 0; j < blockHeight; ++j) {
        int16_t* target = result->heights + (r * blockHeight + j) * TILE_SIDE + c * blockWidth;
        const int16_t* boxTop = child->heights + j * rows * TILE_SIDE;
        for (int k = 0; k < blockWidth; ++k) {
          float sum = 0;
          for (int y = 0; y < rows; ++y) {
            const int16_t* line = boxTop + y * TILE_SIDE + k * columns;
            for (int x = 0; x < columns; ++x) sum += line[x] == MISSING_SAMPLE ? 0.0f : static_cast<float>(line[x]);
          }
          target[k] = roundHalfAway(sum / divisor);
        }
      }
    }
  }
}

// The synchronisation pass.

void TerrainPreparation::synchronizeWithNeighborsAndSave(bool skipLeaves) {
  {
    std::lock_guard<std::mutex> lock(mutexSync);
    mustCancel = updateCancelled;
    syncNodesProcessed = 0;
    syncThreadCount = 1;
  }
  SyncNodeParams* record = syncNodeParamsCollector.get();
  *record = SyncNodeParams{root, nullptr, nullptr, nullptr, skipLeaves, true, this};
  if (!startSyncTask(record)) {
    {
      std::lock_guard<std::mutex> lock(mutexSync);
      --syncThreadCount;
    }
    record->ownThread = false;
    syncJob(record);
  }
  showPassProgress(
      "synchronisation", syncText,
      [this](bool handOver) {
        std::lock_guard<std::mutex> lock(mutexSync);
        if (handOver) mustCancel = updateCancelled;
        return PassCounts{syncThreadCount, syncNodesProcessed};
      },
      [this] {
        // Cancelled, the pass only waits for its threads below.
        if (updateCancelled) return true;
        std::unique_lock<std::mutex> lock(mutexSync);
        return syncChanged.wait_for(lock, CYCLE, [this] { return syncNodesProcessed >= nodeTotal; });
      });
  {
    // A cancel can arrive between two hand-overs and end the progress loop at once; without this
    // last copy the workers would carry on through the whole tree.
    std::lock_guard<std::mutex> lock(mutexSync);
    mustCancel = mustCancel || updateCancelled;
  }
  std::unique_lock<std::mutex> lock(mutexSync);
  // Jobs do not wait for the child jobs they start, so the thread count is what tells that the
  // last one has ended. Only then may the records be cleared.
  syncChanged.wait(lock, [this] { return syncThreadCount == 0; });
  lock.unlock();
  syncNodeParamsCollector.clear();
}

void* TerrainPreparation::syncMain(void* argument) {
  auto* record = static_cast<SyncNodeParams*>(argument);
  record->preparation->syncJob(record);
  return nullptr;
}

bool TerrainPreparation::startSyncTask(SyncNodeParams* record) {
  return pool->startThreadedFunction(&TerrainPreparation::syncMain, record) != nullptr;
}

// Starts the children's jobs first, then fills the edges of its own tile. Skipped leaves still
// reach syncDone, because the pass ends only when the count of processed nodes reaches nodeTotal.
// No job holds two node locks at once, so jobs cannot block each other in a circle.
void TerrainPreparation::syncJob(SyncNodeParams* record) {
  MMTerrainNode* node = record->node;
  lockNode(node);
  const bool leaf = node->isLeaf();
  unlockNode(node);
  if (!(record->skipLeaves && leaf)) {
    bool cancelSeen = false;
    startChildJobs(record, cancelSeen);
    MMData* tile = loadLocked(node);
    if (tile->heights && !cancelSeen) {
      copyNeighbourEdges(record, tile);
      lockNode(node);
      save(node, tile);
      unlockNode(node);
    }
    returnMMGarbage(tile);
  }
  syncDone(record);
}

void TerrainPreparation::syncDone(SyncNodeParams* record) {
  // Read before the record goes back, as another job may take and overwrite it at once.
  const bool ownThread = record->ownThread;
  syncNodeParamsCollector.giveBack(record);
  std::lock_guard<std::mutex> lock(mutexSync);
  ++syncNodesProcessed;
  if (ownThread) --syncThreadCount;
  syncChanged.notify_all();
}

namespace {

// Child (row, column) of a neighbour, read while the neighbour is locked; null without one.
template <typename Lock, typename Unlock>
MMTerrainNode* childOf(MMTerrainNode* node, int row, int column, Lock lock, Unlock unlock) {
  if (!node) return nullptr;
  lock(node);
  // A neighbour that is a leaf has no tile at the child's depth, so the child gets no neighbour
  // there and its edge stays as it is.
  MMTerrainNode* child = node->isLeaf() ? nullptr : node->child(row * node->getColumnCount() + column);
  unlock(node);
  return child;
}

}  // namespace

void TerrainPreparation::startChildJobs(SyncNodeParams* record, bool& cancelSeen) {
  MMTerrainNode* node = record->node;
  const int columns = node->getColumnCount(), rows = node->getRowCount();
  const auto lock = [this](MMTerrainNode* n) { lockNode(n); };
  const auto unlock = [this](MMTerrainNode* n) { unlockNode(n); };
  for (int r = 0; r < rows && !cancelSeen; ++r) {
    for (int c = 0; c < columns && !cancelSeen; ++c) {
      const bool lastColumn = c == columns - 1, lastRow = r == rows - 1;
      // Neighbours inside the node are siblings; beyond its edge they are children of the node's
      // own neighbours. With 2 by 2 children, child 3 gets child 2 of the eastern, child 1 of the
      // southern and child 0 of the south-eastern neighbour.
      MMTerrainNode* east = lastColumn ? childOf(record->east, r, 0, lock, unlock) : node->child(r * columns + c + 1);
      MMTerrainNode* south = lastRow ? childOf(record->south, 0, c, lock, unlock) : node->child((r + 1) * columns + c);
      MMTerrainNode* southEast = nullptr;
      if (!lastColumn && !lastRow) southEast = node->child((r + 1) * columns + c + 1);
      if (lastColumn && !lastRow) southEast = childOf(record->east, r + 1, 0, lock, unlock);
      if (!lastColumn && lastRow) southEast = childOf(record->south, 0, c + 1, lock, unlock);
      if (lastColumn && lastRow) southEast = childOf(record->southEast, 0, 0, lock, unlock);
      bool ownThread = false;
      {
        std::lock_guard<std::mutex> guard(mutexSync);
        ownThread = syncThreadCount < limits.maxSyncThreadCount;
        if (ownThread) ++syncThreadCount;
        cancelSeen = mustCancel;
      }
      SyncNodeParams* child = syncNodeParamsCollector.get();
      *child = SyncNodeParams{node->child(r * columns + c), east, south, southEast, record->skipLeaves, ownThread, this};
      // Once started, the record belongs to its job, which gives it back in syncDone, so it must
      // not be used here any more.
      if (ownThread && startSyncTask(child)) continue;
      if (ownThread) {
        std::lock_guard<std::mutex> guard(mutexSync);
        --syncThreadCount;
        // The slot was just returned, so the flag is cleared to keep syncDone from counting the
        // thread down a second time.
        child->ownThread = false;
      }
      syncJob(child);
    }
  }
}

// Jobs save under the same lock, so a neighbour's tile is not read while its own job is writing
// it. The caller gives the tile back.
MMData* TerrainPreparation::loadLocked(MMTerrainNode* node) {
  lockNode(node);
  MMData* tile = loadMMDataWithCollector(node, directory);
  unlockNode(node);
  return tile;
}

// The neighbours' first column and row are never changed by their own jobs, so the edge read is
// the same whether their jobs ran already or not.
void TerrainPreparation::copyNeighbourEdges(SyncNodeParams* record, MMData* tile) {
  if (record->east) {
    MMData* east = loadLocked(record->east);
    if (east->heights) {
      // Stops before the last row, since sample (1200, 1200) belongs to the south-eastern
      // neighbour. Where a neighbour is absent or has no data, the samples keep their values.
      for (int row = 0; row < TILE_LAST; ++row) tile->heights[row * TILE_SIDE + TILE_LAST] = east->heights[row * TILE_SIDE];
    }
    returnMMGarbage(east);
  }
  if (record->south) {
    MMData* south = loadLocked(record->south);
    if (south->heights) std::memcpy(tile->heights + TILE_LAST * TILE_SIDE, south->heights, TILE_LAST * sizeof(int16_t));
    returnMMGarbage(south);
  }
  if (record->southEast) {
    MMData* southEast = loadLocked(record->southEast);
    if (southEast->heights) tile->heights[TILE_SAMPLES - 1] = southEast->heights[0];
    returnMMGarbage(southEast);
  }
}

// The seam pass.

void TerrainPreparation::synchronize0Longitude(MMTerrainNode* node, bool skipLeaves, double progressValue,
                                               double span) {
  if (updateCancelled || (skipLeaves && node->isLeaf())) return;
  std::unique_ptr<MMData> tile(static_cast<MMData*>(node->loadCorrespondingData(directory)));
  const ChartPosition nw = node->getNWEdge(), se = node->getSEEdge();
  double east = se.longitude;
  while (nw.longitude > east) east += 360;
  // Lets through only tiles that touch the 360 degree meridian, with a little tolerance for
  // rounding. A tile from 270 to 0 has its east edge unwrapped to 360 and passes; one from 0 to 90
  // ends the descent here.
  if (!(nw.longitude <= 360.0001 && east >= 359.9999)) return;
  if (tile->heights) copyZeroMeridian(node, tile.get());
  const double step = span / node->getChildrenCount();
  for (int i = 0; i < node->getChildrenCount(); ++i) {
    if (!updateCancelled) synchronize0Longitude(node->child(i), skipLeaves, progressValue, step);
    // Subtrees that return at once still use up their share, so the bar ends at the full span:
    // with four children under the root, child 3 starts at 0.75.
    progressValue += step;
  }
  if (!updateCancelled) draw(FINALIZING_TEXT, progressValue);
}

// Copies column 0 of the node of the same size and latitudes at 0 degrees onto the 360 degree
// meridian of this tile.
void TerrainPreparation::copyZeroMeridian(MMTerrainNode* node, MMData* tile) {
  const ChartPosition nw = node->getNWEdge(), se = node->getSEEdge();
  double east = se.longitude;
  while (nw.longitude > east) east += 360;
  // A tile from 270 to 360 gives column 1200, its last, and only that one is written. A tile from
  // 300 to 420 gives 60 / 120 * 1200 = 600, and columns 600 and 601 both take the value.
  const int column = std::clamp(static_cast<int>(std::floor((360 - nw.longitude) / (east - nw.longitude) * TILE_LAST)),
                                0, TILE_LAST);
  MMTerrainNode* match =
      node->getId() == 0 ? node : findFittingNode(root, {0, nw.latitude}, {east - nw.longitude, se.latitude});
  if (!match) {
    diag("No corresponding node for node %i for 0-Synchronization found.\n", node->getId());
    return;
  }
  std::unique_ptr<MMData> zero(static_cast<MMData*>(match->loadCorrespondingData(directory)));
  if (zero->heights) {
    for (int row = 0; row < TILE_SIDE; ++row) {
      const int16_t value = zero->heights[row * TILE_SIDE];
      if (column > TILE_LAST - 1) {
        tile->heights[row * TILE_SIDE + TILE_LAST] = value;
      } else {
        tile->heights[row * TILE_SIDE + column] = value;
        tile->heights[row * TILE_SIDE + column + 1] = value;
      }
    }
  }
  save(node, tile);
}

// Blocks until no other thread holds the node. The lock is not recursive: a thread that locks a
// node it already holds waits forever.
void TerrainPreparation::lockNode(MMTerrainNode* node) {
  std::unique_lock<std::mutex> lock(mutexNodeLock);
  nodeUnlocked.wait(lock, [this, node] { return nodeLocks.count(node) == 0; });
  nodeLocks.insert(node);
}

void TerrainPreparation::unlockNode(MMTerrainNode* node) {
  std::lock_guard<std::mutex> lock(mutexNodeLock);
  nodeLocks.erase(node);
  // All waiters share one condition variable but may want different nodes, so waking a single one
  // could pick a thread that cannot go on yet.
  nodeUnlocked.notify_all();
}
