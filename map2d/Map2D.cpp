/*
 * Draws a moving map panel and handles its input. Each frame, render takes in the sensor data,
 * updates the view, draws background and chart elements, then lays the flight plan, labels,
 * traffic, own aircraft and controls over them. The chart elements come either from texture tiles,
 * rendered over several frames and reused until stale, or from a complete pass per frame. Events
 * go to the long-tap menu, the procedure drag, the pointer or the windows, which mostly change
 * viewMode or ask for a re-render. Controls are laid out while drawing, so input is tested against
 * the areas of the latest frame.
 */
#include "Map2D.h"

#include "ButtonTexture.h"
#include "Context.h"
#include "Drawer2D.h"
#include "FlexibleFont.h"
#include "FlightData.h"
#include "Heading_Data.h"
#include "IAircraftManager.h"
#include "IChart.h"
#include "IChartElement.h"
#include "IChartElementRenderer.h"
#include "IPageControl.h"
#include "IPanelDisplay.h"
#include "IPanelEvents.h"
#include "IPanelConfiguration.h"
#include "IPanelMessageControl.h"
#include "IPanelMessages.h"
#include "IProcedure.h"
#include "IProcedureManager.h"
#include "ISharedPanelSettings.h"
#include "ISharedRenderTargets.h"
#include "ITerrainManager.h"
#include "IniFile.h"
#include "Map2DStyle.h"
#include "Position_Data.h"
#include "SelectionListRenderer.h"
#include "Skin.h"
#include "UnitConverter.h"
#include "diagnostics.h"
#include "existsVisibleWindow.h"
#include "flyingProfileFlags.h"
#include "mathUtils.h"
#include "redrawRequest.h"
#include "roundHalfAway.h"
#include "timing.h"
#include "utf8.h"

#include <IFileSystem.h>
#include <IGUIElement.h>
#include <IGUIEnvironment.h>
#include <IGUIFont.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <algorithm>
#include <cmath>

using irr::core::dimension2d;
using irr::core::rect;
using irr::core::vector2d;
using irr::core::vector2df;
using irr::video::SColor;

namespace {

// Sizes as shares of the screen's geometric mean side.
constexpr double TRAFFIC_SYMBOL_SHARE = 0.0395285;
// Zoomed out beyond this measure texts are queued only when they ask to be always shown.
constexpr double MAP_TEXTS_UP_TO = 6.0;
// How often the pointer's animations (fling, centring) and a pending long press are advanced.
constexpr uint64_t ANIMATION_FRAME_MS = 20;
// How often a placement run in progress is polled.
constexpr uint64_t LABEL_POLL_MS = 50;
// The budget of each frame of a re-render grows from 0.034 s to 0.15 s over 30 frames.
constexpr double FRAME_BUDGET_START = 0.03;
constexpr double FRAME_BUDGET_GROWTH = 0.12 / 30;
constexpr double FRAME_BUDGET_MOST = 0.15;
// A direct pass is never cut short.
constexpr double DIRECT_PASS_BUDGET = 300;
// The "Drawing..." box: its width in button widths and its proportions.
constexpr double DRAWING_BOX_WIDTH = 1.25;
constexpr double DRAWING_BOX_RATIO = 3.0476190476190474;

// The viewport for drawing in screen coordinates; whoever sets it has to put the panel's viewport
// back afterwards.
rect<int> wholeScreen(irr::video::IVideoDriver* driver) {
  const irr::core::dimension2du screen = driver->getScreenSize();
  return {0, 0, static_cast<int>(screen.Width), static_cast<int>(screen.Height)};
}

// Cut to 32 bits, so the value wraps about every 49.7 days; differences are therefore taken with
// TimeDiff rather than by comparing two values.
uint32_t nowMillis() { return static_cast<uint32_t>(getMilliSecs()); }

}  // namespace

// C++ initialises members in the order they are declared in the class, not in the order of this
// list. Several build on earlier ones: trafficSymbolSize on screenUnit, chartElementRenderers on
// kit, and pass, selectionSearch and procedures on chartElementRenderers. A kit that was not
// supplied is replaced by noElements, so kit can be used without a null test.
Map2D::Map2D(Context* ctx, const Map2DConstruction& construction, const MapPanelOptions& options)
    : Map2DView(ctx, construction.renderMarginFactor, construction.flight),
      driver(ctx->getIrrlichtDevice()->getVideoDriver()),
      drawer(ctx->getDrawer()),
      pages(construction.pages),
      events(construction.events),
      display(construction.display),
      messages(construction.messages),
      shared(construction.shared),
      renderTargets(construction.renderTargets),
      configuration(construction.configuration),
      chartSource(construction.chart),
      procedureSource(construction.procedures),
      aircraft(construction.aircraft),
      profiles(construction.profiles),
      units(construction.units),
      manual(construction.manual),
      translucent(construction.translucent),
      translucentAlpha(construction.translucentAlpha),
      useTextureTiles(construction.useTextureTiles),
      ownOptions(options),
      drawNose(options.drawNose),
      noseLength(options.noseLength),
      textSize(options.textSize),
      trafficFilterAlt(options.trafficFilterAlt),
      screenUnit(std::sqrt(static_cast<double>(screenWidth) * static_cast<double>(screenHeight))),
      trafficSymbolSize(TRAFFIC_SYMBOL_SHARE * screenUnit),
      whiteTexture(texture("media/white.png")),
      trafficTexture(texture("media/traffic.png")),
      labelTexture(texture("media/label.png")),
      oneDirTexture(texture("media/onedir.png")),
      kit(construction.kit ? construction.kit : &noElements),
      chartElementRenderers(kit->getRenderers()),
      pass(*this, chartElementRenderers),
      background(*this, {driver, drawer, whiteTexture,
                         construction.terrainShading ? texture("media/terrainGradient.png") : nullptr,
                         construction.tileCatalogue ? texture("media/osmWater.png") : nullptr,
                         construction.tileCatalogue ? texture("media/osmLand.png") : nullptr,
                         construction.tileCatalogue ? texture("media/osmIce.png") : nullptr,
                         construction.tileCatalogue, construction.terrainShading}),
      labels(*this, *this, driver, drawer, labelTexture),
      traffic(*this, {driver, drawer, trafficTexture}, trafficSymbolSize),
      ownAircraft(*this, drawer,
                  {texture("media/plane.png"), texture("media/heli.png"), texture("media/nose.png"),
                   texture("media/nose_segment.png"), texture("media/nose_segment_big.png"),
                   texture("media/airspaceLine.png")},
                  screenUnit, construction.symbolSizeFactor),
      controls(*this, this, ctx, construction, driver, drawer, controlTextures()),
      pointer(*this, pointerHost()),
      selectionSearch(*this, chartElementRenderers),
      hover(selectionSearch),
      longTap(ctx, construction, screenWidth, screenHeight, screenUnit, [this] { return chart(); }),
      procedures(*this, drawer, chartElementRenderers, screenUnit,
                 {texture("media/course.png"), texture("media/entry.png"), texture("media/proceeding.png")}),
      procNobTexture(texture("media/procnob.png")),
      dragTexture(texture("media/drag.png")),
      garbageTexture(texture("media/garbage.png")),
      lineTexture(texture("media/line.png")) {
  maxDegAreaOverScreenArea = construction.maxDegAreaOverScreenArea;
  effectiveOptions = options.flags;
  bgType = options.bgType;
  airspacesBelow = options.airspacesBelow;
  aircraftPosition = {9.1, 48.52};
  Map2DTiles::MakeTile make = construction.makeTile;
  Map2DTiles::DropTile drop = construction.dropTile;
  // Tiles supplied by the construction need neither of the following tests. Otherwise the driver
  // has to support framebuffer objects and there must be a source of render targets; if either is
  // absent the map draws its charts directly.
  if (!make && useTextureTiles && !driver->queryFeature(irr::video::EVDF_FRAMEBUFFER_OBJECT)) {
    useTextureTiles = false;
    diag("No FBOs supported, Rendering may be slow...\n");
  }
  if (!make && useTextureTiles && !renderTargets) useTextureTiles = false;
  if (!make && useTextureTiles) {
    // Targets are requested and released in this panel's name and under tilePage, which
    // createTiles sets before it asks for tiles. Both functions capture this, so they must not be
    // called after the panel is gone.
    make = [this](int side) { return renderTargets->requestRTT(this, tilePage, side); };
    drop = [this](irr::video::ITexture* tile) { renderTargets->removeRequest(tile, this, tilePage); };
  }
  // Stays null in direct mode, so each use of tiles has to be preceded by a test of
  // useTextureTiles.
  if (useTextureTiles) tiles = std::make_unique<Map2DTiles>(*this, pass, driver, drawer, make, drop);
  buttons = std::make_unique<MapButtons>(context->getIrrlichtDevice()->getGUIEnvironment(), context->skin);
  optionsWindow = std::make_unique<MapOptionsWindow>(context, screenWidth, screenHeight);
  createWindow = std::make_unique<ElementCreationWindow>(
      context, kit, screenWidth, screenHeight, [this] { return aircraftPosition; }, [this] { return chart(); });
}

