/*
 * Draws the skin's buttons, panes, window backgrounds, scroll bars and icons into a GL window and
 * judges them by reading pixels back. The fixture shares one 480 × 320 window among its tests and
 * builds a fresh SkinHarness for each; a test sets the mode, draws inside frame(), and samples the
 * finished picture with px(). Expected colours are often a tint multiplied by a grey level of the
 * media image, so the tables depend on those images as well as on the skin's code. Sample points
 * come in pairs on both sides of an edge, so that a shape that is too large fails as surely as one
 * that is too small. The test without media builds its own window and harness on an empty home
 * folder, and the last test saves one picture per mode.
 */
#include "SkinHarness.h"

#include "AggregateSkinExtension.h"
#include "ButtonTexture.h"
#include "ColorNear.h"
#include "SharedGLWindowTest.h"
#include "IAggregatableSkinExtension.h"
#include "RectangularAggregation.h"
#include "ScrollBarImageSkinExtension.h"
#include "SkinExtensionId.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IGUIListBox.h>
#include <IImage.h>
#include <IVideoDriver.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace irr;
using video::SColor;

namespace {

// The background of the frames, so a sample near it means that nothing was drawn there. Its three
// channels are equal, which lets the tick test recognise blue or gold by the difference between
// red and blue alone.
const SColor clearGrey(255, 200, 200, 200);

// The mode's number is the index, so the names must stay in the order of the enum's values and the
// mode must be one of the three. The result also becomes part of the screenshot's file name.
std::string modeLabel(Skin::Mode mode) {
  const char* names[] = {"dark", "light", "modern-dark"};
  return names[mode];
}

// The colour scaled by a grey level of a texture (the tint times the image).
SColor scaled(SColor c, int level) {
  // Integer division cuts the fraction: 0x60 is 96, and 96 × 230 / 255 gives 86, not 86.6. The
  // tolerances of the comparisons have to absorb this as well as the driver's own rounding. Alpha
  // is set to 255 whatever the tint had.
  return SColor(255, c.getRed() * level / 255, c.getGreen() * level / 255, c.getBlue() * level / 255);
}

core::position2di centre(const core::recti& r) { return r.getCenter(); }

class SkinGLTest : public SharedGLWindowTest {
 public:
  // The size matters to the tests: the corner limits are computed from the smaller side of 320,
  // and the sampled coordinates have to lie inside 480 × 320.
  static void SetUpTestSuite() { openWindow(480, 320); }

 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body but still run TearDown, which then finds
    // harness empty and env null.
    ASSERT_TRUE(window.ok());
    harness = std::make_unique<SkinHarness>(window.device());
    skin = harness->skin;
    env = window.device()->getGUIEnvironment();
  }
  // The next test starts with no elements and the engine's own skin.
  void TearDown() override {
    // The harness goes before the elements are cleared: its destructor hands the parent skin back
    // to the environment and drops the program skin. That leaves env->clear() working with a skin
    // that is still alive.
    harness.reset();
    if (env) env->clear();
  }

  // One frame cleared to clearGrey with the given drawing.
  void frame(const std::function<void()>& draw) {
    window.beginFrame(clearGrey);
    draw();
    window.endFrame();
  }
  // Reads from the frame drawn last, so a value needed after another frame() call must be copied
  // first, as the tests do with their reference colours.
  SColor px(core::position2di p) const { return window.pixel(p.X, p.Y); }
  // The skin's extension of the id, as the class the id stands for.
  template <typename Extension>
  Extension* extension(u32 id) const {
    // The cast is unchecked, so the caller has to name a class that the extension of this id
    // really is. A wrong pairing of id and class would not be noticed here.
    return static_cast<Extension*>(skin->getExtension(aggregatableSkinExtensionName, id));
  }

  // The 10 × 10 rectangle plays no part in the checks, because the tests pass the area to draw
  // straight to the skin. The environment owns the returned button and releases it in TearDown, so
  // callers must not drop it.
  gui::IGUIButton* button(const char* style, bool enabled = true) {
    gui::IGUIButton* b = env->addButton(core::recti(0, 0, 10, 10), nullptr, skin->getButtonStyle(style));
    b->setEnabled(enabled);
    return b;
  }

  std::unique_ptr<SkinHarness> harness;
  Skin* skin = nullptr;
  gui::IGUIEnvironment* env = nullptr;
};

