#ifndef VANTREL_TERRAINMANAGER_H
#define VANTREL_TERRAINMANAGER_H

#include "ITerrainManager.h"
#include "ITerrainMeshes.h"
#include "ITerrainTreeOwner.h"
#include "ImageCall.h"
#include "TerrainMeshBuilder.h"
#include "TerrainTileCache.h"
#include "UnitConverter.h"

#include <condition_variable>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <set>
#include <string>

class ITerrainHost;
class MMTerrainNode;
class PointCall;
class ITerrainPointCallback;

// What the terrain manager is made with besides its host.
struct TerrainManagerSettings {
  // The user's terrain detail level: 0 low, 1 medium, 2 high (a finer active mesh from medium on).
  int detailLevel = 0;
  // For the thread limits of the preparation.
  unsigned long systemMemory = 0;
  unsigned int processorCount = 1;
};

// The terrain service of the navigation database: the quadtree of height tiles, a cache of the
// tiles loaded last, and the terrain thread, which from the aircraft's position and altitude keeps
// two meshes around the aircraft up to date, colours terrain images for the panels, samples height
// profiles and measures the elevation below the aircraft. The main thread hands work over and
// collects results in Update, at most every 500 ms; between the two threads only the hand-over
// state under one mutex passes. The thread sleeps until Update, a pause or the end wakes it. Once
// the images asked for are delivered and an Update after them finds none asked anew, the log says
// how many and how long they took ("Terrain: ... none waiting").
class TerrainManager : public ITerrainManager, public ITerrainMeshes, public ITerrainTreeOwner {
 public:
  enum TerrainTreeType { QUADTREE = 0 };

  // path: the terrain folder. checkDirtyAtStart: look at the dirty marker at once (else at the next
  // forced check). A tree type other than 0 builds no tree (no terrain data at all).
  TerrainManager(ITerrainHost* host, const TerrainManagerSettings& settings, std::string path, bool checkDirtyAtStart,
                 TerrainTreeType treeType, int cacheCapacity);
  ~TerrainManager() override;
  TerrainManager(const TerrainManager&) = delete;
  TerrainManager& operator=(const TerrainManager&) = delete;

  // ITerrainManager.
  void Update() override;
  void setPauseThreadRequest(bool pause) override;
  void pauseThread(bool pause) override;
  // The marker is "dirty.ini"; it is cleared only when the preparation succeeded.
  void dirtyCheck(bool force) override;
  void OnMustFreeMemory() override;
  float getCurrentElevation(bool undefinedAsZero) override;
  void requestTerrainImage(IPanel* panel, const ChartPosition& first, const ChartPosition& second,
                           irr::video::IImage* image) override;
  void deleteTerrainImageRequestsFromCaller(IPanel* panel) override;
  void requestHeightPoints(PointCall* call) override;

  // ITerrainTreeOwner.
  ITerrainData* requestCachedTerrainData(ITerrainNode* node) override;
  const std::string& getTerrainPath() override { return terrainPath; }
  ITerrainNode* getTerrainTree() override;
  void showState(const wchar_t* text) override;

  // Whether the thread is paused (or not started).
  bool isThreadPaused();
  void setTerrain3DGridSize(double metres);
  // The grid spacing of the 3D terrain from the user's distance unit: 926 m for nautical miles and
  // feet, 804.672 m for statute miles, 1000 m for metres and kilometres.
  void calculateSuitableGridSizeForUnit();
  static double gridSizeForDistanceUnit(units::LengthUnit unit);

