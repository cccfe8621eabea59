/*
 * Draws a vertical cut through terrain, airspaces and route, with the aircraft and draggable
 * altitude knobs on it, and turns clicks, drags and pinches into changes of scale, mode, map
 * position or procedure altitude. Each render call fixes the panel's area first, then
 * chooseProfile picks the profile to show and carries the airspace fill a step further, and after
 * that the scale is updated and the layers are drawn. Between frames the input handlers rely on
 * panelRect and the scale as the last render left them, and they work on the plan's newest
 * profile, which need not be the one on screen. A knob's new altitude goes to its procedure and
 * the plan recalculates the course; a profile that results is picked up by chooseProfile in a
 * later frame.
 */
#include "SideViewPanel.h"

#include "AirspaceElement.h"
#include "AirspaceRenderer.h"
#include "Altitude_Data.h"
#include "Attitude_Data.h"
#include "ButtonTexture.h"
#include "ChartElementKit.h"
#include "Context.h"
#include "Drawer2D.h"
#include "FlexibleFont.h"
#include "IAircraftManager.h"
#include "IChart.h"
#include "IModalForms.h"
#include "IPageControl.h"
#include "IPanelEvents.h"
#include "IPanelMessages.h"
#include "ISharedPanelSettings.h"
#include "IrrCompat.h"
#include "IManualView.h"
#include "IProcedureManager.h"
#include "Position_Data.h"
#include "ProcedureManager.h"
#include "Skin.h"
#include "UnitConverter.h"
#include "instrumentValues.h"
#include "mathUtils.h"
#include "panelSupport.h"
#include "redrawRequest.h"
#include "timing.h"
#include "units.h"
#include "utf8.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IGUIFont.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

using namespace irr;

// Scratch buffers for drawAirspaces, static and so shared by all panels of this class. They are
// refilled for each crossing, and entries beyond the used count may be left over from an earlier
// one, so their size says nothing about the valid part.
std::vector<int> SideViewPanel::tops;
std::vector<int> SideViewPanel::bottoms;

namespace {

// Marks a knob whose altitude follows the calculated route instead of a value set by hand. It is
// tested with ==, so it has to be stored and passed on unchanged; arithmetic or a unit conversion
// on it would turn it into an ordinary, huge altitude.
constexpr double AUTOMATIC = std::numeric_limits<double>::max();
constexpr uint32_t BUTTON_HIDE_MS = 5000;
// Indexed by the Button enumerators, like buttonPlace below, so a new or moved button needs its
// entry at the same index in both tables.
const char* const buttonStyles[SideViewPanel::BUTTON_COUNT] = {"maphelp", "mapbutton", "mapfullscreen", "mapextend",
                                                               "mapadd",  "mapcenter", "mapsub"};
// Each button's place counted from the panel's right edge.
const int buttonPlace[SideViewPanel::BUTTON_COUNT] = {5, 6, 4, 3, 0, 1, 2};

// Rounds to the nearest integer, where a plain cast cuts toward zero: 2.6 gives 3 and -2.6 gives
// -3. Positions above the panel's top edge are negative, so the difference matters there too.
int rounded(double v) { return static_cast<int>(std::lround(v)); }

core::rect<int> screenOf(video::IVideoDriver* driver) {
  const core::dimension2du size = driver->getScreenSize();
  return core::rect<int>(0, 0, static_cast<int>(size.Width), static_cast<int>(size.Height));
}

// A text centred in the box, clipped to clip.
void drawCentred(gui::IGUIFont* font, const std::wstring& text, const core::rect<int>& box, const core::rect<int>& clip,
                 video::SColor colour) {
  if (font) font->draw(text.c_str(), box, colour, true, true, &clip);
}

// The terrain below the ground line of each sample, as columns over 256 rows from the lowest to
// the highest ground; green low, brown high.
video::IImage* silhouetteImage(video::IVideoDriver* driver, const PointCall& profile) {
  // At least one column, because an image of width zero could not become a texture.
  const u32 width = std::max(1u, profile.count);
  video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2du(width, 256));
  // The lower bound keeps the division below defined over flat ground. There each height equals
  // the minimum, so groundRow is 255 and just the bottom row is coloured.
  const double span = std::max(1e-3, static_cast<double>(profile.maxHeight - profile.minHeight));
  for (u32 x = 0; x < width; ++x) {
    // A sample without a stored height counts as the lowest ground, so a short heights array is
    // not read past its end.
    const double height = x < profile.heights.size() ? profile.heights[x] : profile.minHeight;
    // Row 0 is the top of the image. With ground from 100 to 500, a height of 300 gives 200 / 400
    // * 255 = 127 after the cast, so groundRow is 128 and rows 128 to 255 are ground.
    const int groundRow = 255 - static_cast<int>((height - profile.minHeight) / span * 255.0);
    for (int y = 0; y < 256; ++y) {
      // Runs from 1 in the top row to 0 in the bottom row, so the colour goes from (150, 80, 60)
      // down to (60, 110, 40). It depends on the row alone, which gives equal altitudes the same
      // colour in each column.
      const double share = 1.0 - y / 255.0;
      const video::SColor ground(255, static_cast<u32>(60 + 90 * share), static_cast<u32>(110 - 30 * share),
                                 static_cast<u32>(40 + 20 * share));
      image->setPixel(x, static_cast<u32>(y), y >= groundRow ? ground : video::SColor(0, 0, 0, 0));
    }
  }
  // The caller owns the image and has to drop it.
  return image;
}

}  // namespace

