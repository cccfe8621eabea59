#ifndef VANTREL_SIDEVIEWPANEL_H
#define VANTREL_SIDEVIEWPANEL_H

#include "IPanel.h"
#include "IrrCompat.h"
#include "PointCall.h"
#include "SideViewScale.h"
#include "SideViewServices.h"
#include "shapes2D.h"
#include "sideViewGeometry.h"

#include <SColor.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class ButtonTexture;
class Context;
class Drawer2D;
namespace irr {
namespace gui {
class IGUIButton;
class IGUIEnvironment;
}  // namespace gui
namespace video {
class ITexture;
class IVideoDriver;
}  // namespace video
}  // namespace irr

// The vertical profile: a side view along the newest height profile of the flight plan manager (the flight
// plan's course, or the present heading in vertical situation) with the terrain, the airspaces it
// crosses as bands, the names along the way, the planned route, the own aircraft, the page's
// interesting point and the altitude knobs of the procedures. A tap shows its buttons (zoom, recentre,
// enlarge, full screen, help and the mode), which hide 5 s after the last interaction; a press or drag
// sends the position under the pointer to the page's other panels; a knob dragged up or down sets
// its procedure's altitude, dragged sideways makes it automatic; two fingers scale the altitudes.
class SideViewPanel : public IPanel {
 public:
  SideViewPanel(Context* context, const SideViewServices& services);
  ~SideViewPanel() override;
  SideViewPanel(const SideViewPanel&) = delete;
  SideViewPanel& operator=(const SideViewPanel&) = delete;

  void OnPageChange() override;
  void render(irr::core::rect<int> rect) override;
  bool processEvent(irr::SEvent event) override;
  std::string getName() override { return "SideViewPanel"; }
  void OnProcedureChanged() override { scale.requestReset(false); }

  void setGUIVisible(bool visible);
  // The "gotoPos" event to the panels of the current page.
  void gotoPos(const ChartPosition& position);
  // The position of the newest profile's sample under the screen point.
  void emitSetPosition(const irr::core::vector2d<int>& point);

  // What the tests read.
  const SideViewScale& getScale() const { return scale; }
  SideViewScale& getScale() { return scale; }
  PointCall* getShownProfile() const { return shown; }
  bool isBusyNoticeShown() const { return busyShown; }
  bool isGUIShown() const { return guiShown; }
  bool isExtended() const { return extended; }
  const PointCall::AltitudeHandle* getDraggedKnob() const { return draggedKnob; }
  irr::gui::IGUIButton* getButton(int k) const { return buttons[static_cast<size_t>(k)]; }
  // The buttons' order as they are made; their places from the right are in buttonPlace.
  enum Button { HELP = 0, MODE, FULL_SCREEN, EXTEND, ZOOM_IN, RECENTRE, ZOOM_OUT, BUTTON_COUNT };
  // The shade of the aircraft symbol at the distance (m) from the nearest sample.
  static irr::video::SColor aircraftShade(double distance);

 private:
  // Profile choice and the airspace fill in slices (once per frame, before drawing).
  void chooseProfile();
  void drawEmpty(const irr::core::rect<int>& r);
  void drawProfile(const irr::core::rect<int>& r);
  void drawAirspaces();
  void drawLabels(const irr::core::rect<int>& r);
  void drawTerrain();
  void drawGrid(const irr::core::rect<int>& r);
  void drawRoute();
  void flushRoute(int kind);
  void drawAircraft();
  void drawInterestingPoint();
  void drawKnobs(const irr::core::rect<int>& r);
  void drawBusyNotice(const irr::core::rect<int>& r);
  void layoutButtons();
  irr::core::rect<int> panelArea(irr::core::rect<int> r);
  void updateSilhouette();
  void sendOwnPosition();
  bool onButton(irr::gui::IGUIElement* caller);
  bool onMouse(const irr::SEvent::SMouseInput& mouse);
  bool onTouch(const irrcompat::TouchEvent& touch);
  void pressKnob(int x, int y, PointCall* last);
  void dragKnob(int x, int y);
  bool releaseKnob();
  bool inside(int x, int y) const;
  sideview::Frame frameOf(const PointCall* profile) const;
  double knobAltitude(const PointCall::AltitudeHandle& knob, const PointCall* profile) const;
  // The knob's centre from the view's left edge.
  double knobX(const PointCall::AltitudeHandle& knob, const PointCall* profile) const;
  void setScreenCaptions();
  IChart* chart() const;

  Context* context;
  const FlightData* flight;  // null: no aircraft
  ProcedureManager* plan;
  Drawer2D* drawer;
  IPageControl* pages;
  IPanelEvents* events;
  IPanelMessages* messages;
  ISharedPanelSettings* shared;
  IModalForms* forms;
  std::function<IChart*()> chartSource;
  const ChartElementKit* kit;
  IAircraftManager* aircraftProfiles;
  units::UnitConverter* units;
  irr::video::IVideoDriver* driver;
  irr::gui::IGUIEnvironment* gui;
  irr::video::ITexture* planeTexture;
  irr::video::ITexture* heliTexture;
  irr::video::ITexture* tickTexture;
  irr::video::ITexture* entryTexture;
  irr::video::ITexture* courseTexture;
  irr::video::ITexture* knobTexture;
  irr::video::ITexture* pointerTexture;
  irr::video::ITexture* noseTexture;
  std::array<irr::gui::IGUIButton*, BUTTON_COUNT> buttons{};
  ButtonTexture* busyBox = nullptr;
  // The terrain silhouette of the shown profile, made by the panel.
  irr::video::ITexture* silhouette = nullptr;
  PointCall* silhouetteOf = nullptr;
  uint64_t silhouetteGeneration = 0;

  PointCall* seenPointCall = nullptr;
  PointCall* finishedPointCall = nullptr;
  PointCall* shown = nullptr;
  bool guiShown = false;
  double screenDiagonal;
  int screenWidth;
  int screenHeight;
  irr::core::rect<int> panelRect{0, 0, 0, 0};
  uint64_t lastInteraction = 0;
  SideViewScale scale;
  bool extended = false;
  bool fillRequested = false;
  bool fillRunning = false;
  bool recentrePending = true;
  // The pending recentre was asked for by the pilot (the mode button) and moves the page's map to
  // the aircraft too; the first one after the start only scales the view: showing a page is no
  // touch of its map.
  bool recentreMovesMap = false;
  bool busyShown = false;
  Points2D coursePoints;
  bool touchDown[2] = {false, false};
  irr::core::vector2d<int> touchPos[2];
  int knobSize;
  PointCall::AltitudeHandle* draggedKnob = nullptr;
  irr::core::vector2d<int> pressPos{0, 0};
  bool tapCandidate = false;
  // The y values of the band being drawn, shared by every side view and kept over frames.
  static std::vector<int> tops;
  static std::vector<int> bottoms;
};

#endif
