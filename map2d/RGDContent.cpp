/*
 * Sizes the map's labels, places them beside their anchors and converts between chart positions
 * and the optimiser's pixel frame. A new label starts at its preferred side, so it has a place
 * before any run. calculateRGDRect enters it in the optimiser, which turns the entry around its
 * anchor, and backAnnotatePosition brings the box's centre back to the chart. These two share
 * layoutOrigin and layoutTrack, so the way back undoes the turn and shift of the way in.
 */
#include "RGDContent.h"

#include "ConcurrentRectangleGradientDescent.h"
#include "FlexibleFont.h"
#include "mathUtils.h"

#include <cmath>

using irr::video::SColor;

namespace {

// Half-size of the flat frame in which anchors are laid out: the view never spans more.
constexpr double LAYOUT_HALF_SIZE = 10000;

// A text scale may come from a settings file as any number: a label's size is held between none
// and a size far beyond any screen, within which the engine's sums of positions stay in int.
constexpr float LARGEST_LABEL_SIZE = 1 << 20;

// The negated test sends NaN to 0 along with zero and negative sizes. The limit comes before the
// cast, which is undefined for a float beyond the integer's range. 12.4 gives 12, 12.5 gives 13,
// infinity gives 1048576.
unsigned int roundToPixels(float v) {
  if (!(v > 0.0f)) return 0;
  return static_cast<unsigned int>(std::fmin(v + 0.5f, LARGEST_LABEL_SIZE));
}

// Alpha stays as it is; fractions are cut off, so 255 becomes 63.
SColor quarter(SColor colour) {
  return SColor(colour.getAlpha(), static_cast<irr::u32>(colour.getRed() * 0.25),
                static_cast<irr::u32>(colour.getGreen() * 0.25), static_cast<irr::u32>(colour.getBlue() * 0.25));
}

}  // namespace

IMap2D::RGDContent::RGDContent(FlexibleFont* font, const std::wstring& text, const ChartPosition& anchor,
                               double direction, SColor colour, double anchorWidth, double anchorHeight,
                               const SColor* backgroundColour, double metersPerPixel, double topTrack, float textScale,
                               bool drawBackground, float borderScale)
    : kind(TEXT),
      text(text),
      colour(colour),
      backgroundColour(backgroundColour ? *backgroundColour : quarter(colour)),
      textScale(textScale),
      drawBackground(drawBackground),
      borderScale(borderScale),
      anchor(anchor),
      direction(direction),
      anchorWidth(anchorWidth),
      anchorHeight(anchorHeight) {
  const irr::core::dimension2du measured = font->getDimension(text.c_str());
  size = {roundToPixels(static_cast<float>(measured.Width) * textScale),
          roundToPixels(static_cast<float>(measured.Height) * textScale)};
  placeAtPreferredSide(metersPerPixel, topTrack);
}

IMap2D::RGDContent::RGDContent(IRGDCallback* callback, long id, const ChartPosition& anchor, double direction,
                               double anchorWidth, double anchorHeight, irr::core::dimension2d<unsigned int> size,
                               double metersPerPixel, double topTrack)
    : callback(callback),
      id(id),
      anchor(anchor),
      direction(direction),
      anchorWidth(anchorWidth),
      anchorHeight(anchorHeight),
      size(size) {
  placeAtPreferredSide(metersPerPixel, topTrack);
}

IMap2D::RGDContent::RGDContent(const RGDContent& other) { *this = other; }

IMap2D::RGDContent& IMap2D::RGDContent::operator=(const RGDContent& other) {
  // Without this test a label assigned to itself would lose its entry below.
  if (this == &other) return *this;
  kind = other.kind;
  text = other.text;
  colour = other.colour;
  backgroundColour = other.backgroundColour;
  textScale = other.textScale;
  drawBackground = other.drawBackground;
  borderScale = other.borderScale;
  callback = other.callback;
  id = other.id;
  anchor = other.anchor;
  direction = other.direction;
  anchorWidth = other.anchorWidth;
  anchorHeight = other.anchorHeight;
  size = other.size;
  layoutOrigin = other.layoutOrigin;
  layoutTrack = other.layoutTrack;
  // Until calculateRGDRect gives the copy an entry, backAnnotatePosition leaves it where it is.
  rectangle = nullptr;
  placedPosition = other.placedPosition;
  return *this;
}

// Adding topTrack turns the map-relative side into a bearing from north: direction 90 with track
// 90 points south. A label 20 high at an anchor 30 high lies 25 pixels away, 250 metres at 10
// metres per pixel. size must be set before.
void IMap2D::RGDContent::placeAtPreferredSide(double metersPerPixel, double topTrack) {
  const double metres = (0.5 * size.Height + 0.5 * anchorHeight) * metersPerPixel;
  const double angle = (direction + topTrack) / DEGREES_PER_RADIAN;
  placedPosition =
      Vector3df642ChartPosition(anchor, irr::core::vector3d<double>(metres * std::sin(angle), 0, metres * std::cos(angle)));
}

void IMap2D::RGDContent::calculateRGDRect(ConcurrentRectangleGradientDescent& runner, double topTrack,
                                          const ChartPosition& origin, double metersPerPixel) {
  // The optimiser is not synchronised, so nothing is added during a run; without an entry the
  // label keeps its last placed position.
  if (runner.isRunning()) {
    rectangle = nullptr;
    return;
  }
  layoutOrigin = origin;
  layoutTrack = topTrack;
  const irr::core::vector3d<double> v = ChartPosition2Vector3df64(origin, anchor, 0, LAYOUT_HALF_SIZE);
  const double x = v.X / metersPerPixel, y = -v.Z / metersPerPixel;
  const double t = topTrack / DEGREES_PER_RADIAN;
  RectangleGradientDescent::Rectangle r;
  // With track 90 an anchor 100 pixels east, (100, 0), comes to (0, -100), straight up.
  r.position = irr::core::vector2d<double>(x * std::cos(t) + y * std::sin(t), -x * std::sin(t) + y * std::cos(t));
  r.size = irr::core::vector2d<double>(size.Width, size.Height);
  // The track is left out because the frame is already turned by it.
  r.angle = direction / DEGREES_PER_RADIAN;
  r.anchorWidth = anchorWidth;
  r.anchorHeight = anchorHeight;
  rectangle = runner.getRectangleGradientDescent().addRectangle(r);
}

// With track 90 a centre at (0, -100) becomes 100 pixels east again. metersPerPixel has to be the
// layout's, since the box is in pixels of that scale.
void IMap2D::RGDContent::backAnnotatePosition(double metersPerPixel) {
  if (!rectangle) return;
  const irr::core::vector2d<double> centre = rectangle->box.getCenter();
  const double t = layoutTrack / DEGREES_PER_RADIAN;
  const double x = (centre.X * std::cos(t) - centre.Y * std::sin(t)) * metersPerPixel;
  const double z = -(centre.X * std::sin(t) + centre.Y * std::cos(t)) * metersPerPixel;
  placedPosition = Vector3df642ChartPosition(layoutOrigin, irr::core::vector3d<double>(x, 0, z));
}
