#include "MapLabels.h"

#include "Drawer2D.h"
#include "FlexibleFont.h"
#include "Map2DView.h"
#include "mathUtils.h"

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

int roundHalfAway(double v) { return v >= 0 ? static_cast<int>(v + 0.5) : -static_cast<int>(0.5 - v); }

SColor quarter(SColor colour) {
  return SColor(colour.getAlpha(), static_cast<irr::u32>(colour.getRed() * 0.25),
                static_cast<irr::u32>(colour.getGreen() * 0.25), static_cast<irr::u32>(colour.getBlue() * 0.25));
}

}  // namespace

MapLabels::MapLabels(Map2DView& view, irr::video::IVideoDriver* driver, Drawer2D* drawer,
                     irr::video::ITexture* boxTexture)
    : view(view),
      driver(driver),
      drawer(drawer),
      boxTexture(boxTexture),
      cornerSize(CORNER_SIZE_SHARE * static_cast<float>(std::sqrt(static_cast<double>(view.screenWidth) *
                                                                   static_cast<double>(view.screenHeight)))) {}

void MapLabels::add(FlexibleFont* font, const std::wstring& text, const ChartPosition& anchor, double direction,
                    SColor colour, double anchorHeight, const SColor* backgroundColour, float textScale,
                    bool drawBackground, float borderScale) {
  if (labels.size() >= CAPACITY || !font) return;
  const irr::core::dimension2du measured = font->getDimension(text.c_str());
  const irr::core::dimension2du size(static_cast<irr::u32>(roundHalfAway(measured.Width * textScale)),
                                     static_cast<irr::u32>(roundHalfAway(measured.Height * textScale)));
  const double metres = (0.5 * size.Height + 0.5 * anchorHeight) * view.metersPerPixel;
  const double angle = (direction + view.getTopTrack()) / DEGREES_PER_RADIAN;
  const ChartPosition placed =
      Vector3df642ChartPosition(anchor, irr::core::vector3d<double>(metres * std::sin(angle), 0, metres * std::cos(angle)));
  labels.push_back({text, placed, size, colour, backgroundColour ? *backgroundColour : quarter(colour), drawBackground,
                    textScale, borderScale});
}

irr::core::rect<int> MapLabels::screenRect(const Label& label) const {
  irr::core::vector2df p = view.calcScreenCoordinatesf32(label.placedPosition.longitude, label.placedPosition.latitude, false);
  double x = p.X, y = p.Y;
  if (view.viewMode == Map2DView::TRACK_UP) {
    const irr::core::vector2d<double> turned = view.turnedForTrackUp(x, y);
    x = turned.X;
    y = turned.Y;
  }
  x += view.viewPortX;
  y += view.viewPortY;
  const double w = label.size.Width * 0.5f, h = label.size.Height * 0.5f;
  return {roundHalfAway(x - w), roundHalfAway(y - h), roundHalfAway(x + w), roundHalfAway(y + h)};
}

void MapLabels::draw(FlexibleFont* font, const irr::core::rect<int>& panel) {
  if (!font || labels.empty()) return;
  const irr::core::dimension2du screen = driver->getScreenSize();
  driver->setViewPort(irr::core::rect<int>(0, 0, static_cast<int>(screen.Width), static_cast<int>(screen.Height)));
  const irr::core::vector2df scale = font->getDefaultScale();
  const float fatness = font->getDefaultFatness();
  const float border = font->getDefaultBorderSize();
  const SColor borderColour = font->getDefaultBorderColor();
  font->setDefaultFatness(fatness * 0.98f - 0.05f);
  font->setDefaultBorderColor(SColor(255, 0, 0, 0));
  for (const Label& label : labels) {
    const irr::core::rect<int> box = screenRect(label);
    if (box.LowerRightCorner.Y <= panel.UpperLeftCorner.Y || box.UpperLeftCorner.Y >= panel.LowerRightCorner.Y ||
        box.LowerRightCorner.X <= panel.UpperLeftCorner.X || box.UpperLeftCorner.X >= panel.LowerRightCorner.X) {
      continue;
    }
    if (label.drawBackground) {
      const irr::core::rect<float> inner(static_cast<float>(box.UpperLeftCorner.X), static_cast<float>(box.UpperLeftCorner.Y),
                                         static_cast<float>(box.LowerRightCorner.X),
                                         static_cast<float>(box.LowerRightCorner.Y));
      drawer->drawRectWithCorner(inner, CORNER_TEXTURE_FRACTION, cornerSize, boxTexture, label.backgroundColour, &panel);
    }
    font->setDefaultBorderSize(LABEL_BORDER * label.borderScale);
    font->setDefaultScale(scale * label.textScale);
    font->draw(label.text.c_str(), box, label.colour, true, true, &panel);
    font->setDefaultScale(scale);
  }
  font->setDefaultBorderSize(border);
  font->setDefaultFatness(fatness);
  font->setDefaultBorderColor(borderColour);
  driver->setViewPort(panel);
}
