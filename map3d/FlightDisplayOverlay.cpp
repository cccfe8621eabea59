/*
 * Draws flight instruments over a 3D view in two passes per frame. drawAttitude comes first, with
 * the panel's viewport set: it reads the attitude, projects the horizon and pitch ladder through
 * the camera and adds the deviation lines and the symbol. drawReadouts follows in screen
 * coordinates with tapes, boxes and failure flags, and relies on the attitude state the first pass
 * left. Both share the font, the list of texts written and the list of boxes drawn; the boxes are
 * cleared only in the second pass, because the next frame's ladder still needs them to keep its
 * numbers clear.
 */
#include "FlightDisplayOverlay.h"

#include "Acceleration_Data.h"
#include "AirSpeed_Data.h"
#include "AngleOfAttack_Data.h"
#include "Attitude_Data.h"
#include "ButtonTexture.h"
#include "Context.h"
#include "Drawer2D.h"
#include "ExtendedHeading_Data.h"
#include "FlexibleFont.h"
#include "GroundSpeed_Data.h"
#include "IAircraft.h"
#include "IAircraftManager.h"
#include "IChart.h"
#include "IChartElement.h"
#include "IPageControl.h"
#include "IPanelMessages.h"
#include "IProcedure.h"
#include "IProcedureManager.h"
#include "ISharedPanelSettings.h"
#include "LocGs_Data.h"
#include "Skin.h"
#include "Temperature_Data.h"
#include "TurnRate_Data.h"
#include "UnitConverter.h"
#include "airData.h"
#include "convertTo.h"
#include "failureFlag.h"
#include "instrumentValues.h"
#include "mathUtils.h"
#include "panelSupport.h"
#include "remainingRouteText.h"
#include "roundHalfAway.h"
#include "timing.h"
#include "units.h"
#include "utf8.h"

#include <ICameraSceneNode.h>
#include <IGUIFont.h>
#include <ISceneCollisionManager.h>
#include <ISceneManager.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace irr;

namespace {

const video::SColor kOverlayWhite(0xffffffff);
const video::SColor kOverlayBlack(0xff000000);
const video::SColor kOverlayHorizon(0xffdcdcdc);
const video::SColor kOverlayDeviation(0xe6e6e6e6);
const video::SColor kOverlayBank(0xffe6e6e6);
const video::SColor kOverlayDark(0xff000000);
const video::SColor kOverlayLight(0xffc0c0c0);
const video::SColor kOverlayBearing(0xffb400b4);
const video::SColor kOverlayVerticalScale(0xfff6fcf3);
constexpr double kOverlayDegreesPerRadian = 57.29577950560105;
// The fallbacks of the tapes' spans, as a view starts with them.
constexpr double kOverlaySpeedRange = 40;
constexpr double kOverlayAltitudeRange = 400;
constexpr double kOverlayTrackRange = 40;
// The scale of the tapes' and read-out boxes' titles.
constexpr float kOverlayTitleScale = 1 / 2.5f;

core::vector3df overlayVector(const core::vector3d<double>& v) {
  return core::vector3df(static_cast<f32>(v.X), static_cast<f32>(v.Y), static_cast<f32>(v.Z));
}

// The last argument makes Irrlicht scale the result to the current viewport, so with the panel's
// viewport set the point is relative to the panel's corner. A point behind the camera comes back
// as a large negative position, which insideOverlayPanel rejects.
core::vector2di projectForOverlay(scene::ISceneCollisionManager* collisions, scene::ICameraSceneNode* camera,
                        const core::vector3d<double>& point) {
  return collisions->getScreenCoordinatesFrom3DPosition(overlayVector(point), camera, true);
}

bool insideOverlayPanel(core::vector2di p, int w, int h) { return p.X >= 0 && p.X < w && p.Y >= 0 && p.Y < h; }

ISensor::WarningLevel overlayWarning(const FlightData& flight, ISensorData::Type type) {
  return flight.status(type).warning;
}

// The lateral acceleration in g; false without a record.
bool overlayLateralAcceleration(const FlightData& flight, double& a) {
  const Acceleration_Data* record = flight.acceleration();
  if (!record) return false;
  // Dividing by the vector's length gives the share that x has in the whole, between -1 and 1
  // whatever the record's unit: 3, 4 and 0 give 0.6. A zero vector gives 0 instead of a division
  // by zero.
  const double length = std::sqrt(record->x * record->x + record->y * record->y + record->z * record->z);
  a = length > 0 ? record->x / length : 0;
  return true;
}

// Halves are whole pixels, so an odd width comes out one pixel narrower: 101 around 200 runs from
// 150 to 250.
core::rect<int> overlayBoxAround(int centreX, int top, int width, int height) {
  return core::rect<int>(centreX - width / 2, top, centreX + width / 2, top + height);
}

}  // namespace

// Asked again at each use and not kept, so the plan may change between frames. Null when there is
// no provider or when it has no plan, and callers have to test for it.
IProcedureManager* FlightDisplayOverlay::flownPlan() const { return procedures ? procedures() : nullptr; }

FlightDisplayOverlay::FlightDisplayOverlay(Context* ctx, const Map3DServices& services, const FlightData& flight,
                                           std::function<IChart*()> chart)
    : context(ctx),
      pages(services.pages),
      messages(services.messages),
      shared(services.shared),
      procedures(services.procedures),
      aircraft(services.aircraft),
      units(services.units),
      flight(flight),
      chart(std::move(chart)),
      driver(ctx->getIrrlichtDevice()->getVideoDriver()),
      drawer(ctx->getDrawer()),
      collisions(ctx->getIrrlichtDevice()->getSceneManager()->getSceneCollisionManager()) {
  // The images are loaded once here and reused every frame. The order of the members in the
  // initializer matters too: driver, drawer and collisions are taken from the context, which
  // therefore has to have its device and scene manager ready.
  whiteAATexture = loadPanelTexture(context, "media/whiteAA.png");
  symbolTexture = loadPanelTexture(context, "media/fpshorizon.png");
  roundLineTexture = loadPanelTexture(context, "media/roundline.png");
  speedBarTexture = loadPanelTexture(context, "media/pfdSpeedBar.png");
  pointerTexture = loadPanelTexture(context, "media/pfd_ptr.png");
  bankBgTexture = loadPanelTexture(context, "media/pfdBankBg.png");
  bankArrowTexture = loadPanelTexture(context, "media/pfdBankArrow.png");
  bankArrow2Texture = loadPanelTexture(context, "media/pfdBankArrow2.png");
  for (int i = 0; i < 7; ++i) {
    const std::string name = "media/aoa" + std::to_string(i) + ".png";
    aoaTextures[i] = loadPanelTexture(context, name.c_str());
  }
  aoaPointerTexture = loadPanelTexture(context, "media/aoaPointer.png");
  // A missing texture counts as 1 by 1 and a zero height gives 1, so the aspects passed to makeXic
  // stay usable when an image could not be loaded.
  const auto aspect = [](video::ITexture* t) {
    const core::dimension2du size = t ? t->getOriginalSize() : core::dimension2du(1, 1);
    return size.Height ? static_cast<float>(size.Width) / static_cast<float>(size.Height) : 1.0f;
  };
  aoaAspect = aspect(aoaTextures[0]);
  aoaPointerAspect = aspect(aoaPointerTexture);
  if (context->skin) {
    rectTexture = context->skin->getButtonTexture("pfdRect");
    labelTexture = context->skin->getButtonTexture("pfdLabel");
    label2Texture = context->skin->getButtonTexture("pfdLabel2");
  }
}

// The shared panel font is preferred and the context's font is the fallback. The text helpers test
// the result for null before they use it.
FlexibleFont* FlightDisplayOverlay::overlayFont() const {
  FlexibleFont* panelFont = shared ? shared->getFlexibleFont() : nullptr;
  return panelFont ? panelFont : context->font;
}

// Gathers the sizes both passes build on. k is the share of the panel's width that one tape column
// takes, about a seventh, so a panel 700 wide has columns of 100 and leaves about 300 in the
// middle. ratio is a column's width over its height: at 0.3 a column 100 wide is about 333 high.
FlightDisplayOverlay::Layout FlightDisplayOverlay::layoutOf(const OverlayFrame& frame) const {
  Layout l{};
  l.x = frame.panel.UpperLeftCorner.X;
  l.y = frame.panel.UpperLeftCorner.Y;
  l.w = frame.panel.getWidth();
  l.h = frame.panel.getHeight();
  l.k = 0.142857143;
  l.ratio = frame.options && frame.options->pfdVertRatio > 0 ? frame.options->pfdVertRatio : 0.3;
  l.unit = 0.04f * static_cast<float>(driver->getScreenSize().Height);
  l.ladder = 8 * l.unit;
  // The ladder has to fit between two columns on either side. On a screen 1000 high the unit is 40
  // and the ladder 320, but a panel 700 wide allows 0.9 of 300, so the ladder becomes 270 and the
  // unit 33.75, still an eighth of it.
  const float narrow = static_cast<float>((l.w - 4 * l.k * l.w) * 0.9);
  if (narrow <= l.ladder) {
    l.ladder = narrow;
    l.unit = l.ladder * 0.125f;
  }
  gui::IGUIFont* skinFont = skinFontOf(context);
  // Without a skin font 16 pixels stand in for the line height, so that the sizes derived from it
  // do not collapse to zero. The margin is two and a half lines, 40 pixels for 16.
  l.fh = skinFont ? static_cast<int>(skinFont->getDimension(L"O").Height) : 16;
  l.margin = l.fh * 5 / 2;
  // The font's scale on entry: drawReadouts puts it back at its end, and absolute scales from
  // calculateOptimalScale are divided by it to become the relative ones drawText takes.
  l.scale = font ? font->getDefaultScale() : core::vector2df(1, 1);
  return l;
}

