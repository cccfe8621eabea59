#ifndef VANTREL_RADARMANAGER_H
#define VANTREL_RADARMANAGER_H

#include "IRadarMeshes.h"
#include "RadarData.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class IAircraftSource;
class IMaterialTypes;

namespace irr {
namespace scene {
class IMeshManipulator;
class SMesh;
}  // namespace scene
namespace video {
class ITexture;
class IVideoDriver;
}  // namespace video
}  // namespace irr

// What the meshes are built from and for; each may be empty.
struct RadarManagerServices {
  // The default radar sensor's record, null without one.
  std::function<const RadarData*()> radarRecord;
  // The current aircraft profile, whose rotor and landing-pad diameters size the landing site.
  IAircraftSource* aircraft = nullptr;
  // The named shader materials of the 3D view; without them the engine's materials are used.
  IMaterialTypes* materials = nullptr;
  irr::video::IVideoDriver* driver = nullptr;
  // The landing pad's texture (media/helipad.png).
  std::string landingTexturePath;
  // Told on the main thread when a new radar mesh took over: the panels.
  std::function<void()> meshExchanged;
};

// The radar obstacles of the default radar sensor as half-transparent bands around the aircraft,
// built on a worker thread whenever a record with a new time stamp arrives, and the helicopter's
// landing site (rotor ring, pad ring and pad disc) sized from the current aircraft profile. Three
// radar meshes rotate: the worker builds into its own, hands it over under the lock, and the main
// thread takes the newest and gives the one it drew back. The worker sleeps until a record comes.
class RadarManager : public IRadarMeshes {
 public:
  explicit RadarManager(RadarManagerServices services);
  ~RadarManager() override;
  RadarManager(const RadarManager&) = delete;
  RadarManager& operator=(const RadarManager&) = delete;

  // Main thread, every system step: hands a new record to the worker, takes a finished mesh and
  // takes note when the aircraft's dimensions changed.
  void update();
  irr::scene::IMesh* getMesh() override;
  // The landing site, rebuilt now when the dimensions changed since it was last asked for.
  irr::scene::IMesh* getHeliLandingMesh() override;
  // Rebuilds the landing-site mesh for the radii in metres (main thread).
  void recalculateHeliMesh(double padRadius, double rotorRadius);

 private:
  void takeRecord();
  bool takeFinishedMesh();
  void applyAircraftDimensions();
  void work();
  void buildRadarMesh(const RadarData& data, double padRadius, double rotorRadius);

  RadarManagerServices services;
  irr::video::ITexture* landingTexture = nullptr;

  std::mutex mutex;
  std::condition_variable wake;
  // Guarded by mutex.
  bool exit = false;
  std::unique_ptr<RadarData> pendingData;
  bool newData = false;
  irr::scene::SMesh* handoverMesh = nullptr;
  bool meshReady = false;
  double padRadius = 0;
  double rotorRadius = 0;

  // The worker's own.
  std::unique_ptr<RadarData> workerData;
  irr::scene::SMesh* workerMesh = nullptr;

  // The main thread's own.
  uint32_t lastTimeStamp = 0;
  irr::scene::SMesh* currentMesh = nullptr;
  irr::scene::SMesh* landingMesh = nullptr;
  double appliedPadDiameter = 0;
  double appliedRotorDiameter = 0;
  // The landing site does not have the applied dimensions yet.
  bool landingStale = false;

  std::thread thread;
};

#endif