// The context and its Irrlicht device must exist, as they are used here at once, while most of the
// services may be null and are tested where they are needed. The buttons get a dummy rectangle,
// since layoutButtons places them in each render, and they stay hidden until a tap inside the
// panel.
SideViewPanel::SideViewPanel(Context* context, const SideViewServices& services)
    : context(context),
      flight(services.flight),
      plan(services.plan),
      drawer(context->getDrawer()),
      pages(services.pages),
      events(services.events),
      messages(services.messages),
      shared(services.shared),
      forms(services.forms),
      chartSource(services.chart),
      kit(services.kit),
      aircraftProfiles(services.aircraft),
      units(services.units),
      driver(context->getIrrlichtDevice()->getVideoDriver()),
      gui(context->getIrrlichtDevice()->getGUIEnvironment()),
      planeTexture(loadPanelTexture(context, "media/plane_side.png")),
      heliTexture(loadPanelTexture(context, "media/heli_side.png")),
      tickTexture(loadPanelTexture(context, "media/roundline.png")),
      entryTexture(loadPanelTexture(context, "media/entry.png")),
      courseTexture(loadPanelTexture(context, "media/course.png")),
      knobTexture(loadPanelTexture(context, "media/procnob.png")),
      pointerTexture(loadPanelTexture(context, "media/aoaPointer.png")),
      noseTexture(loadPanelTexture(context, "media/nose.png")) {
  busyBox = context->skin ? context->skin->getButtonTexture("drawing") : nullptr;
  for (int k = 0; k < BUTTON_COUNT; ++k) {
    const s32 style = context->skin ? context->skin->getButtonStyle(buttonStyles[k]) : -1;
    buttons[static_cast<size_t>(k)] = gui->addButton(core::rect<s32>(0, 0, 10, 10), nullptr, style, L"");
  }
  buttons[MODE]->setText(plan && plan->getForceNoFPLPC() ? L"VS" : L"FPL");
  setGUIVisible(false);
  const core::rect<int> screen = screenOf(driver);
  screenWidth = screen.getWidth();
  screenHeight = screen.getHeight();
  // This is the geometric mean of the screen's sides, not their diagonal: 1024 by 768 gives about
  // 887, and from that a knobSize of 22. The cast to double comes before the product, so large
  // screens cannot overflow an int.
  screenDiagonal = std::sqrt(static_cast<double>(screenWidth) * screenHeight);
  knobSize = static_cast<int>(screenDiagonal * 0.025);
}

// The GUI environment and the driver hold their own references to the buttons and the silhouette
// texture, so both would outlive the panel if they were not removed here.
SideViewPanel::~SideViewPanel() {
  for (gui::IGUIButton* button : buttons) button->remove();
  if (silhouette) driver->removeTexture(silhouette);
}

// The mode button is set twice on purpose: the loop treats all buttons alike, then the last line
// hides it again unless the plan still has procedures ahead, as there is no flight plan view to
// switch to without them.
void SideViewPanel::setGUIVisible(bool visible) {
  for (int k = 0; k < BUTTON_COUNT; ++k) buttons[static_cast<size_t>(k)]->setVisible(visible);
  buttons[MODE]->setVisible(visible && plan && !plan->getRemainingProcedures().empty());
}

// Reads both states anew from the page control and the plan instead of keeping copies, because
// either can be changed from outside this panel.
void SideViewPanel::setScreenCaptions() {
  const bool full = pages && pages->getFullScreenPanel() == this;
  buttons[FULL_SCREEN]->setText(full ? L"-> <-" : L"<-->");
  buttons[MODE]->setText(plan && plan->getForceNoFPLPC() ? L"VS" : L"FPL");
}

void SideViewPanel::OnPageChange() {
  setGUIVisible(false);
  scale.requestReset(true);
  setScreenCaptions();
}

void SideViewPanel::gotoPos(const ChartPosition& position) {
  if (events) events->emitPanelEvent("gotoPos", sideview::positionEventParameters(position), true);
}

// Turns a screen point into the route position under it and announces that. Points outside the
// panel are ignored, and a negative sample index means that there is no sample to go to.
void SideViewPanel::emitSetPosition(const core::vector2d<int>& point) {
  PointCall* last = plan ? plan->getLastPointCall() : nullptr;
  if (!last || !inside(point.X, point.Y)) return;
  const int i = sideview::sampleUnder(point.X, panelRect.UpperLeftCorner.X, panelRect.getWidth(), last->count);
  if (i >= 0) gotoPos(last->positions[static_cast<size_t>(i)]);
}

void SideViewPanel::sendOwnPosition() {
  if (auto* position = flight ? supplied(flight, ISensorData::POSITION, flight->position()) : nullptr)
    gotoPos(ChartPosition{position->longitude, position->latitude});
}

// The left and top edges belong to the panel, the right and bottom ones do not: with a panel from
// 0 to 800, x = 0 is inside and x = 800 is outside. Neighbouring panels therefore never both claim
// a point on their common edge.
bool SideViewPanel::inside(int x, int y) const {
  return x >= panelRect.UpperLeftCorner.X && x < panelRect.LowerRightCorner.X && y >= panelRect.UpperLeftCorner.Y &&
         y < panelRect.LowerRightCorner.Y;
}

// The frame works in pixels relative to the panel's corner. Code that draws with the full screen
// viewport or compares with mouse positions has to add panelRect.UpperLeftCorner. The vertical
// range comes from the scale, so a frame is valid until the scale next changes.
sideview::Frame SideViewPanel::frameOf(const PointCall* profile) const {
  return sideview::Frame{static_cast<double>(panelRect.getWidth()), static_cast<double>(panelRect.getHeight()),
                         profile ? profile->minHeight : 0.0, scale.getRange()};
}

// An altitude set by hand wins; an automatic knob sits on the route at its own sample. A negative
// index is read as sample 0, and an index beyond the route altitudes gives 0. The profile must not
// be null.
double SideViewPanel::knobAltitude(const PointCall::AltitudeHandle& knob, const PointCall* profile) const {
  if (knob.locationAltitude != AUTOMATIC) return knob.locationAltitude;
  const size_t sample = static_cast<size_t>(std::max(0, knob.positionIndex));
  return sample < profile->routeAltitudes.size() ? profile->routeAltitudes[sample] : 0.0;
}

double SideViewPanel::knobX(const PointCall::AltitudeHandle& knob, const PointCall* profile) const {
  // The knob stays whole inside the view, also at the profile's end.
  const double half = knobSize / 2.0;
  // Relative to the panel's left edge. With a panel 800 wide and a knob of 22, the centre stays
  // between 11 and 789. drawKnobs and pressKnob both take the position from here, so the knob is
  // hit where it is drawn.
  return std::max(half, std::min(panelRect.getWidth() - half, frameOf(profile).x(knob.positionIndex, profile->count)));
}

// Profile choice and airspace fill.

