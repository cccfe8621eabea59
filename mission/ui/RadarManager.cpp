/*
 * Builds the radar mesh on a worker thread and the landing site on the main thread. update()
 * copies a new record into pendingData and wakes the worker, which builds workerMesh without the
 * lock and swaps it into handoverMesh; a later update() swaps that into currentMesh for getMesh().
 * The mutex guards pendingData, handoverMesh, the two radii and the flags newData, meshReady and
 * exit. workerMesh and workerData belong to the worker, currentMesh to the main thread.
 */
#include "RadarManager.h"

#include "Aircraft.h"
#include "IAircraftSource.h"
#include "IMaterialTypes.h"
#include "IrrCompat.h"
#include "radarMeshes.h"
#include "redrawRequest.h"

#include <IVideoDriver.h>
#include <SMesh.h>

#include <cmath>
#include <utility>

using namespace irr;

namespace {

scene::SMesh* meshOfStaticBuffers(u32 count) {
  auto* mesh = new scene::SMesh();
  for (u32 i = 0; i < count; ++i) {
    auto* buffer = new RadarMeshBuffer();
    buffer->setHardwareMappingHint(scene::EHM_STATIC, scene::EBT_VERTEX_AND_INDEX);
    mesh->addMeshBuffer(buffer);
    // The mesh holds its own reference from addMeshBuffer, so this gives up the one from new and
    // leaves the mesh as sole owner.
    buffer->drop();
  }
  return mesh;
}

void dropMesh(scene::SMesh*& mesh) {
  if (mesh) mesh->drop();
  mesh = nullptr;
}

// A diameter a profile could not mean (negative, not a number) draws no circle.
double usableDiameter(double diameter) { return std::isfinite(diameter) && diameter > 0 ? diameter : 0; }

}  // namespace

RadarManager::RadarManager(RadarManagerServices services_) : services(std::move(services_)) {
  landingMesh = meshOfStaticBuffers(3);
  if (services.driver && !services.landingTexturePath.empty())
    landingTexture = services.driver->getTexture(services.landingTexturePath.c_str());
  workerData = std::make_unique<RadarData>();
  // Started last, since the worker uses the other members at once.
  thread = std::thread([this] { work(); });
}

RadarManager::~RadarManager() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    // Set under the lock, so that the worker cannot miss it between testing its condition and
    // falling asleep.
    exit = true;
  }
  wake.notify_one();
  // The worker may still be building; the meshes can be dropped only after it has ended.
  thread.join();
  for (scene::SMesh** mesh : {&workerMesh, &handoverMesh, &currentMesh, &landingMesh}) dropMesh(*mesh);
}

scene::IMesh* RadarManager::getMesh() { return currentMesh; }

// The landing site is built when it is drawn: its materials are shaders built when first asked for,
// and only the 3D view of a helicopter draws it.
scene::IMesh* RadarManager::getHeliLandingMesh() {
  if (landingStale) {
    landingStale = false;
    recalculateHeliMesh(appliedPadDiameter * 0.5, appliedRotorDiameter * 0.5);
  }
  return landingMesh;
}

void RadarManager::update() {
  takeRecord();
  // The mesh handed out before is now in handoverMesh, and the worker may soon rewrite it, so
  // listeners have to fetch the new one. The lock is already released when they are told.
  if (takeFinishedMesh() && services.meshExchanged) services.meshExchanged();
  applyAircraftDimensions();
}

void RadarManager::takeRecord() {
  const RadarData* record = services.radarRecord ? services.radarRecord() : nullptr;
  // A record never filled has the time stamp 0.
  if (!record || record->timeStamp == lastTimeStamp) return;
  lastTimeStamp = record->timeStamp;
  auto copy = std::make_unique<RadarData>(*record);
  {
    std::lock_guard<std::mutex> lock(mutex);
    // A record the worker has not taken yet is replaced: only the newest counts. The old one ends
    // up in copy and is freed after the lock is released.
    std::swap(pendingData, copy);
    newData = true;
  }
  wake.notify_one();
}

