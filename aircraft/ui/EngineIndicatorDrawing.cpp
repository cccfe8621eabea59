/*
 * Draws one engine gauge in the style its settings name. A reading that is not current becomes NaN
 * in draw(), and each style leaves out its needle, pointer or number for NaN by itself; the
 * failure flag is laid on top last. The round style builds its meshes, centre, radius and text
 * boxes once in buildDial() and reuses them, while the two bar styles work out their geometry anew
 * in drawBar() on each call.
 */
#include "EngineIndicatorDrawing.h"

#include "Context.h"
#include "Drawer2D.h"
#include "FlexibleFont.h"
#include "failureFlag.h"
#include "panelSupport.h"

#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <algorithm>
#include <cmath>

using namespace irr;

namespace {

// Band widths of the limit arcs, in shares of the dial's size.
constexpr double arcThickness[EngineIndicatorSettings::LIMIT_COUNT] = {0.04, 0.06, 0.06, 0.1, 0.1};
const core::vector2d<float> arcStartDir(-0.70710677f, 0.70710677f);
const core::vector2d<float> arcEndDir(0.70710677f, 0.70710677f);
constexpr double degreesPerRadian = 57.29577950560105;
const video::SColor white(0xFFFFFFFF);

// The value as the gauge writes it; nothing without one.
std::wstring engineGaugeValueText(double value) { return std::isnan(value) ? std::wstring() : engineValueText(value); }

// A text's area inside a gauge's cell, kept off the cell's sides so that the names of gauges side
// by side do not run into each other.
core::rect<int> engineTextArea(int left, int top, int right, int bottom) {
  const int inset = std::max(2, (right - left) / 12);
  return core::rect<int>(left + inset, top, right - inset, bottom);
}

// Width over height of the texture's image; 1 without one.
float aspectOf(const video::ITexture* texture) {
  const core::dimension2du size = texture ? texture->getOriginalSize() : core::dimension2du(1, 1);
  return size.Height > 0 ? static_cast<float>(size.Width) / static_cast<float>(size.Height) : 1.0f;
}

}  // namespace

EngineIndicatorDrawing::EngineIndicatorDrawing(Context* context, const EngineIndicatorSettings& settings)
    : context(context), driver(context->getIrrlichtDevice()->getVideoDriver()), drawer(context->getDrawer()),
      settings(settings), needleTexture(lazyPanelTexture(context, "media/alt_100.png")),
      pointerTexture(lazyPanelTexture(context, "media/aoaPointer.png")),
      bandTexture(lazyPanelTexture(context, "media/airway.png")) {
  for (Buffer*& buffer : arcs) buffer = new Buffer();
  const core::dimension2du screen = driver->getScreenSize();
  screenScale = std::sqrt(static_cast<double>(screen.Width * screen.Height));
}

EngineIndicatorDrawing::~EngineIndicatorDrawing() {
  for (Buffer* buffer : arcs) {
    driver->removeHardwareBuffer(buffer);
    buffer->drop();
  }
}

void EngineIndicatorDrawing::draw(const EngineGaugeReading& reading, const core::rect<int>& rect) {
  const double value = reading.current ? reading.value : std::nan("");
  const std::wstring& label = reading.label;
  switch (settings.style) {
    case EngineIndicatorSettings::ROUND: drawRound(value, label, rect); break;
    case EngineIndicatorSettings::HORIZONTAL: drawHorizontal(value, label, rect); break;
    case EngineIndicatorSettings::VERTICAL: drawVertical(value, label, rect); break;
    case EngineIndicatorSettings::TEXT: drawText(value, label, rect); break;
  }
  if (reading.current) return;
  // Over the dial or the bar; on the line and text styles in the value's lower half, below the name.
  const bool lowerHalf = settings.style == EngineIndicatorSettings::HORIZONTAL || settings.style == EngineIndicatorSettings::TEXT;
  // Side of the flag's square. A text gauge of 200 by 100 gets 50 pixels, centred 25 above the
  // lower edge; a round one of the same size gets 100 around the cell's centre.
  const int side = lowerHalf ? rect.getHeight() / 2 : std::min(rect.getWidth(), rect.getHeight());
  const int cx = rect.getCenter().X;
  const int cy = lowerHalf ? rect.LowerRightCorner.Y - side / 2 : rect.getCenter().Y;
  drawFailureFlag(driver, drawer, context->getFlexibleFont(),
                  core::rect<int>(cx - side / 2, cy - side / 2, cx + side / 2, cy + side / 2), L"ENG");
}

double EngineIndicatorDrawing::clamped(double value) const {
  // The negated test also catches limits that are NaN, and keeps std::clamp from getting a minimum
  // above the maximum, which is undefined. On a scale of 0 to 4 a value of 5 becomes 4.
  if (!(settings.maximum > settings.minimum) || std::isnan(value)) return value;
  return std::clamp(value, settings.minimum, settings.maximum);
}