void SideViewPanel::chooseProfile() {
  // A new profile passes through several frames: the first sets fillRequested, the next prepares
  // the fill and sets fillRunning, and the following ones continue it until it reports that it is
  // done. render asks for another frame as long as either flag is set, so a flag left unset would
  // stall the fill.
  busyShown = false;
  PointCall* last = plan ? plan->getLastPointCall() : nullptr;
  if (last != seenPointCall) {
    seenPointCall = last;
    // A knob belongs to the profile it was hit in.
    draggedKnob = nullptr;
    // A profile that is already being filled is simply continued. Otherwise, if a fill was running
    // for the previous profile, fillRequested starts as true, so the new one is prepared in this
    // same frame without waiting for the notice to appear.
    if (last && !last->isFillingFinished()) {
      if (last->isFilling()) {
        fillRequested = false;
        fillRunning = true;
      } else {
        fillRequested = fillRunning;
        fillRunning = false;
      }
    }
  }
  // finishedPointCall lets this run once per profile. The recentring asked for by the mode button
  // waits until here, because the scale should be reset for the new mode's complete profile and
  // not for the old one still on screen.
  if (last && last != finishedPointCall && last->isFillingFinished()) {
    finishedPointCall = last;
    if (recentrePending) {
      recentrePending = false;
      scale.requestReset(false);
      if (recentreMovesMap) sendOwnPosition();
      recentreMovesMap = false;
    }
  }
  // While the newest profile is still being filled the one before it stays on screen, so the view
  // does not go bare in between. If there is no earlier one, the unfinished profile is shown.
  shown = plan ? plan->getPointCallBeforeLast() : nullptr;
  if (last && (!shown || last->isFillingFinished())) shown = last;
  if (!last) return;
  AirspaceFillServices services;
  services.chart = this->chart();
  services.isIrrelevantAirspace = [this](const std::string& name) { return shared && shared->isIrrelevantAirspace(name); };
  if (!last->isFilled() && !fillRequested) {
    // shown cannot be null at this point: with a newest profile it is either the earlier one or
    // the newest itself.
    fillRequested = true;
    // The fill starts at the next frame, so the notice is on screen while it starts.
    if (!shown->isFillingFinished()) busyShown = true;
  } else if (!last->isFilled()) {
    fillRequested = false;
    fillRunning = true;
    last->prepareAirspaceFill(services);
  }
  // The fill is spread over frames in steps, so a route through many airspaces does not block the
  // display. finishAirspaceFill is called once, after the last step.
  if (fillRunning) {
    const bool done = last->continueAirspaceFill(services, 0.03);
    fillRunning = !done;
    if (done) last->finishAirspaceFill();
  }
  // Covers a fill that was completed just above, so its profile appears in this frame and not in
  // the next.
  if (last->isFillingFinished() && shown != last) shown = last;
}

// Drawing.

core::rect<int> SideViewPanel::panelArea(core::rect<int> r) {
  // An extended panel as wide as the screen grows by a fifth of the screen's height up and down,
  // within the page area; a narrower one takes the full width instead. On a screen 1000 high with
  // a page area from 50 to 950, a panel from 600 to 800 becomes 400 to 950. The result is stored
  // in panelRect, which layout, drawing and input all read, so this has to run first in a frame.
  if (extended) {
    if (r.UpperLeftCorner.X == 0 && r.LowerRightCorner.X == screenWidth) {
      const int pageTop = pages ? pages->pageAreaTop() : 0;
      const int pageBottom = pages ? pages->pageAreaBottom() : screenHeight;
      r.UpperLeftCorner.Y = std::max(r.UpperLeftCorner.Y - screenHeight / 5, pageTop);
      r.LowerRightCorner.Y = std::min(r.LowerRightCorner.Y + screenHeight / 5, pageBottom);
    } else {
      r.UpperLeftCorner.X = 0;
      r.LowerRightCorner.X = screenWidth;
    }
  }
  panelRect = r;
  return r;
}

// Place 0 is the rightmost. With a recommended width of 100, h is 50 and m is 10: place 0 spans R
// - 60 to R - 10 and place 1 spans R - 120 to R - 70, which leaves a gap of m between them and at
// the edge.
void SideViewPanel::layoutButtons() {
  const int b = context->getRecommendedButtonWidth();
  const int h = b / 2;
  const int m = b / 10;
  const int R = panelRect.LowerRightCorner.X;
  const int B = panelRect.LowerRightCorner.Y;
  for (int k = 0; k < BUTTON_COUNT; ++k) {
    const int place = buttonPlace[k];
    buttons[static_cast<size_t>(k)]->setRelativePosition(
        core::rect<s32>(R - (place + 1) * h - (place + 1) * m, B - h - m, R - place * h - (place + 1) * m, B - m));
  }
}

void SideViewPanel::render(core::rect<int> rect) {
  // Switched off for the whole frame and on again at the end together with a reset, so transforms
  // do not carry over into what is drawn after this panel.
  if (drawer) drawer->setAutoResetTransformEnabled(false);
  const core::rect<int> r = panelArea(rect);
  layoutButtons();
  const int style = kit ? kit->getStyle2D() : IChartElementRenderer::DARK;
  const bool light = style == IChartElementRenderer::LIGHT || style == IChartElementRenderer::LIGHT_OVER_MAP_TILES;
  const video::SColor upper(light ? 0xff3264ff : 0xff193280);
  const video::SColor lower(light ? 0xffa0a0dc : 0xff50506e);
  driver->draw2DRectangle(r, upper, upper, lower, lower);
  chooseProfile();
  if (!shown) {
    drawEmpty(r);
  } else {
    const Altitude_Data* altitude = flight ? supplied(flight, ISensorData::ALTITUDE, flight->altitude()) : nullptr;
    // The scale moves on before any frame is built, so all layers of this picture use the same
    // range. Without an altitude the aircraft is left out of the calculation, and the 0.0 is a
    // mere filler.
    scale.step(shown->minHeight, shown->maxHeight, altitude != nullptr, altitude ? altitude->altitude : 0.0);
    // drawProfile and the methods it calls use the drawer without testing it and divide by the
    // vertical range, so these conditions must stay in front of it.
    if (shown->count > 0 && frameOf(shown).isDrawable() && drawer) drawProfile(r);
    driver->setViewPort(screenOf(driver));
    if (busyShown || !shown->isFillingFinished()) drawBusyNotice(r);
  }
  if (guiShown && getMilliSecs() - lastInteraction > BUTTON_HIDE_MS) {
    guiShown = false;
    setGUIVisible(false);
  }
  // The fill goes on in the next frames and the buttons hide with time alone.
  if (fillRequested || fillRunning) requestRedraw();
  // The test above is strictly greater, so a frame exactly 5000 ms after the last interaction
  // would still keep the buttons. The extra millisecond makes this redraw the one that hides them.
  if (guiShown) requestRedrawAt(lastInteraction + BUTTON_HIDE_MS + 1);
  if (drawer) {
    drawer->setAutoResetTransformEnabled(true);
    drawer->reset2DTransforms();
  }
  if (pages) pages->drawPanelSeperator(r, video::SColor(0x80000000));
}

