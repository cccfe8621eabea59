#ifndef VANTREL_AGAUGEPANEL_H
#define VANTREL_AGAUGEPANEL_H

#include "IPanel.h"
#include "LazyTexture.h"

class Context;
class Drawer2D;
class FlightData;
struct PanelServices;
struct GaugeGeometry;
namespace irr {
class IrrlichtDevice;
namespace video {
class ITexture;
class IVideoDriver;
}  // namespace video
}  // namespace irr

// What the flight instruments draw with and read from, and the parts they draw alike: the glass
// over a round dial and the failure flag. Without a drawer at construction they draw nothing.
class AGaugePanel : public IPanel {
 protected:
  AGaugePanel(Context* context, const PanelServices* services, const FlightData* flight);

  // The glass over the whole square with its corner at `at` of the viewport, left out in the
  // modern dark skin.
  void drawGlass(const GaugeGeometry& gauge, irr::core::vector2d<int> at = {0, 0});
  // The flag with the label over the rectangle, in the skin's font.
  void drawFailureFlagOver(const irr::core::rect<int>& rect, const wchar_t* label);

  Context* context;
  Drawer2D* drawer;
  const PanelServices* services;
  const FlightData* flight;  // null: no flight values
  irr::IrrlichtDevice* device;
  irr::video::IVideoDriver* driver;

 private:
  LazyTexture glass;
};

#endif
