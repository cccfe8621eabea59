#ifndef VANTREL_ITERRAINHOST_H
#define VANTREL_ITERRAINHOST_H

#include "ChartPosition.h"
#include "UnitConverter.h"

class IPanel;
class IProgressOutput;
struct ImageCall;

// What the terrain manager uses of the program around it, all on the main thread.
class ITerrainHost {
 public:
  virtual ~ITerrainHost() = default;

  // The aircraft from the default position and altitude sensors: false while either sensor is
  // missing; recordsPresent false while either has no record yet (position and altitude then (0, 0)
  // and 0 where missing).
  virtual bool readAircraft(ChartPosition& position, double& altitude, bool& recordsPresent) = 0;
  // The user's distance unit.
  virtual units::LengthUnit distanceUnit() = 0;

  // The panels drop their scene nodes of a mesh before it is exchanged, and build new ones after.
  virtual void onTerrainNodesDelete() = 0;
  virtual void onTerrainMeshExchanged() = 0;
  virtual void onWideTerrainNodesDelete() = 0;
  virtual void onWideTerrainMeshExchanged() = 0;
  // A panel's image arrives only while the panel lives.
  virtual bool isValidPanel(IPanel* panel) = 0;
  // Sets the call's pixels and size from its image, whose pixel memory the terrain thread then
  // writes; an image of another colour format than 32-bit ARGB is left untouched (pixels null).
  virtual void takeImagePixels(ImageCall& call) = 0;
  virtual void deliverTerrainImage(const ImageCall& call) = 0;

  // While the terrain is prepared: the progress page is shown and every other screen hidden.
  virtual IProgressOutput* progressPage() = 0;
  virtual void hideScreensForPreparation() = 0;
  virtual void showScreensAfterPreparation() = 0;
  // A status line on an otherwise black screen.
  virtual void showState(const wchar_t* text) = 0;
};

#endif
