/*
 * Runs a terrain thread that serves map images and height profiles, looks up the elevation at the
 * aircraft and builds the terrain meshes, while the main thread asks for work and receives the
 * results. Requests wait in main thread lists until Update moves them into the shared ones; the
 * thread takes those, works without the lock and puts the results into the finished lists, which a
 * later Update delivers. The mutex guards what both threads touch, threadWake rouses the thread,
 * and threadState reports back that it paused or finished its images. The tree and its cache may
 * be rebuilt only while the thread is paused.
 */
#include "TerrainManager.h"

#include "ITerrainHost.h"
#include "IniFile.h"
#include "MMTerrainNode.h"
#include "PointCall.h"
#include "ITerrainPointCallback.h"
#include "Thread.h"
#include "diagnostics.h"
#include "iniSection.h"
#include "mathUtils.h"
#include "storageFileNames.h"
#include "syncMaybe.h"
#include "timing.h"

#include <algorithm>
#include <limits>

namespace {

// Update does its work only when more than this has passed since the last time: 499 ms is still
// too early, 500 ms is enough.
constexpr unsigned int UPDATE_PERIOD_MS = 499;
constexpr double ELEVATION_DENSITY = 200;
constexpr float MESH_SIGMA = 0.4f;
constexpr int FINE_SAMPLES = 181;
constexpr int COARSE_SAMPLES = 128;
// The 3D grid is half a mile of the user's unit, or a kilometre for the metric ones.
constexpr double GRID_METRIC = 1000;

// Infinity marks an elevation that is not known; getCurrentElevation tests for it with isinf.
const float NO_ELEVATION = std::numeric_limits<float>::infinity();

}  // namespace

// The order counts: the builder keeps a plain pointer to the tree, and the thread uses tree,
// builder, path and grid size, so all of them are set before it starts. The dirty check comes last
// because it pauses that thread.
TerrainManager::TerrainManager(ITerrainHost* host, const TerrainManagerSettings& settings, std::string path,
                               bool checkDirtyAtStart, TerrainTreeType treeType, int cacheCapacity)
    : host(host),
      settings(settings),
      treeType(treeType),
      terrainPath(std::move(path)),
      cache(cacheCapacity),
      sampleAmount(settings.detailLevel == 1 || settings.detailLevel == 2 ? FINE_SAMPLES : COARSE_SAMPLES),
      dirtyCheckDone(!checkDirtyAtStart),
      currentElevation(NO_ELEVATION),
      sharedElevation(NO_ELEVATION) {
  // With another tree type both tree and builder stay null; the thread still runs and hands
  // requests back unserved.
  if (treeType == QUADTREE) {
    int idCounter = 0;
    // The rectangle is larger than the world so that every division falls on whole degrees: 400 by
    // 200 splits into nodes of 80 by 40, then 16 by 8, 8 by 4, 4 by 2, 2 by 1 and at last leaves
    // of 1 by 1 degree.
    tree = std::make_unique<MMTerrainNode>(this, ChartPosition{0, 100}, ChartPosition{400, -100},
                                           std::vector<int>{5, 5, 2, 2, 2, 2}, std::vector<int>{5, 5, 2, 2, 2, 1},
                                           &idCounter, nullptr);
  }
  if (terrainPath.empty() || terrainPath.back() != '/') terrainPath += "/";
  activeMesh = createActiveTerrainMesh(sampleAmount);
  activeWideMesh = createWideTerrainMesh();
  if (tree) builder = std::make_unique<TerrainMeshBuilder>(tree.get(), sampleAmount, MESH_SIGMA);
  calculateSuitableGridSizeForUnit();
  threadStarted = createThread(terrThread, &TerrainManager::terrMain, this, true, 0);
  if (!threadStarted) diagText("The terrain thread could not be started: no terrain meshes, images or profiles\n");
  dirtyCheck(false);
}

