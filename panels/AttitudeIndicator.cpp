/*
 * Draws an artificial horizon as a stack of textures and reads the angles that turn it. render()
 * asks readAttitude() for pitch and roll, turns the moving layers by the roll, then covers them
 * with the fixed bezel, glass and top layer. The flag and the outline come last, in screen
 * coordinates. Colours start from the skins and can be replaced through setStyle() at any time
 * before a frame.
 */
#include "AttitudeIndicator.h"

#include "Attitude_Data.h"
#include "Context.h"
#include "Drawer2D.h"
#include "Skin.h"
#include "airData.h"
#include "gaugeGeometry.h"
#include "instrumentValues.h"
#include "mathUtils.h"
#include "panelColours.h"
#include "panelSupport.h"
#include "timing.h"

#include <IGUIEnvironment.h>
#include <IGUISkin.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

using namespace irr;

AttitudeIndicator::AttitudeIndicator(Context* context, const PanelServices* services, const FlightData* flight)
    : AGaugePanel(context, services, flight),
      gaugeBackground(lazyPanelTexture(context, "media/gauge_back_back.png")),
      horizonLayer(lazyPanelTexture(context, "media/horizon_back.png")),
      horizonBackground(lazyPanelTexture(context, "media/horizonbg_back.png")),
      pitchScale(lazyPanelTexture(context, "media/horizon.png")),
      topLayer(lazyPanelTexture(context, "media/horizon_top.png")),
      frameColor(device->getGUIEnvironment()->getSkin()->getColor(gui::EGDC_BUTTON_TEXT)),
      backgroundColor(context->skin ? context->skin->getBackgroundColor() : video::SColor(255, 0, 0, 0)) {}

void AttitudeIndicator::setStyle(video::SColor background, video::SColor* frameColour) {
  backgroundColor = background;
  frame = frameColour != nullptr;
  if (frameColour) frameColor = *frameColour;
}

// Both angles are zeroed first, so a caller can draw a level horizon when there is no attitude.
// With one they are filled in before its currency is judged, so they can hold values even when the
// result is false.
bool AttitudeIndicator::readAttitude(double& pitch, double& roll) const {
  pitch = 0.0;
  roll = 0.0;
  const Attitude_Data* attitude = flight ? supplied(flight, ISensorData::ATTITUDE, flight->attitude()) : nullptr;
  if (!attitude) return false;
  const core::vector3d<double> forward = attitude->matrix.getForwardVector();
  const core::vector3d<double> up = attitude->matrix.getUpVector();
  const core::vector3df forwardF(static_cast<f32>(forward.X), static_cast<f32>(forward.Y), static_cast<f32>(forward.Z));
  const core::vector3df upF(static_cast<f32>(up.X), static_cast<f32>(up.Y), static_cast<f32>(up.Z));
  pitch = CalcIndicatedPitch(forwardF, upF);
  roll = CalcIndicatedRoll(forwardF, upF);
  return showsValue(flight, ISensorData::ATTITUDE, getMilliSecs());
}

void AttitudeIndicator::render(core::rect<int> rect) {
  if (!drawer) return;
  // From here on rect is the square, so the viewport, the flag and the outline all share its
  // edges.
  rect = makeQuadratic(rect);
  driver->setViewPort(rect);
  double pitch = 0.0;
  double roll = 0.0;
  const bool current = readAttitude(pitch, roll);
  const f32 turn = static_cast<f32>(roll);
  const GaugeGeometry gauge = gaugeGeometry(rect);
  const core::dimension2d<int> scale = pitchScaleSize(gauge.face);

  drawer->draw(horizonBackground.get(), gauge.centre, gauge.face, turn, GAUGE_PIVOT_MIDDLE);
  // The roll enters twice: it helps to place the scale's centre and it turns the scale about that
  // centre. The pitch affects the position only.
  drawer->draw(pitchScale.get(), pitchScalePosition(gauge.centre, scale, roll, Latitudinize(pitch)), scale, turn, GAUGE_PIVOT_MIDDLE);
  drawer->draw(horizonLayer.get(), gauge.centre, gauge.face, turn, GAUGE_PIVOT_MIDDLE);
  // The drawer keeps its colour between calls, so the bezel's tint is set just for this layer;
  // without the return to white the glass and the top layer would be tinted too.
  drawer->setColor(backgroundColor);
  drawer->draw(gaugeBackground.get(), core::vector2d<int>(0, 0), gauge.square, 0.0f, GAUGE_PIVOT_CORNER);
  drawer->setColor(PANEL_WHITE);
  drawGlass(gauge);
  drawer->draw(topLayer.get(), gauge.centre, gauge.square, 0.0f, GAUGE_PIVOT_MIDDLE);

  // The flag and the outline take rect in screen coordinates, so the square's viewport has to be
  // left first.
  setScreenViewport(driver);
  if (!current) drawFailureFlagOver(rect, L"ATT");
  if (frame) driver->draw2DRectangleOutline(rect, frameColor);
}
