#ifndef VANTREL_MAPCONTROLS_H
#define VANTREL_MAPCONTROLS_H

#include <SColor.h>
#include <rect.h>

#include <string>

class Context;
class Drawer2D;
class FlexibleFont;
class IPanel;
class Map2DView;
struct Map2DConstruction;
class IPageControl;
class IPanelMessages;
class ISharedPanelSettings;
namespace units {
class UnitConverter;
}
namespace irr {
namespace video {
class ITexture;
class IVideoDriver;
}  // namespace video
}  // namespace irr

// The map's on-map controls and read-outs: the compass (which also switches north up and track
// up), the lock and centre buttons, the zoom strip at the right edge, and while the map is moved
// freely the crosshair, the distance read-out and the scale bar. Laid out anew every frame; the
// rectangles are the hit areas of the pointer handling.
class MapControls {
 public:
  struct Textures {
    irr::video::ITexture* compassBackground;
    irr::video::ITexture* needleTrackUp;
    irr::video::ITexture* needleNorthUp;
    irr::video::ITexture* lockClosed;
    irr::video::ITexture* lockOpen;
    irr::video::ITexture* centre;
    irr::video::ITexture* zoomWidget;
    irr::video::ITexture* zoomWidgetPressed;
    irr::video::ITexture* cross;
  };

  // What one frame's layout depends on; sizes in pixels.
  struct Frame {
    int width = 0;
    int height = 0;
    int buttonWidth = 0;
    bool modernSkin = false;
    // The bottom reserve of the distance read-out (0 without it).
    int readOutReserve = 0;
    int viewMode = 2;
    double offsetLongitude = 0;
    double offsetLatitude = 0;
  };
  // Panel pixels; an area not shown is empty.
  struct Areas {
    irr::core::rect<int> compass;
    irr::core::rect<int> lock;
    irr::core::rect<int> centre;
  };

  static Areas layout(const Frame& frame);
  // The bar's length in units from the table 0.1 to 1000 closest to the wanted length (a tie takes
  // the smaller), and its label: "5 NM", "0.2 NM", "1.0 km".
  static double scaleBarValue(double wanted);
  static std::wstring scaleBarLabel(double value, bool metric);
  // Whether the distance read-out (and the scale bar) is shown: in free mode on a panel taller
  // than 3.5 button widths.
  static bool readOutShown(int viewMode, int height, int buttonWidth);

  // services: the pages, the message area and the shared settings of the panel framework, and the
  // units the controls show.
  MapControls(Map2DView& view, IPanel* panel, Context* context, const Map2DConstruction& services,
              irr::video::IVideoDriver* driver, Drawer2D* drawer, const Textures& textures);

  // Lays out and draws the controls of this frame; the viewport is the panel's.
  void render(const irr::core::rect<int>& panelRect, bool zoomDragging, bool rerenderPending, irr::video::SColor zoomColour,
              irr::video::SColor zoomPressedColour, irr::video::SColor scaleColour, irr::video::ITexture* white);
  const Areas& getAreas() const { return areas; }
  // Screen pixels; empty until laid out.
  const irr::core::rect<int>& getZoomStrip() const { return zoomStrip; }
  // The highest top, not above the panel's, at which a row over the columns left to right (screen
  // pixels) lies clear of the later panels of the page that stand over the map's top.
  int freeTopAcross(const irr::core::rect<int>& panelRect, int left, int right) const;

 private:
  void drawCompass();
  void drawButtons();
  void layOutZoomStrip(const irr::core::rect<int>& panelRect);
  void drawZoomStrip(const irr::core::rect<int>& panelRect, bool pressed, irr::video::SColor colour,
                     irr::video::SColor pressedColour);
  void drawReadOut(const irr::core::rect<int>& panelRect, FlexibleFont* font, int textHeight,
                   irr::video::SColor scaleColour, irr::video::ITexture* white);

  Map2DView& view;
  IPanel* panel;
  Context* context;
  IPageControl* pages;
  IPanelMessages* messages;
  ISharedPanelSettings* shared;
  const units::UnitConverter* units;
  irr::video::IVideoDriver* driver;
  Drawer2D* drawer;
  Textures textures;
  double screenUnit;
  Frame frame;
  Areas areas;
  irr::core::rect<int> zoomStrip{0, 0, 0, 0};
};

#endif