video::SColor EngineIndicatorDrawing::textColor(double value) const {
  // Both ends belong to an arc and the lowest index wins: with green 0 to 2 and first yellow 2 to
  // 3, a value of 2 is green. The value is not clamped first, and NaN fails the comparisons and
  // ends up white.
  for (int i = 0; i < EngineIndicatorSettings::LIMIT_COUNT; ++i) {
    const EngineIndicatorSettings::Arc& arc = settings.arcs[i];
    if (arc.used && arc.start <= value && value <= arc.end) return EngineIndicatorSettings::arcColors[i];
  }
  return white;
}

// The scale runs from -45 degrees (lower left) over the top to 225 degrees (lower right).
void EngineIndicatorDrawing::buildDial(const core::rect<int>& rect) {
  // Degrees for one unit of value: a scale of 0 to 4 gives 67.5, so an arc from 1 to 2 runs from
  // 22.5 to 90 degrees. drawRound() works out the same factor for the needle, and the two must
  // stay equal.
  const double k = 270.0 / (settings.maximum - settings.minimum);
  const int w = rect.getWidth();
  const int h = rect.getHeight();
  const double s = std::sqrt(static_cast<double>(w) * h);
  const double half = 0.5 * w;
  // The dial reaches one radius above its centre but only 0.7071 of it below, so the height holds
  // 1.7071 radii. In a cell of 300 by 200, half is 150 and b is 117.2; the smaller one less the
  // margin of 14.7 leaves a radius of about 102.5.
  const double b = h / 1.7071067811140326;
  radius = static_cast<float>((half > b ? b : half) - 0.060000000000000005 * s);
  centre = core::vector2d<float>(static_cast<float>(rect.UpperLeftCorner.X + half),
                                 static_cast<float>(rect.UpperLeftCorner.Y + (half > b ? b : 0.5 * h)));
  const auto finish = [](Buffer* buffer) {
    buffer->setHardwareMappingHint(scene::EHM_STATIC);
    buffer->setDirty();
  };
  drawer->fillArcMeshBuffer(*arcs[0], bandTexture.get(), {0, 0}, radius, -45, 225, 3, EngineIndicatorSettings::greyColor,
                            static_cast<float>(0.1 * s), 0.5f, 0.01f, true, 0.4f);
  finish(arcs[0]);
  for (int i = 0; i < EngineIndicatorSettings::LIMIT_COUNT; ++i) {
    const EngineIndicatorSettings::Arc& arc = settings.arcs[i];
    if (!arc.used) continue;
    // A wider band has its radius cut by half the extra width, which lines up the outer edges of
    // bands centred on their radius: a share of 0.1 is 0.25 s wide against the grey 0.1 s and sits
    // 0.075 s further in.
    const double t = arcThickness[i];
    drawer->fillArcMeshBuffer(*arcs[i + 1], bandTexture.get(), {0, 0}, static_cast<float>(radius - (t - 0.04) * 1.25 * s),
                              static_cast<float>((arc.start - settings.minimum) * k - 45),
                              static_cast<float>((arc.end - settings.minimum) * k - 45), 3,
                              EngineIndicatorSettings::arcColors[i], static_cast<float>(t * 2.5 * s), 0.5f, 0.01f, true,
                              static_cast<float>(0.016 / t));
    finish(arcs[i + 1]);
  }
  const int xL = static_cast<int>(centre.X + arcStartDir.X * radius + 1);
  const int xR = static_cast<int>(centre.X + arcEndDir.X * radius - 1);
  nameBox = core::rect<int>(xL, static_cast<int>(centre.Y - 0.70710677f * radius), xR, static_cast<int>(centre.Y));
  valueBox = core::rect<int>(xL, static_cast<int>(centre.Y), xR, static_cast<int>(centre.Y + arcEndDir.Y * radius));
}

void EngineIndicatorDrawing::drawRound(double value, const std::wstring& label, const core::rect<int>& rect) {
  const double k = 270.0 / (settings.maximum - settings.minimum);
  // An empty grey band marks a dial not yet built. Only the first rect shapes the dial; later
  // calls draw it at the same place and size.
  if (arcs[0]->getVertexCount() == 0) buildDial(rect);
  for (Buffer* buffer : arcs) {
    if (buffer->getVertexCount() > 0) drawer->draw2DMeshBuffer(buffer, centre, {1, 1}, 0, {0, 0});
  }
  const float size = 2.5f * radius;
  if (!std::isnan(value)) {
    // The angle falls as the value rises: on a scale of 0 to 4 the minimum gives -225 degrees, 2
    // gives -360, which is the texture unturned, and 4 gives -495.
    drawer->draw(needleTexture.get(), centre, core::dimension2d<float>(size, size),
                 static_cast<float>(-225 - (clamped(value) - settings.minimum) * k), {0.5f, 0.5f});
  }
  FlexibleFont* font = context->getFlexibleFont();
  if (!font) return;
  font->setDefaultBorderSize(0.04f);
  font->setDefaultFatness(0.4f);
  font->drawWithOptimalScale(engineGaugeValueText(value).c_str(), white, valueBox, nullptr, false);
  font->drawWithOptimalScale(label.c_str(), white, nameBox, nullptr, false);
  // The other styles draw with the same font of the context and set no defaults of their own, so
  // border and fatness go back here.
  font->setDefaultBorderSize(0);
  font->setDefaultFatness(0.5f);
}