TEST_F(SkinGLTest, RoundedButtonsPerModeAndWhenDisabled) {
  struct Case {
    Skin::Mode mode;
    SColor enabledCentre;  // tint times the frame image's middle
  };
  // The classic frame is a gradient from 255 to 205 (230 in the middle); the Modern Dark one is flat.
  const Case cases[] = {
      {Skin::DARK, scaled(SColor(0xff606060), 230)},
      {Skin::LIGHT, scaled(SColor(0xffffffff), 230)},
      {Skin::MODERN_DARK, SColor(0xff606060)},
  };
  const core::recti enabledRect(20, 20, 140, 70);
  const core::recti disabledRect(20, 100, 140, 150);
  // The same two buttons serve all three modes. This also checks that the skin takes a button's
  // look from the current mode while drawing, since the buttons are not made again after setMode.
  gui::IGUIButton* enabled = button("stdNormal");
  gui::IGUIButton* disabled = button("stdNormal", false);
  for (const Case& c : cases) {
    SCOPED_TRACE(modeLabel(c.mode));
    skin->setMode(c.mode);
    frame([&] {
      skin->draw3DButtonPaneStandard(enabled, enabledRect);
      skin->draw3DButtonPaneStandard(disabled, disabledRect);
    });
    // The disabled colour is compared with half of what was measured on the enabled button, not
    // with a table value, so the image's grey level cancels out. In dark mode about 86 in the
    // middle must become about 43.
    const SColor on = px(centre(enabledRect));
    const SColor off = px(centre(disabledRect));
    EXPECT_TRUE(near(on, c.enabledCentre, 6));
    // Disabled: the tint's red, green and blue are halved.
    EXPECT_TRUE(near(off, SColor(255, on.getRed() / 2, on.getGreen() / 2, on.getBlue() / 2), 3));
    // Rounded corners leave the rectangle's corner pixel alone; its edges' middles are covered.
    EXPECT_TRUE(near(px(enabledRect.UpperLeftCorner), clearGrey, 2));
    // These two samples enclose the left edge at x = 20, halfway down where no corner rounding
    // reaches: x = 22 must be covered and x = 18 must still show the background.
    EXPECT_FALSE(near(px({enabledRect.UpperLeftCorner.X + 2, centre(enabledRect).Y}), clearGrey, 10));
    EXPECT_TRUE(near(px({enabledRect.UpperLeftCorner.X - 2, centre(enabledRect).Y}), clearGrey, 2));
  }
}

TEST_F(SkinGLTest, DisabledButtonWithoutColoursIsGrey) {
  // A null second argument makes a style without colours, so its frame is drawn untinted. The
  // harness starts in Modern Dark, whose frames are flat white; the pixels therefore show the tint
  // itself: white when enabled, 0x80 when disabled. The coloured stdNormal halves 0x60 to 0x30
  // instead.
  const s32 plain = skin->addButtonStyle("plain", ButtonStyle(ButtonStyle::ROUNDED, nullptr, nullptr, nullptr, 0.f));
  gui::IGUIButton* on = env->addButton(core::recti(0, 0, 10, 10), nullptr, plain);
  gui::IGUIButton* off = env->addButton(core::recti(0, 0, 10, 10), nullptr, plain);
  off->setEnabled(false);
  gui::IGUIButton* grey = button("stdNormal", false);
  const core::recti a(20, 20, 140, 70), b(200, 20, 320, 70), c(20, 100, 140, 150);
  frame([&] {
    skin->draw3DButtonPaneStandard(on, a);
    skin->draw3DButtonPaneStandard(off, b);
    skin->draw3DButtonPaneStandard(grey, c);
  });
  EXPECT_TRUE(near(px(centre(a)), SColor(0xffffffff), 2));
  EXPECT_TRUE(near(px(centre(b)), SColor(0xff808080), 2));
  EXPECT_TRUE(near(px(centre(c)), SColor(0xff303030), 2));
}

TEST_F(SkinGLTest, TransparentTintsFadeTheFrame) {
  struct Case {
    Skin::Mode mode;
    const char* style;
    SColor beside;  // left of the icon, inside the button
  };
  // Modern Dark frames are flat white: a half transparent 0x808080 tint gives (200 + 128) / 2.
  const Case cases[] = {
      {Skin::MODERN_DARK, "sensorsNormal", clearGrey},
      {Skin::MODERN_DARK, "mapmenu", clearGrey},
      {Skin::DARK, "mapmenu", clearGrey},
      {Skin::MODERN_DARK, "binTransparent", SColor(255, 164, 164, 164)},
      {Skin::MODERN_DARK, "stdNormal", SColor(0xff606060)},
  };
  // The sample lies at x = 40, y = 50, on the frame but clear of the icon. A tint with alpha 0,
  // such as the 0x00ffffff of sensorsNormal in Modern Dark, has to leave the background as it was.
  const core::recti r(20, 20, 200, 80);
  for (const Case& c : cases) {
    SCOPED_TRACE(modeLabel(c.mode) + " " + c.style);
    skin->setMode(c.mode);
    // Each case makes its button inside the frame. The buttons stay in the environment until
    // TearDown, which does no harm as the skin is called directly and the environment's own
    // drawing is not started here.
    frame([&] { skin->draw3DButtonPaneStandard(button(c.style), r); });
    EXPECT_TRUE(near(px({r.UpperLeftCorner.X + 20, centre(r).Y}), c.beside, 3));
  }
}