Map2D::~Map2D() {
  // Released by hand, while the render targets and tilePage that the drop function reads are
  // certainly still there.
  tiles.reset();
  // Withdraws this panel as the receiver of a terrain image that is still being made, since the
  // answer would otherwise go to a deleted object.
  background.cancelTerrainImage(terrainManager(), this);
}

irr::video::ITexture* Map2D::texture(const char* path) const {
  const std::string resolved = context->getPath(path);
  // A missing image is no error here: the control is drawn without it.
  if (!context->getIrrlichtDevice()->getFileSystem()->existFile(resolved.c_str())) return nullptr;
  return driver->getTexture(resolved.c_str());
}

// The modern picture is used with the modern dark skin if its file exists; in all other cases the
// plain one is taken, which may itself be null.
irr::video::ITexture* Map2D::skinTexture(const char* plain, const char* modern) const {
  const bool modernSkin = context->skin && context->skin->getMode() == Skin::MODERN_DARK;
  irr::video::ITexture* variant = modernSkin ? texture(modern) : nullptr;
  return variant ? variant : texture(plain);
}

MapControls::Textures Map2D::controlTextures() const {
  return {skinTexture("media/compass_bg.png", "media/compass_bg_modern.png"),
          skinTexture("media/compass_needle.png", "media/compass_needle_modern.png"),
          skinTexture("media/compass_needle2.png", "media/compass_needle2_modern.png"),
          skinTexture("media/lockbutton_closed.png", "media/lockbutton_closed_flat.png"),
          skinTexture("media/lockbutton_open.png", "media/lockbutton_open_flat.png"),
          texture("media/centerbutton.png"),
          texture("media/zoomwidget.png"),
          texture("media/zoomwidgetpressed.png"),
          texture("media/cross.png")};
}

// Seconds to wait after a change before the tiles are rendered anew, by how far the map is zoomed
// out: 0.35 above 100, 0.25 from 3 to 100. Below 3 the result is -1, which puts the deadline in
// the past, so the wait is already over.
double Map2D::settleDelay(double degArea) {
  if (degArea > 100) return 0.35;
  if (degArea < 3) return -1;
  return 0.25;
}

// Sets a flag that renderWithTiles picks up once the deadline has passed. Each further call pushes
// the deadline back, so a quick run of changes ends in one re-render instead of one for each
// change.
void Map2D::requestRerender() {
  rttRerenderRequested = true;
  postponeRerender();
  requestRedraw();
}

// Moves the deadline without asking for a re-render, which delays one that is already due while
// the user is still moving the map.
void Map2D::postponeRerender() {
  rerenderNotBefore = getSecs() + settleDelay(degAreaOverScreenArea);
  requestRedraw();
}

// Hands the pointer the actions and questions it needs from the panel, so that it does not have to
// know the panel's members. The functions capture this or the GUI environment and are valid just
// as long as those.
MapPointer::Host Map2D::pointerHost() {
  MapPointer::Host host;
  host.requestRerender = [this] { requestRerender(); };
  host.postponeRerender = [this] { postponeRerender(); };
  host.longPress = [this](const ChartPosition& at) { askForDirect(at); };
  irr::gui::IGUIEnvironment* gui = context->getIrrlichtDevice()->getGUIEnvironment();
  host.guiFocused = [gui] { return gui->getFocus() != nullptr; };
  host.windowVisible = [gui] { return existsVisibleWindow(gui->getRootGUIElement()); };
  // The request is passed on and viewMode stays as it is; the mode changes in
  // OnNorthTrackUpChange.
  host.requestNorthTrackUp = [this](bool northUp) {
    if (events) events->requestNorthTrackUpChange(northUp);
  };
  host.toggleLock = [this] {
    if (!shared) return;
    shared->setAccidentalChangeLock(!shared->isAccidentalChangeLocked());
    if (!messages) return;
    // Read after the toggle, so the message names the new state.
    messages->setMessage(this, std::string("Leg/Procedure dragging ") + (shared->isAccidentalChangeLocked() ? "disabled" : "enabled"),
                         IPanelMessages::GREY, 1000);
  };
  host.clearSelectOffset = [this] { hover.selectOffset = 0; };
  host.overSelectionList = [this](int x, int y) {
    // A list that is not idle claims the pointer even outside its rows, so a scroll that leaves
    // the list does not turn into panning the map.
    return selectionList.listState != SelectionList::IDLE || selectionList.isOver({x, y});
  };
  host.setInterestingPoint = [this](const ChartPosition& at) {
    ChartPosition point = at;
    if (shared) shared->setInterestingPoint(&point);
  };
  return host;
}

// The order decides who gets an event: the long-tap menu before the panel's own windows, and a
// procedure drag before the pointer, as the same movement would otherwise pan the map as well.
bool Map2D::processEvent(irr::SEvent event) {
  if (event.EventType == irr::EET_GUI_EVENT) {
    if (longTap.processLangTapGUIEvents(event.GUIEvent)) return true;
    return processGUIEvent(event.GUIEvent);
  }
  if (event.EventType == irr::EET_MOUSE_INPUT_EVENT && procedureDragEvent(event.MouseInput)) return true;
  pointer.processEvent(event);
  // A second finger ends a drag without effect.
  if (!pointer.pointerEnabled) procedures.dropDrag();
  if (event.EventType == irr::EET_MOUSE_INPUT_EVENT && pointer.pointerEnabled) {
    // The list is brought in line with the current selection first, so that the mouse is judged
    // against the entries now shown.
    selectionList.followSelection(hover.selection, hover.selectedIndex);
    selectionList.processMouse(event.MouseInput, viewMode, screenHeight, hover.selection, hover.selectOffset);
  }
  return true;
}