void EngineIndicatorDrawing::drawBar(double value, core::vector2d<float> from, core::vector2d<float> to, float across) {
  video::ITexture* pointer = pointerTexture.get();
  core::vector2d<float> d = to - from;
  if (d.getLength() > 0) d /= d.getLength();
  // The pointer reaches half its height either side of the value.
  const float reach = std::min(0.25f * across / aspectOf(pointer), 0.25f * (to - from).getLength());
  from += d * reach;
  to -= d * reach;
  const float length = (to - from).getLength();
  const double perUnit = length / (settings.maximum - settings.minimum);
  const auto place = [&](double u) { return from + d * static_cast<float>((u - settings.minimum) * perUnit); };
  drawer->setColor(EngineIndicatorSettings::greyColor);
  drawer->drawLine(bandTexture.get(), from, to, 0.14f * across, 0.5f);
  const float widths[EngineIndicatorSettings::LIMIT_COUNT] = {0.14f, 0.21f, 0.21f, 0.35000000000000003f,
                                                              0.35000000000000003f};
  for (int i = 0; i < EngineIndicatorSettings::LIMIT_COUNT; ++i) {
    const EngineIndicatorSettings::Arc& arc = settings.arcs[i];
    if (!arc.used) continue;
    drawer->setColor(EngineIndicatorSettings::arcColors[i]);
    drawer->drawLine(bandTexture.get(), place(arc.start), place(arc.end), widths[i] * across, 0.5f);
  }
  drawer->setColor(white);
  if (std::isnan(value)) return;
  // The normal points down for a bar running left to right and to the right for one running
  // upwards. Along it the pointer moves by half the grey line's width, to the line's edge; its
  // rotation is -90 degrees for the first bar and 0 for the second.
  const core::vector2d<float> normal(-d.Y, d.X);
  const float rotation = static_cast<float>(std::atan2(-d.Y, d.X) * degreesPerRadian - 90);
  drawer->draw(pointer, place(clamped(value)) + normal * (0.07f * across),
               core::dimension2d<float>(0.5f * across, 0.5f * across / aspectOf(pointer)), rotation, {0.2f, 0.5f});
}

void EngineIndicatorDrawing::drawHorizontal(double value, const std::wstring& label, const core::rect<int>& rect) {
  const int m = static_cast<int>(0.005 * screenScale);
  const float h = static_cast<float>(rect.getHeight());
  const float y = 0.5f * (rect.UpperLeftCorner.Y + rect.LowerRightCorner.Y);
  drawBar(value, {static_cast<float>(rect.UpperLeftCorner.X + m), y}, {static_cast<float>(rect.LowerRightCorner.X - m), y},
          h);
  // The text ends at the upper edge of the grey line, which is 0.14 of the height thick around y;
  // without a value the name stands without its colon.
  if (FlexibleFont* font = context->getFlexibleFont())
    font->drawWithOptimalScale((std::isnan(value) ? label : label + L": " + engineValueText(value)).c_str(), white,
                               engineTextArea(rect.UpperLeftCorner.X, rect.UpperLeftCorner.Y, rect.LowerRightCorner.X,
                                              static_cast<int>(y - 0.07f * h)),
                               nullptr, false);
}

void EngineIndicatorDrawing::drawVertical(double value, const std::wstring& label, const core::rect<int>& rect) {
  const int w = rect.getWidth();
  const int h = rect.getHeight();
  const float x = 0.5f * (rect.UpperLeftCorner.X + rect.LowerRightCorner.X);
  // Drawn from the bottom up, so that larger values lie higher. In a cell 200 high the lowest 40
  // pixels are left to the text and the bar ends 10 below the top.
  drawBar(value, {x, static_cast<float>(rect.LowerRightCorner.Y - h / 5)}, {x, static_cast<float>(rect.UpperLeftCorner.Y + h / 20)},
          static_cast<float>(w));
  if (FlexibleFont* font = context->getFlexibleFont())
    font->drawWithOptimalScale((label + L"\n" + engineGaugeValueText(value)).c_str(), white,
                               engineTextArea(rect.UpperLeftCorner.X, rect.LowerRightCorner.Y - h / 5,
                                              rect.LowerRightCorner.X, rect.LowerRightCorner.Y),
                               nullptr, false);
}

void EngineIndicatorDrawing::drawText(double value, const std::wstring& label, const core::rect<int>& rect) {
  const int m = static_cast<int>(0.005 * screenScale);
  core::rect<int> inner = rect;
  inner.UpperLeftCorner += core::vector2d<int>(m, m);
  inner.LowerRightCorner -= core::vector2d<int>(m, m);
  if (FlexibleFont* font = context->getFlexibleFont())
    font->drawWithOptimalScale((label + L"\n" + engineGaugeValueText(value)).c_str(), textColor(value), inner, nullptr,
                               false);
}