// The thread sees exitRequest only between two passes, so the join may last as long as the work in
// hand. Only after it may the cache, builder and tree go, the builder before the tree it points
// to. Every point call still in a list belongs to the manager and is deleted here.
TerrainManager::~TerrainManager() {
  {
    std::lock_guard<std::mutex> lock(mutexMessageAndPos);
    exitRequest = true;
    threadWake.notify_all();
  }
  if (threadStarted) joinThread(terrThread);
  cache.clear();
  if (host) host->onTerrainNodesDelete();
  builder.reset();
  tree.reset();
  for (std::list<PointCall*>* list : {&pendingPoints, &pCalls, &finishedpCalls}) {
    for (PointCall* call : *list) delete call;
    list->clear();
  }
}

ITerrainNode* TerrainManager::getTerrainTree() { return tree.get(); }

void TerrainManager::showState(const wchar_t* text) {
  if (host) host->showState(text);
}

ITerrainData* TerrainManager::requestCachedTerrainData(ITerrainNode* node) { return cache.request(node, terrainPath); }

// The thread.

void* TerrainManager::terrMain(void* argument) {
  static_cast<TerrainManager*>(argument)->runThread();
  return nullptr;
}

// The lock is held while the shared state is read and let go for the work itself, so that the main
// thread is not held up by a long build.
void TerrainManager::runThread() {
  std::unique_lock<std::mutex> lock(mutexMessageAndPos);
  for (;;) {
    // A pause holds back new work but not an exit. A wake that arrives during the pause stays set
    // and is served once the pause ends.
    threadWake.wait(lock, [this] { return exitRequest || pauseRequest != isPaused || (wake && !pauseRequest); });
    if (exitRequest) return;
    if (pauseRequest != isPaused) {
      // Changed only here, between passes: whoever sees isPaused set knows that no request or mesh
      // is being worked on.
      isPaused = pauseRequest;
      threadState.notify_all();
      continue;
    }
    wake = false;
    // Copies for this pass, as the main thread may change the originals once the lock is released.
    const bool activeContinue = terrContinue, wideContinue = terrWideContinue, sensors = posAltSensorAvail;
    const double grid = gridSize;
    const ChartPosition position = pos;
    const double altitude = alt;
    std::list<ImageCall> images;
    std::list<PointCall*> points;
    images.splice(images.end(), calls);
    points.splice(points.end(), pCalls);
    // False while images are in the local list, where no other thread can find them;
    // deleteTerrainImageRequestsFromCaller waits for it to turn true.
    callsFinished = images.empty();
    lock.unlock();
    serveRequests(position, images, points);
    if (sensors) {
      stepMeshes(position, altitude, activeContinue, wideContinue, grid);
    } else if (builder) {
      // Without the sensor records no mesh is built, and builds begun earlier are dropped.
      builder->forgetBuilds();
    }
    lock.lock();
  }
}

void TerrainManager::serveRequests(const ChartPosition& position, std::list<ImageCall>& images,
                                   std::list<PointCall*>& points) {
  for (PointCall* call : points) {
    if (tree) call->serve(tree.get());
  }
  {
    // The profiles are handed back before the images are drawn, so that an Update in the meantime
    // can already deliver them.
    std::lock_guard<std::mutex> lock(mutexMessageAndPos);
    finishedpCalls.splice(finishedpCalls.end(), points);
  }
  for (ImageCall& call : images) {
    if (tree) fillTerrainImage(tree.get(), call);
  }
  const float elevation = tree ? tree->getHeight(position, ELEVATION_DENSITY, true, false) : NO_ELEVATION;
  std::lock_guard<std::mutex> lock(mutexMessageAndPos);
  // The images enter finishedCalls under the same lock that sets callsFinished, so a caller
  // waiting to withdraw its requests finds them there.
  finishedCalls.splice(finishedCalls.end(), images);
  callsFinished = true;
  sharedElevation = elevation;
  threadState.notify_all();
}