// A click is offered to the options window, then to the creation window, then to the button row,
// and the first that knows the button ends the search. Most actions bring a freely moved map back
// to following the aircraft. MENU, PROCEDURE and DIRECT return earlier and leave the view where it
// is.
bool Map2D::processGUIEvent(const irr::SEvent::SGUIEvent& event) {
  if (event.EventType == irr::gui::EGET_CHECKBOX_CHANGED) {
    optionsWindow->applyVisibility();
    createWindow->checkBoxChanged(event.Caller);
    return true;
  }
  if (event.EventType != irr::gui::EGET_BUTTON_CLICKED) return true;
  switch (optionsWindow->buttonClicked(event.Caller)) {
    case MapOptionsWindow::Action::STORE:
      // Returned directly, since after storing for all maps this panel may already be deleted and
      // no member may be touched.
      return storeOptions(false);
    case MapOptionsWindow::Action::STORE_FOR_ALL:
      return storeOptions(true);
    case MapOptionsWindow::Action::HELP:
      showHelp("Map2DOptions.hti");
      returnToFollowAfterClick();
      return true;
    case MapOptionsWindow::Action::HANDLED:
      returnToFollowAfterClick();
      return true;
    case MapOptionsWindow::Action::NONE:
      break;
  }
  if (createWindow->buttonClicked(event.Caller)) {
    returnToFollowAfterClick();
    return true;
  }
  switch (buttons->clicked(event.Caller)) {
    case MapButtons::MENU:
      return true;
    case MapButtons::PROCEDURE:
      newProcedureAtCrosshair();
      return true;
    case MapButtons::DIRECT:
      askForDirect(panelCentre());
      return true;
    case MapButtons::SETTINGS:
      openOptions();
      break;
    case MapButtons::HELP:
      showHelp("Map2D.hti");
      break;
    case MapButtons::ADD:
      createWindow->open(panelCentre());
      break;
    case MapButtons::INFO:
      showSelectedDetails();
      break;
    case MapButtons::CLOSE:
    case MapButtons::NONE:
      break;
  }
  returnToFollowAfterClick();
  return true;
}

void Map2D::openOptions() { optionsWindow->open(currentOptions()); }

MapPanelOptions Map2D::currentOptions() const {
  // Starting from ownOptions keeps the fields that have no working copy in this class; the ones
  // the map changes while running are then written over them.
  MapPanelOptions current = ownOptions;
  current.flags = effectiveOptions;
  current.bgType = bgType;
  current.airspacesBelow = airspacesBelow;
  current.drawNose = drawNose;
  current.noseLength = noseLength;
  current.textSize = textSize;
  current.trafficFilterAlt = trafficFilterAlt;
  return current;
}

// The counterpart of currentOptions: sets the stored options and the working copies together, so
// both agree until a profile is applied.
void Map2D::takeOptions(const MapPanelOptions& options) {
  ownOptions = options;
  effectiveOptions = options.flags;
  bgType = options.bgType;
  airspacesBelow = options.airspacesBelow;
  drawNose = options.drawNose;
  noseLength = options.noseLength;
  textSize = options.textSize;
  trafficFilterAlt = options.trafficFilterAlt;
  requestRerender();
}

// Takes the window's values first, because applyCurrentConfiguration writes the working copies and
// not the window's contents. Then it switches the profile, stores, and either reports success or
// goes back to the former options. The result is false on each path.
bool Map2D::storeOptions(bool forAllMaps) {
  const MapPanelOptions before = currentOptions();
  const MapPanelOptions ownBefore = ownOptions;
  takeOptions(optionsWindow->read());
  if (!configuration) {
    optionsWindow->hide();
    return false;
  }
  // Applying to all reloads the layout, which deletes this panel: from there on only the stored
  // layout, the message area and the panel's identity as the message's owner are used.
  IPanelConfiguration* manager = configuration;
  IPanelMessages* area = messages;
  void* owner = this;
  // Options set by hand are the Custom profile's; stored first, as a reload applies the stored one.
  manager->setProfilePreference(IPanel::OWN_SETTINGS);
  // For all maps, the sections are chosen by the factory name and the function writes this map's
  // current options into each section it is handed. For this map alone, the call without arguments
  // is used.
  const bool saved = forAllMaps ? manager->applyToConfiguration({{"FactoryName", getName()}},
                                                                [this](IniFile* ini, const std::string& section) {
                                                                  applyCurrentConfiguration(ini, section);
                                                                },
                                                                true)
                                : manager->applyToConfiguration();
  if (!saved) {
    // Nothing was stored and nothing reloaded: the map keeps what it had, and the window stays
    // open with the changes, to try again or cancel (the panel manager told why).
    takeOptions(before);
    // Needed in addition to takeOptions, which has just made the effective flags the own ones.
    // Under a flying profile the two differ, and without this line the profile's flags would
    // replace the pilot's own.
    ownOptions = ownBefore;
    return false;
  }
  // The window belongs to this panel, so it is hidden only on the path that does not reload the
  // layout.
  if (!forAllMaps) optionsWindow->hide();
  if (area) area->setMessage(owner, std::wstring(L"Changes successfully saved in \"Custom\" profile."), IPanelMessages::GREY, 10000);
  return false;
}

void Map2D::showHelp(const char* page) {
  if (manual) manual->showManualPage(page);
}

void Map2D::showSelectedDetails() {
  // Read before the mode changes. With nothing selected, the method leaves the view untouched.
  const int selected = hover.selectedElement();
  if (selected == -1) return;
  // FREE and DRAGGING lie below NORTH_UP in the enumeration. The map goes back to following, and
  // any remaining pan speed is dropped so that it does not slide on.
  if (viewMode < NORTH_UP) {
    pointer.panSpeed = vector2d<double>(0, 0);
    viewMode = followMode;
  }
  pointer.disarmTap();
  if (!pages) return;
  if (display) display->hideAllPanelGUI();
  pages->showDetails(selected);
}

void Map2D::newProcedureAtCrosshair() {
  const int selected = hover.selectedElement();
  IChart* charts = chart();
  IProcedureManager* plan = procedureManager();
  if (selected == -1 || !charts || !plan) return;
  plan->newProcedure(charts->getChartElement(selected), selected, true);
}

// The same lookup as newProcedureAtCrosshair, but without any effect. render asks it in each frame
// of a freely moved map to decide whether the procedure button is offered.
bool Map2D::proceduresPossibleAtCrosshair() {
  const int selected = hover.selectedElement();
  IChart* charts = chart();
  IProcedureManager* plan = procedureManager();
  if (selected == -1 || !charts || !plan) return false;
  IChartElement* element = charts->getChartElement(selected);
  return element && plan->areProceduresPossible(element);
}

// Acts in FREE alone; a map that is following already keeps its mode. Clearing the pending tap
// keeps the click on the button from also counting as a tap on the map.
void Map2D::returnToFollowAfterClick() {
  if (viewMode != FREE) return;
  pointer.disarmTap();
  pointer.tapPending = false;
  pointer.panSpeed = vector2d<double>(0, 0);
  viewMode = followMode;
}

ChartPosition Map2D::panelCentre() const {
  // The middle in panel coordinates, which is also where the crosshair of hoverStep sits, so
  // actions on the centre refer to the point the user aims at.
  return calcChartPositionFromScreenCoordinates(vector2df(viewPortWidth / 2, viewPortHeight / 2), false);
}

IProcedureManager* Map2D::procedureManager() const { return procedureSource ? procedureSource() : nullptr; }

IChart* Map2D::chart() const { return chartSource ? chartSource() : nullptr; }

ITerrainManager* Map2D::terrainManager() const {
  IChart* shown = chart();
  return shown ? shown->getTerrainManager() : nullptr;
}

// Returns true when the event belongs to a drag and must not reach the pointer. During a drag that
// is each mouse event, whatever its kind; otherwise it is just the press that starts one.
// Positions are taken relative to the panel, as the procedures layer works in panel coordinates.
bool Map2D::procedureDragEvent(const irr::SEvent::SMouseInput& mouse) {
  if (!pointer.pointerEnabled) return false;
  const vector2df point(static_cast<float>(mouse.X - viewPortX), static_cast<float>(mouse.Y - viewPortY));
  if (procedures.isDragging() && viewMode == NORTH_UP) {
    if (mouse.Event == irr::EMIE_MOUSE_MOVED) procedures.moveDrag(procedureManager(), chart(), point);
    if (mouse.Event == irr::EMIE_LMOUSE_LEFT_UP) {
      procedures.releaseDrag(procedureManager(), chart(), point);
      // Without this the release that ends the drag could still be taken for a tap.
      pointer.tapPending = false;
      requestRerender();
    }
    requestRedraw();
    return true;
  }
  // startDrag is reached only if the press is allowed to start a drag, and it returns false when
  // no procedure is picked; the press then goes on to the pointer as usual.
  if (!mayStartProcedureDrag(mouse) || !procedures.startDrag(procedureManager(), chart(), point)) return false;
  pointer.lastInteractionMillis = nowMillis();
  requestRedraw();
  return true;
}

