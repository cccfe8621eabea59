/*
 * Draws a round speed gauge in layers: the face, the needle, the tinted surround and the glass,
 * with a failure flag on top when the shown value is not current. The constructor turns the scale
 * from knots into the user's unit, and in each frame readSpeed picks a speed in knots that render
 * converts before asking alpha for the needle's angle. renderGauge draws both the kept face, made
 * once through currentFace, and the direct one used when no target could be made. It changes the
 * viewport, the font's scale and the drawer's colour, and sets them back for the layers that
 * follow.
 */
#include "SpeedIndicator.h"

#include "AirSpeed_Data.h"
#include "Context.h"
#include "Drawer2D.h"
#include "FlexibleFont.h"
#include "GroundSpeed_Data.h"
#include "ISharedRenderTargets.h"
#include "PanelServices.h"
#include "UnitConverter.h"
#include "gaugeGeometry.h"
#include "instrumentText.h"
#include "instrumentValues.h"
#include "mathUtils.h"
#include "panelColours.h"
#include "panelSupport.h"
#include "timing.h"

#include <IGUIEnvironment.h>
#include <IGUISkin.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <cmath>
#include <string>

using namespace irr;

namespace {

constexpr int FACE_SIDE = 256;
const video::SColor redLine(255, 200, 0, 40);
const video::SColor blueLine(255, 0, 128, 255);
const video::SColor whiteArc(255, 255, 255, 255);
const video::SColor greenArc(255, 0, 125, 50);
const video::SColor yellowArc(255, 255, 225, 31);

// The factor from knots to the user's speed unit; the scale and the needle's reading both go
// through it.
double speedFactor(const units::UnitConverter* converter) {
  return units::perKnot(units::speedUnitOf(converter, units::SPEED, units::KNOTS));
}

// A unit vector for a gauge angle that is 0 at the top and grows clockwise. Screen y grows
// downwards, hence the minus: 0 gives (0, -1) and 90 gives (1, 0).
core::vector2d<double> direction(double degrees) {
  const double a = degrees / DEGREES_PER_RADIAN;
  return {std::sin(a), -std::cos(a)};
}

// Boxes that merely touch at an edge do not overlap.
bool overlaps(const core::rect<int>& a, const core::rect<int>& b) {
  return a.LowerRightCorner.Y > b.UpperLeftCorner.Y && a.UpperLeftCorner.Y < b.LowerRightCorner.Y &&
         a.LowerRightCorner.X > b.UpperLeftCorner.X && a.UpperLeftCorner.X < b.LowerRightCorner.X;
}

}  // namespace

// services is read here and must not be null. A label step of 0 is replaced because renderGauge
// divides by it, and without a skin the surround is black.
SpeedIndicator::SpeedIndicator(Context* context, const PanelServices* services, const FlightData* flight,
                               const SpeedScale& knots, double fallOff, int labelStep)
    : AGaugePanel(context, services, flight),
      backTexture(lazyPanelTexture(context, "media/gauge_back_back.png")),
      needleTexture(lazyPanelTexture(context, "media/alt_100.png")),
      whiteTexture(loadPanelTexture(context, "media/white.png")),
      tickTexture(loadPanelTexture(context, "media/roundline.png")),
      scale(speedScaleInUnit(knots, speedFactor(services->units))),
      fallOff(fallOff),
      labelStep(labelStep == 0 ? 20 : labelStep),
      backColor(context->skin ? context->skin->getColor("bg") : video::SColor(255, 0, 0, 0)) {}

SpeedIndicator::~SpeedIndicator() {
  // The driver keeps a render target until it is told to remove it, so the gauge has to give back
  // the one it made.
  if (faceTexture) driver->removeTexture(faceTexture);
}

SpeedIndicator::Reading SpeedIndicator::readSpeed() const {
  const AirSpeed_Data* air = flight ? flight->airSpeed() : nullptr;
  const GroundSpeed_Data* ground = flight ? flight->groundSpeed() : nullptr;
  // An airspeed that is no reading (the null sensor's, one called wrong or gone stale) gives way to a
  // current ground speed: a receiver that knows only the ground speed is read beside it.
  const uint64_t now = getMilliSecs();
  if (ground && !isValueCurrent(flight, ISensorData::AIR_SPEED, now) &&
      isValueCurrent(flight, ISensorData::GROUND_SPEED, now))
    return {ground->groundSpeed, true};
  // A blank airspeed, 0 with time stamp 0, is passed over only when there is a ground speed to
  // take its place. An airspeed of 0 with a time stamp is a reading, as for an aircraft standing
  // still.
  if (air && !(ground && air->airSpeed == 0.0 && air->timeStamp == 0)) return {air->airSpeed, false};
  // With neither source the result is 0 knots, marked as ground speed.
  return {ground ? ground->groundSpeed : 0.0, true};
}