TEST_F(SkinGLTest, UnknownIdsDrawTheDefaultStyle) {
  skin->setMode(Skin::DARK);
  // The four ways to have no usable style: -1, which is also what a lookup by an unknown name
  // returns, a number beyond the registered styles, and below a null element. Each must look like
  // stdNormal, drawn into the first rectangle as the reference.
  gui::IGUIButton* none = env->addButton(core::recti(0, 0, 10, 10), nullptr, -1);
  gui::IGUIButton* beyond = env->addButton(core::recti(0, 0, 10, 10), nullptr, 1000);
  gui::IGUIButton* red = button("redNormal");
  const core::recti rects[] = {{10, 10, 110, 60}, {130, 10, 230, 60}, {250, 10, 350, 60}, {10, 100, 110, 150}};
  frame([&] {
    skin->draw3DButtonPaneStandard(button("stdNormal"), rects[0]);
    skin->draw3DButtonPaneStandard(none, rects[1]);
    skin->draw3DButtonPaneStandard(beyond, rects[2]);
    skin->draw3DButtonPaneStandard(nullptr, rects[3]);
  });
  const SColor reference = px(centre(rects[0]));
  for (const core::recti& r : rects) EXPECT_TRUE(near(px(centre(r)), reference, 1));
  // A registered id does draw its own style.
  frame([&] { skin->draw3DButtonPaneStandard(red, rects[0]); });
  // Without this check the comparisons above would also pass if the skin ignored the style and
  // drew each button alike. A margin of 60 in red is far beyond the tolerance of 1 used there.
  EXPECT_GT(px(centre(rects[0])).getRed(), reference.getRed() + 60);
}

TEST_F(SkinGLTest, PressedButtons) {
  skin->setMode(Skin::MODERN_DARK);
  gui::IGUIButton* row = button("stdRow");
  const core::recti r(20, 20, 220, 60);
  // The rectangle covers rows 20 to 59, as its lower edge at 60 is exclusive, so these are the
  // first and the last row drawn. Pressing a gradient row must swap the two colours found there.
  const core::position2di top(120, 20), bottom(120, 59);
  frame([&] { skin->draw3DButtonPaneStandard(row, r); });
  EXPECT_TRUE(near(px(top), SColor(0xff434343), 1));
  EXPECT_TRUE(near(px(bottom), SColor(0xff3c3c3c), 1));
  frame([&] { skin->draw3DButtonPanePressed(row, r); });
  EXPECT_TRUE(near(px(top), SColor(0xff3c3c3c), 1));
  EXPECT_TRUE(near(px(bottom), SColor(0xff434343), 1));

  // Pressed frames use the pressed image in every mode (its middle is darker: 190 of 255).
  gui::IGUIButton* normal = button("stdNormal");
  // Both modes tint stdNormal with 0x606060, so one expected value serves them: 96 × 190 / 255 =
  // 71. Unpressed, the dark frame would give 86 and the Modern Dark one 96, both outside the
  // tolerance of 6.
  for (Skin::Mode mode : {Skin::DARK, Skin::MODERN_DARK}) {
    skin->setMode(mode);
    frame([&] { skin->draw3DButtonPanePressed(normal, r); });
    EXPECT_TRUE(near(px(centre(r)), scaled(SColor(0xff606060), 190), 6)) << modeLabel(mode);
  }
}

// The white glyph pixels of a square area, row by row.
std::vector<bool> glyph(const GLTestWindow& window, core::position2di origin, int size) {
  // Holds size × size entries with pixel (x, y) at y * size + x. mismatch() and the source
  // functions of the icon test rely on this layout.
  std::vector<bool> out;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const SColor c = window.pixel(origin.X + x, origin.Y + y);
      // The sum must exceed 510, that is a mean level above 170, so the darker frame around the
      // icon and the faint pixels of smoothed edges do not count as glyph.
      out.push_back(c.getRed() + c.getGreen() + c.getBlue() > 3 * 170);
    }
  }
  return out;
}

// Share of the glyph pixels of either image that have no glyph pixel at or next to the same place
// in the other (turned textures land up to a pixel apart).
double mismatch(const std::vector<bool>& a, const std::vector<bool>& b, int m) {
  // Counts the glyph pixels of one image without a partner in the 3 × 3 area around the same place
  // in the other, and adds all its glyph pixels to total. It has to run in both directions: one
  // alone would accept an image whose extra pixels the other lacks.
  auto unmatched = [m](const std::vector<bool>& from, const std::vector<bool>& in, int& total) {
    int count = 0;
    for (int y = 0; y < m; ++y) {
      for (int x = 0; x < m; ++x) {
        if (!from[y * m + x]) continue;
        ++total;
        bool found = false;
        for (int dy = -1; dy <= 1 && !found; ++dy) {
          for (int dx = -1; dx <= 1 && !found; ++dx) {
            const int ex = x + dx, ey = y + dy;
            // The range checks come before the index is used. Without them a neighbour left of
            // column 0 would be read from the end of the row above, and the corner cases would
            // read outside the vector.
            found = ex >= 0 && ey >= 0 && ex < m && ey < m && in[ey * m + ex];
          }
        }
        if (!found) ++count;
      }
    }
    return count;
  };
  int total = 0;
  const int count = unmatched(a, b, total) + unmatched(b, a, total);
  // Two images without any glyph pixel count as a complete mismatch, so an icon that was not drawn
  // at all cannot pass the upper limit. Otherwise 5 unmatched of 100 and 16 unmatched of 110 give
  // 21 / 210 = 0.1.
  return total ? static_cast<double>(count) / total : 1.0;
}