// Asks for a left press in FREE or NORTH_UP, with the map at rest, the lock open and no GUI
// element focused. The point must lie in the panel, whose right and bottom edges are excluded:
// with a width of 800, 799 is inside and 800 is not.
bool Map2D::mayStartProcedureDrag(const irr::SEvent::SMouseInput& mouse) const {
  if (mouse.Event != irr::EMIE_LMOUSE_PRESSED_DOWN || (viewMode != FREE && viewMode != NORTH_UP)) return false;
  if (pointer.flinging || (shared && shared->isAccidentalChangeLocked())) return false;
  if (context->getIrrlichtDevice()->getGUIEnvironment()->getFocus()) return false;
  const int px = mouse.X - viewPortX, py = mouse.Y - viewPortY;
  if (px < 0 || py < 0 || px >= viewPortWidth || py >= viewPortHeight) return false;
  // The controls keep their presses.
  const MapControls::Areas& areas = controls.getAreas();
  for (const rect<int>* area : {&areas.compass, &areas.lock, &areas.centre}) {
    if (area->isPointInside({px, py})) return false;
  }
  // The strip is kept in screen coordinates, unlike the three areas above, which are relative to
  // the panel; hence the unshifted mouse position.
  return !controls.getZoomStrip().isPointInside({mouse.X, mouse.Y});
}

void Map2D::askForDirect(const ChartPosition& position) {
  longPressPosition = position;
  hasLongPress = true;
  // A long press may follow a press that already picked up a procedure. Dropping the drag keeps
  // the next movement from shifting it behind the open menu.
  procedures.dropDrag();
  if (display) display->hideAllPanelGUI();
  const vector2df at = calcScreenCoordinatesf32(position.longitude, position.latitude, false);
  // The position is turned back into a pixel because the search takes both, the place on the chart
  // and the point on the panel.
  const std::vector<int> found = selectionSearch.search(chart(), position, {roundHalfAway(at.X), roundHalfAway(at.Y)}, false);
  longTap.open(position, found);
}

void Map2D::OnPageChange() {
  OnHideGUI();
  requestRerender();
}

// Leaves free movement and closes the options window and the buttons, so that nothing of the
// panel's GUI stays behind when it is hidden.
void Map2D::OnHideGUI() {
  if (viewMode == FREE || viewMode == DRAGGING) {
    viewMode = followMode;
    pointer.panSpeed = vector2d<double>(0, 0);
  }
  pointer.disarmTap();
  optionsWindow->hide();
  buttons->hideAll();
}

void Map2D::OnNorthTrackUpChange(bool northUp) {
  viewMode = northUp ? NORTH_UP : TRACK_UP;
  // With the track up the map has no offset from the aircraft, so panning is undone and its speed
  // cleared. North up keeps the offset as it is.
  if (!northUp) {
    mapOffset = {0, 0};
    dragOffset = {0, 0};
    pointer.panSpeed = vector2d<double>(0, 0);
    rerenderNotBefore = getSecs() + settleDelay(degAreaOverScreenArea);
  }
  // The mode affects scale and viewport, so both are computed again here, in the same order as in
  // updateView, instead of waiting for a change of size.
  calculateResolutionParameters();
  calculateViewPortParameters();
  requestRedraw();
}

void Map2D::OnTerrainImageResult(const ChartPosition& northWest, const ChartPosition& southEast,
                                 irr::video::IImage* image, bool flag, float h1, float h2, float h3) {
  background.OnTerrainImageResult(northWest, southEast, image, flag, h1, h2, h3);
  requestRedraw();
}

// A profile changes effectiveOptions alone and leaves ownOptions untouched, so OWN_SETTINGS can
// bring the pilot's flags back. flyingProfileFlags works on the flags in place, starting from
// those now in effect.
void Map2D::applyOptimizedSettings(OptimizedSettings profile) {
  diag("applyOptimizedSettings: %d\n", static_cast<int>(profile));
  if (profile == OWN_SETTINGS) {
    effectiveOptions = ownOptions.flags;
  } else {
    flyingProfileFlags(profile, effectiveOptions);
    if (kit->getStyle2D() == IChartElementRenderer::LIGHT_OVER_MAP_TILES) bgType = AUTO;
  }
  requestRerender();
}

// Copies the working values into ownOptions before writing, so a flag set by the active profile
// becomes an own setting as well.
void Map2D::applyCurrentConfiguration(IniFile* ini, const std::string& section) {
  ownOptions.flags = effectiveOptions;
  ownOptions.bgType = bgType;
  ownOptions.airspacesBelow = airspacesBelow;
  ownOptions.drawNose = drawNose;
  ownOptions.noseLength = noseLength;
  ownOptions.textSize = textSize;
  ownOptions.trafficFilterAlt = trafficFilterAlt;
  writeMapPanelOptions(*ini, section, ownOptions);
}

// Answers whether an id has been met before in the current pass, and remembers it. For an id 7 met
// in two tiles, the first call returns false and the second true. With bypass the answer is true
// and nothing is remembered. The set is emptied at the start of each complete pass.
bool Map2D::handleOneTimeRenderLock(int id, bool bypass) {
  if (bypass) return true;
  return !oneTimeRenderLocks.insert(id).second;
}

// True when the map follows the aircraft and no tile work is pending or under way. In direct mode
// each frame is complete, so the mode alone decides.
bool Map2D::isSettled() const {
  if (viewMode == FREE || viewMode == DRAGGING) return false;
  if (!useTextureTiles) return true;
  return !rttRestartPending && !tilesStale && !rttRerenderRequested && tiles->isComplete();
}

// Frames are drawn on request, so each unfinished activity has to ask for its next one here;
// otherwise it would stand still until some other event causes a redraw.
void Map2D::requestNextFrames() const {
  if (useTextureTiles && (rttRestartPending || !tiles->isComplete())) {
    requestRedraw();
  } else if (useTextureTiles && (tilesStale || rttRerenderRequested)) {
    // The deadline is tested with a strict comparison, so the frame is asked for just after it:
    // 12.3401 s becomes 12341 ms by rounding up, plus 1 is 12342. The lower bound of 0 is for the
    // negative delay, which shortly after the start could give a time below zero that does not fit
    // the unsigned type.
    requestRedrawAt(static_cast<uint64_t>(std::ceil(std::max(rerenderNotBefore, 0.0) * 1000)) + 1);
  }
  // A placement run in progress is polled until its result is taken back.
  if (labels.areResultsPending() || (useTextureTiles && labels.isChanged())) {
    requestRedrawAt(getMilliSecs() + LABEL_POLL_MS);
  }
  if (pointer.centering || pointer.flinging || pointer.tapPending) {
    requestRedrawAt(getMilliSecs() + ANIMATION_FRAME_MS);
  }
  if (viewMode <= DRAGGING) {
    const uint32_t waited = TimeDiff(nowMillis(), pointer.lastInteractionMillis);
    // Wakes the map when it is due to follow the aircraft again. With a limit of 5000 ms and 2000
    // ms since the last touch, that is 3001 ms from now; once the limit is over, it is the next
    // millisecond, and the subtraction cannot wrap.
    requestRedrawAt(getMilliSecs() + (waited < MapPointer::RETURN_TO_FOLLOW_MS ? MapPointer::RETURN_TO_FOLLOW_MS - waited : 0) + 1);
  }
}

// The frame.

