#ifndef VANTREL_ITERRAINMANAGER_H
#define VANTREL_ITERRAINMANAGER_H

#include "ChartPosition.h"

class IPanel;
class PointCall;
namespace irr {
namespace video {
class IImage;
}
}  // namespace irr

// What the navigation database uses of the terrain manager it owns. Deleting it stops the terrain
// thread.
class ITerrainManager {
 public:
  virtual ~ITerrainManager() = default;
  // The per-frame step on the main thread: finished meshes, images and profiles are taken over and
  // handed to the panels that asked for them.
  virtual void Update() = 0;
  // Asks the terrain thread to pause (or to go on) without waiting.
  virtual void setPauseThreadRequest(bool pause) = 0;
  // The same; with true, returns once the thread is paused.
  virtual void pauseThread(bool pause) = 0;
  // Computes the coarser terrain levels when the terrain folder's dirty marker says tiles changed:
  // at start (once), and forced after terrain packages were installed while the program runs.
  virtual void dirtyCheck(bool force) = 0;
  // Drops the cached terrain tiles; only while the thread is paused.
  virtual void OnMustFreeMemory() = 0;
  // Metres below the aircraft as last determined; with the flag an undetermined value reads as 0.
  virtual float getCurrentElevation(bool undeterminedAsZero) = 0;
  // Asks the terrain thread to colour the image with the terrain between the corners (longitudes
  // 0 to 360, latitudes -90 to 90), replacing the panel's request that is still pending; the
  // panel's OnTerrainImageResult receives it in a later Update.
  virtual void requestTerrainImage(IPanel* panel, const ChartPosition& northWest, const ChartPosition& southEast,
                                   irr::video::IImage* image) = 0;
  // No image arrives for the panel any more.
  virtual void deleteTerrainImageRequestsFromCaller(IPanel* panel) = 0;
  // Asks the terrain thread for the heights of a profile, replacing the pending request of the same
  // callback; the manager owns the request until its callback receives it in a later Update.
  virtual void requestHeightPoints(PointCall* call) = 0;
};

#endif