// Hides the buttons as well, and clears guiShown so that they do not come back by themselves when
// a profile arrives; that takes a new tap.
void SideViewPanel::drawEmpty(const core::rect<int>& r) {
  guiShown = false;
  setGUIVisible(false);
  drawCentred(context->skin ? context->skin->getFont() : nullptr, L"SideView", r, r, video::SColor(0xffffffff));
}

// The order sets the layers: airspaces lie lowest, terrain covers them, and the knobs come last so
// nothing hides them. Labels are placed in screen coordinates and need the full screen viewport;
// terrain, grid lines, route, aircraft and knobs use coordinates relative to the panel. The drawer
// is shared, so its material is saved and put back, and colour and wrapping are set to white and
// repeat at the end.
void SideViewPanel::drawProfile(const core::rect<int>& r) {
  const core::rect<int> screen = screenOf(driver);
  driver->setViewPort(r);
  drawAirspaces();
  driver->setViewPort(screen);
  drawLabels(r);
  driver->setViewPort(r);
  const video::E_MATERIAL_TYPE material = drawer->getMaterialType();
  drawer->setTextureWrap(video::ETC_CLAMP, video::ETC_CLAMP);
  drawer->setMaterialType(video::EMT_TRANSPARENT_ALPHA_CHANNEL);
  drawer->setColor(video::SColor(0xffffffff));
  drawTerrain();
  drawGrid(r);
  drawRoute();
  drawAircraft();
  drawInterestingPoint();
  drawKnobs(r);
  drawer->setMaterialType(material);
  drawer->setColor(video::SColor(0xffffffff));
  drawer->setTextureWrap(video::ETC_REPEAT, video::ETC_REPEAT);
}

IChart* SideViewPanel::chart() const { return chartSource ? chartSource() : nullptr; }

void SideViewPanel::drawAirspaces() {
  IChart* chart = this->chart();
  IChartElementRenderer* renderer = kit ? kit->rendererOf(IChartElement::AIRSPACE) : nullptr;
  // The kit hands out renderers through a general interface. A renderer of another kind gives null
  // here and no airspaces are drawn.
  auto* airspaces = dynamic_cast<AirspaceRenderer*>(renderer);
  if (!chart || !airspaces) return;
  const sideview::Frame frame = frameOf(shown);
  // Airspace limits can refer to pressure, so a sea level pressure is needed even without flight
  // data; the standard value stands in then.
  const double pressure = flight ? flight->derived().seaLevelPressure : units::STANDARD_PRESSURE_HECTOPASCAL;
  for (const PointCall::Crossing& crossing : shown->crossings) {
    auto* airspace = dynamic_cast<AirspaceElement*>(chart->getChartElement(crossing.element));
    // An airspace the chart no longer returns is left out.
    if (!airspace) continue;
    const int first = static_cast<int>(crossing.first);
    // A crossing's end is one past its last sample, while the calls below take the last one
    // itself: first 10 and end 15 cover samples 10 to 14.
    const int last = static_cast<int>(crossing.end) - 1;
    size_t usedTops = 0, usedBottoms = 0;
    sideview::fillSideAltitudeArray(tops, usedTops, {airspace->top, airspace->topReference}, true, first, last,
                                    shown->heights, frame, pressure);
    sideview::fillSideAltitudeArray(bottoms, usedBottoms, {airspace->bottom, airspace->bottomReference}, false, first,
                                    last, shown->heights, frame, pressure);
    core::array<int> upper, lower;
    for (size_t i = 0; i < usedTops; ++i) upper.push_back(tops[i]);
    for (size_t i = 0; i < usedBottoms; ++i) lower.push_back(bottoms[i]);
    airspaces->renderSide(airspace, rounded(frame.x(first, shown->count)), rounded(frame.x(last, shown->count)), upper,
                          lower);
  }
}

// Writes the names along the top edge, each with a line down to the bottom at its distance along
// the route. A profile length of zero or less is refused, because the distances are divided by it.
void SideViewPanel::drawLabels(const core::rect<int>& r) {
  IChart* chart = this->chart();
  gui::IGUIFont* font = context->skin ? context->skin->getFont() : nullptr;
  if (!chart || !font || shown->profileLength <= 0.0) return;
  const int left = panelRect.UpperLeftCorner.X;
  const int top = panelRect.UpperLeftCorner.Y;
  const int W = panelRect.getWidth();
  const int H = panelRect.getHeight();
  std::wstring previousName;
  core::rect<int> previous(-10000, -10000, -10000, -10000);
  for (const auto& label : shown->destinations) {
    IChartElement* element = chart->getChartElement(label.second);
    if (!element) continue;
    const std::wstring text = convertUtf8ToWString(element->getIndicatedLabel(false, units));
    // Just neighbours in the list are compared, so a name can appear again after a different one
    // has come between.
    if (text == previousName) continue;
    const int x = left - 1 + rounded(label.first / shown->profileLength * W);
    const core::dimension2du size = font->getDimension(text.c_str());
    const int w = static_cast<int>(size.Width);
    const int h = static_cast<int>(size.Height);
    int boxLeft = std::max(x - w / 2, left);
    // Pushes a box back from the right edge: in a panel from 0 to 800, a text 100 wide centred at
    // 790 starts at 740, sticks out by 40 and is moved to 700.
    if (boxLeft + w > left + W) boxLeft -= boxLeft + w - (left + W);
    core::rect<int> box(boxLeft, top, boxLeft + w, top + h);
    const bool across = box.UpperLeftCorner.X <= previous.LowerRightCorner.X && previous.UpperLeftCorner.X <= box.LowerRightCorner.X;
    const bool upDown = box.UpperLeftCorner.Y <= previous.LowerRightCorner.Y && previous.UpperLeftCorner.Y <= box.LowerRightCorner.Y;
    if (across && upDown) {
      // A box that touches the one before goes directly under it, so a row of close names forms a
      // staircase. The comparison is with the previous box alone, and its start value far off the
      // screen keeps the first label at the top.
      box.UpperLeftCorner.Y = previous.LowerRightCorner.Y;
      box.LowerRightCorner.Y = previous.LowerRightCorner.Y + h;
    }
    driver->draw2DLine(core::vector2d<int>(x, box.LowerRightCorner.Y), core::vector2d<int>(x, top + H),
                       video::SColor(0xffffffff));
    drawCentred(font, text, box, r, video::SColor(0xffffffff));
    previousName = text;
    previous = box;
  }
}