void Map2D::render(rect<int> panelRect) {
  // A panel without pixels has no view: its scale would divide by zero.
  if (panelRect.getWidth() <= 0 || panelRect.getHeight() <= 0) return;
  // Transforms, mipmap flag and viewport are changed for the whole frame and put back at its end.
  // An early return added in between would leave the altered state to whatever is drawn next.
  drawer->setAutoResetTransformEnabled(false);
  const bool mipMaps = driver->getTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS);
  driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, false);
  // Comes before updateView, so that the view and everything drawn in this frame use the same
  // aircraft position and track.
  readSensors();
  const int style = kit->getStyle2D();
  SColor fill = map2dStyle(style).backgroundColor;
  if (translucent) fill.setAlpha(0x10);
  driver->draw2DRectangle(fill, panelRect);
  driver->setViewPort(panelRect);
  updateView(panelRect);

  IChart* chart = this->chart();
  ITerrainManager* terrain = terrainManager();
  if (terrain && effectiveOptions.terrainEnable && viewMode != DRAGGING && background.needsTerrainImage()) {
    // A map on its own asks for the least detail.
    const int level = shared ? shared->getTerrainDetailLevel() : ISharedPanelSettings::LOW;
    // The side of the requested image in pixels: 1024 for HIGH, 512 for MEDIUM and 256 for any
    // other level. Each step down quarters the number of pixels.
    const int side = level == ISharedPanelSettings::HIGH ? 1024 : level == ISharedPanelSettings::MEDIUM ? 512 : 256;
    background.requestTerrainImage(terrain, this, side);
  }
  updateDegAreaOverScreenArea();
  if (useTextureTiles) {
    renderWithTiles(chart);
  } else {
    renderDirectly(chart);
  }
  // The flight plan is drawn over the charts every frame, so that an edit shows at once.
  procedures.drawAllProcedures(procedureManager(), false, 7);
  drawProcedureKnobs();
  drawProcedureDrag();
  if (viewMode <= DRAGGING) hoverStep(chart);
  FlexibleFont* font = context->getFlexibleFont();
  // Placement waits until the tiles are complete, because the labels are queued while the elements
  // are rendered and the set is not final before. In direct mode it is not run at all.
  if (useTextureTiles && tiles->isComplete()) labels.step();
  // The strip as the last frame laid it out.
  if (!useTextureTiles || tiles->isComplete()) labels.draw(font, panelRect, controls.getZoomStrip());
  traffic.draw(flight, aircraft, font, style, trafficFilterAlt, metresPerAltitudeUnit(), panelRect);
  if (shared) {
    ChartPosition centre = calcChartPositionFromScreenCoordinates(
        vector2df(static_cast<float>(viewPortCenterX), static_cast<float>(viewPortCenterY)), false);
    // In free movement the centre of the map is shared as the point of interest; null withdraws it
    // once the map follows the aircraft again.
    shared->setInterestingPoint(viewMode <= DRAGGING ? &centre : nullptr);
  }
  drawOwnAircraft();
  if (useTextureTiles && (rttRestartPending || !tiles->isComplete())) drawDrawingIndicator(panelRect);
  const Map2DStyle& colours = map2dStyle(style);
  // The row sits on the strip as the last frame laid it out, and below a panel over the map's top
  // left (the first page's status lamp where the map is there).
  const int rowLeft = panelRect.UpperLeftCorner.X;
  const int rowRight = rowLeft + buttons->rowWidth(controls.getAreas().compass);
  const int buttonRowTop =
      std::max(controls.getZoomStrip().UpperLeftCorner.Y, controls.freeTopAcross(panelRect, rowLeft, rowRight));
  controls.render(panelRect, pointer.zoomDragging, rttRestartPending || tilesStale, colours.zoomWidgetColor,
                  colours.zoomWidgetPressedColor, colours.scaleColor, whiteTexture);
  const MapControls::Areas& areas = controls.getAreas();
  // Read after controls.render, which has just laid the areas out anew, so that presses are tested
  // against the controls as they are now seen.
  pointer.setControlAreas(areas.compass, areas.lock, areas.centre);
  const bool freeMode = viewMode <= DRAGGING;
  buttons->layOut(panelRect.UpperLeftCorner.X, areas.compass, buttonRowTop, freeMode,
                  freeMode && proceduresPossibleAtCrosshair());
  drawSelectionList(panelRect, chart);
  pointer.setZoomStrip(controls.getZoomStrip());
  pointer.tick(rttRestartPending);
  drawer->setAutoResetTransformEnabled(true);
  drawer->reset2DTransforms();
  driver->setViewPort(wholeScreen(driver));
  driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, mipMaps);
  finishFrame(panelRect);
}

void Map2D::hoverStep(IChart* chart) {
  const vector2d<int> crosshair(static_cast<int>(viewPortWidth * 0.5), static_cast<int>(viewPortHeight * 0.5));
  const ChartPosition position = calcChartPositionFromScreenCoordinates(
      vector2df(static_cast<float>(crosshair.X), static_cast<float>(crosshair.Y)), false);
  // The selection under the crosshair is kept up to date even while a restart of the tiles is
  // pending; just the highlighting below is left out then.
  hover.update(chart, position, crosshair);
  if (rttRestartPending || !chart) return;
  const int selected = hover.selectedElement();
  IChartElement* element = selected == -1 ? nullptr : chart->getChartElement(selected);
  IChartElementRenderer* renderer = element ? kit->rendererOf(element->getType()) : nullptr;
  // The last argument is true here and false in drawChartElement, which sets the selected element,
  // drawn over the finished map, apart from the ordinary drawing.
  if (renderer) renderer->render2D(element, this, selected, false, true);
}

void Map2D::drawSelectionList(const rect<int>& panelRect, IChart* chart) {
  // Cleared before any return, so that a list that is no longer shown leaves no rows behind that
  // could still be hit.
  selectionList.selectionListRows.clear();
  if (viewMode > DRAGGING || hover.selection.empty() || hover.selectedElement() == -1) return;
  SelectionListRenderer::Layout layout;
  layout.zoomStrip = controls.getZoomStrip();
  layout.panelWidth = viewPortWidth;
  layout.buttonWidth = context->getRecommendedButtonWidth();
  layout.screenWidth = screenWidth;
  layout.screenHeight = screenHeight;
  layout.screenUnit = screenUnit;
  layout.scroll = selectionList.listScroll;
  const std::vector<SelectionListRenderer::Entry> entries = SelectionListRenderer::entries(
      chart, chartElementRenderers, units, hover.selection, hover.selectedIndex);
  const irr::core::dimension2du screen = driver->getScreenSize();
  driver->setViewPort(rect<int>(0, 0, static_cast<int>(screen.Width), static_cast<int>(screen.Height)));
  SelectionListRenderer list(driver, context->getFlexibleFont());
  selectionList.selectionListRows = list.draw(entries, hover.selectedIndex, layout, panelRect);
  driver->setViewPort(panelRect);
  // The chosen entry may have got no row, and then there is no place to put the information button
  // beside.
  if (hover.selectedIndex >= selectionList.selectionListRows.size()) return;
  // The information button sits left of the chosen entry, as large as the compass.
  const rect<int>& chosen = selectionList.selectionListRows[hover.selectedIndex];
  const rect<int>& compass = controls.getAreas().compass;
  const int cw = compass.getWidth(), ch = compass.getHeight();
  const int middle = (chosen.UpperLeftCorner.Y + chosen.LowerRightCorner.Y) / 2;
  const int left = chosen.UpperLeftCorner.X;
  // With a compass of 60 x 60 and a chosen row starting at x 500 and reaching from y 200 to 240,
  // the button spans x 440 to 500 and y 190 to 250.
  buttons->showInfo(rect<int>(left - cw, middle - ch / 2, left, middle + ch / 2));
}