bool FlightDisplayOverlay::readAttitude() {
  const Attitude_Data* record = flight.attitude();
  attitude = record ? record->matrix : Matrix3x3();
  // A record alone is not enough: showsValue must accept it too. The clock is read directly
  // because frameMs is set later, in drawReadouts. The result stays in attitudeShown, which
  // decides there between the bank scale and the failure flag.
  attitudeShown = record && showsValue(&flight, ISensorData::ATTITUDE, getMilliSecs());
  return attitudeShown;
}

// Through the camera ----------------------------------------------------------------------------------

void FlightDisplayOverlay::drawAttitude(const OverlayFrame& frame) {
  // These resets and readAttitude stand before the early return, so a frame that draws nothing
  // here still drops the last frame's texts and symbol area, and drawReadouts still finds a
  // current attitudeShown.
  textsUsed = 0;
  symbol = core::rect<int>();
  font = overlayFont();
  readAttitude();
  if (!drawer || !frame.options || frame.options->flavor == Map3DFlavor::HOVERING || !frame.insideView || !frame.camera) return;
  const Layout l = layoutOf(frame);
  if (attitudeShown) drawHorizonAndLadder(frame, l);
  drawDeviations(l);
  if (frame.symbolShown) drawSymbol(l);
}

void FlightDisplayOverlay::drawHorizonAndLadder(const OverlayFrame& frame, const Layout& l) {
  scene::ICameraSceneNode* camera = frame.camera;
  camera->updateAbsolutePosition();
  // left and right are directions a quarter of the field of view to either side of straight ahead.
  // Two points are enough to fix the slope and place of a line on the screen; the drawing code
  // then sets its length.
  const float t = std::tan(0.25f * camera->getFOV());
  const core::vector3d<double> left(-t, 0, 1);
  const core::vector3d<double> right(t, 0, 1);
  // With its vertical part removed, the forward vector keeps the heading alone, so basis describes
  // a level frame and the horizon shows the camera's pitch and roll against it. Flying straight up
  // or down leaves a zero vector, which is not normalized.
  core::vector3d<double> forward = attitude.getForwardVector();
  forward.Y = 0;
  if (forward.getLength() > 0) forward.normalize();
  const Matrix3x3 basis(core::vector3d<double>(0, 1, 0), forward);
  const core::vector3df c = camera->getPosition();
  // Adding the camera's own position turns the directions into points seen from the eye, so moving
  // the camera does not shift the horizon or the ladder; its orientation does.
  const core::vector3d<double> origin(c.X, c.Y, c.Z);
  const int width = std::max(2, static_cast<int>(l.h * 0.004));

  core::vector2di p1 = projectForOverlay(collisions, camera, basis * left + origin);
  core::vector2di p2 = projectForOverlay(collisions, camera, basis * right + origin);
  const double length = std::hypot(p1.X - p2.X, p1.Y - p2.Y);
  // Both ends may fall on one pixel, for example when both lie behind the camera. There is then no
  // slope to follow and nothing is drawn, which also avoids dividing by zero.
  if (length > 0) {
    const double factor = 2 * std::hypot(l.w, l.h) / length;
    const double mx = (p1.X + p2.X) / 2.0;
    const double my = (p1.Y + p2.Y) / 2.0;
    const auto stretch = [&](core::vector2di p) {
      return core::vector2di(static_cast<int>(mx + (p.X - mx) * factor), static_cast<int>(my + (p.Y - my) * factor));
    };
    drawer->setColor(kOverlayHorizon);
    drawer->drawLine(whiteAATexture, stretch(p1), stretch(p2), width, 0.5f);
  }
  // Rungs stand 5 degrees apart, from -85 to 85. Index 0 is left out because the horizon line is
  // already there, and the range stops short of straight up and down, where the rungs would shrink
  // around a single point.
  for (int i = -17; i <= 17; ++i) {
    if (i == 0) continue;
    const Matrix3x3 pitch = createPitchMatrix(5 * i / kOverlayDegreesPerRadian).getTranspose();
    // The pitch is applied before the basis, so a rung is tilted within the level frame and then
    // turned to the heading. In the other order it would tilt about a fixed axis of the world and
    // leave the ladder on most headings.
    p1 = projectForOverlay(collisions, camera, basis * (pitch * left) + origin);
    p2 = projectForOverlay(collisions, camera, basis * (pitch * right) + origin);
    // Tested on the projected ends, which lie further apart than the rung that drawRung makes of
    // them; one end inside the panel is enough to draw it.
    if (!insideOverlayPanel(p1, l.w, l.h) && !insideOverlayPanel(p2, l.w, l.h)) continue;
    drawRung(p1, p2, i, l, width, frame.panel);
  }
  drawer->setColor(kOverlayWhite);
}

void FlightDisplayOverlay::drawRung(core::vector2di p1, core::vector2di p2, int index, const Layout& l, int width,
                                    const core::rect<int>& panel) {
  // The projected points give the rung's direction and middle, while its length comes from the
  // ladder size and so does not change with the field of view. For a ladder of 320, half is 80 on
  // an even index, a rung of 160 pixels, and 40 on an odd one, a rung of 80.
  const double length = std::hypot(p2.X - p1.X, p2.Y - p1.Y);
  if (length <= 0) return;
  const bool labelled = index % 2 == 0;
  const double half = (labelled ? 0.5 : 0.25) * l.ladder / 2;
  const double dx = (p2.X - p1.X) / length * half;
  const double dy = (p2.Y - p1.Y) / length * half;
  const double mx = (p1.X + p2.X) / 2.0;
  const double my = (p1.Y + p2.Y) / 2.0;
  const core::vector2di from(static_cast<int>(mx - dx), static_cast<int>(my - dy));
  const core::vector2di to(static_cast<int>(mx + dx), static_cast<int>(my + dy));
  drawer->setColor(kOverlayHorizon);
  drawer->drawLine(whiteAATexture, from, to, width, 0.5f);
  gui::IGUIFont* labelFont = skinFontOf(context);
  if (!labelled || !labelFont) return;
  // Even indices fall on whole tens of degrees: index -4 is written as 20, without a sign, just
  // like index 4.
  const std::wstring text = convertToWString(static_cast<int>(std::abs(5 * index) + 0.5)) + L"\u00b0";
  const core::dimension2du size = labelFont->getDimension(text.c_str());
  // The line was drawn relative to the panel, but the number is drawn with the whole screen as
  // viewport, so the panel's corner is added. The number begins at the rung's second end and is
  // centred on its height.
  const int x = panel.UpperLeftCorner.X + to.X;
  const int y = panel.UpperLeftCorner.Y + to.Y;
  const core::rect<int> box(x, y - static_cast<int>(size.Height) / 2, x + static_cast<int>(size.Width),
                            y + static_cast<int>(size.Height) / 2);
  // A number beside a tape or read-out (as the last frame placed them) would read as part of it.
  core::rect<int> near = box;
  near.UpperLeftCorner -= core::vector2di(l.fh / 2, l.fh / 4);
  near.LowerRightCorner += core::vector2di(l.fh / 2, l.fh / 4);
  // The rectangles are those of the previous drawReadouts, since this pass runs before the current
  // one fills the list again. In the first frame the list is empty and no number is held back.
  for (const core::rect<int>& area : covered) {
    if (area.isRectCollided(near)) return;
  }
  setScreenViewport(driver);
  drawFontText(labelFont, text.c_str(), box, kOverlayWhite, true, true, &panel);
  keepText(text.c_str(), box, core::dimension2di(static_cast<int>(size.Width), static_cast<int>(size.Height)), true,
           &panel);
  // The following rungs are placed relative to the panel again, so its viewport has to be back
  // before returning. The early returns above come before the switch and need no such step.
  driver->setViewPort(panel);
}

void FlightDisplayOverlay::drawDeviations(const Layout& l) {
  const int m = std::min(l.w, l.h);
  const core::dimension2du screen = driver->getScreenSize();
  // The geometric mean of the screen's sides sets the line width, so it does not depend on the
  // orientation: 1920 by 1080 gives 1440 and a width of 13 pixels. Small screens keep at least 4.
  const double screenScale = std::sqrt(static_cast<double>(screen.Width) * screen.Height);
  const int width = std::max(4, static_cast<int>(screenScale * 0.00948684));
  drawer->setColor(kOverlayDeviation);
  double d = 0;
  const LocGs_Data* localizer = flight.localizer();
  // The deviation comes from the two tone amplitudes; when ilsDeviation returns false no line is
  // drawn. d is shared with the glideslope below, which is fine because each call is tested before
  // d is read.
  if (localizer && ilsDeviation(localizer->amplitude90Hz, localizer->amplitude150Hz, d)) {
    const int x = l.w / 2 + ilsDeviationOffset(d, m, l.w / 2);
    drawer->drawLine(whiteAATexture, core::vector2di(x, l.h / 2 - m / 4), core::vector2di(x, l.h / 2 + m / 4), width,
                     0.5f);
  }
  const LocGs_Data* glideslope = flight.glideslope();
  // As for the localizer, with the axes exchanged: the line is horizontal, spans half the shorter
  // side of the panel and moves up and down about the middle.
  if (glideslope && ilsDeviation(glideslope->amplitude90Hz, glideslope->amplitude150Hz, d)) {
    const int y = l.h / 2 + ilsDeviationOffset(d, m, l.h / 2);
    drawer->drawLine(whiteAATexture, core::vector2di(l.w / 2 - m / 4, y), core::vector2di(l.w / 2 + m / 4, y), width,
                     0.5f);
  }
  drawer->setColor(kOverlayWhite);
}