void SideViewPanel::updateSilhouette() {
  // A profile received since may sit where a freed one was: the address alone does not tell.
  const uint64_t generation = plan ? plan->getProfileGeneration() : 0;
  // Building the image and uploading it is costly, so it is redone just when the profile or its
  // generation changes.
  if (silhouetteOf == shown && silhouetteGeneration == generation) return;
  if (silhouette) driver->removeTexture(silhouette);
  static unsigned made = 0;
  video::IImage* image = silhouetteImage(driver, *shown);
  // The driver finds textures by name, so each silhouette gets a new number; the counter is static
  // because several panels share one driver.
  silhouette = driver->addTexture(("sideview-silhouette-" + std::to_string(++made)).c_str(), image);
  // The texture holds its own copy of the pixels, so the image's only reference can be given up.
  image->drop();
  silhouetteOf = shown;
  silhouetteGeneration = generation;
}

void SideViewPanel::drawTerrain() {
  updateSilhouette();
  if (!silhouette) return;
  const int W = panelRect.getWidth();
  const int H = panelRect.getHeight();
  const double range = scale.getTop() - shown->minHeight;
  // The image spans the lowest to the highest ground, so it gets just that part of the view:
  // ground from 0 to 1000 under a top of 4000 takes 100 of 400 pixels. It is anchored at its lower
  // left corner on the panel's bottom edge.
  const int height = static_cast<int>(H * (shown->maxHeight - shown->minHeight) / range);
  drawer->draw(silhouette, core::vector2d<int>(0, H), core::dimension2d<int>(W, height), 0.0f, core::vector2df(0.0f, 1.0f));
}

// The lines lie at round values in feet whatever the display unit is. In feet the label counts
// thousands, so 5000 reads 5; other units show the converted altitude in full.
void SideViewPanel::drawGrid(const core::rect<int>& r) {
  gui::IGUIFont* font = context->skin ? context->skin->getFont() : nullptr;
  const sideview::Frame frame = frameOf(shown);
  const units::LengthUnit unit = units::lengthUnitOf(units, units::ALTITUDE, units::FEET);
  const core::rect<int> screen = screenOf(driver);
  drawer->setColor(video::SColor(0xff000000));
  for (int feet : sideview::gridLinesFeet(shown->minHeight, scale.getRange(), scale.getTop())) {
    const int y = static_cast<int>(frame.y(feet * units::METRES_PER_FOOT));
    drawer->drawLine(tickTexture, core::vector2d<int>(0, y), core::vector2d<int>(static_cast<int>(screenWidth * 0.01), y),
                     static_cast<s32>(screenWidth * 0.008), 0.5f);
    if (!font) continue;
    const std::wstring text = unit == units::FEET
                                  ? std::to_wstring(feet / 1000)
                                  : std::to_wstring(rounded(feet * units::UnitConverter::lengthFactors[unit][units::FEET]));
    const core::dimension2du size = font->getDimension(text.c_str());
    const int h = static_cast<int>(size.Height);
    const int left = static_cast<int>(screenWidth * 0.0125 + panelRect.UpperLeftCorner.X);
    // Keeps the whole number inside the panel when its line runs close to the upper or lower edge.
    int boxTop = std::max(y + panelRect.UpperLeftCorner.Y - h / 2, r.UpperLeftCorner.Y);
    boxTop = std::min(boxTop, r.LowerRightCorner.Y - h);
    driver->setViewPort(screen);
    drawCentred(font, text, core::rect<int>(left, boxTop, left + static_cast<int>(size.Width), boxTop + h), r,
                video::SColor(0xffffffff));
    // The next line is drawn relative to the panel again, so its viewport has to be back before
    // the loop goes on.
    driver->setViewPort(r);
  }
  drawer->setColor(video::SColor(0xffffffff));
}

// Draws the points gathered so far as one stretch in the texture of their kind, then empties the
// list for the next stretch. Fewer than two points make no line and are just discarded.
void SideViewPanel::flushRoute(int kind) {
  video::ITexture* texture = kind ? entryTexture : courseTexture;
  const u32 count = coursePoints.size();
  if (count == 2) {
    drawer->drawLine(texture, core::vector2d<int>(static_cast<int>(coursePoints[0].X), static_cast<int>(coursePoints[0].Y)),
                     core::vector2d<int>(static_cast<int>(coursePoints[1].X), static_cast<int>(coursePoints[1].Y)),
                     static_cast<s32>(screenWidth * 0.01), 0.5f);
  } else if (count > 2) {
    drawer->drawPolygon(coursePoints, video::SColor(0xffffffff), static_cast<f32>(screenWidth * 0.01), 0.1f, texture,
                        false, 0.5f, true);
  }
  coursePoints.clear();
}