// At most one finished mesh of each kind waits for the main thread: handing one over clears its
// continue flag, and collectMeshes sets it again. The build runs without the lock, which is taken
// only to store the result.
void TerrainManager::stepMeshes(const ChartPosition& position, double altitude, bool activeContinue,
                                bool wideContinue, double grid) {
  if (!builder) return;
  if (activeContinue && builder->activeMeshDue(position, altitude)) {
    std::unique_ptr<TerrainMesh> mesh = builder->newActiveMesh();
    const TerrainMeshStatistics result = builder->buildActiveMesh(*mesh, position, altitude, grid);
    std::lock_guard<std::mutex> lock(mutexMessageAndPos);
    meshResult = result;
    terrContinue = false;
    builtMesh = std::move(mesh);
  }
  if (wideContinue && builder->wideMeshDue(position)) {
    std::unique_ptr<TerrainMesh> mesh = createWideTerrainMesh();
    const TerrainMeshStatistics result = builder->buildWideMesh(*mesh, position, grid);
    std::lock_guard<std::mutex> lock(mutexMessageAndPos);
    wideMeshResult = result;
    terrWideContinue = false;
    builtWideMesh = std::move(mesh);
  }
}

// The main thread's step.

void TerrainManager::Update() {
  const uint64_t now = getMilliSecs();
  if (updatedOnce && now - lastUpdate <= UPDATE_PERIOD_MS) return;
  updatedOnce = true;
  // Set before the aircraft is read, so a failed read also waits a full period before the next
  // try.
  lastUpdate = now;
  ChartPosition position{0, 0};
  double altitude = 0;
  bool recordsPresent = false;
  if (!host || !host->readAircraft(position, altitude, recordsPresent)) return;
  std::list<ImageCall> delivered;
  std::list<PointCall*> profiles;
  std::unique_ptr<TerrainMesh> collected, collectedWide;
  {
    std::lock_guard<std::mutex> lock(mutexMessageAndPos);
    // From here the calls are in the thread's hands, and a newer request of the same callback no
    // longer replaces them.
    pCalls.splice(pCalls.end(), pendingPoints);
    handOverImages();
    delivered.splice(delivered.end(), finishedCalls);
    profiles.splice(profiles.end(), finishedpCalls);
    // The thread wakes only when it has something to do: requests, a moved aircraft, or a mesh
    // collected, after which it may build the next one.
    const bool moved = pos.longitude != position.longitude || pos.latitude != position.latitude ||
                       alt != altitude || posAltSensorAvail != recordsPresent;
    pos = position;
    alt = altitude;
    posAltSensorAvail = recordsPresent;
    collectMeshes(collected, collectedWide);
    // The main thread's own copy, which getCurrentElevation reads without the lock.
    currentElevation = sharedElevation;
    // everWoken lets the first pass through even when the aircraft stands exactly at the initial
    // values.
    if (moved || collected || collectedWide || !calls.empty() || !pCalls.empty() || !everWoken) {
      everWoken = true;
      wake = true;
      threadWake.notify_all();
    }
  }
  // Delivered outside the lock, so that a panel may ask for its next image at once.
  for (const ImageCall& call : delivered) {
    // Freed before the delivery and even when the panel is gone, or its later requests would wait
    // for ever in pendingImages.
    imagePanels.erase(call.caller);
    if (host->isValidPanel(call.caller)) host->deliverTerrainImage(call);
  }
  exchangeMeshes(std::move(collected), std::move(collectedWide));
  // The list does not delete its calls: from here each belongs to its callback, as
  // SideProfileKeeper takes it over.
  for (PointCall* call : profiles) call->callback->OnPointCallResult(call);
  tellImagesCaughtUp(delivered.size());
}

// Told at the Update after the last delivery, so that a panel drew what it got and could have
// asked for its next image: the line marks the end of the images' work (the start's is the
// longest), with its cost.
void TerrainManager::tellImagesCaughtUp(size_t deliveredNow) {
  imagesDelivered += deliveredNow;
  // While anything was delivered just now, waits or is being drawn, the count only grows; the line
  // is written at the first quiet Update.
  if (deliveredNow > 0 || !pendingImages.empty() || !imagePanels.empty()) return;
  if (imagesDelivered > 0) {
    diag("Terrain: %zu map image%s in %.1f s, none waiting\n", imagesDelivered, imagesDelivered == 1 ? "" : "s",
         static_cast<double>(getMilliSecs() - imagesAskedMs) / 1000.0);
  }
  imagesDelivered = 0;
}

