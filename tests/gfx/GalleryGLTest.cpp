/*
 * Draws one 640 x 480 frame in a GL window, reads single pixels back and compares them with a
 * table of expected colours. Two generated textures, the 2D drawer, the loading bars and two texts
 * all go into that one frame, between beginFrame and endFrame. The drawer's colour and
 * anti-aliasing value and the font's defaults carry over from call to call, so the order of the
 * drawing calls matters. Moving a shape means moving its probes in the table as well.
 */
#include "BMFontLoader.h"
#include "Drawer2D.h"
#include "FlexibleFont.h"
#include "FlexibleFontManager.h"
#include "GLTestWindow.h"
#include "TempDir.h"
#include "shaderSource.h"

#include <IImage.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace irr;

namespace {

// Also the value for "nothing drawn here" in the probes, so no shape may use this exact colour.
const video::SColor BACKGROUND(255, 20, 24, 32);

// Whole-number mean of the channels, alpha left out: BACKGROUND gives (20 + 24 + 32) / 3 = 25.
u32 brightness(video::SColor c) { return (c.getRed() + c.getGreen() + c.getBlue()) / 3; }

// How many pixels of the rectangle pass the test.
int count(const GLTestWindow& window, const core::rect<s32>& area, bool (*test)(video::SColor)) {
  // The right and lower edges are excluded: borderText, 340 to 630 by 270 to 320, covers 290 x 50
  // = 14500 pixels.
  int n = 0;
  for (s32 y = area.UpperLeftCorner.Y; y < area.LowerRightCorner.Y; ++y)
    for (s32 x = area.UpperLeftCorner.X; x < area.LowerRightCorner.X; ++x) n += test(window.pixel(x, y)) ? 1 : 0;
  return n;
}

// Four solid quarters, large enough that filtering leaves their middles alone.
video::ITexture* quartersTexture(video::IVideoDriver* driver) {
  // Drawn on an 80 x 80 quad, each texel covers 2.5 pixels and each quarter 40, so the probes at
  // 40 and 80 sit in the quarters' middles, far from the blended seams.
  const u32 size = 32;
  // Order is upper left, upper right, lower left, lower right. The index below adds 2 for the
  // lower half and 1 for the right one: x = 20, y = 5 gives 0 + 1, green.
  const video::SColor quarters[4] = {video::SColor(255, 255, 0, 0), video::SColor(255, 0, 255, 0),
                                     video::SColor(255, 0, 0, 255), video::SColor(255, 255, 255, 255)};
  video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2du(size, size));
  for (u32 y = 0; y < size; ++y)
    for (u32 x = 0; x < size; ++x) image->setPixel(x, y, quarters[(y < size / 2 ? 0 : 2) + (x < size / 2 ? 0 : 1)]);
  video::ITexture* texture = driver->addTexture("gallery-quarters", image);
  // createImage hands its reference to the caller, so it is released here. The texture belongs to
  // the driver, and callers must not drop it.
  image->drop();
  return texture;
}

// A white disc on transparency: its quarters make round corners.
video::ITexture* discTexture(video::IVideoDriver* driver) {
  const u32 size = 64;
  video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2du(size, size));
  for (u32 y = 0; y < size; ++y)
    for (u32 x = 0; x < size; ++x) {
      // Measured from pixel centres, which keeps the disc symmetric: columns 31 and 32 lie at -0.5
      // and 0.5. Pixel (0, 0) has 2 x 31.5² = 1984.5, above 32² = 1024, and stays transparent.
      const f32 dx = x + 0.5f - size / 2.0f, dy = y + 0.5f - size / 2.0f;
      const bool inside = dx * dx + dy * dy <= (size / 2.0f) * (size / 2.0f);
      // Outside pixels stay white with alpha 0, so filtering along the rim changes the alpha and
      // does not mix in a dark colour.
      image->setPixel(x, y, video::SColor(inside ? 255 : 0, 255, 255, 255));
    }
  video::ITexture* texture = driver->addTexture("gallery-disc", image);
  image->drop();
  return texture;
}

Points2D points(std::initializer_list<core::vector2df> list) {
  Points2D result;
  for (const core::vector2df& p : list) result.push_back(p);
  return result;
}

}  // namespace