// Cuts the route into stretches of equal marker and leaves out samples that lie on a straight
// slope. Altitudes 100, 200, 300 drop the middle sample because both steps are 100; 100, 200, 250
// keep it, as the steps differ by 50. An altitude of practically zero is not drawn at all.
void SideViewPanel::drawRoute() {
  drawer->setTextureWrap(video::ETC_REPEAT, video::ETC_REPEAT);
  drawer->setColor(video::SColor(0xffffffff));
  coursePoints.clear();
  const sideview::Frame frame = frameOf(shown);
  const unsigned n = shown->count;
  int previousKind = n ? shown->markers[0] : 0;
  for (unsigned i = 0; i < n; ++i) {
    const int kind = shown->markers[i];
    const double alt = shown->routeAltitudes[i];
    // Has to come before the sample is added, since this sample already belongs to the new stretch
    // and its texture.
    if (kind != previousKind) flushRoute(previousKind);
    // The extreme values for the missing neighbours make the two steps differ, so the first and
    // last samples are kept as ends of the line.
    const double before = i == 0 ? -9999.0 : alt - shown->routeAltitudes[i - 1];
    const double after = i + 1 == n ? 9999.0 : shown->routeAltitudes[i + 1] - alt;
    const bool nextDiffers = i + 1 == n || shown->markers[i + 1] != kind;
    if (std::fabs(alt) >= 0.0001 && (std::fabs(before - after) > 0.1 || kind != previousKind || nextDiffers))
      coursePoints.push_back(core::vector2df(static_cast<f32>(frame.x(i, n)), static_cast<f32>(frame.y(alt))));
    previousKind = kind;
  }
  flushRoute(previousKind);
}

// White on the route, darker with distance from it and black from 9260 on: 4630 gives a share of
// 0.5 and a grey of 127. The upper limit of 1 keeps the value within a colour byte.
video::SColor SideViewPanel::aircraftShade(double distance) {
  const double s = 1.0 - distance / 9260.0;
  if (s < 0.0) return video::SColor(0xff000000);
  const u32 grey = static_cast<u32>(std::min(1.0, s) * 255);
  return video::SColor(255, grey, grey, grey);
}

void SideViewPanel::drawAircraft() {
  // Without a current position and altitude no aircraft, as every other reader shows none: a symbol
  // left at the last ones would be taken for where the aircraft is.
  const uint64_t now = getMilliSecs();
  if (!showsValue(flight, ISensorData::POSITION, now) || !showsValue(flight, ISensorData::ALTITUDE, now)) return;
  const Position_Data* position = supplied(flight, ISensorData::POSITION, flight->position());
  const Altitude_Data* altitude = supplied(flight, ISensorData::ALTITUDE, flight->altitude());
  if (!position || !altitude || shown->count == 0) return;
  double pitch = 0.0;
  // Pitch follows from the vertical part of the forward vector: 0.5 gives 30 degrees. Rounding can
  // push that part slightly beyond 1, where asin has no result, hence the limits. Without attitude
  // data the symbol is drawn level.
  if (auto* attitude = supplied(flight, ISensorData::ATTITUDE, flight->attitude()))
    pitch = std::asin(std::max(-1.0, std::min(1.0, static_cast<double>(attitude->matrix.getForwardVector().Y)))) *
            DEGREES_PER_RADIAN;
  drawer->setTextureWrap(video::ETC_CLAMP, video::ETC_CLAMP);
  double distance = 0.0;
  // The aircraft is placed at the sample nearest to it, even when it is far off the route; the
  // distance found here then darkens the symbol.
  const unsigned i = sideview::nearestSample(shown->positions, ChartPosition{position->longitude, position->latitude}, &distance);
  drawer->setColor(aircraftShade(distance));
  const sideview::Frame frame = frameOf(shown);
  const int y = rounded(frame.y(altitude->altitude));
  const int x = rounded(frame.x(i, shown->count));
  // Without a profile the aeroplane's symbol.
  const bool heli = aircraftProfiles && aircraftProfiles->isCurrentHelicopter();
  const int w = static_cast<int>(screenDiagonal * (heli ? 0.12 : 0.07));
  const int h = static_cast<int>(screenDiagonal * (heli ? 0.03 : 0.035));
  // Converts the map's nose length to pixels: 10 on a profile 100 long in a view 800 wide gives
  // 80. Without a positive length it stays 0 and no line is drawn.
  const double nose = shared && shown->profileLength > 0 ? shared->getMapNoseLength() * frame.width / shown->profileLength : 0.0;
  // The symbol is centred on x and covers half its width to the right, so a shorter nose line
  // would hardly show. It is drawn first so that the symbol lies over its start.
  if (nose > (2 * w) / 3)
    drawer->drawLine(noseTexture, core::vector2d<int>(x, y), core::vector2d<int>(x + rounded(nose), y), 2 * h, 0.5f);
  drawer->draw(heli ? heliTexture : planeTexture, core::vector2d<int>(x, y), core::dimension2d<int>(w, h),
               static_cast<f32>(pitch), core::vector2df(0.5f, 0.5f));
}

void SideViewPanel::drawInterestingPoint() {
  const ChartPosition* point = shared ? shared->getInterestingPoint() : nullptr;
  if (!point) return;
  const unsigned i = sideview::nearestSample(shown->positions, *point, nullptr);
  const int x = rounded(frameOf(shown).x(i, shown->count)) + panelRect.UpperLeftCorner.X;
  const int top = panelRect.UpperLeftCorner.Y;
  const int H = panelRect.getHeight();
  // The marker is drawn in screen coordinates. The viewport found here is put back at the end,
  // because the knobs that follow are placed relative to the panel.
  const core::rect<int> viewport = driver->getViewPort();
  driver->setViewPort(screenOf(driver));
  driver->draw2DLine(core::vector2d<int>(x, top), core::vector2d<int>(x, top + H),
                     video::SColor(255, static_cast<u32>(blink() * 255) & 255u, 0, 0));
  drawer->draw(pointerTexture, core::vector2d<int>(x, top), core::dimension2d<int>(H / 6, (H / 6 * 48) / 128), -90.0f,
               core::vector2df(0.0f, 0.5f));
  driver->setViewPort(viewport);
}