// The face is drawn into its target at the first frame that shows it, inside that frame, so that
// it never starts a scene of its own.
video::ITexture* SpeedIndicator::currentFace() {
  if (faceTried) return faceTexture;
  // Set before the attempt, so a driver that cannot make the target is asked once and not in every
  // frame.
  faceTried = true;
  // The object's address keeps the names of gauges alive at the same time apart.
  const std::string name = std::to_string(reinterpret_cast<uintptr_t>(this)) + "_siRTT.png";
  faceTexture = driver->addRenderTargetTexture(core::dimension2du(FACE_SIDE, FACE_SIDE), name.c_str(),
                                               video::ECF_A8R8G8B8);
  if (!faceTexture) return nullptr;
  // Kept across the switch of targets, so that the caller finds its viewport as it was.
  const core::rect<int> viewport = driver->getViewPort();
  driver->setRenderTarget(faceTexture, true, true, video::SColor(255, 0, 0, 0));
  renderGauge(core::rect<int>(0, 0, FACE_SIDE, FACE_SIDE));
  // Goes back to the screen without clearing it, as the frame may already hold other drawings.
  driver->setRenderTarget(nullptr, false, false);
  driver->setViewPort(viewport);
  return faceTexture;
}

// Draws from the inner share of the radius out to 0.95 of it, in the colour the drawer has at the
// moment. Straight up with radius 128 and inner 0.75, the line runs from y = 32 to y = 6.
void SpeedIndicator::drawTick(double speed, int radius, const core::vector2d<int>& centre, double inner, int width) {
  const core::vector2d<double> d = direction(alpha(speed));
  const core::vector2d<int> from(static_cast<int>(centre.X + inner * radius * d.X),
                                 static_cast<int>(centre.Y + inner * radius * d.Y));
  const core::vector2d<int> to(static_cast<int>(centre.X + 0.95 * radius * d.X),
                               static_cast<int>(centre.Y + 0.95 * radius * d.Y));
  drawer->drawLine(tickTexture, from, to, width, 0.5f);
}

void SpeedIndicator::drawArc(video::SColor colour, int from, int to, int radius, int width) {
  // A scale without extent gets equal start and end angles, so alpha is not asked about an empty
  // range.
  const bool empty = scale.scaleMin >= scale.scaleMax;
  const float start = empty ? 430.0f : static_cast<float>(alpha(from) + 90.0);
  const float end = empty ? 430.0f : static_cast<float>(alpha(to) + 90.0);
  drawer->setColor(colour);
  // The centre (radius, radius) is right only while the viewport begins at the face's corner, as
  // renderGauge sets it.
  drawer->drawArc(whiteTexture, core::vector2d<int>(radius, radius), static_cast<float>(radius), start, end, 5.0f,
                  width, 0.5f);
}