TEST_F(SkinGLTest, IconsTurnWithTheirStyleInsideTheSameRectangle) {
  skin->setMode(Skin::DARK);
  // Square buttons: the icon fills the square 4 pixels inside.
  const int n = 64;
  const core::recti up(20, 20, 20 + n, 20 + n);
  struct Case {
    const char* style;
    // Where a pixel of the turned icon comes from in the unturned one.
    std::function<int(int x, int y)> source;
  };
  // 64 less 4 pixels on each side leaves 56. The functions below copy this value, and it must
  // equal the size given to glyph(), or their indexes would address other pixels.
  const int m = n - 8;
  // Each function maps a place in the turned icon back to an index in the upright one. For "r" the
  // top left pixel (0, 0) gives 55 * 56 + 0, the bottom left pixel of the original, which is where
  // a clockwise quarter turn takes it from.
  const Case cases[] = {
      {"r", [=](int x, int y) { return (m - 1 - x) * m + y; }},            // turned 90 degrees clockwise
      {"d", [=](int x, int y) { return (m - 1 - y) * m + (m - 1 - x); }},  // turned 180 degrees
      {"l", [=](int x, int y) { return x * m + (m - 1 - y); }},            // turned 90 degrees anticlockwise
  };
  const core::recti turned(200, 20, 200 + n, 20 + n);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    frame([&] {
      skin->draw3DButtonPaneStandard(button("u"), up);
      skin->draw3DButtonPaneStandard(button(c.style), turned);
    });
    const std::vector<bool> original = glyph(window, up.UpperLeftCorner + core::position2di(4, 4), m);
    const std::vector<bool> actual = glyph(window, turned.UpperLeftCorner + core::position2di(4, 4), m);
    std::vector<bool> expected(actual.size());
    for (int y = 0; y < m; ++y) {
      for (int x = 0; x < m; ++x) expected[y * m + x] = original[c.source(x, y)];
    }
    // The first limit proves that the icon really changed: an arrow left upright would match the
    // original almost fully. The second allows a tenth of the pixels to differ after the turn, for
    // smoothed edges.
    EXPECT_GT(mismatch(actual, original, m), 0.5);
    EXPECT_LT(mismatch(actual, expected, m), 0.1);
  }
}

TEST_F(SkinGLTest, SunkenPanes) {
  const SColor colour(255, 200, 100, 240);
  // The classic pane image is a gradient from 215 to 255 (235 in the middle); the flat ones are white.
  struct Case {
    Skin::Mode mode;
    bool flat;
    bool listBox;
    SColor centre;
  };
  // In dark mode the flat flag selects the white image, but a list box element brings the gradient
  // back even with the flag set. Modern Dark shows the plain colour in both of its cases. The
  // gradient turns (200, 100, 240) into (184, 92, 221).
  const Case cases[] = {
      {Skin::DARK, false, false, scaled(colour, 235)}, {Skin::DARK, true, false, colour},
      {Skin::DARK, true, true, scaled(colour, 235)},   {Skin::LIGHT, true, false, colour},
      {Skin::MODERN_DARK, false, false, colour},        {Skin::MODERN_DARK, true, true, colour},
  };
  gui::IGUIListBox* list = env->addListBox(core::recti(0, 0, 10, 10));
  const core::recti r(40, 40, 240, 140);
  for (const Case& c : cases) {
    SCOPED_TRACE(modeLabel(c.mode) + (c.flat ? " flat" : "") + (c.listBox ? " list" : ""));
    skin->setMode(c.mode);
    frame([&] { skin->draw3DSunkenPane(c.listBox ? list : nullptr, colour, c.flat, true, r); });
    EXPECT_TRUE(near(px(centre(r)), c.centre, 5));
    EXPECT_TRUE(near(px({r.UpperLeftCorner.X - 2, 90}), clearGrey, 2));
  }
}