// A panel has at most one image request in the thread's hands; its newer ones wait here.
void TerrainManager::handOverImages() {
  for (auto it = pendingImages.begin(); it != pendingImages.end();) {
    if (imagePanels.count(it->caller)) {
      ++it;
      continue;
    }
    deleteRequestsByCaller(it->caller, calls);
    imagePanels.insert(it->caller);
    // Taken before the splice, which moves the element into calls; stepping on from it afterwards
    // would walk the wrong list.
    auto next = std::next(it);
    calls.splice(calls.end(), pendingImages, it);
    it = next;
  }
}

// Called with the lock held. It only moves pointers and figures; the exchange with the host
// follows in exchangeMeshes after the lock is released.
void TerrainManager::collectMeshes(std::unique_ptr<TerrainMesh>& collected,
                                   std::unique_ptr<TerrainMesh>& collectedWide) {
  if (builtMesh) {
    terrContinue = true;
    maxElevation = meshResult.maximum;
    minElevation = meshResult.minimum;
    averageElevation = meshResult.average;
    wholeMeshUndefined = meshResult.undefined;
    activeMeshPosition = meshResult.centre;
    activeMeshRadius = ACTIVE_MESH_RADIUS;
    collected = std::move(builtMesh);
  }
  if (builtWideMesh) {
    terrWideContinue = true;
    wholeWideMeshUndefined = wideMeshResult.undefined;
    maxWideElevation = wideMeshResult.maximum;
    minWideElevation = wideMeshResult.minimum;
    activeWideMeshPosition = wideMeshResult.centre;
    collectedWide = std::move(builtWideMesh);
  }
}

// The host drops its nodes of the old mesh before the assignment frees that mesh, and hears of the
// new one only when it is in place.
void TerrainManager::exchangeMeshes(std::unique_ptr<TerrainMesh> collected,
                                    std::unique_ptr<TerrainMesh> collectedWide) {
  if (collected) {
    host->onTerrainNodesDelete();
    activeMesh = std::move(collected);
    host->onTerrainMeshExchanged();
  }
  if (collectedWide) {
    diagText("new wide terrain mesh\n");
    host->onWideTerrainNodesDelete();
    activeWideMesh = std::move(collectedWide);
    host->onWideTerrainMeshExchanged();
  }
}

// Requests.

void TerrainManager::deleteRequestsByCaller(IPanel* panel, std::list<ImageCall>& list) {
  list.remove_if([panel](const ImageCall& call) { return call.caller == panel; });
}

// The list holds plain pointers that it owns, so the call is deleted as its entry is removed.
void TerrainManager::deletePointRequestsByCaller(ITerrainPointCallback* callback, std::list<PointCall*>& list) {
  list.remove_if([callback](PointCall* call) {
    if (call->callback != callback) return false;
    delete call;
    return true;
  });
}

void TerrainManager::requestTerrainImage(IPanel* panel, const ChartPosition& first, const ChartPosition& second,
                                         irr::video::IImage* image) {
  // The clock starts only when no image work is under way, so the reported time covers a whole run
  // of images and not just the last one.
  if (imagesDelivered == 0 && pendingImages.empty() && imagePanels.empty()) imagesAskedMs = getMilliSecs();
  // Only the newest waiting request of a panel counts; one already with the thread is still
  // finished and delivered.
  deleteRequestsByCaller(panel, pendingImages);
  ImageCall call;
  call.caller = panel;
  call.first = first;
  call.second = second;
  call.image = image;
  // The thread writes only the pixel memory, taken here on the main thread.
  if (image && host) host->takeImagePixels(call);
  pendingImages.push_back(call);
}