void SideViewPanel::drawKnobs(const core::rect<int>& r) {
  drawer->setColor(video::SColor(0xffffffff));
  drawer->setTextureWrap(video::ETC_CLAMP, video::ETC_CLAMP);
  gui::IGUIFont* font = context->skin ? context->skin->getFont() : nullptr;
  const sideview::Frame frame = frameOf(shown);
  const units::LengthUnit unit = units::lengthUnitOf(units, units::ALTITUDE, units::FEET);
  const int left = panelRect.UpperLeftCorner.X;
  const int top = panelRect.UpperLeftCorner.Y;
  const int W = panelRect.getWidth();
  const int H = panelRect.getHeight();
  for (const PointCall::AltitudeHandle& knob : shown->altitudeHandles) {
    // pressKnob skips handles without a procedure in the same way, so what is not drawn cannot be
    // grabbed either.
    if (!knob.procedure) continue;
    const double a = knobAltitude(knob, shown);
    const int y = rounded(frame.y(a));
    const int x = rounded(knobX(knob, shown));
    drawer->draw(knobTexture, core::vector2d<int>(x, y), core::dimension2d<int>(knobSize, knobSize), 0.0f,
                 core::vector2df(0.5f, 0.5f));
    if (!font) continue;
    const std::wstring text = knob.locationAltitude == AUTOMATIC
                                  ? L"Auto"
                                  : std::to_wstring(rounded(a * units::perMetre(unit)));
    const core::dimension2du size = font->getDimension(text.c_str());
    const int w = static_cast<int>(size.Width);
    const int h = static_cast<int>(size.Height);
    // Above the knob in the lower half, below it in the upper; whole inside the view, a little off
    // its edges, whose separator lines would touch it.
    const int margin = knobSize / 4;
    // The limits work from the inside out: the text is centred on the knob, then held off the
    // right edge, then off the left one, which wins if the text is too wide for the panel.
    const int boxLeft = std::max(left + margin, std::min(left + W - margin - w, x + left - w / 2));
    const int boxTop = y > H / 2 ? top + y - knobSize / 2 - h : top + y + knobSize / 2;
    const int shownTop = std::max(top, std::min(top + H - h, boxTop));
    const core::rect<int> box(boxLeft, shownTop, boxLeft + w, shownTop + h);
    driver->setViewPort(screenOf(driver));
    drawCentred(font, text, box, r, video::SColor(0xffffffff));
    driver->setViewPort(r);
  }
}

// The box is sized from the recommended button width: 80 gives a box 100 wide and 32 high. It is
// drawn even if there is no font for the text.
void SideViewPanel::drawBusyNotice(const core::rect<int>& r) {
  const int b = static_cast<int>(context->getRecommendedButtonWidth() * 1.25);
  const int bh = static_cast<int>(b / 3.0476190476190474);
  const core::vector2d<int> centre(panelRect.UpperLeftCorner.X + panelRect.getWidth() / 2,
                                   panelRect.UpperLeftCorner.Y + panelRect.getHeight() / 2);
  const core::rect<int> box(centre.X - b / 2, centre.Y - bh / 2, centre.X + b / 2, centre.Y + bh / 2);
  if (busyBox) busyBox->drawButton(box, nullptr, nullptr, false);
  FlexibleFont* font = shared ? shared->getFlexibleFont() : nullptr;
  if (!font) return;
  const f32 fit = font->calculateOptimalScale(
      L"Drawing...", core::dimension2du(static_cast<u32>(0.8 * box.getWidth()), static_cast<u32>(0.8 * box.getHeight())), -1);
  // The font is shared with other users, so the scale that fits the text to 80 percent of the box
  // is set for this one draw and then taken back.
  const core::vector2df saved = font->getDefaultScale();
  font->setDefaultScale(core::vector2df(fit, fit));
  font->draw(L"Drawing...", box, video::SColor(0xff000000), true, true, &r);
  font->setDefaultScale(saved);
}

// Input.

bool SideViewPanel::processEvent(SEvent event) {
  // Clicks on the panel's buttons arrive as GUI events, with the button as caller, and are split
  // off before mouse and touch. Events of other kinds return true and are left alone.
  if (event.EventType == EET_GUI_EVENT) {
    if (event.GUIEvent.EventType != gui::EGET_BUTTON_CLICKED) return true;
    return onButton(event.GUIEvent.Caller);
  }
  if (event.EventType == EET_MOUSE_INPUT_EVENT) return onMouse(event.MouseInput);
  irrcompat::TouchEvent touch;
  if (irrcompat::readTouchEvent(event, touch)) return onTouch(touch);
  return true;
}

// The caller's place in the buttons array is its Button value, so the array's order must match the
// enumeration. Elements that are not ours return true. Cases that end in break go on to send the
// own position, so the map follows the aircraft again.
bool SideViewPanel::onButton(gui::IGUIElement* caller) {
  const auto k = std::find(buttons.begin(), buttons.end(), caller);
  if (k == buttons.end()) return true;
  const uint64_t now = getMilliSecs();
  switch (static_cast<Button>(k - buttons.begin())) {
    case ZOOM_IN: scale.zoomIn(); lastInteraction = now; break;
    case ZOOM_OUT: scale.zoomOut(); lastInteraction = now; break;
    case RECENTRE: scale.requestReset(false); lastInteraction = now; break;
    case EXTEND:
      extended = !extended;
      buttons[EXTEND]->setText(extended ? L"<-" : L"->");
      lastInteraction = now;
      break;
    case FULL_SCREEN:
      if (pages) pages->setFullScreenPanel(pages->getFullScreenPanel() == this ? nullptr : this);
      setScreenCaptions();
      break;
    case MODE: {
      if (!plan) return false;
      const bool forced = !plan->getForceNoFPLPC();
      plan->setForceNoFPLPC(forced);
      buttons[MODE]->setText(forced ? L"VS" : L"FPL");
      if (messages)
        messages->setMessage(this,
                             std::string(forced ? "Switched to vertical situation mode. Please wait..."
                                                : "Switched to flightplan mode. Please wait..."),
                             IPanelMessages::GREY, 5000);
      // The profile for the new mode does not exist yet, so chooseProfile does the recentring once
      // it is filled. The own position is sent now, below, and once more at that point.
      recentrePending = true;
      recentreMovesMap = true;
      break;
    }
    case HELP:
      if (forms && forms->getManualView()) {
        forms->getManualView()->gotoFile("SideView.hti");
        forms->setManualVisible();
        forms->blockForManualExit();
      }
      return true;
    case BUTTON_COUNT: return true;
  }
  sendOwnPosition();
  return false;
}