bool RadarManager::takeFinishedMesh() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (!meshReady) return false;
    // Cleared together with the swap, else the next update() would bring back the mesh shown
    // before.
    meshReady = false;
    std::swap(handoverMesh, currentMesh);
  }
  // The worker sets only a built-in material type; shader and texture are set here, on the main
  // thread.
  if (services.materials && currentMesh->getMeshBufferCount() > 0) {
    video::SMaterial& material = currentMesh->getMeshBuffer(0)->getMaterial();
    material.MaterialType = services.materials->getMaterialType("VertexAndTextureColor");
    material.setTexture(0, landingTexture);
    material.ZBuffer = irrcompat::ECFN_DISABLED;
    material.ZWriteEnable = false;
  }
  return true;
}

void RadarManager::applyAircraftDimensions() {
  Aircraft* aircraft = services.aircraft ? services.aircraft->getCurrentAircraft() : nullptr;
  if (!aircraft) return;
  const double pad = usableDiameter(aircraft->landingPadDiameter);
  const double rotor = usableDiameter(aircraft->rotorDiameter);
  // usableDiameter has turned a NaN into 0. A NaN never equals itself and would mark the landing
  // site stale in every update.
  if (pad == appliedPadDiameter && rotor == appliedRotorDiameter) return;
  appliedPadDiameter = pad;
  appliedRotorDiameter = rotor;
  {
    // New radii do not wake the worker; the radar mesh takes them up with the next record.
    std::lock_guard<std::mutex> lock(mutex);
    padRadius = pad * 0.5;
    rotorRadius = rotor * 0.5;
  }
  landingStale = true;
}

void RadarManager::recalculateHeliMesh(double pad, double rotor) {
  LandingSiteMaterials materials;
  if (services.materials) {
    materials.rings = services.materials->getMaterialType("Procedure3D");
    materials.disc = services.materials->getMaterialType("VertexAndTextureColor");
  }
  materials.texture = landingTexture;
  scene::IMeshManipulator* manipulator = services.driver ? services.driver->getMeshManipulator() : nullptr;
  buildLandingSite(*landingMesh, manipulator, materials, pad, rotor);
}

void RadarManager::work() {
  std::unique_lock<std::mutex> lock(mutex);
  for (;;) {
    // The condition also covers a notification sent before the wait began, and spurious wake-ups.
    wake.wait(lock, [this] { return exit || newData; });
    if (exit) return;
    std::swap(pendingData, workerData);
    newData = false;
    // Copied under the lock, so that the build has a matching pair while the main thread can go
    // on.
    const double pad = padRadius;
    const double rotor = rotorRadius;
    lock.unlock();
    buildRadarMesh(*workerData, pad, rotor);
    lock.lock();
    // If the main thread has not fetched the previous mesh, that one comes back here and is
    // overwritten by the next build.
    std::swap(workerMesh, handoverMesh);
    meshReady = true;
    // The main loop may sleep while nothing else happens.
    wakeLoop();
  }
}

void RadarManager::buildRadarMesh(const RadarData& data, double pad, double rotor) {
  // The swaps bring back null until three meshes exist; from then on the same three go round.
  if (!workerMesh) workerMesh = meshOfStaticBuffers(1);
  auto* buffer = static_cast<RadarMeshBuffer*>(workerMesh->getMeshBuffer(0));
  buffer->Material.MaterialType = video::EMT_TRANSPARENT_VERTEX_ALPHA;
  // Emptied, not freed: the storage is reused by every build.
  buffer->Vertices.set_used(0);
  buffer->Indices.set_used(0);
  appendRadarBands(*buffer, data, pad, rotor);
  recalculateMeshBounds(*workerMesh);
  workerMesh->setMaterialFlag(video::EMF_BACK_FACE_CULLING, false);
  workerMesh->setMaterialFlag(video::EMF_LIGHTING, false);
}