void FlightDisplayOverlay::drawSymbol(const Layout& l) {
  // The symbol takes the attitude sensor's warning as its colour, red for WRONG and yellow for
  // MAYBE_WRONG, and is drawn whether or not the attitude itself can be shown.
  const ISensor::WarningLevel level = overlayWarning(flight, ISensorData::ATTITUDE);
  drawer->setColor(level == ISensor::WRONG         ? video::SColor(0xffff0000)
                   : level == ISensor::MAYBE_WRONG ? video::SColor(0xffffff00)
                                                   : kOverlayHorizon);
  const int side = symbolSide(l);
  drawer->draw(symbolTexture, core::vector2di(l.w / 2, l.h / 2), core::dimension2di(side, side), 0.0f,
               core::vector2df(0.5f, 0.5f));
  // The image's opaque part: its full width, from 6/128 of it above the middle to 16/128 below.
  const int cx = l.x + l.w / 2;
  // The image is placed relative to the panel, but the area kept in symbol is in screen pixels,
  // hence the panel's corner in cx and cy. With a side of 256 it runs from 12 pixels above the
  // middle to 32 below.
  const int cy = l.y + l.h / 2;
  symbol = core::rect<int>(cx - side / 2, cy - side * 6 / 128, cx + side / 2, cy + side * 16 / 128);
  drawer->setColor(kOverlayWhite);
}

int FlightDisplayOverlay::symbolSide(const Layout& l) {
  // The value boxes reach out of their tapes towards the middle by the width of a long number.
  return static_cast<int>(std::min<double>(l.ladder, 0.8 * (l.w - 4 * l.k * l.w)));
}

// Over the screen ------------------------------------------------------------------------------------

void FlightDisplayOverlay::drawReadouts(const OverlayFrame& frame) {
  // Nothing has been changed up to here, so leaving is harmless. Past this point the viewport, the
  // font's scale and the drawer's transform setting are altered, and the steps at the end have to
  // run.
  if (!drawer || !frame.options) return;
  setScreenViewport(driver);
  drawer->setAutoResetTransformEnabled(false);
  font = overlayFont();
  // Cleared here and not in drawAttitude, whose ladder has just used the previous frame's boxes.
  // From now on an index in covered also tells the order in which this frame's boxes were drawn.
  covered.clear();
  // What the camera's pass wrote lies under every box of this one.
  for (size_t k = 0; k < textsUsed; ++k) texts[k].boxesBefore = 0;
  // One reading of the clock serves every shows call of this pass, so two instruments fed by the
  // same sensor cannot disagree on whether its value is too old.
  frameMs = getMilliSecs();
  const Layout l = layoutOf(frame);
  const Map3DOptions& o = *frame.options;
  // In the HOVERING flavour only the heading read-out, the separator and the report to the shared
  // settings remain; the tapes, the bank scale and the flags are meant for the flat display.
  const bool flat = o.flavor != Map3DFlavor::HOVERING;
  if (flat && o.renderSpeedBar) drawSpeedTape(frame, l);
  if (flat && o.renderBank && attitudeShown) drawBank(l);
  if (flat && o.renderTrackBar) drawTrackTape(frame, l);
  if (flat && o.renderAltBar) drawAltitudeTape(frame, l);
  if (flat && o.renderVSpeedBar) drawVerticalSpeedTape(l);
  // Drawn after the speed tape because its pointer reaches to the right beyond its own column and
  // would otherwise lie under the tape's box.
  if (flat && o.renderSpeedBar) drawAngleOfAttack(l);
  if (frame.renderTrueMagHeading) drawHeading(l);
  // The counterpart of the bank scale above: where the attitude cannot be shown, the view through
  // the camera has no horizon either, and the flag says so instead of leaving an empty middle.
  if (flat && frame.insideView && !attitudeShown) drawAttitudeFlag(l);
  // Puts back the scale found on entry. The font may be the panels' shared one, and a scale left
  // behind would show in texts drawn elsewhere.
  if (font) font->setDefaultScale(l.scale);
  drawer->setAutoResetTransformEnabled(true);
  drawer->reset2DTransforms();
  if (pages) pages->drawPanelSeperator(frame.panel, video::SColor(0x80000000));
  if (shared) shared->setMap3DHasIFRElements(frame.ifrElements);
}

void FlightDisplayOverlay::drawAttitudeFlag(const Layout& l) {
  const int side = std::min(l.w, l.h) / 2;
  const core::rect<int> square(l.x + (l.w - side) / 2, l.y + (l.h - side) / 2, l.x + (l.w + side) / 2,
                               l.y + (l.h + side) / 2);
  drawFailureFlag(driver, drawer, skinFontOf(context), square, L"ATT");
}

// Holds only between the start of drawReadouts, which sets frameMs, and its end. Code that runs in
// the camera's pass has to ask showsValue with its own time, as readAttitude does.
bool FlightDisplayOverlay::shows(ISensorData::Type type) const { return showsValue(&flight, type, frameMs); }

void FlightDisplayOverlay::drawTapeFlag(const core::rect<int>& tape, const wchar_t* name) {
  // A flat tape's flag reaches beyond it a little, so that its name can be read.
  const int side = std::min(tape.getWidth(), 2 * tape.getHeight());
  const core::vector2di c = tape.getCenter();
  drawFailureFlag(driver, drawer, skinFontOf(context),
                  core::rect<int>(c.X - side / 2, c.Y - side / 2, c.X + side / 2, c.Y + side / 2), name);
  drawer->setColor(kOverlayWhite);
}

void FlightDisplayOverlay::drawBank(const Layout& l) {
  // The scale's width is the mean of the room between the columns and the ladder: with about 300
  // pixels free and a ladder of 270 it is 285. Any excess is taken off both sides equally, so the
  // scale stays centred on the panel.
  const int s = roundHalfAway((l.w - 4 * l.k * l.w) * 0.5 + l.ladder * 0.5);
  int left = static_cast<int>(l.x + 2 * l.k * l.w);
  int right = static_cast<int>(l.x + l.w - 2 * l.k * l.w);
  if (right - left > s) {
    const int inward = (right - left - s) >> 1;
    left += inward;
    right -= inward;
  }
  const core::rect<int> r = makeXic(core::rect<int>(left, l.y, right, l.y + l.h / 2), 2.0f);
  const int w = r.getWidth();
  const int h = r.getHeight();
  // The roll turns the background image about the middle of its lower edge, while the arrow on the
  // same pivot stays upright; reading the bank means reading the scale at the fixed arrow. The
  // attitude matrix must be a real one, which drawReadouts ensures by testing attitudeShown.
  const float roll = static_cast<float>(CalcIndicatedRoll(overlayVector(attitude.getForwardVector()),
                                                          overlayVector(attitude.getUpVector())));
  // Kept so that the drawer gets back whatever material it had before the three images were drawn
  // with their alpha channel.
  const video::E_MATERIAL_TYPE material = drawer->getMaterialType();
  drawer->setMaterialType(video::EMT_TRANSPARENT_ALPHA_CHANNEL);
  drawer->setColor(kOverlayBank);
  const int cx = (r.UpperLeftCorner.X + r.LowerRightCorner.X) / 2;
  const int bottom = r.LowerRightCorner.Y;
  const core::vector2df pivot(0.5f, 1.0f);
  drawer->draw(bankBgTexture, core::vector2di(cx, bottom), core::dimension2di(w, h), roll, pivot);
  drawer->draw(bankArrowTexture, core::vector2di(cx, bottom), core::dimension2di(w / 16, h), 0.0f, pivot);
  double a = 0;
  // Without a usable acceleration a stays 0 and the second arrow rests in the middle, since unlike
  // the ball below the track tape it is not hidden.
  if (shows(ISensorData::ACCELERATION)) overlayLateralAcceleration(flight, a);
  const int offset = slipPointerOffset(w, a);
  drawer->draw(bankArrow2Texture, core::vector2di(a >= 0 ? cx + offset : cx - offset, bottom),
               core::dimension2di(w / 16, h), 0.0f, pivot);
  drawer->setColor(kOverlayWhite);
  drawer->setMaterialType(material);
}

void FlightDisplayOverlay::drawAngleOfAttack(const Layout& l) {
  if (!shows(ISensorData::ANGLE_OF_ATTACK)) return;
  const AngleOfAttack_Data* record = flight.angleOfAttack();
  float q = 0;
  // angleOfAttackShare turns the angle into a share of the maximum, or refuses, in which case
  // neither column nor pointer is drawn. q then picks the image and places the pointer.
  if (!record || !angleOfAttackShare(record->angle, record->maxAngle, q)) return;
  // b is the height of a tape and c the panel's middle. The column takes the part from a sixth to
  // a half of b below the middle, the lower third of the tape's height, in the leftmost column of
  // the panel.
  const double b = l.k * l.w / l.ratio;
  const double c = l.y + l.h / 2;
  const core::rect<int> panel(l.x, l.y, l.x + l.w, l.y + l.h);
  const core::rect<int> r = makeXic(core::rect<int>(l.x, static_cast<int>(c + b / 6), static_cast<int>(l.x + l.k * l.w),
                                                    static_cast<int>(c + b / 2)),
                                    aoaAspect);
  drawer->draw(aoaTextures[angleOfAttackImage(q)], r, &panel);
  // The pointer may leave the column above its maximum, but stays on the screen's scale of numbers.
  const float y = std::clamp(static_cast<float>(r.LowerRightCorner.Y) - static_cast<float>(r.getHeight()) * q, -1e6f,
                             1e6f);
  // The pointer is twice this high, about a seventh of the column: a column of 112 pixels gives 8
  // either way. y lies at the column's foot for a share of 0 and at its top for 1.
  const int e = r.getHeight() / 14;
  const core::rect<int> pointer(
      (r.UpperLeftCorner.X + r.LowerRightCorner.X) / 2, static_cast<int>(y - e),
      static_cast<int>(r.LowerRightCorner.X + 1.5 * r.getWidth()), static_cast<int>(y + e));
  drawer->draw(aoaPointerTexture, makeXic(pointer, aoaPointerAspect), &panel);
}

// Tapes ----------------------------------------------------------------------------------------------

