#ifndef VANTREL_IMAP3D_H
#define VANTREL_IMAP3D_H

#include "ChartPosition.h"

#include <SColor.h>

#include <string>

namespace irr {
namespace scene {
class ISceneNode;
}
}  // namespace irr

// What the chart-element renderers use of the 3D view: where it stands, how far it sees, which
// elements its options show, and the labels and nodes they hand it for the current frame.
class IMap3D {
 public:
  // The view's options that decide which chart elements it shows.
  struct Options {
    bool terrain = true;  // "Terrain & Obstacles"
    bool lowObstacles = false;  // "Low Obstacles"
    bool heliports = false;
    bool privateAirports = false;
    bool glider = false;
    bool closed = false;
    bool lowIFR = true;
    bool highIFR = false;
    bool standAlone = false;
  };

  virtual ~IMap3D() = default;

  // The origin of the local flat frame of the 3D objects, and the view's altitude in metres.
  virtual const ChartPosition& getPosition() const = 0;
  virtual double getAltitude() const = 0;
  // Metres.
  virtual double getSightDistance() const = 0;
  virtual const Options& getOptions() const = 0;

  // Queues a label for this frame (its text UTF-8) at the position, its height given by the two altitudes in metres;
  // farther labels (by distance, metres) are drawn first. With box the text stands on a box of the
  // box colour (derived from the text colour when null); with line a line in that colour as well.
  virtual void renderLabel(const std::string& text, const ChartPosition& position, double altitude,
                           double labelAltitude, int reserved, bool line, irr::video::SColor textColour, bool box,
                           const irr::video::SColor* boxColour, double distance) = 0;
  // Draws one scene node at once, in the transparent pass or in the solid one.
  virtual void renderNode(irr::scene::ISceneNode* node, bool transparent) = 0;
};

#endif
