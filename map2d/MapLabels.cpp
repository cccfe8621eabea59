#include "MapLabels.h"

#include "Drawer2D.h"
#include "FlexibleFont.h"
#include "Map2DView.h"
#include "colourContrast.h"
#include "roundHalfAway.h"

#include <IVideoDriver.h>

#include <cmath>

using irr::video::SColor;

namespace {

// The box's corners show this share of its texture; its corner size is this share of the screen's
// geometric mean side.
constexpr float CORNER_TEXTURE_FRACTION = 0.15f;
constexpr float CORNER_SIZE_SHARE = 0.003f;
// The font's border while labels are drawn.
constexpr float LABEL_BORDER = 0.025f;
// How far an unboxed label's halo grows its glyphs, in the distance field's units: nearly all of
// the field's reach outside a glyph, about a pixel at the labels' size.
constexpr float HALO = 0.36f;
// The optimiser's run: at most 400 iterations of one degree, settled below a gradient of 0.01 square
// pixels per radian, anchor boxes not counted, at most 15 s.
constexpr unsigned int RUN_ITERATIONS = 400;
constexpr double RUN_STEP = 0.017453292522222223;
constexpr double RUN_THRESHOLD = 0.01;
constexpr double RUN_TIME_LIMIT = 15.0;
// The optimiser's space reaches this many screens beyond the aircraft on every side.
constexpr double SPACE_SCREENS = 3.0;

irr::core::rect<double> optimiserSpace(const Map2DView& view) {
  const double w = SPACE_SCREENS * view.screenWidth, h = SPACE_SCREENS * view.screenHeight;
  return {-w, -h, w, h};
}

}  // namespace

MapLabels::MapLabels(Map2DView& view, IMap2D& map, irr::video::IVideoDriver* driver, Drawer2D* drawer,
                     irr::video::ITexture* boxTexture)
    : view(view),
      map(map),
      driver(driver),
      drawer(drawer),
      boxTexture(boxTexture),
      cornerSize(CORNER_SIZE_SHARE * static_cast<float>(std::sqrt(static_cast<double>(view.screenWidth) *
                                                                   static_cast<double>(view.screenHeight)))),
      concurrentRGD(optimiserSpace(view)) {}

MapLabels::~MapLabels() { concurrentRGD.abort(); }

void MapLabels::addText(FlexibleFont* font, const std::wstring& text, const ChartPosition& anchor, double direction,
                        SColor colour, double anchorWidth, double anchorHeight, const SColor* backgroundColour,
                        float textScale, bool drawBackground, float borderScale) {
  if (!font || rgdContents.size() >= CAPACITY) return;
  queue(IMap2D::RGDContent(font, text, anchor, direction, colour, anchorWidth, anchorHeight, backgroundColour,
                           view.metersPerPixel, view.getTopTrack(), textScale, drawBackground, borderScale));
}

void MapLabels::addCallback(IMap2D::IRGDCallback* callback, long id, const ChartPosition& anchor, double direction,
                            double anchorWidth, double anchorHeight, irr::core::dimension2d<unsigned int> size) {
  if (rgdContents.size() >= CAPACITY) return;
  queue(IMap2D::RGDContent(callback, id, anchor, direction, anchorWidth, anchorHeight, size, view.metersPerPixel,
                           view.getTopTrack()));
}

void MapLabels::queue(const IMap2D::RGDContent& label) {
  rgdContents.push_back(label);
  rgdContents.back().calculateRGDRect(concurrentRGD, view.getTopTrack(), view.aircraftPosition, view.metersPerPixel);
  rgdChanged = true;
}

void MapLabels::reset() {
  concurrentRGD.abort();
  concurrentRGD.getRectangleGradientDescent().clear();
  rgdContents.clear();
}

void MapLabels::step() {
  const double topTrack = view.getTopTrack();
  double turn = std::fmod(rgdLayoutTrack - topTrack, 360.0);
  if (turn > 180) {
    turn -= 360;
  } else if (turn < -180) {
    turn += 360;
  }
  if (std::fabs(turn) > RELAYOUT_TURN) {
    concurrentRGD.abort();
    concurrentRGD.getRectangleGradientDescent().clear();
    for (IMap2D::RGDContent& label : rgdContents) {
      label.calculateRGDRect(concurrentRGD, topTrack, view.aircraftPosition, view.metersPerPixel);
    }
    rgdChanged = true;
    rgdLayoutTrack = topTrack;
  } else if (rgdChanged) {
    rgdChanged = false;
    rgdLayoutTrack = topTrack;
    // A refused start leaves the rectangles as laid out: the labels stay at their preferred sides.
    concurrentRGD.start(RUN_ITERATIONS, RUN_STEP, RUN_THRESHOLD, false, RUN_TIME_LIMIT);
    rgdResultsPending = true;
  }
  if (!rgdResultsPending || concurrentRGD.isRunning()) return;
  rgdResultsPending = false;
  for (IMap2D::RGDContent& label : rgdContents) label.backAnnotatePosition(view.metersPerPixel);
}