FlightDisplayOverlay::Tape FlightDisplayOverlay::verticalTape(core::rect<int> outer, int margin, const Layout& l,
                                                              bool inset) {
  correctPFDRect(outer, margin, core::rect<int>(l.x, l.y, l.x + l.w, l.y + l.h), l.ratio);
  const core::rect<int> panel(l.x, l.y, l.x + l.w, l.y + l.h);
  drawBox(rectTexture, outer, pfdColor, panel);
  // Without an inset the two rectangles stay equal, and drawTapeTitle recognizes such a tape by
  // their common upper edge. An inset tape must therefore keep its scale below the top of its box.
  Tape tape{outer, outer};
  if (inset) {
    // A tape of 100 by 333 gets a border of 8 pixels. With a title 12 high the upper border grows
    // to 12 + 4 = 16; without a font the title's height is 0 and the plain border remains.
    const int d = static_cast<int>(0.08 * std::min(outer.getWidth(), outer.getHeight()));
    // The title has a strip of its own above the scale, whose numbers would otherwise run over it.
    const int top = std::max(d, titleHeight() + d / 2);
    tape.inner = core::rect<int>(outer.UpperLeftCorner.X + d, outer.UpperLeftCorner.Y + top,
                                 outer.LowerRightCorner.X - d, outer.LowerRightCorner.Y - d);
  }
  return tape;
}

int FlightDisplayOverlay::titleHeight() const { return measure(L"0", kOverlayTitleScale).Height; }

void FlightDisplayOverlay::drawTapeTitle(const Tape& tape, const std::wstring& title) {
  const core::rect<int>& outer = tape.outer;
  // On an inset tape the title fills the strip above the scale. Otherwise there is no strip, and
  // the title takes one title height from the top of the box itself.
  const int bottom = tape.inner.UpperLeftCorner.Y == outer.UpperLeftCorner.Y ? outer.UpperLeftCorner.Y + titleHeight()
                                                                             : tape.inner.UpperLeftCorner.Y;
  drawText(title.c_str(), core::rect<int>(outer.UpperLeftCorner.X, outer.UpperLeftCorner.Y, outer.LowerRightCorner.X, bottom),
           kOverlayWhite, kOverlayTitleScale, true, &outer);
}

void FlightDisplayOverlay::drawTapeTicks(const Tape& tape, const TapeScale& scale, double range, int step, int divisor,
                                         const Layout& l) {
  const int x1 = tape.inner.UpperLeftCorner.X;
  const int y1 = tape.inner.UpperLeftCorner.Y;
  const int x2 = tape.inner.LowerRightCorner.X;
  const int tickX = x1 + static_cast<int>(0.75 * tape.iw());
  const int bandX = x1 + static_cast<int>(0.85 * tape.iw());
  const int width = static_cast<int>(l.h * 0.025);
  // The divisor doubles as the mark of a tape that may go below zero. The speed tape passes 1 and
  // skips negative ticks; the altitude tape passes 100 and keeps them.
  const bool signedTape = divisor > 1;
  drawer->setColor(kOverlayWhite);
  // The step between numbers depends on how many pixels a unit takes and on the line height, so
  // that a wide range does not pile the numbers on each other.
  const int labelStep = tapeLabelStep(step, scale.pixelsPerUnit, l.fh);
  forEachTapeTick(scale, range, labelStep, l.fh, [&](int s, int y, bool major) {
    if (s < 0 && !signedTape) return;
    if (!major) {
      drawer->drawLine(roundLineTexture, core::vector2di(bandX, y1 + y), core::vector2di(x2, y1 + y), width, 0.5f);
      return;
    }
    // Ticks may arrive from just outside the scale so that their numbers can slide in and out. The
    // line has no clip and is left out there, while the number is cut at the inner rectangle.
    if (0 <= y && y < tape.ih()) {
      drawer->drawLine(roundLineTexture, core::vector2di(tickX, y1 + y), core::vector2di(x2, y1 + y), width, 0.5f);
    }
    // Whole-number division to the tape's unit of labelling: 12300 with a divisor of 100 is
    // written as 123.
    const std::wstring label = convertToWString(s / divisor);
    drawScaleText(label.c_str(), core::rect<int>(x1, y1 + y - l.fh / 2, tickX, y1 + y + l.fh / 2), kOverlayWhite, true,
                  &tape.inner);
  });
}

// Centres the box on the middle of the scale, where the current value stands, and holds its right
// edge at three quarters of the width, where the callers attach the pointer. Text that needs more
// room makes the box grow to the left and equally up and down. The rectangle returned is the grown
// one, and the callers must place their pointer by it.
core::rect<int> FlightDisplayOverlay::drawValueBox(const Tape& tape, const std::wstring& text, int fh,
                                                   const core::rect<int>& clip, ValueText how) {
  const int tickX = tape.inner.UpperLeftCorner.X + static_cast<int>(0.75 * tape.iw());
  const int ym = (tape.inner.UpperLeftCorner.Y + tape.inner.LowerRightCorner.Y) / 2;
  core::rect<int> box(tape.outer.UpperLeftCorner.X, ym - fh / 2, tickX, ym + fh / 2);
  const core::dimension2di size = measure(text.c_str(), 1.4f);
  // Past five digits the box would run over the attitude symbol: the value is drawn smaller.
  const double widest = measure(L"99999", 1.4f).Width * 1.01 - box.getWidth();
  // The 1.01 leaves a little spare room. A text 90 wide in a box of 75 needs 90.9, so the left
  // edge moves out by 15 pixels; longer texts stop at the room that five digits need.
  const double excessWidth = std::min(size.Width * 1.01 - box.getWidth(), widest);
  if (excessWidth > 0) box.UpperLeftCorner.X -= static_cast<int>(excessWidth);
  const double excessHeight = size.Height * 1.01 - box.getHeight();
  if (excessHeight > 0) {
    box.UpperLeftCorner.Y -= static_cast<int>(excessHeight / 2);
    box.LowerRightCorner.Y += static_cast<int>(excessHeight / 2);
  }
  drawBox(labelTexture, box, kOverlayDark, clip);
  // LEFT_TO_CALLER draws the empty box only, since the altitude read-out places two sizes of text
  // in it itself. Otherwise fitScale shrinks a text for which the widening was cut short.
  if (how != ValueText::LEFT_TO_CALLER) {
    drawText(text.c_str(), box, kOverlayWhite, fitScale(text.c_str(), box, 1.4f), true,
             how == ValueText::CLIPPED ? &box : nullptr);
  }
  return box;
}

void FlightDisplayOverlay::drawSpeedTape(const OverlayFrame& frame, const Layout& l) {
  const double b = l.k * l.w / l.ratio;
  const double c = l.y + l.h / 2;
  const Tape tape = verticalTape(core::rect<int>(static_cast<int>(l.x + l.k * l.w), static_cast<int>(c - b / 2),
                                                 static_cast<int>(l.x + 2 * l.k * l.w), static_cast<int>(c + b / 2)),
                                 l.margin, l, true);
  const units::SpeedUnit unit = units::speedUnitOf(units, units::SPEED, units::KNOTS);
  const double f = units::perKnot(unit);
  // Null means that the value must not be shown, whether the sensor is missing or its value is not
  // accepted, so the code below can test the pointers alone.
  const AirSpeed_Data* air = shows(ISensorData::AIR_SPEED) ? flight.airSpeed() : nullptr;
  const GroundSpeed_Data* ground = shows(ISensorData::GROUND_SPEED) ? flight.groundSpeed() : nullptr;
  // The tape's empty box is already drawn at this point, so the flag stands on it and the
  // instrument does not vanish from its place.
  if (!air && !ground) {
    drawTapeFlag(tape.outer, L"SPD");
    return;
  }
  // tapeSpeed chooses the speed the tape shows and whether ground speed gets a box of its own; an
  // airspeed marked WRONG is passed on so that it can weigh in that choice.
  const TapeSpeed speed = tapeSpeed(air, overlayWarning(flight, ISensorData::AIR_SPEED) == ISensor::WRONG, ground);
  const double range = tapeRange(frame.options->speedRange, kOverlaySpeedRange);
  // The value is converted to the user's unit first, and range and pixels per unit then count in
  // that unit: 320 pixels for a range of 40 make 8 pixels per unit.
  const TapeScale scale{speed.knots * f, tape.ih() / range, tape.ih()};
  drawSpeedBands(tape, scale, f, l);
  drawTapeTicks(tape, scale, range, 10, 1, l);
  const std::wstring& unitLabel = units ? units->getDefaultUnitLabel(units::SPEED)
                                                         : std::wstring();
  const core::rect<int>& outer = tape.outer;
  drawTapeTitle(tape, (speed.airspeed ? L"IAS " : L"GS ") + unitLabel);
  const core::rect<int> panel(l.x, l.y, l.x + l.w, l.y + l.h);
  int top = outer.LowerRightCorner.Y;
  // Gives a box of no height, because drawReadoutBox reads just its sides and its top and works
  // out the height from the texts. top is captured by reference, so each call starts at the lower
  // edge of the box before.
  const auto boxAt = [&](int left, int right) { return core::rect<int>(left, top, right, top); };
  // This flag is the one guard before ground is read, so tapeSpeed may set it only when it was
  // given a ground speed record.
  if (speed.groundSpeedBox) {
    top = drawReadoutBox(boxAt(outer.UpperLeftCorner.X, outer.LowerRightCorner.X), (L"GS " + unitLabel).c_str(),
                         convertToWString(roundHalfAway(ground->groundSpeed * f)), panel);
  }
  // The true airspeed is computed from the indicated one.
  const double tas = air ? flight.derived().trueAirspeed : -1.0;
  // The -1 set above marks a missing airspeed, told apart from a real 0 by the test at -0.5. The
  // box then appears only if the option asks for it, with "n/A" in it. Values under 20 knots are
  // written as 0, and 100 knots at 1.852 km/h per knot become 185.
  if (frame.renderTrueAirspeed || tas > -0.5) {
    const std::wstring value = tas < 0 ? L"n/A" : tas < 20 ? L"0" : convertToWString(roundHalfAway(tas * f));
    const core::rect<int> tasBox = boxAt(outer.UpperLeftCorner.X, outer.LowerRightCorner.X);
    const int bottom = drawReadoutBox(tasBox, (L"TAS " + unitLabel).c_str(), value, panel);
    const Temperature_Data* oat = shows(ISensorData::OUTSIDE_TEMPERATURE) ? flight.outsideTemperature() : nullptr;
    // Temperatures below absolute zero cannot be real and get no box.
    if (oat && oat->temperature >= -273.15) {
      const units::TemperatureUnit tu = units::temperatureUnitOf(units, units::CELSIUS);
      const std::wstring label = L"OAT " + (units ? units->getDefaultUnitLabel(
                                                                         units::TEMPERATURE)
                                                                   : std::wstring());
      // Mirrors the tape's width to its left: for a tape from 100 to 200 the box runs from 0 to
      // 100. It shares its top with the true airspeed box, so top must not move on before it is
      // drawn.
      drawReadoutBox(core::rect<int>(2 * outer.UpperLeftCorner.X - outer.LowerRightCorner.X, top,
                                     outer.UpperLeftCorner.X, top),
                     label.c_str(), convertToWString(roundHalfAway(units::fromCelsius(oat->temperature, tu))), panel);
    }
    top = bottom;
  }
  // Drawn after the bands and ticks so that it covers them, since the current value has to stay
  // readable over the moving scale.
  const core::rect<int> box = drawValueBox(tape, convertToWString(roundHalfAway(scale.value)), l.fh, outer,
                                           ValueText::CLIPPED);
  const int tickX = tape.inner.UpperLeftCorner.X + static_cast<int>(0.75 * tape.iw());
  drawPointer(core::vector2di(tickX, box.UpperLeftCorner.Y),
              core::dimension2di(static_cast<int>(0.25 * tape.iw()), box.getHeight()), 0.0f, kOverlayDark);
}