  // The meshes shown and what their builds found (main thread).
  const TerrainMesh* getActiveMesh() const override { return activeMesh.get(); }
  const TerrainMesh* getActiveWideMesh() const override { return activeWideMesh.get(); }
  ChartPosition getActiveMeshPosition() const override { return activeMeshPosition; }
  ChartPosition getActiveWideMeshPosition() const override { return activeWideMeshPosition; }
  double getActiveMeshRadius() const override { return activeMeshRadius; }
  double getActiveWideMeshRadius() const { return WIDE_TERRAIN_RANGE; }
  double getMaxTerrainElevationInVicinity() const override { return maxElevation; }
  double getMinTerrainElevationInVicinity() const override { return minElevation; }
  double getAverageTerrainElevationInVicinity() const override { return averageElevation; }
  double getMaxWideTerrainElevation() const override { return maxWideElevation; }
  double getMinWideTerrainElevation() const override { return minWideElevation; }
  bool isWholeMeshUndefined() const override { return wholeMeshUndefined; }
  bool isWholeWideMeshUndefined() const override { return wholeWideMeshUndefined; }
  TerrainTreeType getTerrainTreeType() const { return treeType; }
  int getCacheCapacity() const { return cache.getCapacity(); }
  int getSampleAmount() const { return sampleAmount; }

 private:
  static void* terrMain(void* argument);
  void runThread();
  void serveRequests(const ChartPosition& position, std::list<ImageCall>& images, std::list<PointCall*>& points);
  void stepMeshes(const ChartPosition& position, double altitude, bool activeContinue, bool wideContinue,
                  double grid);
  void handOverImages();
  void tellImagesCaughtUp(size_t deliveredNow);
  void collectMeshes(std::unique_ptr<TerrainMesh>& collected, std::unique_ptr<TerrainMesh>& collectedWide);
  void exchangeMeshes(std::unique_ptr<TerrainMesh> collected, std::unique_ptr<TerrainMesh> collectedWide);
  static void deleteRequestsByCaller(IPanel* panel, std::list<ImageCall>& calls);
  static void deletePointRequestsByCaller(ITerrainPointCallback* callback, std::list<PointCall*>& calls);

  ITerrainHost* host;
  const TerrainManagerSettings settings;
  const TerrainTreeType treeType;
  std::string terrainPath;
  std::unique_ptr<MMTerrainNode> tree;
  TerrainTileCache cache;
  const int sampleAmount;
  std::unique_ptr<TerrainMeshBuilder> builder;
  bool dirtyCheckDone;
  uint64_t lastUpdate = 0;
  bool updatedOnce = false;

  // Main thread.
  std::set<IPanel*> imagePanels;
  std::list<ImageCall> pendingImages;
  std::list<PointCall*> pendingPoints;
  // The map images delivered since the log last said that none is outstanding, and when the
  // first of them was asked for.
  size_t imagesDelivered = 0;
  uint64_t imagesAskedMs = 0;
  double maxElevation = 0, minElevation = 0, averageElevation = 0, maxWideElevation = 0, minWideElevation = 0;
  bool wholeMeshUndefined = true, wholeWideMeshUndefined = true;
  ChartPosition activeMeshPosition{0, 0}, activeWideMeshPosition{0, 0};
  double activeMeshRadius = ACTIVE_MESH_RADIUS;
  float currentElevation;
  // The meshes shown: flat ones without terrain until the first builds. Each is dropped once its
  // successor is shown (the panels draw copies of their own), so only one of each kind is kept.
  std::unique_ptr<TerrainMesh> activeMesh, activeWideMesh;

  // The hand-over state, under mutexMessageAndPos.
  std::mutex mutexMessageAndPos;
  std::condition_variable threadWake;
  std::condition_variable threadState;
  bool wake = false;
  // Update woke the thread once already (the first cycle builds the meshes and the elevation).
  bool everWoken = false;
  ChartPosition pos{0, 0};
  double alt = 0;
  bool posAltSensorAvail = false;
  std::list<ImageCall> calls, finishedCalls;
  // False while the thread holds image requests it has not served yet.
  bool callsFinished = true;
  std::list<PointCall*> pCalls, finishedpCalls;
  bool pauseRequest = false, isPaused = false, exitRequest = false;
  bool terrContinue = true, terrWideContinue = true;
  // A mesh the thread built and Update has not collected yet; the thread builds the next one of
  // its kind only after the collection.
  std::unique_ptr<TerrainMesh> builtMesh, builtWideMesh;
  TerrainMeshStatistics meshResult, wideMeshResult;
  float sharedElevation;
  double gridSize = 1000;
  unsigned long terrThread = 0;
  bool threadStarted = false;
};

#endif