// Marks the procedures that can be picked up. The knobs are absent when the track is up or the
// lock is closed, as mayStartProcedureDrag refuses a drag in these cases too.
void Map2D::drawProcedureKnobs() {
  IProcedureManager* plan = procedureManager();
  irr::video::ITexture* knob = procNobTexture;
  if (!plan || !knob || viewMode > NORTH_UP || (shared && shared->isAccidentalChangeLocked())) return;
  const int side = static_cast<int>(procedures.pickRadius);
  for (IProcedure* procedure : plan->getRemainingProcedures()) {
    const int type = procedure->getType();
    if (type != 1 && type != 2) continue;
    // The one being dragged gets its knob at the pointer in drawProcedureDrag instead, so it is
    // not seen twice.
    if (procedures.draggingExisting && procedure == procedures.draggedProcedure) continue;
    const ChartPosition location = procedure->getLocationPosition();
    if (!isInside(location, 0, 0, false)) continue;
    drawer->setColor(procedure->isDraggable() ? SColor(0xffffffff) : SColor(0xdcbebebe));
    drawer->draw(knob, calcScreenCoordinates(location.longitude, location.latitude, false), {side, side}, 0.0f,
                 vector2df(0.5f, 0.5f));
  }
  // The colour set on the drawer stays in force for later drawings, so it goes back to white,
  // which leaves textures untinted.
  drawer->setColor(SColor(0xffffffff));
}

void Map2D::drawProcedureDrag() {
  const int side = 3 * context->getRecommendedButtonWidth() / 4;
  // Set before any return, so the area fits the present size of the panel when a drag begins. With
  // a button width of 100 in a panel of 800 x 600, the side is 75 and the area runs from (725,
  // 525) to (800, 600).
  procedures.deleteArea = rect<int>(viewPortWidth - side, viewPortHeight - side, viewPortWidth, viewPortHeight);
  IProcedure* dragged = procedures.draggedProcedure;
  IProcedureManager* plan = procedureManager();
  // The plan may have changed during the drag. The pointer is checked against the plan before
  // anything is read through it, and both pointers are dropped if the procedure is no longer
  // there.
  if (dragged && (!plan || !plan->isProcedureInFPL(dragged))) {
    procedures.draggedProcedure = procedures.nextProcedure = nullptr;
    return;
  }
  if (!dragged || viewMode != NORTH_UP) return;
  const rect<int>& area = procedures.deleteArea;
  const vector2d<int> at(roundHalfAway(procedures.dragPoint.X), roundHalfAway(procedures.dragPoint.Y));
  const bool over = area.UpperLeftCorner.X <= at.X && at.X <= area.LowerRightCorner.X &&
                    area.UpperLeftCorner.Y <= at.Y && at.Y <= area.LowerRightCorner.Y;
  const irr::u32 v = static_cast<irr::u32>(blink() * 5 + 250) % 256;
  if (irr::video::ITexture* bin = garbageTexture) {
    drawer->setColor(over ? SColor(255, v, 0, 0) : SColor(255, v, v, v));
    drawer->draw(bin, area.UpperLeftCorner, {area.getWidth(), area.getHeight()}, 0.0f, vector2df(0, 0));
    drawer->setColor(SColor(0xffffffff));
  }
  const int width = std::max(2, static_cast<int>(0.0075 * screenUnit));
  // From the start of the dragged course, and from the end of the course that will lead on.
  std::vector<ChartPosition> ends;
  const CourseList& course = dragged->getCourse();
  if (!course.empty()) ends.push_back(course.front().position);
  // When an existing procedure is moved, the second line comes from the end of the one that
  // follows it. When a new point is pulled out of a leg, both lines belong to the dragged
  // procedure: from its start and from its end.
  if (IProcedure* onward = procedures.draggingExisting ? procedures.nextProcedure : dragged) {
    const CourseList& next = onward->getCourse();
    if (!next.empty()) ends.push_back(next.back().position);
  }
  irr::video::ITexture* band = lineTexture;
  for (const ChartPosition& end : ends) {
    drawLine({calcClosestVisibleScreenCoordinates(end, procedures.dragPosition, false), procedures.dragPoint}, band,
             SColor(0xffff0000), 0.5f, false, width, false);
  }
  const vector2d<int> point(static_cast<int>(procedures.dragPoint.X), static_cast<int>(procedures.dragPoint.Y));
  const int knobSide = static_cast<int>(procedures.pickRadius);
  if (irr::video::ITexture* knob = procNobTexture) {
    drawer->draw(knob, point, {knobSide, knobSide}, 0.0f, vector2df(0.5f, 0.5f));
  }
  if (irr::video::ITexture* handle = dragTexture) {
    const int handleSide = static_cast<int>(1.5 * context->getRecommendedButtonHeight());
    drawer->setColor(map2dStyle(kit->getStyle2D()).dragHandleColor);
    drawer->draw(handle, point, {handleSide, handleSide}, 0.0f, vector2df(0.5f, 0.5f));
    drawer->setColor(SColor(0xffffffff));
  }
}

// Missing data leaves the last values in place; before the first position arrives, that is the one
// set in the constructor.
void Map2D::readSensors() {
  if (!flight) return;
  if (const Position_Data* position = flight->position()) {
    aircraftPosition = {position->longitude, position->latitude};
  }
  // Without a heading the last known track stays, so that the tiles, the traffic and the labels
  // keep turning alike.
  if (const Heading_Data* heading = flight->heading()) {
    track = heading->heading;
    // Sine and cosine are kept beside the track, so the three have to change together; code that
    // sets the track alone would leave the rotation behind.
    trackCos = std::cos(track / DEGREES_PER_RADIAN);
    trackSin = std::sin(track / DEGREES_PER_RADIAN);
  }
}

void Map2D::updateView(const rect<int>& panelRect) {
  // Compared before setViewPort overwrites the old size. A mere move of the panel does not count
  // as a resize, so the tiles survive it.
  const bool resized = panelRect.getWidth() != viewPortWidth || panelRect.getHeight() != viewPortHeight;
  setViewPort(panelRect);
  if (resized && useTextureTiles) createTiles();
  // Tiles are drawn for one fixed resolution, so with them it is computed here only after a
  // resize; in direct mode it is renewed each frame. createTiles comes first, since it may have
  // switched to direct mode.
  if (resized || !useTextureTiles) calculateResolutionParameters();
  calculateViewPortParameters();
}

void Map2D::createTiles() {
  tilePage = pages ? pages->getCurrentPage() : 0;
  if (tiles->createRTTs(viewPortWidth, viewPortHeight)) {
    requestRerender();
    return;
  }
  diag("The map's texture tiles could not be made; it draws its charts directly\n");
  // From here on the map stays in direct mode: the tiles are gone, and turning useTextureTiles off
  // keeps the other methods from touching the null pointer.
  tiles.reset();
  useTextureTiles = false;
}