void FlightDisplayOverlay::drawSpeedBands(const Tape& tape, const TapeScale& scale, double f, const Layout& l) {
  IAircraft* current = aircraft ? aircraft->getAircraft(aircraft->getCurrentAircraftIndex()) : nullptr;
  // Leaves out the bands when no aircraft is selected or the scale cannot place a speed; the tape
  // itself is still drawn by the caller.
  if (!current || !scale.usable()) return;
  const VSpeeds v = current->getVSpeeds();
  const int x1 = tape.inner.UpperLeftCorner.X;
  const int y1 = tape.inner.UpperLeftCorner.Y;
  const int x2 = tape.inner.LowerRightCorner.X;
  const int y2 = tape.inner.LowerRightCorner.Y;
  const int bandX = x1 + static_cast<int>(0.85 * tape.iw());
  // Converts a limit in knots to the tape's unit and finds its height on the screen. A limit
  // beyond the scale is held at the nearer end, and the two helpers below rely on that to notice
  // what is off the scale.
  const auto edge = [&](int speed) {
    return std::clamp(scale.offset(static_cast<int>(speed * f)), 0, tape.ih()) + y1;
  };
  const auto band = [&](int low, int high, int left, video::SColor colour) {
    const int bottom = edge(low);
    const int top = edge(high);
    // Both ends held at the same edge mean that the whole band lies off the scale. Higher speeds
    // stand further up, so bottom is the larger number.
    if (bottom == top) return;
    drawer->setColor(colour);
    drawer->draw(speedBarTexture, core::vector2di(left, top), core::dimension2di(x2 - left, bottom - top), 0.0f,
                 core::vector2df(0, 0));
  };
  band(v.vs, v.vno, bandX, video::SColor(0xff00ff00));
  band(v.vno, v.vne, bandX, video::SColor(0xffffff00));
  // The white band starts halfway across the other two, at 0.925 of the width instead of 0.85, and
  // is drawn last, so where the ranges overlap both colours stay visible side by side.
  band(v.vso, v.vfe, static_cast<int>(bandX + 0.075 * tape.iw()), kOverlayWhite);
  const int width = static_cast<int>(l.h * 0.075);
  const auto line = [&](int speed, video::SColor colour) {
    const int y = edge(speed);
    // A limit held at an end of the scale would otherwise appear as a line there, at a speed it
    // does not stand for.
    if (y <= y1 || y >= y2) return;
    drawer->setColor(colour);
    drawer->drawLine(roundLineTexture, core::vector2di(x1, y), core::vector2di(x2, y), width, 0.5f);
  };
  line(v.vne, video::SColor(0xffcc3b54));
  // A negative value after conversion means no line; 0 and above are passed on and still have to
  // fall inside the scale.
  if (static_cast<int>(v.vsse * f) >= 0) line(v.vsse, video::SColor(0xff004589));
  drawer->setColor(kOverlayWhite);
}

int FlightDisplayOverlay::drawReadoutBox(const core::rect<int>& place, const wchar_t* label, const std::wstring& value,
                                         const core::rect<int>& panel) {
  const core::dimension2di valueSize = measure(value.c_str(), 1.0f);
  const core::dimension2di labelSize = measure(label, kOverlayTitleScale);
  const int top = place.UpperLeftCorner.Y;
  // Of place only the sides and the top count. The height is the sum of the two texts at their
  // normal scales, and the lower edge is returned so that the caller can stack the next box. The
  // value is then shrunk if it is too wide, without changing the height already fixed.
  const core::rect<int> box(place.UpperLeftCorner.X, top, place.LowerRightCorner.X,
                            top + labelSize.Height + valueSize.Height);
  drawBox(rectTexture, box, pfdColor, panel);
  drawText(label, core::rect<int>(box.UpperLeftCorner.X, top, box.LowerRightCorner.X, top + labelSize.Height),
           kOverlayWhite, kOverlayTitleScale, true, nullptr);
  const core::rect<int> valueRect(box.UpperLeftCorner.X, top + labelSize.Height, box.LowerRightCorner.X,
                                  top + labelSize.Height + valueSize.Height);
  drawText(value.c_str(), valueRect, kOverlayWhite, fitScale(value.c_str(), valueRect, 1.0f), true, &panel);
  return box.LowerRightCorner.Y;
}

void FlightDisplayOverlay::drawAltitudeTape(const OverlayFrame& frame, const Layout& l) {
  const double b = l.k * l.w / l.ratio;
  const double c = l.y + l.h / 2;
  const Tape tape = verticalTape(core::rect<int>(static_cast<int>(l.x + l.w - 2 * l.k * l.w), static_cast<int>(c - b / 2),
                                                 static_cast<int>(l.x + l.w - l.k * l.w), static_cast<int>(c + b / 2)),
                                 l.margin, l, true);
  // Which sensor has to be valid depends on where the indicated altitude comes from, so the source
  // is asked for and not assumed. On failure nothing below the tape is drawn either.
  if (!shows(indicatedAltitudeSource(&flight))) {
    drawTapeFlag(tape.outer, L"ALT");
    return;
  }
  const core::rect<int> panel(l.x, l.y, l.x + l.w, l.y + l.h);
  const units::LengthUnit unit = units::lengthUnitOf(units, units::ALTITUDE, units::FEET);
  const double g = units::perMetre(unit);
  const double indicated = flight.derived().indicatedAltitude;
  // Rounded once and used for both the scale and the number, so the tape's middle and the read-out
  // show the same altitude.
  const int a = roundHalfAway(indicated * g);
  const double range = tapeRange(frame.options->altRange, kOverlayAltitudeRange);
  const TapeScale scale{static_cast<double>(a), tape.ih() / range, tape.ih()};
  // Labels are in hundreds, as the title says: a tick at 4500 is written as 45.
  drawTapeTicks(tape, scale, range, 100, 100, l);
  const std::wstring unitLabel =
      units ? units->getDefaultUnitLabel(units::ALTITUDE) : std::wstring();
  drawTapeTitle(tape, L"MSL (100" + unitLabel + L")");
  int below = tape.outer.LowerRightCorner.Y;
  // A marker pushed below the tape moves the altimeter setting further down. One on the scale or
  // above it returns a smaller value, and the maximum keeps the tape's lower edge.
  if (frame.terrainShown) below = std::max(below, drawSafeAltitudeMarker(frame, tape, scale, g, l));
  drawAltitudeReadout(tape, a, l);
  drawAltimeterSettingAndHeight(frame, tape.outer, below, g, unitLabel, l);
}

int FlightDisplayOverlay::drawSafeAltitudeMarker(const OverlayFrame& frame, const Tape& tape, const TapeScale& scale,
                                                 double perMetre, const Layout& l) {
  const core::rect<int>& outer = tape.outer;
  const int x1 = tape.inner.UpperLeftCorner.X;
  const int y1 = tape.inner.UpperLeftCorner.Y;
  const int tickX = x1 + static_cast<int>(0.75 * tape.iw());
  const std::wstring label = convertToWString(roundHalfAway(frame.safeAltitude * perMetre));
  const double feet = (frame.altitude - frame.safeAltitude) / units::METRES_PER_FOOT;
  // An equal altitude puts the marker in the middle of the scale; being higher moves it down. With
  // 320 pixels for 400 feet, flying 200 feet above the safe altitude adds 160 to the middle's 160
  // and reaches the lower end. The clamp allows half a line beyond either end, enough for the
  // tests below to tell that it is off the scale.
  const int y = std::clamp(roundHalfAway(scale.pixelsPerUnit * (frame.altitude - frame.safeAltitude) * perMetre +
                                         tape.ih() / 2.0),
                           -l.fh / 2, tape.ih() + l.fh / 2);
  const video::SColor colour(safeAltitudeMarkerColour(feet));
  core::rect<int> box(x1, y1 + y - l.fh / 2, tickX, y1 + y + l.fh / 2);
  const int textWidth = measure(label.c_str(), 1.0f).Width;
  // Grows to the left only, because the pointer is attached to the right edge.
  if (textWidth > box.getWidth()) box.UpperLeftCorner.X = box.LowerRightCorner.X - textWidth;
  // Near the scale's top the box would cover the tape's title: there, as off the scale, the marker
  // stands just outside the tape, clear of its title and the boxes below.
  const bool onTape = l.fh / 2 <= y && y <= tape.ih();
  // The shift is measured from the box's own edge, so wherever the clamp left it, its lower edge
  // comes to rest on the tape's top; the next line does the same below with the edges exchanged.
  if (y < l.fh / 2) box += core::vector2di(0, outer.UpperLeftCorner.Y - box.LowerRightCorner.Y);
  if (y > tape.ih()) box += core::vector2di(0, outer.LowerRightCorner.Y - box.UpperLeftCorner.Y);
  drawBox(onTape ? labelTexture : label2Texture, box, colour, core::rect<int>(l.x, l.y, l.x + l.w, l.y + l.h));
  if (onTape) {
    drawPointer(core::vector2di(box.LowerRightCorner.X, box.UpperLeftCorner.Y),
                core::dimension2di(static_cast<int>(0.25 * tape.iw()), l.fh), 0.0f, colour);
  }
  drawText(label.c_str(), box, kOverlayWhite, 1.0f, true, nullptr);
  // Taken after the shift, so the caller learns where the marker really ends.
  return box.LowerRightCorner.Y;
}