// One frame with every kind of shape the drawer makes, checked by pixels and kept as a picture.
TEST(GalleryGL, EveryShapeLooksRight) {
  GLTestWindow window(640, 480);
  ASSERT_TRUE(window.ok());
  setShaderDirectory(sourceDir() + "/media/Shaders/");
  Drawer2D::initStaticVars();
  Drawer2D drawer(window.device());
  video::IVideoDriver* driver = window.driver();
  video::ITexture* quarters = quartersTexture(driver);
  video::ITexture* disc = discTexture(driver);
  FlexibleFontManager* fonts = new FlexibleFontManager(window.device());
  BMFontLoader* loader = new BMFontLoader(fonts);
  fonts->addFontLoader(loader);
  FlexibleFont* font = fonts->getFont((sourceDir() + "/media/sdff/Roboto-Medium.fnt").c_str());
  ASSERT_NE(font, nullptr);
  font->setDefaultScale({0.7f, 0.7f});
  // Used twice: as the place for each text and as the area whose pixels are counted afterwards.
  const core::rect<s32> borderText(340, 270, 630, 320), shadowPanel(340, 340, 630, 410);

  window.beginFrame(BACKGROUND);
  // Quads: a textured one and a turned, tinted one.
  drawer.draw(quarters, core::rect<int>(20, 20, 100, 100));
  drawer.setColor(video::SColor(255, 255, 200, 0));
  drawer.draw(nullptr, core::vector2df(160, 60), core::dimension2d<f32>(50, 20), 30, core::vector2df(0.5f, 0.5f));
  // The tint stays set until changed; the line's probe at (170, 100) expects pure white.
  drawer.setColor(video::SColor(255, 255, 255, 255));
  drawer.drawLine(nullptr, core::vector2df(120, 100), core::vector2df(220, 100), 3.0f);

  // Anti-aliased outlines: a straight band, a zigzag with sharp corners, a textured closed outline.
  drawer.setDefaultPolygonAAValue(0.3f);
  // 12 wide around y = 40, so it covers rows 34 to 45. The probes at 33 and 46 are the first rows
  // outside, and row 35 lies in the faded edge.
  drawer.drawPolygon(points({{260, 40}, {400, 40}}), video::SColor(255, 255, 255, 255), 12, 0.01f, nullptr, false);
  drawer.drawPolygon(points({{420, 20}, {460, 90}, {500, 20}, {540, 90}, {580, 20}}), video::SColor(255, 80, 200, 255),
                     8, 0.01f, nullptr, false);
  // Filled concave L with its outline drawn over it.
  const Points2D ell = points({{20, 130}, {120, 130}, {120, 180}, {70, 180}, {70, 230}, {20, 230}});
  // The fill goes first so that the outline stays visible on top. The probes lie at least 20
  // pixels away from the outline and see the plain fill colour.
  drawer.drawFilledPolygon(ell, video::SColor(255, 40, 160, 60));
  drawer.drawPolygon(ell, video::SColor(255, 200, 255, 200), 4);
  drawer.setDefaultPolygonAAValue(0.0f);

  // Rounded rectangle, rectangle outline, circle, arc.
  drawer.drawRectWithCorner(core::rect<f32>(170, 150, 250, 200), 0.5f, 20, disc, video::SColor(255, 90, 90, 220));
  drawer.drawRectOutline(core::rect<int>(160, 240, 260, 280), video::SColor(255, 255, 255, 255), 2);
  drawer.drawCircle(core::vector2df(330, 200), 40, 64, video::SColor(255, 255, 255, 255), 4);
  drawer.setColor(video::SColor(255, 255, 140, 0));
  // 0 to 180 runs over the top: the probes expect paint at (450, 160) and near the left end, and
  // none at (450, 240).
  drawer.drawArc(nullptr, core::vector2d<int>(450, 200), 40, 0, 180, 5, 6);
  drawer.setColor(video::SColor(255, 255, 255, 255));

  // Loading indicators.
  drawer.drawRoundLoadingBar(video::SColor(255, 0, 200, 255), core::rect<s32>(20, 300, 320, 350), 0.5f, 3);
  // 0.3 of the 300 pixel width fills up to about x = 20 + 90 = 110, so x = 80 is filled and x =
  // 200 is empty.
  drawLoadingBar(window.device(), video::SColor(255, 255, 255, 0), core::rect<s32>(20, 370, 320, 400), 0.3f);

  // Text with a red border, and text with a shadow on a light panel.
  font->setDefaultMaterialType(fonts->getSDFFMaterialType());
  font->setDefaultBorderColor(video::SColor(255, 230, 0, 0));
  font->setDefaultBorderSize(0.15f);
  font->draw(L"Vantrel 123\u00b0 \u00b1", borderText, video::SColor(255, 255, 255, 255), true, true);
  // The grey has brightness 160, which neither count below takes in. On the bare background, at
  // 25, the search for dark shadow pixels would count the background itself.
  drawer.setColor(video::SColor(255, 160, 160, 160));
  drawer.draw(nullptr, shadowPanel);
  drawer.setColor(video::SColor(255, 255, 255, 255));
  font->setDefaultMaterialType(fonts->getSDFFWithShadowsMaterialType());
  // Defaults stay on the font, so the first text's border has to be cleared or it would still be
  // set for this one.
  font->setDefaultBorderSize(0.0f);
  font->setDefaultShadow({{0.003f, 0.003f}, 0.1f, video::SColor(255, 0, 0, 0)});
  font->draw(L"Shadow \u2192 ok", shadowPanel, video::SColor(255, 255, 255, 255), true, true);
  window.endFrame();
  // Gives up the test's own reference; the manager holds another. The font came from getFont
  // without a reference for the test, so it is not dropped here, nor used after the manager goes.
  loader->drop();
  fonts->drop();

  // Saved before the probes are checked, so a failing run still leaves a picture to look at.
  EXPECT_TRUE(window.save(artefactDir() + "/gallery.png"));

  // Pixels that must show one colour; DRAWN: anything but the background.
  const video::SColor DRAWN(0, 0, 0, 0), WHITE(255, 255, 255, 255), GREEN(255, 40, 160, 60), BLUE(255, 90, 90, 220);
  // With DRAWN as its colour a probe passes on anything but BACKGROUND; otherwise the match must
  // be exact. DRAWN has alpha 0, so it cannot equal one of the opaque expected colours.
  struct Probe { const char* what; int x, y; video::SColor colour; };
  const Probe probes[] = {
      {"quad, red quarter", 40, 40, video::SColor(255, 255, 0, 0)},
      {"quad, green quarter", 80, 40, video::SColor(255, 0, 255, 0)},
      {"quad, blue quarter", 40, 80, video::SColor(255, 0, 0, 255)},
      {"turned quad", 160, 60, video::SColor(255, 255, 200, 0)},
      {"line", 170, 100, WHITE},
      {"band middle", 330, 40, WHITE},
      {"above the band", 330, 33, BACKGROUND},
      {"below the band", 330, 46, BACKGROUND},
      {"zigzag tip", 460, 86, DRAWN},
      {"below the cut zigzag tip", 460, 110, BACKGROUND},
      {"L, lower arm", 45, 200, GREEN},
      {"L, upper arm", 95, 155, GREEN},
      {"L, notch", 100, 210, BACKGROUND},
      {"rounded rectangle, middle", 210, 175, BLUE},
      {"rounded rectangle, top edge", 210, 132, BLUE},
      {"rounded rectangle, left edge", 152, 175, BLUE},
      {"rounded-off corner, upper left", 151, 131, BACKGROUND},
      {"rounded-off corner, lower right", 268, 218, BACKGROUND},
      {"below the rounded rectangle", 210, 222, BACKGROUND},
      {"rectangle outline", 210, 240, DRAWN},
      {"inside the rectangle outline", 210, 260, BACKGROUND},
      {"circle top", 330, 160, DRAWN},
      {"circle left", 290, 200, DRAWN},
      {"circle centre", 330, 200, BACKGROUND},
      {"arc top", 450, 160, DRAWN},
      {"arc start, left", 411, 196, DRAWN},
      {"no arc below", 450, 240, BACKGROUND},
      {"round loading bar frame", 170, 300, DRAWN},
      {"round loading bar, filled half", 100, 325, video::SColor(255, 0, 200, 255)},
      {"round loading bar, empty half", 240, 325, BACKGROUND},
      {"loading bar frame", 20, 385, video::SColor(255, 255, 255, 0)},
      {"loading bar, filled 30 %", 80, 385, video::SColor(255, 255, 255, 0)},
      {"loading bar, empty part", 200, 385, BACKGROUND},
      {"shadow panel", 345, 345, video::SColor(255, 160, 160, 160)},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.what);
    if (p.colour == DRAWN)
      EXPECT_NE(window.pixel(p.x, p.y), BACKGROUND);
    else
      EXPECT_EQ(window.pixel(p.x, p.y), p.colour);
  }
  // The band's edges fade.
  const u32 edge = brightness(window.pixel(330, 35));
  // The row must be a blend: above 25 + 20 = 45, yet clearly below the band's full 255.
  EXPECT_GT(edge, brightness(BACKGROUND) + 20);
  EXPECT_LT(edge, 220u);

  // Glyphs where the text was drawn, with their border and shadow around them.
  EXPECT_GT(count(window, borderText, [](video::SColor c) { return brightness(c) > 220; }), 100);
  // Picks out the border colour (230, 0, 0): white glyphs fail on green, the background on red.
  EXPECT_GT(count(window, borderText, [](video::SColor c) { return c.getRed() > 150 && c.getGreen() < 60; }), 100);
  EXPECT_GT(count(window, shadowPanel, [](video::SColor c) { return brightness(c) > 220; }), 100);
  EXPECT_GT(count(window, shadowPanel, [](video::SColor c) { return brightness(c) < 70; }), 50);
}
