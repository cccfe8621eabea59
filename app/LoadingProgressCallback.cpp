/*
 * Paints the start-up page and advances its progress bar. nextStep and drawLoadingScreen run a
 * single modal pass with this object as the content, while showUntil hands the runner a small
 * content of lambdas that ends up in the same draw. Both ways share the loop settings made in the
 * constructor. draw paints from back to front: background, logo, bar, then hint.
 */
#include "LoadingProgressCallback.h"

#include "Drawer2D.h"
#include "LambdaModalContent.h"
#include "redrawRequest.h"
#include "timing.h"
#include "utf8.h"

#include <IGUIEnvironment.h>
#include <IGUIFont.h>
#include <IGUISkin.h>
#include <ITexture.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace irr;

// Needs exactly tipCount entries: a missing one would be a null pointer, which the constructor
// could then append to a string.
const char* const LoadingProgressCallback::tips[tipCount] = {
    "Chart style (dark, light, icao) can be selected in Preferences.",
    "Calibrate your sensors and don't move them during flight for best accuracy.",
    "Arbitrary flight plans can be created as a sequence of procedures (Direct, Approach, etc..).",
    "Switch between North Up and Track Up by pressing the compass icon.",
    "Move the center cross inside the Moving Map to select elements.",
    "Zoom in to see more details in the Moving Map (Taxiways, POIs, Ground Geometry, ...).",
    "Rotate your screen via \"General Setup\" or by restarting in the desired orientation.",
};

namespace {

const video::SColor clearColour(0xFF, 0x2E, 0x46, 0x5B);
const video::SColor gradientTop(0xFF, 0x47, 0x6C, 0x8C);
const video::SColor gradientBottom(0xFF, 0x23, 0x34, 0x45);
const video::SColor barColour(0xFF, 0xFF, 0xFF, 0xF5);
const video::SColor white(0xFF, 0xFF, 0xFF, 0xFF);

bool isBreak(wchar_t c) { return c == L' ' || c == L'\t'; }

// The break position nearest the middle, or 0 when there is none.
size_t breakPosition(const std::wstring& line) {
  const size_t middle = line.size() / 2;
  if (middle == 0) return 0;
  // Searches outwards from the middle; index 0 is left out because 0 means no break. In "ab cd ef"
  // the middle is 4: index 4 is a letter and index 5 a blank, so 5 is returned before index 3 is
  // tried.
  for (size_t distance = 0; middle + distance < line.size() || distance < middle; ++distance) {
    if (middle + distance < line.size() && isBreak(line[middle + distance])) return middle + distance;
    if (distance > 0 && distance < middle && isBreak(line[middle - distance])) return middle - distance;
  }
  return 0;
}

s32 truncated(double value) { return static_cast<s32>(value); }
s32 rounded(double value) { return static_cast<s32>(std::lround(value)); }

}  // namespace

LoadingProgressCallback::LoadingProgressCallback(Drawer2D* d, video::ITexture* logoTexture,
                                                 video::ITexture* backgroundTexture, float stepSize)
    : step(stepSize),
      logo(logoTexture),
      background(backgroundTexture),
      device(d->getDevice()),
      drawer(d),
      frames(d->getDevice()) {
  // std::rand repeats its sequence in each run unless it was seeded earlier, and the choice of
  // hint with it.
  hint = convertUtf8ToWString(std::string("Hint: ") + tips[std::rand() % tipCount]);
  loop.device = device;
  loop.clear = clearColour;
}

void LoadingProgressCallback::nextStep() {
  // Not capped here: with a step of 0.25 four calls give 1.0 and a fifth 1.25.
  progress += step;
  // Has to come before the pass, which draws only a changed page.
  requestRedraw();
  drawLoadingScreen();
}

void LoadingProgressCallback::drawLoadingScreen() { runModalPass(loop, *this, frames); }

void LoadingProgressCallback::showUntil(double endSecs) {
  // Rounded up so that the hold does not end early: 2.0004 s becomes 2001 ms.
  const auto endMs = static_cast<uint64_t>(std::ceil(endSecs * 1000.0));
  LambdaModalContent held;
  held.done = [this, endMs] { return isDone() || getMilliSecs() >= endMs; };
  // Wakes the runner when the time is up: nothing else changes on the page meanwhile.
  held.onUpdate = [endMs] { requestRedrawAt(endMs); };
  held.onDraw = [this] { draw(); };
  runModal(loop, held);
}