void FlightDisplayOverlay::drawAltitudeReadout(const Tape& tape, int altitude, const Layout& l) {
  const core::rect<int> panel(l.x, l.y, l.x + l.w, l.y + l.h);
  const AltitudeReadout readout = altitudeReadout(altitude);
  const std::wstring whole = readout.large + readout.small;
  // The box is sized for both parts at the large scale, more than they need together, since the
  // small part is drawn at 0.9 instead of 1.4. With no small part the box draws the whole text
  // itself.
  const core::rect<int> box = drawValueBox(tape, whole, l.fh, panel,
                                           readout.small.empty() ? ValueText::CENTRED : ValueText::LEFT_TO_CALLER);
  if (!readout.small.empty()) {
    // Both parts side by side within the box, whose right edge the pointer starts at, smaller
    // together where they would not fit.
    const float fit = std::min(fitScale(whole.c_str(), box, 1.4f) / 1.4f, 1.0f);
    // Both widths are measured with the common factor fit already applied, so the small part
    // begins exactly where the large one ends.
    const int largeWidth = measure(readout.large.c_str(), 1.4f * fit).Width;
    const int smallWidth = measure(readout.small.c_str(), 0.9f * fit).Width;
    // Centres the pair in the box; the maximum keeps it from starting left of the box when
    // rounding leaves it slightly too wide.
    const int left = box.UpperLeftCorner.X + std::max(0, (box.getWidth() - largeWidth - smallWidth) / 2);
    drawText(readout.large.c_str(),
             core::rect<int>(left, box.UpperLeftCorner.Y, left + largeWidth, box.LowerRightCorner.Y), kOverlayWhite,
             1.4f * fit, false, &box);
    drawText(readout.small.c_str(),
             core::rect<int>(left + largeWidth, box.UpperLeftCorner.Y, left + largeWidth + smallWidth,
                             box.LowerRightCorner.Y),
             kOverlayWhite, 0.9f * fit, false, &box);
  }
  const int tickX = tape.inner.UpperLeftCorner.X + static_cast<int>(0.75 * tape.iw());
  drawPointer(core::vector2di(tickX, box.UpperLeftCorner.Y),
              core::dimension2di(static_cast<int>(0.25 * tape.iw()), box.getHeight()), 0.0f, kOverlayDark);
}

void FlightDisplayOverlay::drawAltimeterSettingAndHeight(const OverlayFrame& frame, const core::rect<int>& outer,
                                                         int below, double perMetre, const std::wstring& unitLabel,
                                                         const Layout& l) {
  const core::rect<int> panel(l.x, l.y, l.x + l.w, l.y + l.h);
  // The setting's box is one line high and is drawn even when its text is empty, so the height box
  // below keeps its place.
  const core::rect<int> setting(outer.UpperLeftCorner.X, below, outer.LowerRightCorner.X, below + l.fh);
  drawBox(rectTexture, setting, pfdColor, panel);
  const std::wstring& text = flight.derived().altimeterSetting;
  if (font && !text.empty()) {
    // calculateOptimalScale answers in the font's absolute scale, while drawText multiplies the
    // font's current default by its argument. Dividing by that default makes the two agree, and
    // the limit of 1 keeps a short text from being enlarged.
    const float fit = font->calculateOptimalScale(
        text.c_str(), core::dimension2du(setting.getWidth(), setting.getHeight()), -1);
    drawText(text.c_str(), setting, kOverlayWhite, std::min(1.0f, fit / l.scale.X), true, nullptr);
  }
  // Where the terrain's elevation is unknown it is not a finite number, and a height computed from
  // it could not be rounded to a whole one; the box is left out.
  if (!frame.terrainShown || !std::isfinite(frame.terrainElevation)) return;
  // Wider than the setting above it: it reaches under the vertical speed tape, up to the same
  // right edge, to make room for label, number and unit.
  const core::rect<int> agl(outer.UpperLeftCorner.X, below + l.fh, static_cast<int>(l.x + l.w - 0.1 * l.k * l.w),
                            below + 2 * l.fh);
  drawBox(rectTexture, agl, pfdColor, panel);
  const std::wstring height = L"AGL: " +
                              convertToWString(roundedToTens((frame.altitude - frame.terrainElevation) * perMetre)) +
                              L" " + unitLabel;
  drawText(height.c_str(), agl, kOverlayWhite, fitScale(height.c_str(), agl, 1.0f), true, nullptr);
}

void FlightDisplayOverlay::drawVerticalSpeedTape(const Layout& l) {
  const double b = 0.9 * l.k * l.w / l.ratio;
  const double c = l.y + l.h / 2;
  const Tape tape =
      verticalTape(core::rect<int>(static_cast<int>(l.x + l.w - l.k * l.w), static_cast<int>(c - b / 2),
                                   static_cast<int>(l.x + l.w - 0.1 * l.k * l.w), static_cast<int>(c + b / 2)),
                   l.margin + l.fh / 2, l, false);
  const core::rect<int>& r = tape.outer;
  // Asked by source, like the altitude, because the vertical speed can come from more than one
  // sensor.
  if (!shows(verticalSpeedSource(&flight))) {
    drawTapeFlag(r, L"VS");
    return;
  }
  const int x1 = r.UpperLeftCorner.X;
  const int y1 = r.UpperLeftCorner.Y;
  const int x2 = r.LowerRightCorner.X;
  const int y2 = r.LowerRightCorner.Y;
  const units::SpeedUnit unit = units::speedUnitOf(units, units::VERTICAL_SPEED, units::FEET_PER_MINUTE);
  const double factor = units::UnitConverter::speedFactors[unit][units::FEET_PER_MINUTE];
  const std::wstring unitLabel =
      units ? units->getDefaultUnitLabel(units::VERTICAL_SPEED) : std::wstring();
  drawTapeTitle(tape, unitLabel);
  // Metres per second become feet per minute: 5.08 is 16.67 feet per second and gives 1000.
  // Position and text both start from this number, and the factor converts it for display.
  const int vs = roundHalfAway(flight.derived().verticalSpeed / units::METRES_PER_FOOT * 60);
  const int w = x2 - x1;
  const int h = y2 - y1;
  // Leaves a small margin at both ends, so hs is the length of the scale proper. For a height of
  // 300, e is 16 and hs 268.
  const int e = 4 * h / 75;
  const int hs = h - 2 * e;
  const int width = static_cast<int>(l.h * 0.025);
  drawer->setColor(kOverlayVerticalScale);
  // Five ticks cut the scale into quarters of 1000 ft/min, from -2000 at the bottom to 2000 at the
  // top. The second and fourth carry numbers, at -1000 and 1000, and their lines start further
  // left.
  for (int i = 0; i < 5; ++i) {
    const int y = y2 - e - i * hs / 4;
    const bool labelled = i == 1 || i == 3;
    const int start = labelled ? x1 + 3 * w / 4 : x1 + 4 * w / 5;
    drawer->drawLine(roundLineTexture, core::vector2di(start, y), core::vector2di(x2, y), width, 0.5f);
    if (!labelled) continue;
    const std::wstring label = verticalSpeedTickLabel(factor, i == 1);
    const int labelWidth = measure(label.c_str(), 1.0f).Width;
    drawScaleText(label.c_str(), core::rect<int>(start - labelWidth, y - l.fh / 2, start, y + l.fh / 2),
                  kOverlayVerticalScale, false, nullptr);
  }
  drawer->setColor(kOverlayWhite);
  const std::wstring text = verticalSpeedValueText(vs, factor, unit == units::FEET_PER_MINUTE);
  // Not held to the scale: beyond 2000 ft/min the box leaves it (but stays within pixel numbers).
  const long long shift = static_cast<long long>(hs) * vs / 4000;
  // The whole scale stands for 4000 ft/min, so with hs at 268 a climb of 1000 lifts the box by 67
  // pixels. The product is formed in 64 bits since an extreme value would overflow an int, and the
  // clamp makes the narrowing back to int valid.
  const int centre = (y1 + y2) / 2 - static_cast<int>(std::clamp(shift, -1000000LL, 1000000LL));
  const int boxHeight = measure(text.c_str(), 1.4f).Height;
  // The box takes four fifths of the tape's width and the pointer the remaining fifth, so its tip
  // touches the right edge where the ticks end.
  const core::rect<int> box(x1, centre - boxHeight / 2, x1 + static_cast<int>(0.8 * w), centre + boxHeight / 2);
  drawBox(labelTexture, box, kOverlayDark, core::rect<int>(l.x, l.y, l.x + l.w, l.y + l.h));
  drawPointer(core::vector2di(box.LowerRightCorner.X, box.UpperLeftCorner.Y),
              core::dimension2di(static_cast<int>(0.2 * w), box.getHeight()), 0.0f, kOverlayDark);
  if (font) {
    // Without an upper limit here, unlike the altimeter setting: the text fills the box, growing
    // as well as shrinking.
    const float fit = font->calculateOptimalScale(text.c_str(), core::dimension2du(box.getWidth(), box.getHeight()), -1);
    drawText(text.c_str(), box, kOverlayWhite, fit / l.scale.X, true, nullptr);
  }
}