TEST_F(SkinGLTest, WindowBackgroundsAndShadow) {
  struct Case {
    Skin::Mode mode;
    SColor centre;
  };
  // The tints are the window colours of the modes and the second numbers the grey level in the
  // middle of each image: 0x28 is 40, and 40 × 228 / 255 gives 35. Modern Dark shows its colour
  // unchanged.
  const Case cases[] = {
      {Skin::DARK, scaled(SColor(0xff283c4e), 228)},
      {Skin::LIGHT, scaled(SColor(0xffffffff), 250)},
      {Skin::MODERN_DARK, SColor(0xff434343)},
  };
  const core::recti r(140, 90, 340, 230);
  for (const Case& c : cases) {
    SCOPED_TRACE(modeLabel(c.mode));
    skin->setMode(c.mode);
    core::recti client;
    // Starts with a value that is not the expected one, so the comparison with an all-zero
    // rectangle below proves that the call returned it. client starts with zeros for the same
    // reason, as it must end up equal to r.
    core::recti returned(1, 1, 1, 1);
    frame([&] { returned = skin->draw3DWindowBackground(nullptr, false, SColor(0), r, nullptr, &client); });
    EXPECT_EQ(client, r);
    EXPECT_EQ(returned, core::recti(0, 0, 0, 0));
    EXPECT_TRUE(near(px(centre(r)), c.centre, 5));
    // The shadow darkens a band around the window that fades out within (int)(0.15 × √(200 × 140)) = 25 pixels.
    const SColor justOutside = px({r.UpperLeftCorner.X - 4, 160});
    EXPECT_LT(justOutside.getRed(), clearGrey.getRed() - 10);
    // The first sample lies 4 pixels outside the window, well within the 25 pixel band, and this
    // one 30 pixels outside, beyond it. Both are taken at y = 160, the middle of the window's
    // height, away from the corners.
    EXPECT_TRUE(near(px({r.UpperLeftCorner.X - 30, 160}), clearGrey, 2));
  }

  // With a title bar the parent skin draws the window and tells where its title bar is; the shadow stays.
  const SColor titleBar(0xff000080);
  core::recti parentClient, client;
  core::recti expected, returned;
  // The parent draws in a frame of its own, so that its picture is gone before the skin draws. The
  // last sample below therefore sees the shadow of the skin's call. Both calls run in Modern Dark,
  // the mode the loop ended with.
  frame([&] { expected = harness->parent->draw3DWindowBackground(nullptr, true, titleBar, r, nullptr, &parentClient); });
  frame([&] { returned = skin->draw3DWindowBackground(nullptr, true, titleBar, r, nullptr, &client); });
  EXPECT_EQ(returned, expected);
  EXPECT_NE(returned, core::recti(0, 0, 0, 0));
  EXPECT_EQ(client, parentClient);
  EXPECT_LT(px({r.UpperLeftCorner.X - 4, 160}).getRed(), clearGrey.getRed() - 10);
}

TEST_F(SkinGLTest, ButtonTextureCornerIsTheSmallerOfItsTwoLimits) {
  // An image whose left quarter is red: with corner ratio 0.25 the left corner patches show exactly
  // that quarter, so the red run of a row is the corner size in pixels.
  video::IVideoDriver* driver = window.driver();
  const SColor red(0xffff0000), green(0xff00ff00);
  video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2du(64, 64));
  for (u32 y = 0; y < 64; ++y) {
    for (u32 x = 0; x < 64; ++x) image->setPixel(x, y, x < 16 ? red : green);
  }
  // The texture is made from the image here, and the reference from createImage() still belongs to
  // the test, hence the drop that follows.
  driver->addTexture("cornerProbe", image);
  image->drop();
  // Filtering would blend red and green where the patches meet and break the comparisons with
  // tolerance 0. The drawer belongs to this test's harness, so the setting ends with it.
  harness->drawer->setFiltering(false, false, 0);

  struct Case {
    core::recti rect;
    f32 screenRatio;
    bool noInset;
    s32 corner;
  };
  // The screen's smaller side is 320 pixels.
  const Case cases[] = {
      {{40, 40, 240, 140}, 0.1f, false, 25},   // 0.25 × 100 is below 0.1 × 320
      {{40, 40, 240, 140}, 0.02f, false, 6},   // 0.02 × 320 = 6.4 is below 25
      {{40, 40, 240, 70}, 0.1f, false, 8},     // 0.25 × 30 = 7.5 rounds up
      {{40, 40, 240, 140}, 0.1f, true, 25},    // without the inset the corners lie outside the rectangle
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rect.getHeight()) + " high, screen ratio " + std::to_string(c.screenRatio) +
                 (c.noInset ? ", no inset" : ""));
    ButtonTexture texture(driver, harness->drawer.get(), "cornerProbe", 0.25f, c.screenRatio);
    frame([&] { texture.drawButton(c.rect, nullptr, nullptr, c.noInset); });
    const s32 y = c.rect.getCenter().Y;
    // Without the inset the corners are added outside the rectangle: for x from 40 to 240 and a
    // corner of 25 the picture runs from 15 to 265, and the red part ends at x = 40. With the
    // inset the picture keeps the rectangle's own edges.
    const s32 left = c.noInset ? c.rect.UpperLeftCorner.X - c.corner : c.rect.UpperLeftCorner.X;
    const s32 right = c.noInset ? c.rect.LowerRightCorner.X + c.corner : c.rect.LowerRightCorner.X;
    // Six samples pin the borders to the exact pixel. In the first case x = 39 is background, 40
    // and 64 are red, 65 and 239 are green, and 240 is background again. The right end is green
    // because only the image's left quarter is red.
    EXPECT_TRUE(near(px({left - 1, y}), clearGrey, 0));
    EXPECT_TRUE(near(px({left, y}), red, 0));
    EXPECT_TRUE(near(px({left + c.corner - 1, y}), red, 0));
    EXPECT_TRUE(near(px({left + c.corner, y}), green, 0));
    EXPECT_TRUE(near(px({right - 1, y}), green, 0));
    EXPECT_TRUE(near(px({right, y}), clearGrey, 0));
  }
}