bool SideViewPanel::onMouse(const SEvent::SMouseInput& mouse) {
  // While a GUI element has the focus, the input is meant for it and not for the view.
  if (gui->getFocus()) return true;
  const int x = mouse.X;
  const int y = mouse.Y;
  const bool strictlyInside = panelRect.UpperLeftCorner.X < x && x < panelRect.LowerRightCorner.X &&
                              panelRect.UpperLeftCorner.Y < y && y < panelRect.LowerRightCorner.Y;
  // Two fingers down mean zooming. Mouse events that arrive meanwhile must neither move a knob nor
  // send positions.
  const bool pinch = touchDown[0] && touchDown[1];
  PointCall* last = plan ? plan->getLastPointCall() : nullptr;
  const auto moved = [&] {
    const double dx = x - pressPos.X, dy = y - pressPos.Y;
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
  };
  switch (mouse.Event) {
    case EMIE_LMOUSE_PRESSED_DOWN:
      pressPos = core::vector2d<int>(x, y);
      tapCandidate = strictlyInside;
      if (!pinch && last && strictlyInside) {
        lastInteraction = getMilliSecs();
        pressKnob(x, y, last);
      }
      break;
    case EMIE_MOUSE_MOVED:
      // Once the pointer has gone too far this stays false, so returning to the start does not
      // make a drag count as a tap.
      if (tapCandidate) tapCandidate = moved() < context->getRecommendedButtonHeight();
      // draggedKnob points into a profile's handle list. If a newer profile has arrived that
      // chooseProfile has not seen yet, the pointer belongs to the older one, so it is used just
      // while both agree.
      if (last && last == seenPointCall && draggedKnob) {
        if (!pinch) dragKnob(x, y);
      } else if (mouse.isLeftPressed() && !pinch) {
        lastInteraction = getMilliSecs();
        emitSetPosition(core::vector2d<int>(x, y));
      }
      break;
    case EMIE_LMOUSE_LEFT_UP:
      if (last && last == seenPointCall && draggedKnob) {
        // True means that a new altitude was handed over, so the gesture is complete and must not
        // open the buttons as well. A knob that was pressed but not moved falls through and can
        // count as a tap.
        if (!pinch && releaseKnob()) return !strictlyInside;
        if (!pinch) draggedKnob = nullptr;
      } else if (!pinch) {
        emitSetPosition(core::vector2d<int>(x, y));
      }
      if (strictlyInside && tapCandidate && moved() < context->getRecommendedButtonHeight()) {
        guiShown = true;
        lastInteraction = getMilliSecs();
        setGUIVisible(true);
        return false;
      }
      break;
    default: break;
  }
  return !strictlyInside;
}

// Tests the square around each knob in screen coordinates; with a knobSize of 22 it reaches 11
// pixels to each side. If knobs overlap, the later handle wins, which is also the one drawn on
// top. The pointer kept here requires that the handle list stays in place during the drag.
void SideViewPanel::pressKnob(int x, int y, PointCall* last) {
  const sideview::Frame frame = frameOf(last);
  const double half = knobSize / 2;
  for (PointCall::AltitudeHandle& knob : last->altitudeHandles) {
    if (!knob.procedure) continue;
    const double kx = knobX(knob, last) + panelRect.UpperLeftCorner.X;
    const double ky = frame.y(knobAltitude(knob, last)) + panelRect.UpperLeftCorner.Y;
    if (std::fabs(x - kx) <= half && std::fabs(y - ky) <= half) draggedKnob = &knob;
  }
}

// Needs a plan and a grabbed knob, which onMouse has checked. During the drag just the handle
// changes; the procedure gets the altitude in releaseKnob, so the course is calculated once and
// not for each movement.
void SideViewPanel::dragKnob(int x, int y) {
  lastInteraction = getMilliSecs();
  PointCall* last = plan->getLastPointCall();
  const sideview::Frame frame = frameOf(last);
  // With a knobSize of 22, the pointer has to be more than 44 pixels to the side of the knob.
  if (std::fabs(x - (knobX(*draggedKnob, last) + panelRect.UpperLeftCorner.X)) > 2 * knobSize) {
    // Pulled off sideways: the altitude becomes automatic again.
    draggedKnob->locationAltitude = AUTOMATIC;
    if (draggedKnob->procedure) draggedKnob->procedure->setLocationAltitude(AUTOMATIC);
    // With the knob let go, later movements of this drag count as map positions and the release
    // has nothing left to hand over.
    draggedKnob = nullptr;
    plan->calculateCourseList(true, true);
    return;
  }
  const double altitude = frame.altitudeAt(y - panelRect.UpperLeftCorner.Y);
  draggedKnob->locationAltitude = sideview::snapKnobAltitude(
      altitude, last->minHeight, units::lengthUnitOf(units, units::ALTITUDE, units::FEET));
}

// Returns true if the procedure got a new altitude. Differences of up to one metre count as
// unchanged, so 1000.6 against 1000 starts no calculation. An automatic knob that was not moved
// gives a difference of 0, while one dragged to a real altitude differs hugely and is passed on.
bool SideViewPanel::releaseKnob() {
  IProcedure* procedure = draggedKnob->procedure;
  const double altitude = draggedKnob->locationAltitude;
  draggedKnob = nullptr;
  if (!procedure || std::fabs(altitude - procedure->getLocationAltitude()) <= 1.0) return false;
  procedure->setLocationAltitude(altitude);
  plan->calculateCourseList(true, true);
  return true;
}

bool SideViewPanel::onTouch(const irrcompat::TouchEvent& touch) {
  // Just the ids 0 and 1 are followed, which also keeps them valid as indexes into touchPos and
  // touchDown.
  if (gui->getFocus() || touch.id < 0 || touch.id > 1) return true;
  const size_t id = static_cast<size_t>(touch.id);
  const bool within = inside(touch.x, touch.y);
  const auto spread = [this] {
    const double dx = touchPos[0].X - touchPos[1].X, dy = touchPos[0].Y - touchPos[1].Y;
    return std::sqrt(dx * dx + dy * dy);
  };
  switch (touch.action) {
    case irrcompat::TouchAction::Pressed:
      if (within) {
        touchPos[id] = core::vector2d<int>(touch.x, touch.y);
        touchDown[id] = true;
        // Runs at each press, but pinchTo waits until both fingers are down, so the second
        // finger's press sets the distance that the zoom is measured against.
        scale.pinchStart(spread());
      }
      break;
    // Not tied to the panel's area, so a finger that slides out and lifts elsewhere does not leave
    // a pinch behind.
    case irrcompat::TouchAction::Released: touchDown[id] = false; break;
    case irrcompat::TouchAction::Moved:
      if (touchDown[0] && touchDown[1]) {
        touchPos[id] = core::vector2d<int>(touch.x, touch.y);
        scale.pinchTo(spread());
      }
      break;
  }
  return !within;
}