void MapLabels::calcFinalRect(const IMap2D::RGDContent& label, irr::core::vector2d<double>& centre,
                              irr::core::rect<int>& box) const {
  const irr::core::vector2df p =
      view.calcScreenCoordinatesf32(label.placedPosition.longitude, label.placedPosition.latitude, false);
  centre = irr::core::vector2d<double>(p.X, p.Y);
  if (view.viewMode == Map2DView::TRACK_UP) centre = view.turnedForTrackUp(centre.X, centre.Y);
  const double x = centre.X + view.viewPortX, y = centre.Y + view.viewPortY;
  const double w = label.size.Width * 0.5f, h = label.size.Height * 0.5f;
  box = {roundHalfAway(x - w), roundHalfAway(y - h), roundHalfAway(x + w), roundHalfAway(y + h)};
}

void MapLabels::draw(FlexibleFont* font, const irr::core::rect<int>& panel, const irr::core::rect<int>& control) {
  if (!font || rgdContents.empty()) return;
  const irr::core::dimension2du screen = driver->getScreenSize();
  driver->setViewPort(irr::core::rect<int>(0, 0, static_cast<int>(screen.Width), static_cast<int>(screen.Height)));
  const float fatness = font->getDefaultFatness();
  const float border = font->getDefaultBorderSize();
  const SColor borderColour = font->getDefaultBorderColor();
  font->setDefaultFatness(fatness * 0.98f - 0.05f);
  for (const IMap2D::RGDContent& label : rgdContents) {
    irr::core::vector2d<double> centre;
    irr::core::rect<int> box;
    calcFinalRect(label, centre, box);
    if (box.LowerRightCorner.Y <= panel.UpperLeftCorner.Y || box.UpperLeftCorner.Y >= panel.LowerRightCorner.Y ||
        box.LowerRightCorner.X <= panel.UpperLeftCorner.X || box.UpperLeftCorner.X >= panel.LowerRightCorner.X) {
      continue;
    }
    if (control.isValid() && control.getArea() > 0 && control.isRectCollided(box)) continue;
    if (label.kind == IMap2D::RGDContent::CALLBACK) {
      if (label.callback) label.callback->render(label, &map, &panel);
      continue;
    }
    drawText(font, label, box, panel);
  }
  font->setDefaultBorderSize(border);
  font->setDefaultFatness(fatness);
  font->setDefaultBorderColor(borderColour);
  driver->setViewPort(panel);
}

void MapLabels::drawText(FlexibleFont* font, const IMap2D::RGDContent& label, const irr::core::rect<int>& box,
                         const irr::core::rect<int>& panel) {
  const float fatness = font->getDefaultFatness();
  const float border = LABEL_BORDER * label.borderScale;
  if (label.drawBackground) {
    const irr::core::rect<float> inner(static_cast<float>(box.UpperLeftCorner.X), static_cast<float>(box.UpperLeftCorner.Y),
                                       static_cast<float>(box.LowerRightCorner.X),
                                       static_cast<float>(box.LowerRightCorner.Y));
    drawer->drawRectWithCorner(inner, CORNER_TEXTURE_FRACTION, cornerSize, boxTexture, label.backgroundColour, &panel);
    font->setDefaultBorderColor(SColor(255, 0, 0, 0));
    font->setDefaultBorderSize(border);
  } else {
    // What lies under the text is not known (land, water, terrain, map tiles): a halo of black or
    // white, whichever contrasts with the text, keeps it readable over any of them.
    font->setDefaultBorderColor(outlineColourFor(label.colour));
    font->setDefaultFatness(fatness - HALO);
    font->setDefaultBorderSize(border + HALO);
  }
  const irr::core::vector2df scale = font->getDefaultScale();
  font->setDefaultScale(scale * label.textScale);
  font->draw(label.text.c_str(), box, label.colour, true, true, &panel);
  font->setDefaultScale(scale);
  font->setDefaultFatness(fatness);
}