void SpeedIndicator::renderGauge(const core::rect<int>& rect) {
  const core::rect<int> viewport = driver->getViewPort();
  driver->setViewPort(rect);
  const int r = rect.getWidth() / 2;
  const core::vector2d<int> centre(r, r);
  // Sizes are those of the 256-pixel face, scaled where the face is drawn at another size.
  const double size = r / 128.0;
  const int tickWidth = static_cast<int>(27 * size);

  FlexibleFont* font = context->getFlexibleFont();
  core::vector2df fontScale;
  if (font) {
    // The font is shared with other panels, so its scale is remembered here and put back once the
    // numbers are drawn.
    fontScale = font->getDefaultScale();
    const u32 box = static_cast<u32>(26 * size);
    const f32 s = font->calculateOptimalScale(L"O", core::dimension2du(box, box), font->getDefaultTabSize());
    font->setDefaultScale(core::vector2df(s, s));
  }
  core::rect<int> last(0, 0, 0, 0);
  for (int v = scale.scaleMin; v <= scale.scaleMax; v += 5) {
    // Multiples of 10 get the longer tick. The speeds of the red and blue lines are left out,
    // since those are drawn in colour after the loop, even when they fall between two steps.
    if (v != scale.vne && v != scale.vsse) drawTick(v, r, centre, v % 10 == 0 ? 0.75 : 0.85, tickWidth);
    // Counted from the scale's lower end: from 40 with a step of 20 the numbers are 40, 60 and 80.
    if ((v - scale.scaleMin) % labelStep != 0 || !font) continue;
    const ShortText text = fixedText(v, 0);
    const core::dimension2du dim = font->getDimension(text.c_str());
    const double w = dim.Width;
    const double h = dim.Height;
    // The label's diagonal. Moving its middle inwards by half of it keeps the text clear of the
    // long ticks at every angle: a label of 30 by 16 has a diagonal of 34, so at radius 128 its
    // middle is 96 - 17 = 79 from the centre.
    const double s = std::sqrt(w * w + h * h);
    const core::vector2d<double> d = direction(alpha(v));
    const int cx = static_cast<int>(centre.X + 0.75 * r * d.X - 0.5 * s * d.X);
    const int cy = static_cast<int>(centre.Y + 0.75 * r * d.Y - 0.5 * s * d.Y);
    const core::rect<int> box(cx - static_cast<int>(dim.Width / 2), cy - static_cast<int>(dim.Height / 2),
                              cx + static_cast<int>(dim.Width / 2), cy + static_cast<int>(dim.Height / 2));
    // A number that would run into the last one drawn is dropped, and the later ones are still
    // compared with that drawn one.
    if (overlaps(box, last)) continue;
    font->draw(text.c_str(), box, PANEL_WHITE, true, true);
    last = box;
  }
  // A speed of 0 or less means that the scale has no such line.
  if (scale.vne > 0) {
    drawer->setColor(redLine);
    drawTick(scale.vne, r, centre, 0.75, tickWidth);
  }
  if (scale.vsse > 0) {
    drawer->setColor(blueLine);
    drawTick(scale.vsse, r, centre, 0.75, tickWidth);
  }
  if (font) font->setDefaultScale(fontScale);
  // 30 and 15 pixels at radius 128. The white arc comes first and is twice as wide, so it still
  // shows where the green one lies over it.
  const int wide = static_cast<int>(std::lround(r * 0.234375));
  const int narrow = static_cast<int>(std::lround(r * 0.1171875));
  drawArc(whiteArc, scale.vso, scale.vfe, r, wide);
  drawArc(greenArc, scale.vs, scale.vno, r, narrow);
  drawArc(yellowArc, scale.vno, scale.vne, r, narrow);
  drawer->setColor(PANEL_WHITE);
  driver->setViewPort(viewport);
}

void SpeedIndicator::render(core::rect<int> rect) {
  if (!drawer) return;
  const core::rect<int> square = makeQuadratic(rect);
  const Reading reading = readSpeed();
  const GaugeGeometry gauge = gaugeGeometry(square);
  const core::dimension2du screenSize = driver->getScreenSize();
  const core::rect<int> screen(0, 0, static_cast<int>(screenSize.Width), static_cast<int>(screenSize.Height));
  const bool mirror = services->renderTargets && services->renderTargets->shallMirrorRTTsVertically();

  // Fetched before the gauge's viewport is set, because the first call switches render targets.
  video::ITexture* face = currentFace();
  driver->setViewPort(square);
  if (face) {
    if (mirror) drawer->setMirroring(false, true);
    drawer->draw(face, gauge.centre, gauge.face, 0.0f, GAUGE_PIVOT_MIDDLE);
    if (mirror) drawer->setMirroring(false, true);
  } else {
    // renderGauge sets a viewport of its own in screen coordinates, so the face's corner is worked
    // out from the square's corner plus the centre within it.
    const core::vector2d<int> origin = square.UpperLeftCorner + gauge.centre -
                                       core::vector2d<int>(gauge.face.Width / 2, gauge.face.Width / 2);
    driver->setViewPort(screen);
    renderGauge(core::rect<int>(origin, core::dimension2d<int>(gauge.face.Width, gauge.face.Width)));
    driver->setViewPort(square);
  }
  FlexibleFont* font = context->getFlexibleFont();
  if (reading.groundSpeed && font) {
    driver->setViewPort(screen);
    font->draw(L"GroundSpeed", square, PANEL_RED, true, true);
    driver->setViewPort(square);
  }
  // Under its flag the needle gives no reading.
  const ISensorData::Type source = reading.groundSpeed ? ISensorData::GROUND_SPEED : ISensorData::AIR_SPEED;
  // The check follows the source that was picked, so a current ground speed shows the needle even
  // when the airspeed has failed.
  const bool current = showsValue(flight, source, getMilliSecs());
  const double shown = reading.knots * speedFactor(services->units);
  if (current)
    drawer->draw(needleTexture.get(), gauge.centre, gauge.face, static_cast<f32>(-alpha(shown)), GAUGE_PIVOT_MIDDLE);
  driver->setViewPort(screen);
  drawer->setColor(backColor);
  // Drawn after the needle, so it lies over it; the colour goes back to white so that the glass is
  // not tinted.
  drawer->draw(backTexture.get(), square.UpperLeftCorner, gauge.square, 0.0f, GAUGE_PIVOT_CORNER);
  drawer->setColor(PANEL_WHITE);
  drawGlass(gauge, square.UpperLeftCorner);
  if (!current) drawFailureFlagOver(square, reading.groundSpeed ? L"GS" : L"IAS");
}