// Moves the tiles through their stages, one step per frame: a pending restart begins a new set, an
// incomplete set is continued within the time budget, a complete one is checked for being stale.
// The restart flag set at the end takes effect in the next frame.
void Map2D::renderWithTiles(IChart* chart) {
  const int alpha = translucent ? translucentAlpha : -1;
  if (rttRestartPending) {
    labels.reset();
    oneTimeRenderLocks.clear();
    // Cleared before rendering, so that a request made during the pass survives and leads to
    // another one.
    rttRerenderRequested = false;
    tiles->renderIntoRTTs(chart);
    rttRestartPending = false;
    // Not a touch: an offset view moves with the aircraft and is drawn anew as it flies, and the
    // map must still follow it again 5 s after the last touch.
    rerenderNotBefore = getSecs() + settleDelay(degAreaOverScreenArea);
    rttFrameCount = 0;
    diag("currentDegAreaOverScreenArea: %f\n", degAreaOverScreenArea);
  } else if (!tiles->isComplete()) {
    ++rttFrameCount;
    // The first continued frame gets 0.03 + 0.004 = 0.034 s and the tenth 0.07 s; from the
    // thirtieth on the limit of 0.15 s holds. The map thus reacts quickly at first, and a long
    // pass still comes to an end.
    tiles->continueRTTRender(chart, std::min(FRAME_BUDGET_START + rttFrameCount * FRAME_BUDGET_GROWTH, FRAME_BUDGET_MOST));
  }
  // Drawn first, as the tiles are laid over it.
  background.render(chart, flight, kit->getStyle2D(), alpha);
  tiles->drawRTTs(renderTargets && renderTargets->shallMirrorRTTsVertically(), alpha);
  // The flight plan's procedures are drawn on the panel here, while the tiles do not hold them,
  // once the procedures exist.
  tilesStale = false;
  // Zoomed out beyond the limit the tiles do not count as stale, and no re-render is started from
  // here.
  if (degAreaOverScreenArea > maxDegAreaOverScreenArea) return;
  tilesStale = rttRerenderRequested || !tiles->areRTTsFitting(chart, getAltitude());
  if (tilesStale && getSecs() > rerenderNotBefore) rttRestartPending = true;
}

// The path without tiles: one complete pass in the frame itself. The elements are left out when
// they are switched off or the map is zoomed out beyond the limit, but prepare and finish still
// run as a pair.
void Map2D::renderDirectly(IChart* chart) {
  pass.forEachRenderer([](IChartElementRenderer* r) { r->OnPreRTTRender2D(); });
  background.render(chart, flight, kit->getStyle2D(), translucent ? translucentAlpha : -1);
  // Every frame is a whole pass, so its labels are queued anew; they stay at their preferred sides,
  // since a placement run would be outdated by the next frame.
  labels.reset();
  oneTimeRenderLocks.clear();
  pass.prepare(chart, false, {marginWest, marginNorth}, {marginEast, marginSouth});
  if (effectiveOptions.chartElements && maxDegAreaOverScreenArea >= degAreaOverScreenArea) {
    drawer->setFiltering(true, true, 16);
    pass.resume(chart, DIRECT_PASS_BUDGET);
  }
  pass.finish();
  // The flight plan's procedures are drawn here once they exist.
}

OwnAircraftLayer::Warning Map2D::aircraftWarning() const {
  if (!flight) return OwnAircraftLayer::NONE;
  int level = ISensor::GOOD;
  for (const ISensorData::Type type : {ISensorData::POSITION, ISensorData::HEADING}) {
    // The worse of the two sensors counts: a good position with a doubtful heading gives CAUTION.
    // This relies on the warning levels rising from GOOD through MAYBE_WRONG to WRONG.
    level = std::max<int>(level, flight->status(type).warning);
  }
  if (level == ISensor::WRONG) return OwnAircraftLayer::ERROR;
  return level == ISensor::MAYBE_WRONG ? OwnAircraftLayer::CAUTION : OwnAircraftLayer::NONE;
}

double Map2D::metresPerAltitudeUnit() const {
  // Feet are the fallback when no converter or setting tells the altitude unit.
  return units::metresPer(units::lengthUnitOf(units, units::ALTITUDE, units::FEET));
}

void Map2D::drawOwnAircraft() {
  const vector2d<int> at = ownAircraft.aircraftPixel();
  // With the track up the map itself is turned, so the symbol points straight up; otherwise the
  // symbol is turned by the track.
  const double rotation = viewMode == TRACK_UP ? 0.0 : track;
  const bool nose = drawNose && noseLength > 0;
  const double unitMetres = units::metresPer(
      units::longDistanceUnit(units::lengthUnitOf(units, units::DISTANCE, units::NAUTICAL_MILES)));
  // Shared in metres, so that other panels need not know the unit chosen here: 5 units of 1852 m
  // give 9260. A nose that is switched off is shared as 0.
  if (shared) shared->setMapNoseLength(nose ? noseLength * unitMetres : 0);
  if (nose) ownAircraft.drawNose(at, rotation, noseLength, unitMetres);
  double range = 0;
  // The range stays 0 unless the flight data hold an override of this kind.
  if (flight && flight->derived().rangeOverride.kind == 1) range = flight->derived().rangeOverride.distance;
  // The current profile is asked every frame: a pilot may change it at any time.
  ownAircraft.drawSymbol(at, rotation, aircraftWarning(), range, profiles && profiles->isCurrentHelicopter());
}

void Map2D::drawDrawingIndicator(const rect<int>& panelRect) {
  driver->setViewPort(wholeScreen(driver));
  const int w = static_cast<int>(DRAWING_BOX_WIDTH * context->getRecommendedButtonWidth());
  const int h = static_cast<int>(w / DRAWING_BOX_RATIO);
  const int x = viewPortX + viewPortWidth / 2, y = viewPortY + viewPortHeight / 4;
  // The right and bottom edges are counted from the left and top ones, so an odd size loses no
  // pixel: with a width of 161, the box reaches from x - 80 to x + 81.
  const rect<int> box(x - w / 2, y - h / 2, x - w / 2 + w, y - h / 2 + h);
  if (ButtonTexture* frame = context->skin ? context->skin->getButtonTexture("drawing") : nullptr) {
    frame->drawButton(box, nullptr, nullptr, false);
  }
  if (FlexibleFont* font = context->getFlexibleFont()) {
    const vector2df scale = font->getDefaultScale();
    const dimension2d<irr::u32> fit(static_cast<irr::u32>(0.8 * w), static_cast<irr::u32>(0.8 * h));
    const float optimal = font->calculateOptimalScale(L"Drawing...", fit);
    font->setDefaultScale(vector2df(optimal, optimal));
    font->draw(L"Drawing...", box, SColor(0xff000000), true, true, &panelRect);
    // The font is shared through the context, so the scale that fits the text into 80 percent of
    // the box has to be undone, or later texts would be drawn at it.
    font->setDefaultScale(scale);
  }
  driver->setViewPort(panelRect);
}

void Map2D::finishFrame(const rect<int>& panelRect) {
  requestNextFrames();
  if (pages) pages->drawPanelSeperator(panelRect, SColor(0x80000000));
  if (!shared) return;
  const double height = metersPerPixel * viewPortHeight;
  // A quarter of the visible height lies behind and three quarters ahead: at 100 m per pixel and
  // 800 pixels the range is -20000 to 60000 m.
  shared->setMapViewRange(-0.25 * height, height - 0.25 * height);
  shared->setMap2DHasIFRElements(effectiveOptions.lowIFR || effectiveOptions.highIFR);
}

// Drawing services.

void Map2D::drawSingleMapElement(int, irr::video::ITexture* image, ChartPosition position, bool tile,
                                 dimension2d<int>* size, float scale, bool) {
  if (!image) return;
  const irr::core::dimension2du own = image->getOriginalSize();
  const dimension2d<int> base = size ? *size : dimension2d<int>(static_cast<int>(own.Width), static_cast<int>(own.Height));
  // An empty size has nothing to draw, and mapSymbolSize divides by the longer side.
  if (base.Width <= 0 || base.Height <= 0) return;
  drawer->draw(image, calcScreenCoordinates(position.longitude, position.latitude, tile),
               mapSymbolSize(base, scale, renderMargin), 0.0f, vector2df(0.5f, 0.5f));
}

// The longer side becomes scale * symbolSize, rounded, and the shorter one follows in proportion,
// cut to whole pixels. A 40 x 20 picture at scale 1.5 and symbol size 32 becomes 48 x 24. The
// longer side of base must not be 0.
dimension2d<int> mapSymbolSize(dimension2d<int> base, float scale, int symbolSize) {
  const int length = roundHalfAway(scale * symbolSize);
  if (base.Height < base.Width) {
    return {length, static_cast<int>(static_cast<float>(length) / base.Width * base.Height)};
  }
  return {static_cast<int>(static_cast<float>(length) / base.Height * base.Width), length};
}