TEST_F(SkinGLTest, CheckBoxTickRespectsTheClipEdge) {
  struct Case {
    Skin::Mode mode;
    bool blue;  // the classic tick is blue, the Modern Dark one golden
  };
  const core::recti clip(100, 100, 200, 200);
  for (const Case& c : {Case{Skin::DARK, true}, Case{Skin::MODERN_DARK, false}}) {
    SCOPED_TRACE(modeLabel(c.mode));
    skin->setMode(c.mode);
    // The Modern Dark tick is measured by the check box width and the classic one by the tick
    // size. The value sets how far the search reaches to each side of the point, and the least
    // number of pixels that a drawn tick must change.
    const s32 size = c.mode == Skin::MODERN_DARK ? skin->getCheckBoxWidth() : skin->getTickSize();
    auto changedPixels = [&](core::position2di at, bool* sawTickColour) {
      int changed = 0;
      for (int y = at.Y - size; y <= at.Y + size; ++y) {
        for (int x = at.X - size; x <= at.X + size; ++x) {
          const SColor p = window.pixel(x, y);
          if (near(p, clearGrey, 3)) continue;
          ++changed;
          // A margin of 40 between red and blue leaves out grey pixels and weakly tinted smoothed
          // edges. The flag is set and not cleared here, so the caller has to start it as false.
          const bool blue = p.getBlue() > p.getRed() + 40;
          const bool gold = p.getRed() > p.getBlue() + 40;
          if (c.blue ? blue : gold) *sawTickColour = true;
        }
      }
      return changed;
    };
    bool tickColour = false;
    // The clip begins at x = 100, so the two points differ by one pixel across its edge. At 99 the
    // whole searched square must stay unchanged, even the part that reaches into the clip; at 100
    // the tick must appear.
    const core::position2di outside(99, 150), onEdge(100, 150);
    frame([&] { skin->drawIcon(nullptr, gui::EGDI_CHECK_BOX_CHECKED, outside, 0, 0, false, &clip); });
    EXPECT_EQ(changedPixels(outside, &tickColour), 0);
    frame([&] { skin->drawIcon(nullptr, gui::EGDI_CHECK_BOX_CHECKED, onEdge, 0, 0, false, &clip); });
    EXPECT_GT(changedPixels(onEdge, &tickColour), size);
    EXPECT_TRUE(tickColour);
  }
}

TEST_F(SkinGLTest, HighlightRectanglesAndExtensionPanes) {
  skin->setMode(Skin::DARK);
  const core::recti r(40, 40, 240, 100);
  frame([&] { skin->draw2DRectangle(nullptr, SColor(0xff0092d1), r); });
  EXPECT_TRUE(near(px(centre(r)), SColor(0xff0092d1), 2));
  EXPECT_TRUE(near(px({r.UpperLeftCorner.X + 1, 70}), SColor(0xff0092d1), 2));
  EXPECT_TRUE(near(px({r.UpperLeftCorner.X - 1, 70}), clearGrey, 2));

  // Highlights: the skin's rectangle in the highlight colour when the extension's flag is set.
  skin->setColor(gui::EGDC_ICON_HIGH_LIGHT, SColor(0xff20c040));
  // Highlight flag off, pressed flag on. The object lives on the stack and is not registered, as
  // the skin deletes the extensions that it owns.
  IAggregatableSkinExtension pressedOnly(skin, false, true);
  struct Highlight {
    IAggregatableSkinExtension* extension;
    bool highlight;
    bool pressed;
  };
  const Highlight highlights[] = {
      {extension<IAggregatableSkinExtension>(skinExtension::HIGHLIGHT), true, false},
      {extension<IAggregatableSkinExtension>(skinExtension::SUNKEN_PANE), false, false},
      {&pressedOnly, false, true},
  };
  for (const Highlight& h : highlights) {
    frame([&] { h.extension->drawHighlight(nullptr, r, nullptr); });
    EXPECT_TRUE(near(px(centre(r)), h.highlight ? SColor(0xff0092d1) : clearGrey, 2));
    frame([&] { h.extension->drawPressedHighlight(nullptr, r, nullptr); });
    EXPECT_TRUE(near(px(centre(r)), h.pressed ? SColor(0xff20c040) : clearGrey, 2));
  }

  // The outline extension outlines the part of the rectangle inside the clip, one pixel wide.
  auto* rectangular = extension<RectangularAggregation>(skinExtension::OUTLINE);
  const SColor outline(0xff40465b);
  // Cuts off the left part of r, which starts at 40. The outline has to go around what remains, x
  // from 100 to 240, so a line appears at x = 100 although r has no edge there.
  const core::recti clip(100, 0, 480, 320);
  frame([&] { rectangular->drawSunkenPane(nullptr, r, &clip); });
  EXPECT_TRUE(near(px({100, 70}), outline, 1));
  EXPECT_TRUE(near(px({99, 70}), clearGrey, 1));
  EXPECT_TRUE(near(px({101, 70}), clearGrey, 1));
  EXPECT_TRUE(near(px({170, 40}), outline, 1));
  EXPECT_TRUE(near(px({170, 70}), clearGrey, 1));
  // The right and the lower line may lie on the edge coordinate itself or one pixel inside it;
  // either place is accepted. The sample at 242 then makes sure that nothing reaches further.
  EXPECT_TRUE(near(px({240, 70}), outline, 1) || near(px({239, 70}), outline, 1));
  EXPECT_TRUE(near(px({170, 100}), outline, 1) || near(px({170, 99}), outline, 1));
  EXPECT_TRUE(near(px({242, 70}), clearGrey, 1));
  // Nothing of a rectangle outside the clip or without width.
  for (const core::recti& nothing : {core::recti(20, 40, 90, 100), core::recti(150, 40, 150, 100)}) {
    frame([&] { rectangular->drawSunkenPane(nullptr, nothing, &clip); });
    // Scans the whole row, since a wrongly drawn line could appear at either end of the rectangle
    // or at the clip's edge. ASSERT stops at the first hit instead of reporting each pixel.
    for (int x = 0; x < 300; ++x) ASSERT_TRUE(near(px({x, 70}), clearGrey, 1)) << x;
  }

  // The black pane fills black; the dark list item fills the dark list colour under a faint light frame.
  auto pane = [&](u32 id) { return extension<AggregateSkinExtension>(id); };
  frame([&] { pane(skinExtension::BLACK_PANE)->drawSunkenPane(nullptr, r, nullptr); });
  EXPECT_TRUE(near(px(centre(r)), SColor(0xff000000), 2));
  // The light frame brightens the fill slightly, hence a tolerance of 12 where the black pane
  // above needs just 2.
  frame([&] { pane(skinExtension::DARK_LIST_ITEM)->drawSunkenPane(nullptr, r, nullptr); });
  EXPECT_TRUE(near(px(centre(r)), SColor(0xff1d2c39), 12));
}