// When this returns, the thread no longer writes into the panel's pixels. Images in hand are
// waited for; those not yet begun or not yet delivered are then removed. pendingImages needs no
// lock, as only the main thread uses it.
void TerrainManager::deleteTerrainImageRequestsFromCaller(IPanel* panel) {
  deleteRequestsByCaller(panel, pendingImages);
  {
    std::unique_lock<std::mutex> lock(mutexMessageAndPos);
    threadState.wait(lock, [this] { return callsFinished; });
    deleteRequestsByCaller(panel, calls);
    deleteRequestsByCaller(panel, finishedCalls);
  }
  imagePanels.erase(panel);
}

// Takes ownership of the call. It waits for the next Update that can read the aircraft.
void TerrainManager::requestHeightPoints(PointCall* call) {
  deletePointRequestsByCaller(call->callback, pendingPoints);
  pendingPoints.push_back(call);
}

// Control.

void TerrainManager::setPauseThreadRequest(bool pause) {
  // Only asks and does not wait: the thread may still be at work when this returns. pauseThread
  // waits.
  std::lock_guard<std::mutex> lock(mutexMessageAndPos);
  pauseRequest = pause;
  threadWake.notify_all();
}

bool TerrainManager::isThreadPaused() {
  std::lock_guard<std::mutex> lock(mutexMessageAndPos);
  // A thread that never started does no work, so it counts as paused.
  return isPaused || !threadStarted;
}

// Not for the terrain thread itself: only that thread sets isPaused, so it would wait for ever.
void TerrainManager::pauseThread(bool pause) {
  std::unique_lock<std::mutex> lock(mutexMessageAndPos);
  pauseRequest = pause;
  threadWake.notify_all();
  if (pause && threadStarted) threadState.wait(lock, [this] { return isPaused; });
}

void TerrainManager::OnMustFreeMemory() { cache.shrink(); }

float TerrainManager::getCurrentElevation(bool undefinedAsZero) {
  return std::isinf(currentElevation) && undefinedAsZero ? 0.0f : currentElevation;
}

void TerrainManager::setTerrain3DGridSize(double metres) {
  // The thread reads the grid size under this lock at the start of a pass, so a change counts from
  // its next pass on.
  std::lock_guard<std::mutex> lock(mutexMessageAndPos);
  gridSize = metres;
}

// Half a nautical mile of 1852 m gives 926 m, and feet share that grid; half a statute mile is
// about 805 m.
double TerrainManager::gridSizeForDistanceUnit(units::LengthUnit unit) {
  switch (unit) {
    case units::NAUTICAL_MILES:
    case units::FEET: return units::metresPer(units::NAUTICAL_MILES) / 2;
    case units::STATUTE_MILES: return units::metresPer(units::STATUTE_MILES) / 2;
    default: return GRID_METRIC;
  }
}

void TerrainManager::calculateSuitableGridSizeForUnit() {
  if (host) setTerrain3DGridSize(gridSizeForDistanceUnit(host->distanceUnit()));
}

void TerrainManager::dirtyCheck(bool force) {
  if (dirtyCheckDone && !force) return;
  dirtyCheckDone = true;
  const std::string markerPath = terrainPath + storageFileNames::DIRTY_MARKER;
  IniFile marker(markerPath);
  // A missing entry reads as 0, so without a marker nothing is done.
  if (getFromIniSection(marker, "", "dirty", 0L) == 0 || !tree) return;
  diagText("Terrain dirty flag found...\n");
  // Must wait until the thread has really stopped, since it walks the tree and uses the cache that
  // are cleared and prepared below.
  pauseThread(true);
  cache.clear();
  host->hideScreensForPreparation();
  const bool prepared =
      tree->OnUpdate(terrainPath, host->progressPage(), settings.systemMemory, settings.processorCount);
  host->showScreensAfterPreparation();
  setPauseThreadRequest(false);
  // A preparation that did not succeed leaves the marker set, so the terrain is prepared again at
  // a later check.
  if (!prepared) return;
  marker.set("", "dirty", "0");
  if (!marker.save(markerPath)) diag("Error writing file: %s\n", markerPath.c_str());
  syncMaybe();
}