FlightDisplayOverlay::Tape FlightDisplayOverlay::trackTape(const Layout& l) const {
  Tape tape;
  const int x1 = static_cast<int>(l.x + 2.25 * l.k * l.w);
  const int x2 = static_cast<int>(l.x + l.w - 2.25 * l.k * l.w);
  // The height holds one number at scale 1.4 with half as much again for the ticks: 33 pixels for
  // a line of 16.
  const int height = static_cast<int>(1.4 * l.fh * 1.5);
  // The symbol's image is opaque down to 16/128 of its side below the middle.
  const int clear = l.y + l.h / 2 + symbolSide(l) * 16 / 128 + measure(L"0", 1.4f).Height;
  // The tape's lower edge is level with that of the vertical tapes unless the symbol is in the
  // way. In a panel 600 high with columns of 333, a symbol side of 240 and a bearing number 22
  // high, the tape must stay below 300 + 30 + 22 = 352; the level position, 466 - 33 = 433, is
  // lower and wins.
  const int y1 = std::max(clear, static_cast<int>(l.y + l.h / 2 + (l.k * l.w / l.ratio) * 0.5) - height);
  const int y2 = y1 + height;
  tape.outer = core::rect<int>(x1, y1, x2, y2);
  const int d = static_cast<int>(0.08 * std::min(x2 - x1, y2 - y1));
  tape.inner = core::rect<int>(x1 + d, y1 + d, x2 - d, y2 - d);
  // Counts the room needed below the scale for the slip marks, the turn rate and the route line.
  // If the panel is too low, both rectangles move up together, even when that brings the tape
  // closer to the symbol.
  const int excess = tape.inner.LowerRightCorner.Y + 2 * l.fh + 2 * tape.ih() / 3 - l.y - l.h;
  if (excess > 0) {
    tape.outer -= core::vector2di(0, excess);
    tape.inner -= core::vector2di(0, excess);
  }
  return tape;
}

void FlightDisplayOverlay::drawTrackTape(const OverlayFrame& frame, const Layout& l) {
  const Tape tape = trackTape(l);
  const core::rect<int> panel(l.x, l.y, l.x + l.w, l.y + l.h);
  drawBox(rectTexture, tape.outer, pfdColor, panel);
  const int tickTop = static_cast<int>(tape.inner.UpperLeftCorner.Y + 0.6 * tape.ih());
  const double range = tapeRange(frame.options->trackRange, kOverlayTrackRange);
  drawSlipMarks(tape);
  // Returns the lower edge of the turn rate box, or its upper edge when there is none, and the
  // route line goes directly below.
  const int infoTop = drawTurnRate(tape, panel);
  int bearingHeight = 0;
  int infoBottom = tape.outer.LowerRightCorner.Y;
  IProcedureManager* plan = flownPlan();
  const double track = flight.derived().desiredTrack;
  const bool trackShown = shows(ISensorData::HEADING);
  IProcedure* procedure = plan ? plan->getCurrentProcedure() : nullptr;
  // The manager's null procedure stands for having no route, so a pointer that is not null is not
  // enough. drawBearing fetches the procedure again without tests of its own and may be called
  // only from inside this block.
  if (procedure && procedure != plan->getNullProcedure()) {
    // The third argument is pixels per degree: a scale 240 wide for 40 degrees gives 6. The
    // bearing needs the current track as its reference and is left out with it.
    if (trackShown) drawBearing(tape, track, tape.iw() / range, l);
    bearingHeight = measure(L"0", 1.4f).Height;
    infoBottom = drawRouteInfo(*procedure, infoTop, l);
  }
  drawer->setColor(kOverlayWhite);
  if (trackShown)
    drawTrackScale(tape, track, range, tickTop, l);
  else
    drawTapeFlag(tape.outer, L"HDG");
  const int middle = static_cast<int>(driver->getScreenSize().Width / 2);
  // Tells the message display which rows to keep free, from the bearing's box down to the route
  // line. That matters only where the tape crosses the middle of the screen, so a panel off to one
  // side does not report, and neither does a portrait screen.
  if (messages && !context->portrait && tape.outer.UpperLeftCorner.X < middle && middle < tape.outer.LowerRightCorner.X) {
    messages->updateNonMessageYArea(tape.outer.UpperLeftCorner.Y - bearingHeight, infoBottom);
  }
}

void FlightDisplayOverlay::drawSlipMarks(const Tape& tape) {
  const int iw = tape.iw();
  const int ih = tape.ih();
  const int iy2 = tape.inner.LowerRightCorner.Y;
  const int cx = (tape.inner.UpperLeftCorner.X + tape.inner.LowerRightCorner.X) / 2;
  double a = 0;
  // Without an acceleration the ball is left out and the marks remain, so a missing value does not
  // look like a centred ball.
  if (shows(ISensorData::ACCELERATION) && overlayLateralAcceleration(flight, a)) {
    const int offset = slipBallOffset(iw, a);
    const int x = a >= 0 ? cx + offset : cx - offset;
    drawer->setColor(video::SColor(0xff0080ff));
    // A short line much wider than long, with round ends from its texture, serves as the ball. The
    // marks use the same start and end heights with smaller widths.
    drawer->drawLine(roundLineTexture, core::vector2di(x, iy2), core::vector2di(x, iy2 + ih / 3), 3 * ih / 2, 0.5f);
  }
  drawer->setColor(kOverlayBlack);
  // Drawn after the ball so that the centre mark stays visible on top of it.
  drawer->drawLine(roundLineTexture, core::vector2di(cx, iy2), core::vector2di(cx, iy2 + ih / 3), ih / 2, 0.5f);
  drawer->setColor(kOverlayWhite);
  for (int x : {cx - iw / 4, cx + iw / 4}) {
    drawer->drawLine(roundLineTexture, core::vector2di(x, iy2), core::vector2di(x, iy2 + ih / 3), ih, 0.5f);
  }
}

int FlightDisplayOverlay::drawTurnRate(const Tape& tape, const core::rect<int>& panel) {
  const int iy2 = tape.inner.LowerRightCorner.Y;
  const TurnRate_Data* rate = shows(ISensorData::TURN_RATE) ? flight.turnRate() : nullptr;
  const int iw = tape.iw();
  const int ih = tape.ih();
  // The same height at which the box would start, so the route line moves up into the gap.
  if (!rate) return iy2 + 2 * ih / 3;
  const int cx = (tape.inner.UpperLeftCorner.X + tape.inner.LowerRightCorner.X) / 2;
  // Feeds the running average shown below, so this method should run once per frame; a second call
  // would add the same reading twice.
  turnRate.add(getSecs(), rate->turnRate);
  const double r = std::fabs(turnRate.average);
  const bool leftTurn = turnRate.average < 0;
  // Slow turns get no arrow beside the tape, which keeps it from flickering from side to side in
  // nearly straight flight; the number below still shows them.
  if (r > 0.35) {
    const core::vector2di at = leftTurn ? core::vector2di(tape.outer.UpperLeftCorner.X,
                                                          static_cast<int>(iy2 - 0.25 * ih + ih / 3))
                                        : core::vector2di(tape.outer.LowerRightCorner.X,
                                                          static_cast<int>(iy2 - 0.75 * ih + ih / 3));
    // The pointer turns about its upper left corner, so half a turn flips it to the left and
    // upwards. That is why the left one starts half of ih lower: after the turn both cover the
    // same height.
    drawPointer(at, core::dimension2di(ih / 2, ih / 2), leftTurn ? 180.0f : 0.0f, kOverlayWhite);
  }
  // An average smaller than 0.01 either way is written as plain zero, so that noise does not add a
  // sign.
  const std::wstring text = roundToString<wchar_t>(r < 0.01 ? 0.0 : turnRate.average, 1) + L" \u00b0/s";
  const core::dimension2di size = measure(text.c_str(), 1.0f);
  // The box moves from the centre towards the side of the turn; turnRateReadoutOffset gets the
  // magnitude, and the sign of the average picks the side.
  const int offset = turnRateReadoutOffset(iw, r);
  const int xT = leftTurn ? cx - offset : cx + offset;
  const int top = iy2 + 2 * ih / 3;
  drawPointer(core::vector2di(xT - ih / 6, top), core::dimension2di(ih / 3, ih / 3), 90.0f, kOverlayBlack);
  const core::rect<int> box(xT - size.Width / 2, top, xT + size.Width / 2, top + size.Height);
  drawBox(label2Texture, box, kOverlayDark, panel);
  drawText(text.c_str(), box, kOverlayWhite, 1.0f, true, &panel);
  return box.LowerRightCorner.Y;
}

int FlightDisplayOverlay::drawRouteInfo(IProcedure& procedure, int top, const Layout& l) {
  std::wstring info;
  IChart* shown = chart ? chart() : nullptr;
  // The chart index is read for location type 2 alone and needs a chart to look in. If either is
  // missing or the element is not found, the line has just the remaining route.
  if (procedure.getLocationType() == 2 && shown) {
    if (IChartElement* element = shown->getChartElement(procedure.getLocationChartIndex())) {
      info = convertUtf8ToWString(element->getIndicatedLabel(false, units)) + L" ";
    }
  }
  info += remainingRouteText(procedure.getLength(), procedure.getETE(), units, true);
  const core::dimension2di size = measure(info.c_str(), 1.0f);
  const int centre = l.x + l.w / 2;
  // As wide as the measured text, so nothing has to shrink; a long label simply makes a wider box
  // around the panel's middle.
  const core::rect<int> box = overlayBoxAround(centre, top, size.Width, l.fh);
  drawBox(label2Texture, box, kOverlayLight, core::rect<int>(l.x, l.y, l.x + l.w, l.y + l.h));
  drawText(info.c_str(), box, kOverlayWhite, 1.0f, true, nullptr);
  return box.LowerRightCorner.Y;
}