TEST_F(SkinGLTest, ScrollBars) {
  // The handle covers y from 100 to 160 of the track, so the sample used below at (50, 220) shows
  // the bare track under it.
  const core::recti track(40, 40, 60, 280), handle(40, 100, 60, 160);
  auto bar = [&](u32 id) { return extension<ScrollBarSkinExtension>(id); };
  // Plain rectangles, white handle on a light grey track.
  frame([&] { bar(skinExtension::FLAT_SCROLL_BAR)->drawScrollbar(nullptr, handle, track, nullptr); });
  EXPECT_TRUE(near(px(centre(handle)), SColor(0xffffffff), 1));
  EXPECT_TRUE(near(px({50, 220}), SColor(0xffc4c6c9), 1));

  // The mode's bar in Modern Dark: golden handle frame, track frame of the background colour.
  skin->setMode(Skin::MODERN_DARK);
  // The extension is fetched after setMode, because a mode change replaces the object behind this
  // id. A pointer kept from before the change would no longer be valid.
  frame([&] { bar(skinExtension::MODE_SCROLL_BAR)->drawScrollbar(nullptr, handle, track, nullptr); });
  // Worked out from the golden tint: 220, 182 and 82 times 230 / 255 give 198, 164 and 73. The
  // track below takes the background's 67 at level 190, which gives 49.
  EXPECT_TRUE(near(px(centre(handle)), scaled(SColor(0xffdcb652), 230), 8));
  EXPECT_TRUE(near(px({50, 220}), scaled(SColor(0xff434343), 190), 8));

  // A widened handle reaches past the clip; a plain one stays inside it.
  video::ITexture* image = window.driver()->getTexture((sourceDir() + "/media/button_normal_flat.png").c_str());
  const SColor red(0xffff0000), blue(0xff0000ff);
  for (const f32 widening : {0.f, 0.5f}) {
    // The first colour belongs to the handle and the second to the track, as the last two checks
    // confirm. With the flat white image both appear unchanged, so the tolerance can stay at 2.
    ScrollBarImageSkinExtension wide(skin, {red, blue}, 0.1f, 0.3f, harness->drawer.get(), 0.33f, 2.f, widening,
                                     image, image);
    frame([&] { wide.drawScrollbar(nullptr, handle, track, &track); });
    // The track is also the clip and begins at x = 40, so x = 36 is outside it. With widening 0
    // the handle must end at the clip; with 0.5 it must be seen there.
    const bool beyond = !near(px({handle.UpperLeftCorner.X - 4, centre(handle).Y}), clearGrey, 3);
    EXPECT_EQ(beyond, widening > 0.f) << widening;
    EXPECT_TRUE(near(px({50, 220}), blue, 2));
    EXPECT_TRUE(near(px(centre(handle)), red, 2));
  }
}