void LoadingProgressCallback::draw() {
  video::IVideoDriver* driver = device->getVideoDriver();
  const core::dimension2du screen = driver->getScreenSize();
  const int W = static_cast<int>(screen.Width);
  const int H = static_cast<int>(screen.Height);
  if (!background) driver->draw2DRectangle(core::rect<s32>(0, 0, W, H), gradientTop, gradientTop, gradientBottom, gradientBottom);
  // Smooths the scaled pictures; the override is switched off again before the bar and the text
  // are drawn.
  video::SMaterial& material = driver->getMaterial2D();
  material.TextureLayer[0].BilinearFilter = true;
  material.TextureLayer[0].TrilinearFilter = true;
  material.TextureLayer[0].AnisotropicFilter = 0;
  driver->enableMaterial2D(true);
  if (background) drawBackground(W, H);
  drawLogo(W, H);
  driver->enableMaterial2D(false);
  // On a screen of 1024 x 768 the bar spans 317 to 706 across and 552 to 576 down.
  drawer->drawRoundLoadingBar(barColour,
                              core::rect<s32>(truncated(0.31 * W), truncated(0.72 * H), truncated(0.69 * W),
                                              truncated(0.75 * H)),
                              progress, 2.0f);
  drawHint(W, H);
}

void LoadingProgressCallback::drawBackground(int W, int H) {
  // Covers the screen keeping the picture's proportions; what overflows is cut at the edges.
  const core::dimension2du image = background->getOriginalSize();
  if (image.Width == 0 || image.Height == 0) return;
  const double tw = image.Width;
  const double th = image.Height;
  // The larger ratio fills both directions: a 1000 x 500 picture on an 800 x 600 screen gives
  // max(0.8, 1.2) = 1.2, so it becomes 1200 x 600 and reaches from x = -200 to 1000.
  const double s = std::max(W / tw, H / th);
  const core::rect<s32> destination(rounded((W - tw * s) / 2), rounded((H - th * s) / 2), rounded((W + tw * s) / 2),
                                    rounded((H + th * s) / 2));
  const core::rect<s32> source(0, 0, static_cast<s32>(image.Width), static_cast<s32>(image.Height));
  const core::rect<s32> screen(0, 0, W, H);
  device->getVideoDriver()->draw2DImage(background, destination, source, &screen, nullptr, false);
}

void LoadingProgressCallback::drawLogo(int W, int H) {
  // Relies on isDone to keep passes without a logo from drawing, as the pointer is not checked
  // here.
  const core::dimension2du image = logo->getOriginalSize();
  if (image.Width == 0) return;
  const float width = 0.4481752f * static_cast<float>(W);
  const float height = static_cast<float>(image.Height) * width / static_cast<float>(image.Width);
  drawer->draw(logo, core::vector2d<float>(0.5f * static_cast<float>(W), 0.38f * static_cast<float>(H)),
               core::dimension2d<float>(width, height), 0.0f, core::vector2d<float>(0.5f, 0.5f));
}

void LoadingProgressCallback::drawHint(int W, int H) {
  gui::IGUIEnvironment* gui = device->getGUIEnvironment();
  gui::IGUIFont* font = gui->getSkin() ? gui->getSkin()->getFont() : nullptr;
  if (!font || font == gui->getBuiltInFont()) return;
  const s32 lineHeight = static_cast<s32>(font->getDimension(hint.c_str()).Height);
  const core::rect<s32> area(truncated(0.19 * W), truncated(0.56 * H), truncated(0.81 * W), truncated(0.65 * H));
  // Lines as wide as the hint's area: a line only as narrow as the screen would spill beside it.
  const std::vector<std::wstring> lines =
      wrapHint(hint, static_cast<unsigned>(area.getWidth()),
               [font](const std::wstring& line) { return font->getDimension(line.c_str()).Width; });
  // Centres the block of lines: an area 69 high and three lines of 20 leave 9, so the text starts
  // 4 below the area's top. With more lines than fit, the offset turns negative and the text
  // spills about equally above and below.
  s32 top = area.UpperLeftCorner.Y + (area.getHeight() - static_cast<s32>(lines.size()) * lineHeight) / 2;
  for (const std::wstring& line : lines) {
    const core::rect<s32> box(area.UpperLeftCorner.X, top, area.LowerRightCorner.X, top + lineHeight);
    font->draw(line.c_str(), box, white, true, true);
    top += lineHeight;
  }
}

std::vector<std::wstring> LoadingProgressCallback::wrapHint(const std::wstring& text, unsigned maxWidth,
                                                            const std::function<unsigned(const std::wstring&)>& widthOf) {
  std::vector<std::wstring> lines{text};
  // The same index is measured again after a split, since the first part may still be too wide.
  // Each break lies inside the line, so both parts are shorter than before and the loop ends.
  for (size_t i = 0; i < lines.size();) {
    const size_t at = widthOf(lines[i]) > maxWidth ? breakPosition(lines[i]) : 0;
    if (at == 0) {
      ++i;
      continue;
    }
    const std::wstring rest = lines[i].substr(at);
    lines[i].resize(at);
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, rest);
  }
  return lines;
}