void Map2D::drawChartElement(IChartElement* element, int index, bool tile) {
  const int type = element->getType();
  // The type is checked before it serves as an index into the renderers; a type without a renderer
  // is passed over.
  if (!IChartElement::isType(type) || !chartElementRenderers[type]) return;
  chartElementRenderers[type]->render2D(element, this, index, tile, false);
}

void Map2D::drawDebugPoint(const ChartPosition& position, double bearing) {
  const vector2df at = calcScreenCoordinatesf32(position.longitude, position.latitude, false);
  const vector2d<int> p(roundHalfAway(at.X) + viewPortX, roundHalfAway(at.Y) + viewPortY);
  const int r = context->getRecommendedButtonHeight() / 2;
  const int grey = static_cast<int>(blink() * 255) % 256;
  const SColor colour(255, grey, grey, grey);
  const rect<int> viewport = driver->getViewPort();
  driver->setViewPort(wholeScreen(driver));
  driver->draw2DLine(p - vector2d<int>(r, r), p + vector2d<int>(r, r), colour);
  driver->draw2DLine({p.X - r, p.Y + r}, {p.X + r, p.Y - r}, colour);
  if (bearing != NO_BEARING) {
    const double radians = bearing / DEGREES_PER_RADIAN;
    // Screen y grows downward, hence the negated cosine: bearing 0 gives (0, -2r), a line straight
    // up, twice as long as an arm of the cross is wide.
    driver->draw2DLine(p, {p.X + static_cast<int>(std::floor(std::sin(radians) * 2 * r)),
                           p.Y + static_cast<int>(std::floor(-std::cos(radians) * 2 * r))}, colour);
  }
  driver->setViewPort(viewport);
}

void Map2D::drawLine(irr::core::line2d<float> line, irr::video::ITexture* band, SColor colour, float bandCentre,
                     bool tile, int width, bool arrow) {
  // A width below 1 stands for the band's own height. Without a band there is nothing to take it
  // from, and nothing is drawn.
  if (width < 1) {
    if (!band) return;
    width = static_cast<int>(band->getOriginalSize().Height);
  }
  if (band) {
    const auto point = [](const vector2df& p) { return vector2d<int>(static_cast<int>(p.X + 0.5f), static_cast<int>(p.Y + 0.5f)); };
    drawer->setColor(colour);
    drawer->drawLine(band, point(line.start), point(line.end), width, bandCentre);
    drawer->setColor(SColor(0xffffffff));
  } else {
    vector2d<int> start(static_cast<int>(line.start.X), static_cast<int>(line.start.Y));
    vector2d<int> end(static_cast<int>(line.end.X), static_cast<int>(line.end.Y));
    const rect<int> viewport = driver->getViewPort();
    // The plain line is drawn in screen coordinates for the panel, so its ends are moved by the
    // panel's corner. In a tile the coordinates already fit the target and the viewport stays.
    if (!tile) {
      driver->setViewPort(wholeScreen(driver));
      start += viewport.UpperLeftCorner;
      end += viewport.UpperLeftCorner;
    }
    driver->draw2DLine(start, end, colour);
    if (!tile) driver->setViewPort(viewport);
  }
  if (!arrow || !oneDirTexture) return;
  const double angle = std::atan2(line.end.Y - line.start.Y, line.end.X - line.start.X);
  const vector2df middle = (line.start + line.end) * 0.5f;
  // The arrow sits at the middle of the line and grows with its width: 36 x 30 pixels for a width
  // of 3. The angle is negated because screen y runs downward while the drawer is given it in
  // degrees.
  drawer->draw(oneDirTexture, vector2d<int>(static_cast<int>(middle.X), static_cast<int>(middle.Y)),
               dimension2d<int>(12 * width, 10 * width), static_cast<float>(-angle * DEGREES_PER_RADIAN),
               vector2df(0.5f, 0.5f));
}

void Map2D::drawText(const std::string& text, int x, int y, SColor colour, bool tile, vector2df anchor,
                     const SColor* background) {
  irr::gui::IGUIFont* font = context->getIrrlichtDevice()->getGUIEnvironment()->getSkin()->getFont();
  if (!font) return;
  const std::wstring wide = convertUtf8ToWString(text);
  const irr::core::dimension2du extent = font->getDimension(wide.c_str());
  const double w = extent.Width, h = extent.Height;
  const rect<int> viewport = driver->getViewPort();
  // The anchor is the share of the text's size lying left of and above the point. A text of 100 x
  // 20 at (200, 50) with anchor (0.5, 0.5) starts at (150, 40).
  double left = x - w * anchor.X, top = y - h * anchor.Y;
  if (!tile) {
    if (x > viewPortWidth || x + w < 0 || y > viewPortHeight || y + h < 0) return;
    driver->setViewPort(wholeScreen(driver));
    left += viewport.UpperLeftCorner.X;
    top += viewport.UpperLeftCorner.Y;
  }
  const rect<int> box(static_cast<int>(left), static_cast<int>(top), static_cast<int>(left + w),
                      static_cast<int>(top + h));
  // Drawing on the whole screen would let the text run over neighbouring panels, so it is clipped
  // to the panel's viewport; in a tile no clipping is needed.
  const rect<int>* clip = tile ? nullptr : &viewport;
  if (background && context->skin) {
    const int pad = roundHalfAway(0.175 * std::min(box.getWidth(), box.getHeight()));
    const rect<int> padded(box.UpperLeftCorner.X - pad, box.UpperLeftCorner.Y - pad, box.LowerRightCorner.X + pad,
                           box.LowerRightCorner.Y + pad);
    const bool plain = bgType == NONE;
    // Without a chart or terrain behind it the background keeps its colour; otherwise each channel
    // is darkened to a quarter, 200 becoming 50, for the other frame.
    const SColor tint = plain ? SColor(255, background->getRed(), background->getGreen(), background->getBlue())
                              : SColor(255, static_cast<irr::u32>(background->getRed() * 0.25),
                                       static_cast<irr::u32>(background->getGreen() * 0.25),
                                       static_cast<irr::u32>(background->getBlue() * 0.25));
    if (ButtonTexture* frame = context->skin->getButtonTexture(plain ? "labelBg" : "label3DBg")) {
      frame->drawButton(padded, clip, &tint, false);
    }
  }
  font->draw(wide.c_str(), box, colour, false, false, clip);
  if (!tile) driver->setViewPort(viewport);
}

void Map2D::addRGDText(const std::wstring& text, const ChartPosition& anchor, double direction, SColor colour,
                       double anchorWidth, double anchorHeight, const SColor* backgroundColour, bool always,
                       float scale, bool drawBackground, bool centreLines, float borderScale) {
  // Filtered when queued rather than when drawn, so a change of the option or the zoom shows after
  // the labels have been collected again. The always flag lifts the zoom limit but not the switch
  // for descriptions.
  if (text.empty() || !effectiveOptions.descriptions) return;
  if (!always && degAreaOverScreenArea > MAP_TEXTS_UP_TO) return;
  labels.addText(context->getFlexibleFont(), text, anchor, direction, colour, anchorWidth,
                 anchorHeight, backgroundColour, textSize * scale, drawBackground, borderScale);
}

// Unlike addRGDText this applies neither the descriptions option nor the zoom limit, so a caller
// that wants them has to test them itself.
void Map2D::addRGDCallback(IRGDCallback* callback, long id, const ChartPosition& anchor, double direction,
                           double anchorWidth, double anchorHeight, dimension2d<unsigned int> size) {
  labels.addCallback(callback, id, anchor, direction, anchorWidth, anchorHeight, size);
}

void Map2D::calcFinalRGDContentRect(const RGDContent& label, vector2d<double>& centre, rect<int>& box) const {
  labels.calcFinalRect(label, centre, box);
}