TEST(SkinWithoutMedia, SkipsEveryImageItCannotLoad) {
  GLTestWindow window(240, 160);
  ASSERT_TRUE(window.ok());
  // Declared before the harness and so destroyed after it: the folder exists for as long as the
  // skin may look for images in it. Shaders still come from the source tree, as the harness sets
  // their directory apart from home.
  const TempDir emptyHome;
  SkinHarness harness(window.device(), Skin::DARK, emptyHome.path());
  Skin* skin = harness.skin;
  EXPECT_EQ(skin->getButtonStyleCount(), 82u);
  ASSERT_NE(skin->getButtonTexture("bNormal"), nullptr);
  // The entry exists under its name even without its file, so callers have to be ready for a
  // ButtonTexture whose getTexture() is null.
  EXPECT_EQ(skin->getButtonTexture("bNormal")->getTexture(), nullptr);

  gui::IGUIEnvironment* env = window.device()->getGUIEnvironment();
  // Frames, row images and icons: everything these draw comes from files.
  std::vector<gui::IGUIButton*> buttons;
  for (const char* style : {"stdNormal", "menuNormal", "menuRow", "directRow", "r"}) {
    buttons.push_back(env->addButton(core::recti(0, 0, 10, 10), nullptr, skin->getButtonStyle(style)));
  }
  const core::recti r(20, 20, 220, 140);
  const core::recti clip(0, 0, 240, 160);
  for (Skin::Mode mode : {Skin::DARK, Skin::LIGHT, Skin::MODERN_DARK}) {
    SCOPED_TRACE(modeLabel(mode));
    skin->setMode(mode);
    window.beginFrame(clearGrey);
    for (gui::IGUIButton* b : buttons) {
      skin->draw3DButtonPaneStandard(b, r, &clip);
      skin->draw3DButtonPanePressed(b, r, &clip);
    }
    skin->drawStandardButton(r, &clip, false, nullptr);
    skin->draw3DSunkenPane(nullptr, SColor(0xffff0000), false, true, r, &clip);
    skin->draw3DWindowBackground(nullptr, false, SColor(0), r, &clip);
    skin->drawIcon(nullptr, gui::EGDI_CHECK_BOX_CHECKED, r.getCenter(), 0, 0, false, &clip);
    skin->draw2DRectangle(nullptr, SColor(0xffff0000), r, &clip);
    // Panes without their image fall back to the skin's sunken pane, which has none either.
    for (u32 id : {skinExtension::SUNKEN_PANE_WITH_HIGHLIGHT, skinExtension::BACKGROUND_PANE}) {
      static_cast<AggregateSkinExtension*>(skin->getExtension(aggregatableSkinExtensionName, id))
          ->drawSunkenPane(nullptr, r, &clip);
    }
    window.endFrame();
    int changed = 0;
    for (int y = 0; y < 160; ++y) {
      // An exact comparison without tolerance over the whole window. Each differing pixel adds 1,
      // so even one faint pixel from any of the calls above makes the test fail.
      for (int x = 0; x < 240; ++x) changed += window.pixel(x, y) != clearGrey;
    }
    EXPECT_EQ(changed, 0);
  }
}

TEST_F(SkinGLTest, ScreenshotPerMode) {
  const std::filesystem::path folder = artefactDir();
  const char* styles[] = {"stdNormal", "blueVis", "greenNormal", "redNormal", "confirmation", "cancellation",
                          "menuNormal", "sensorsNormal", "gearNormal", "helpNormal", "directNormal", "procNormal",
                          "uu", "r", "d", "l", "eyeNormal", "bulb", "binTransparent", "renameTransparent"};
  for (Skin::Mode mode : {Skin::DARK, Skin::LIGHT, Skin::MODERN_DARK}) {
    skin->setMode(mode);
    frame([&] {
      // Fills the window first, since the dialog leaves a margin of 20 pixels on each side and its
      // shadow is blended over whatever is there.
      window.driver()->draw2DRectangle(skin->getBackgroundColor(), core::recti(0, 0, 480, 320));
      const core::recti dialog(20, 20, 460, 300);
      skin->draw3DWindowBackground(nullptr, false, SColor(0), dialog);
      int i = 0;
      for (const char* style : styles) {
        // Five columns 82 pixels apart and rows 44 apart: i = 7 falls in column 2 of row 1, at
        // (204, 80). The 20 styles fill four rows that end at y = 206, above the pane at 220; a
        // further row would overlap it.
        const int x = 40 + (i % 5) * 82, y = 36 + (i / 5) * 44;
        const core::recti r(x, y, x + 74, y + 38);
        // The third style, greenNormal, is shown disabled, and the numbers 3, 10 and 17 are drawn
        // pressed below, so that each picture holds all three states.
        gui::IGUIButton* b = button(style, i != 2);
        if (i % 7 == 3) {
          skin->draw3DButtonPanePressed(b, r);
        } else {
          skin->draw3DButtonPaneStandard(b, r);
        }
        ++i;
      }
      const core::recti pane(40, 220, 240, 284);
      skin->draw3DSunkenPane(nullptr, skin->getColor(gui::EGDC_3D_HIGH_LIGHT), false, true, pane);
      skin->draw2DRectangle(nullptr, skin->getColor(gui::EGDC_HIGH_LIGHT), core::recti(48, 228, 232, 250));
      skin->draw3DButtonPaneStandard(button("stdRow"), core::recti(260, 220, 440, 250));
      skin->draw3DButtonPaneStandard(button("menuStdRow"), core::recti(260, 254, 440, 284));
      skin->drawIcon(nullptr, gui::EGDI_CHECK_BOX_CHECKED, core::position2di(220, 266));
    });
    // The pictures are meant for the eye: the test itself fails only if a file cannot be saved.
    EXPECT_TRUE(window.save((folder / ("skin-" + modeLabel(mode) + ".png")).string()));
  }
}

}  // namespace