void FlightDisplayOverlay::drawTrackScale(const Tape& tape, double track, double range, int tickTop, const Layout& l) {
  const int ix1 = tape.inner.UpperLeftCorner.X;
  const int iy1 = tape.inner.UpperLeftCorner.Y;
  const int iy2 = tape.inner.LowerRightCorner.Y;
  const int cx = (ix1 + tape.inner.LowerRightCorner.X) / 2;
  const int width = static_cast<int>(l.h * 0.025);
  // Major ticks start at tickTop and minor ones halfway between it and the lower edge. x counts
  // from the scale's left edge, so ix1 is added.
  forEachTrackTick(track, range, tape.iw(), [&](int, int x, bool major) {
    const int from = major ? tickTop : (tickTop + iy2) / 2;
    drawer->drawLine(roundLineTexture, core::vector2di(ix1 + x, from), core::vector2di(ix1 + x, iy2), width, 0.5f);
  });
  const std::wstring text = convertToWString(wholeDegrees(track));
  const int tw = measure(text.c_str(), 1.4f).Width;
  // Covers the upper part of the scale down to tickTop, so the ticks pass beneath the number and
  // are not hidden by it.
  const core::rect<int> box(cx - tw / 2, iy1, cx + tw / 2, tickTop);
  drawBox(label2Texture, box, kOverlayDark, core::rect<int>(l.x, l.y, l.x + l.w, l.y + l.h));
  // The size is that before the quarter turn: half a line is how far the tip reaches down into the
  // ticks, and tw is its base, equal to the box's width. The start is the box's lower right
  // corner, the point it turns about.
  drawPointer(core::vector2di(cx + tw / 2, tickTop), core::dimension2di(static_cast<int>(0.5 * l.fh), tw), -90.0f,
              kOverlayDark);
  drawText(text.c_str(), box, kOverlayWhite, 1.4f, true, nullptr);
}

void FlightDisplayOverlay::drawBearing(const Tape& tape, double track, double ppd, const Layout& l) {
  IProcedure* procedure = flownPlan()->getCurrentProcedure();
  const double bearing = procedure->getDesiredBearing(&flight);
  // A negative bearing is none (no current position).
  if (!std::isfinite(bearing) || bearing < 0) return;
  const int iw = tape.iw();
  // Position on the scale in pixels: from 0 up to iw it lies on the tape, and outside that range
  // the sign tells on which side it has left.
  const int x = trackTapeOffset(track, bearing, ppd, iw);
  const std::wstring text = convertToWString(wholeDegrees(bearing));
  const int tw = measure(text.c_str(), 1.4f).Width;
  const int ix1 = tape.inner.UpperLeftCorner.X;
  const int ix2 = tape.inner.LowerRightCorner.X;
  const int iy1 = tape.inner.UpperLeftCorner.Y;
  const int fh = l.fh;
  // The box stands on the tape, as high as its number: it never laps over the heading's box.
  const int bottom = tape.outer.UpperLeftCorner.Y;
  const int top = bottom - measure(text.c_str(), 1.4f).Height;
  core::rect<int> box;
  // Off the scale to the left the box is held one line inside the end and a pointer in the gap
  // faces outwards, showing which way to turn. The last branch does the same on the right.
  if (x < 0) {
    box = core::rect<int>(ix1 + fh, top, ix1 + fh + tw, bottom);
    drawer->setMirroring(true, false);
    drawPointer(core::vector2di(ix1, top), core::dimension2di(fh, bottom - top), 0.0f, kOverlayBearing);
    drawer->setMirroring(true, false);
  } else if (x < iw) {
    box = core::rect<int>(ix1 + x - tw / 2, top, ix1 + x + tw / 2, bottom);
    // The pointer hangs from the box down to one and a half lines below the scale's upper edge.
    // With a line of 16, the box's foot at 433 and the scale's top at 435, it is 24 + 435 - 433 =
    // 26 long and ends at 459.
    drawPointer(core::vector2di(ix1 + x + tw / 2, bottom),
                core::dimension2di(static_cast<int>(1.5 * fh) + iy1 - bottom, tw), -90.0f, kOverlayBearing);
  } else {
    box = core::rect<int>(ix2 - tw - fh, top, ix2 - fh, bottom);
    drawPointer(core::vector2di(ix2 - fh, top), core::dimension2di(fh, bottom - top), 0.0f, kOverlayBearing);
  }
  drawBox(label2Texture, box, kOverlayBearing, core::rect<int>(l.x, l.y, l.x + l.w, l.y + l.h));
  drawText(text.c_str(), box, kOverlayWhite, 1.4f, true, nullptr);
}

void FlightDisplayOverlay::drawHeading(const Layout& l) {
  const bool usable = shows(ISensorData::TRUE_AND_MAGNETIC_HEADING);
  const ExtendedHeading_Data* record = flight.headings();
  // Stands in for both headings when there is no record, so that record is not read through a null
  // pointer.
  const float none = std::nanf("");
  const HeadingReadout readout =
      headingReadout(usable && record, record ? record->trueHeading : none, record ? record->magneticHeading : none,
                     flight.derived().magneticVariationAvailable && shows(ISensorData::HEADING),
                     flight.derived().magneticTrack);
  // Both heights are measured on the label, so the line for the value keeps its height whatever
  // the value text holds.
  const int labelHeight = measure(readout.label, 1 / 2.5f).Height;
  const int valueHeight = measure(readout.label, 1.0f).Height;
  drawText(readout.label, core::rect<int>(l.x, l.y, l.x + l.w, l.y + labelHeight), kOverlayBlack, 1 / 2.5f, true,
           nullptr);
  drawText(readout.value.c_str(), core::rect<int>(l.x, l.y + labelHeight, l.x + l.w, l.y + labelHeight + valueHeight),
           kOverlayBlack, 1.0f, true, nullptr);
}

// Helpers ---------------------------------------------------------------------------------------------

void FlightDisplayOverlay::drawBox(ButtonTexture* texture, const core::rect<int>& box, video::SColor colour,
                                   const core::rect<int>& clip) {
  // Recorded even when there is no texture to draw: the next frame's ladder keeps clear of the
  // place, and keepText counts these entries to know what was drawn before a text.
  covered.push_back(box);
  if (texture) texture->drawButton(box, &clip, &colour, false);
}

core::dimension2di FlightDisplayOverlay::measure(const wchar_t* text, float scale) const {
  // Without a font all sizes are 0, and boxes built from measured texts collapse instead of
  // failing.
  if (!font) return core::dimension2di(0, 0);
  const core::vector2df normal = font->getDefaultScale();
  // The font measures at its default scale, so that is changed for the call and restored. scale is
  // relative to it; a caller that had already scaled the font would get both factors.
  font->setDefaultScale(normal * scale);
  const core::dimension2du size = font->getDimension(text);
  font->setDefaultScale(normal);
  return core::dimension2di(static_cast<int>(size.Width), static_cast<int>(size.Height));
}

float FlightDisplayOverlay::fitScale(const wchar_t* text, const core::rect<int>& box, float scale) const {
  // Takes the width as proportional to the scale: a text 120 wide at 1.4 in a box of 100 gets 1.4
  // * 100 / 120, about 1.17. Height is not considered, and a text that fits keeps its scale.
  const int width = measure(text, scale).Width;
  return width > box.getWidth() && width > 0 ? scale * static_cast<float>(box.getWidth()) / static_cast<float>(width)
                                             : scale;
}

void FlightDisplayOverlay::drawText(const wchar_t* text, const core::rect<int>& box, video::SColor colour, float scale,
                                    bool centred, const core::rect<int>* clip) {
  if (!font) return;
  // Kept before drawing, with the size at the scale asked for. The clip is passed along so that
  // only the visible part counts.
  keepText(text, box, measure(text, scale), centred, clip);
  const core::vector2df normal = font->getDefaultScale();
  font->setDefaultScale(normal * scale);
  font->draw(text, box, colour, centred, true, clip);
  font->setDefaultScale(normal);
}

void FlightDisplayOverlay::drawScaleText(const wchar_t* text, const core::rect<int>& box, video::SColor colour,
                                         bool centred, const core::rect<int>* clip) {
  // For the numbers on the tapes: they are drawn at the font's current scale and, unlike those of
  // drawText, leave no entry in texts.
  if (font) font->draw(text, box, colour, centred, true, clip);
}

void FlightDisplayOverlay::keepText(const wchar_t* text, const core::rect<int>& box, core::dimension2di size,
                                    bool centred, const core::rect<int>* clip) {
  const core::vector2di c = box.getCenter();
  const int x = centred ? c.X - size.Width / 2 : box.UpperLeftCorner.X;
  // Rebuilds where the letters land: centred or from the box's left edge, and centred in height.
  // Adding the full size to the start keeps odd sizes exact. The result is cut to the clip, and a
  // text with nothing left visible is not recorded.
  core::rect<int> ink(x, c.Y - size.Height / 2, x + size.Width, c.Y - size.Height / 2 + size.Height);
  if (clip) ink.clipAgainst(*clip);
  if (ink.getWidth() <= 0 || ink.getHeight() <= 0) return;
  // Entries are reused from frame to frame, and the vector grows only when a frame writes more
  // texts than any before. Entries from textsUsed on are leftovers and must not be read.
  if (textsUsed == texts.size()) texts.emplace_back();
  OverlayText& kept = texts[textsUsed++];
  kept.text.assign(text);
  kept.room = box;
  kept.ink = ink;
  // The number of boxes drawn so far. Boxes from this index on come later and may cover the text.
  // For texts of the camera's pass the number counts last frame's boxes, so drawReadouts sets it
  // to 0.
  kept.boxesBefore = covered.size();
}

void FlightDisplayOverlay::drawPointer(core::vector2di at, core::dimension2di size, float rotation, video::SColor colour) {
  drawer->setColor(colour);
  // The pointer image is stretched to very different sizes, and clamping keeps its opposite edge
  // from bleeding in at the border. Repeat is set again for the line textures, and the colour
  // returns to white, which callers rely on.
  drawer->setTextureWrap(video::ETC_CLAMP_TO_EDGE, video::ETC_CLAMP_TO_EDGE);
  drawer->draw(pointerTexture, at, size, rotation, core::vector2df(0, 0));
  drawer->setTextureWrap(video::ETC_REPEAT, video::ETC_REPEAT);
  drawer->setColor(kOverlayWhite);
}
