#ifndef VANTREL_TERRAINPREPARATION_H
#define VANTREL_TERRAINPREPARATION_H

#include "AllocationCollector.h"

#include <condition_variable>
#include <list>
#include <memory>
#include <functional>
#include <mutex>
#include <set>
#include <string>

class IProgressOutput;
class MMData;
class MMTerrainNode;
class ThreadPool;
class TerrainPreparation;

// One neighbour synchronisation job: the node and its neighbours of the same level (null where
// there is none).
struct SyncNodeParams {
  MMTerrainNode* node = nullptr;
  MMTerrainNode* east = nullptr;
  MMTerrainNode* south = nullptr;
  MMTerrainNode* southEast = nullptr;
  // A job for a node without children does nothing when set.
  bool skipLeaves = false;
  // The job runs on a pool thread of its own and counts among the running jobs.
  bool ownThread = false;
  TerrainPreparation* preparation = nullptr;
};

extern ObjectAllocationCollector<SyncNodeParams> syncNodeParamsCollector;

// How many jobs the preparation runs at once, from the memory and the processors.
struct TerrainThreadLimits {
  int budget = 1;
  long long usableMemory = 0;
  // Level tasks at once, each holding about levelCost tiles.
  int levelCost = 1;
  int maxThreadCount = 1;
  // Synchronisation jobs on their own threads, each holding two height arrays.
  int maxSyncThreadCount = 1;
  int poolSize = 1;
};
// Never below one thread of each kind, however little memory there is.
TerrainThreadLimits terrainThreadLimits(MMTerrainNode* root, unsigned long systemMemory, unsigned int processorCount);

// Computes the coarser levels of the terrain tree after new one-degree tiles were installed, on the
// calling (main) thread, which draws the progress page and polls its Cancel, while pool threads do
// the work: every inner node's tile becomes the average of its children's tiles (the level pass);
// the ids of the levels written go to "common.ti"; the edge lines neighbouring tiles of one level
// share are made equal (the synchronisation pass); the seam at 360/0 degrees is closed. The
// one-degree tiles are never changed. The terrain thread must be paused and the tile cache empty.
class TerrainPreparation {
 public:
  // progress may be null: nothing is drawn and nothing cancels.
  TerrainPreparation(MMTerrainNode* root, std::string directory, IProgressOutput* progress, unsigned long systemMemory,
                     unsigned int processorCount);
  ~TerrainPreparation();
  TerrainPreparation(const TerrainPreparation&) = delete;
  TerrainPreparation& operator=(const TerrainPreparation&) = delete;

  // True when it completed; false when the user cancelled or a tile could not be written.
  bool run();
  // The ids of the levels the level pass wrote, in the order written.
  const std::list<int>& getLevelIds() const { return levelIds; }
  const TerrainThreadLimits& getLimits() const { return limits; }

 private:
  struct MipMapTask;

  void recalculateMipMapLevels();
  MMData* computeLevel(MMTerrainNode* node);
  void averageChildren(MMTerrainNode* node, MMData* result, MMData* const* slots);
  static void* mipMapMain(void* argument);
  bool startMMTask(MipMapTask* task);
  void finishTask(MipMapTask* task, MMData* result);

  void synchronizeWithNeighborsAndSave(bool skipLeaves);
  void syncJob(SyncNodeParams* record);
  void startChildJobs(SyncNodeParams* record, bool& cancelSeen);
  void copyNeighbourEdges(SyncNodeParams* record, MMData* tile);
  MMData* loadLocked(MMTerrainNode* node);
  static void* syncMain(void* argument);
  bool startSyncTask(SyncNodeParams* record);
  void syncDone(SyncNodeParams* record);

  void synchronize0Longitude(MMTerrainNode* node, bool skipLeaves, double progressValue, double span);
  void copyZeroMeridian(MMTerrainNode* node, MMData* tile);

  void lockNode(MMTerrainNode* node);
  void unlockNode(MMTerrainNode* node);
  void save(MMTerrainNode* node, MMData* tile);
  // Draws the page unless cancelled; true once the user cancelled.
  bool draw(const std::wstring& text, double fraction);
  // A pass's threads running and nodes done, read under its lock.
  struct PassCounts {
    int running = 0;
    int processed = 0;
  };
  // Draws a pass's progress each cycle until waitCycle, which waits up to a cycle for the pass,
  // says it is done. counts reads the pass's counters and, when handing over, gives its workers
  // the cancel flag; textOf words the page for the threads running.
  void showPassProgress(const char* pass, std::wstring (*textOf)(int threads),
                        const std::function<PassCounts(bool handOver)>& counts, const std::function<bool()>& waitCycle);

  MMTerrainNode* root;
  const std::string directory;
  IProgressOutput* progress;
  const unsigned long systemMemory;
  const unsigned int processorCount;
  TerrainThreadLimits limits;
  const double nodeTotal;
  std::unique_ptr<ThreadPool> pool;
  bool updateCancelled = false;

  std::mutex mutexAllTasks;
  std::condition_variable allTasksChanged;
  std::list<int> levelIds;
  bool cancelCalculation = false;
  int nodeCounter = 0;
  int threadCounter = 0;

  std::mutex mutexSync;
  std::condition_variable syncChanged;
  bool mustCancel = false;
  int syncNodesProcessed = 0;
  int syncThreadCount = 0;

  std::mutex mutexNodeLock;
  std::condition_variable nodeUnlocked;
  std::set<MMTerrainNode*> nodeLocks;

  std::mutex saveMutex;
  bool saveFailed = false;
};

#endif
