// The widgets drawn on a real OpenGL window and checked by their pixels, and a picture per skin mode
// of a screen holding every kind of widget.

#include "AggregatableGUIElementAdapter.h"
#include "AggregateGUIElement.h"
#include "AggregateSkinExtension.h"
#include "BeautifulCheckBox.h"
#include "BeautifulGUIButton.h"
#include "BeautifulGUIImage.h"
#include "BeautifulGUIText.h"
#include "BeautifulListBox.h"
#include "ColorNear.h"
#include "EmptyGUIElement.h"
#include "GLTestWindow.h"
#include "ManualClock.h"
#include "ScrollBar.h"
#include "ScrollBarImageSkinExtension.h"
#include "SpinningGUIImage.h"
#include "WidgetHarness.h"

#include <IImage.h>
#include <IVideoDriver.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

using namespace irr;
using video::SColor;

namespace {

// The window is cleared to this colour before each frame(), so a pixel still close to it
// afterwards means nothing was drawn there.
const SColor untouchedRed(255, 255, 0, 0);  // no widget draws pure red

// Gives the failure messages a pixel as eight hex digits in the order alpha, red, green, blue, the
// same order as the 0xff2b4055 literals in the tests.
std::string hex(SColor c) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", c.color);
  return text;
}

// One OpenGL window serves the whole suite, while the harness with its skin, fonts and GUI
// elements is built anew for each test. A test draws with frame() and then reads the result with
// px(), untouched() or count(), which see the last finished frame and not later changes to the
// elements.
class WidgetsGLTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { window = new GLTestWindow(640, 480); }
  static void TearDownTestSuite() {
    delete window;
    window = nullptr;
  }
  void SetUp() override {
    // A failed ASSERT here makes googletest skip the test body but still run TearDown, which then
    // resets an empty pointer without harm.
    ASSERT_TRUE(window->ok());
    ui = std::make_unique<WidgetHarness>(window->device());
    ASSERT_NE(ui->font, nullptr);
    env = ui->env;
    drawer = ui->skins->drawer.get();
  }
  // The harness's destructor clears the GUI and gives the skin the built-in font back, so the next
  // test finds the shared window without this one's elements.
  void TearDown() override { ui.reset(); }

  // Clears to red, draws the GUI and then runs the extra drawing over it. Direct calls to a skin
  // extension belong in extra, because they have to fall between beginFrame and endFrame.
  void frame(const std::function<void()>& extra = nullptr) {
    window->beginFrame(untouchedRed);
    env->drawAll();
    if (extra) extra();
    window->endFrame();
  }
  SColor px(s32 x, s32 y) const { return window->pixel(x, y); }
  bool untouched(s32 x, s32 y) const { return near(px(x, y), untouchedRed, 2); }
  // Pixels of the area that satisfy the test.
  int count(const core::recti& area, const std::function<bool(SColor)>& test) const {
    // The lower right corner is excluded, as in the engine's rectangles: {0, 0, 640, 480} reads x
    // from 0 to 639 and y from 0 to 479 and so stays inside the window.
    int n = 0;
    for (s32 y = area.UpperLeftCorner.Y; y < area.LowerRightCorner.Y; ++y) {
      for (s32 x = area.UpperLeftCorner.X; x < area.LowerRightCorner.X; ++x) n += test(px(x, y)) ? 1 : 0;
    }
    return n;
  }
  // Makes a square texture of one colour. The image is dropped once the driver has made the
  // texture from it; the texture belongs to the driver, so callers must not drop it.
  video::ITexture* solid(const char* name, SColor colour) {
    video::IVideoDriver* driver = window->driver();
    video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2du(64, 64));
    image->fill(colour);
    video::ITexture* texture = driver->addTexture(name, image);
    image->drop();
    return texture;
  }
  // Puts an empty container directly under the recorder. The id chooses the look of its pane, the
  // same id under which pane() finds the skin extension.
  AggregateGUIElement* box(s32 id, const core::recti& rect, bool horizontal = false, bool scrollable = false) {
    return new AggregateGUIElement(env, 1.f, 1.f, 1.f, 1.f, false, horizontal, scrollable, {}, {}, false, id, nullptr,
                                   ui->recorder, rect);
  }
  // Null when the skin has no extension under this id or one of another type, so the result needs
  // a check before use.
  AggregateSkinExtension* pane(u32 id) {
    return dynamic_cast<AggregateSkinExtension*>(ui->skin->getExtension(aggregatableSkinExtensionName, id));
  }

  static GLTestWindow* window;
  std::unique_ptr<WidgetHarness> ui;
  gui::IGUIEnvironment* env = nullptr;
  Drawer2D* drawer = nullptr;
};

GLTestWindow* WidgetsGLTest::window = nullptr;

TEST_F(WidgetsGLTest, ContainerPanesAndOutlines) {
  // The four boxes differ in their ids and places only. The mode is set before the frame, since
  // the expected colours are those of this mode.
  ui->skin->setMode(Skin::DARK);
  box(12, {20, 20, 120, 120});   // black fill
  box(6, {140, 20, 240, 120});   // light list colour under a faint frame
  box(8, {260, 20, 360, 120});   // outline
  box(4, {380, 20, 480, 120});   // nothing
  frame();
  // (70, 70) is the middle of the first box and (190, 70) that of the second, whose frame shifts
  // the colour a little and gets a wider tolerance.
  EXPECT_TRUE(near(px(70, 70), SColor(0xff000000), 2)) << hex(px(70, 70));
  EXPECT_TRUE(near(px(190, 70), SColor(0xff2b4055), 14)) << hex(px(190, 70));
  // The third box is probed on its left edge (260, 70), on its top edge (310, 20) and in its
  // middle (310, 70). Only the edges may be coloured, which tells an outline from a fill.
  EXPECT_TRUE(near(px(260, 70), SColor(0xff40465b), 2)) << hex(px(260, 70));
  EXPECT_TRUE(near(px(310, 20), SColor(0xff40465b), 2)) << hex(px(310, 20));
  EXPECT_TRUE(untouched(310, 70));
  EXPECT_TRUE(untouched(430, 70));

  // Without a pane texture (Modern Dark) the skin's sunken pane in the list background colour.
  ui->skin->setMode(Skin::MODERN_DARK);
  // Placed below the first four boxes, which are still there and are drawn again in the new mode,
  // so that its middle (70, 190) shows nothing but this pane.
  box(3, {20, 140, 120, 240});
  frame();
  EXPECT_TRUE(near(px(70, 190), ui->skin->getColor(gui::EGDC_3D_HIGH_LIGHT), 3)) << hex(px(70, 190));
}

TEST_F(WidgetsGLTest, TexturedPaneKeepsItsFrameInsideAClip) {
  ui->skin->setMode(Skin::DARK);
  AggregateSkinExtension* textured = pane(9);
  ASSERT_NE(textured, nullptr);
  // 0.005 × √(640 × 480) = 2.77 pixels of frame around the rectangle, also where a clip cuts it.
  const core::recti rect(100, 100, 300, 200), clip(150, 0, 640, 480);
  // The pane is drawn directly through its extension, with no GUI element, so the rectangle and
  // the clip are exactly those given here.
  frame([&] { textured->drawSunkenPane(nullptr, rect, &clip); });
  EXPECT_FALSE(untouched(200, 150));
  // The clip's left edge moves from 150 to 150 - 2.77 = 147.23, so 148 is drawn and 146 is not. On
  // the right, 300 + 2.77 = 302.77 lies between the probes at 301 and 304, and at the top 100 -
  // 2.77 = 97.23 leaves 98 inside the frame.
  EXPECT_FALSE(untouched(148, 150));  // the clip widened by the frame
  EXPECT_TRUE(untouched(146, 150));
  EXPECT_FALSE(untouched(301, 150));  // the frame beyond the rectangle's right edge
  EXPECT_TRUE(untouched(304, 150));
  EXPECT_FALSE(untouched(200, 98));
  // Nothing of a pane scrolled wholly out of its clip.
  frame([&] { textured->drawSunkenPane(nullptr, core::recti(10, 10, 100, 40), &clip); });
  // The pane ends at x = 100, well left of the clip's edge at 150 even with its frame. The counted
  // area reaches to 160, so a stray strip of frame along the clip's edge would be found too.
  EXPECT_EQ(count({0, 0, 160, 60}, [](SColor c) { return !near(c, untouchedRed, 2); }), 0);
}

TEST_F(WidgetsGLTest, ScrollBarsDrawTheirThumbOverTheTrack) {
  auto* plain = new ScrollBar(env, 1.f, false, 1, nullptr, ui->recorder, core::recti(20, 20, 40, 420));
  // Half way along a bar that runs from y = 20 to 420, which puts the thumb's centre at 220.
  plain->setPos(0.5f, false);
  ui->skin->setMode(Skin::MODERN_DARK);
  auto* image = new ScrollBar(env, 1.f, false, 10, nullptr, ui->recorder, core::recti(60, 20, 80, 420));
  image->setPos(1.f, false);
  frame();
  // Thumb: min(0.3 × 400, 0.1 × 554.3) = 55 pixels, centred on the bar's middle at 0.5.
  EXPECT_EQ(plain->getThumbRect(), core::recti(20, 193, 40, 248));
  // y = 220 lies inside the thumb's 193 to 248 and y = 100 on the bare track above it.
  EXPECT_TRUE(near(px(30, 220), SColor(0xffffffff), 1));
  EXPECT_TRUE(near(px(30, 100), SColor(0xffc4c6c9), 1));
  // The image bar: a golden thumb at the end of a grey track.
  const SColor thumb = px(70, 395), track = px(70, 100);
  // The channels are unsigned, so the 60 is added to blue and not subtracted from red, where a
  // small red would wrap round to a huge value.
  EXPECT_GT(thumb.getRed(), thumb.getBlue() + 60) << hex(thumb);
  // Grey means that red and blue nearly agree. The casts to int let the difference go below zero
  // before abs takes its size.
  EXPECT_LT(std::abs(static_cast<int>(track.getRed()) - static_cast<int>(track.getBlue())), 12) << hex(track);
  EXPECT_FALSE(untouched(70, 100));

  // A widened thumb of 10 pixels is drawn 20 wide and unclipped.
  video::ITexture* white = solid("white", SColor(0xffffffff));
  // With white textures the two colours show as they are, green for the thumb and blue for the
  // track.
  ScrollBarImageSkinExtension wide(ui->skin, {SColor(0xff00ff00), SColor(0xff0000ff)}, 0.1f, 0.3f, drawer, 0.33f, 2.f,
                                   0.5f, white, white);
  const core::recti bar(300, 100, 310, 300), thumbRect(300, 150, 310, 200);
  // The bar itself is passed as the clip, 300 to 310. A thumb that respected it could not reach
  // the probes at 296 and 313.
  frame([&] { wide.drawScrollbar(nullptr, thumbRect, bar, &bar); });
  // Twice the width about the centre x = 305 gives 295 to 315, so 296 and 313 are green while 293
  // and 316 keep the clear colour. y = 250 is below the thumb, which ends at 200, and shows the
  // track.
  EXPECT_TRUE(near(px(296, 175), SColor(0xff00ff00), 2)) << hex(px(296, 175));
  EXPECT_TRUE(near(px(313, 175), SColor(0xff00ff00), 2)) << hex(px(313, 175));
  EXPECT_TRUE(untouched(293, 175));
  EXPECT_TRUE(untouched(316, 175));
  EXPECT_TRUE(near(px(305, 250), SColor(0xff0000ff), 2));
}

TEST_F(WidgetsGLTest, CheckBoxBackgroundsAndTick) {
  ui->skin->setMode(Skin::MODERN_DARK);
  // Every check box is 40 pixels high and they start 60 apart, so each has its own band of the
  // window and a press reaches one of them only.
  auto checkBox = [&](s32 top) {
    return new BeautifulCheckBox(L"Option", 0.f, nullptr, false, true, env, 1.f, -1, 1.f, nullptr, ui->recorder,
                                 core::recti(20, top, 300, top + 40));
  };
  BeautifulCheckBox* normal = checkBox(20);
  BeautifulCheckBox* disabled = checkBox(80);
  disabled->setEnabled(false);
  BeautifulCheckBox* pressed = checkBox(140);
  BeautifulCheckBox* checked = checkBox(200);
  checked->setChecked(true);
  // (100, 160) lies in the third box, which spans y from 140 to 180. The frame has to be drawn
  // between press and release, because the pressed look lasts only while the button is held.
  ui->press(100, 160);
  frame();
  ui->release(100, 160);
  // Takes a pixel 3 in from the box's left edge at half height, where the background shows.
  auto boxPixel = [&](BeautifulCheckBox* b) { return px(b->getBoxRect().UpperLeftCorner.X + 3, b->getBoxRect().getCenter().Y); };
  EXPECT_TRUE(near(boxPixel(normal), SColor(0xff5a5a5a), 3)) << hex(boxPixel(normal));
  EXPECT_TRUE(near(boxPixel(disabled), ui->skin->getColor(gui::EGDC_GRAY_EDITABLE), 3)) << hex(boxPixel(disabled));
  EXPECT_TRUE(near(boxPixel(pressed), SColor(0xff808080), 3)) << hex(boxPixel(pressed));
  // The test on green matters: the clear colour, 255 red and no blue, passes the comparison of red
  // with blue and fails only there.
  auto golden = [](SColor c) { return c.getRed() > c.getBlue() + 80 && c.getGreen() > 100; };
  EXPECT_GT(count(checked->getBoxRect(), golden), 20);
  // The unchecked box counts as the control. Without a golden pixel there, those in the checked
  // box must come from its tick.
  EXPECT_EQ(count(normal->getBoxRect(), golden), 0);
  // The label starts beside the box.
  const s32 textLeft = normal->getBoxRect().LowerRightCorner.X + 5;
  // Looks right of the box within the first check box's band, y from 20 to 60. The clear colour
  // has no green and is not counted as text.
  EXPECT_GT(count({textLeft, 20, 300, 60}, [](SColor c) { return c.getRed() > 200 && c.getGreen() > 200; }), 20);
}

TEST_F(WidgetsGLTest, TextsCentreTheirBlock) {
  // The rectangle's middle is (320, 90), the point that the text's block has to be centred on.
  auto* centred = new BeautifulGUIText(L"Middle", SColor(0xff00ff00), 0.f, nullptr, true, true, env, 1.f, -1, 1.f,
                                       nullptr, ui->recorder, core::recti(40, 40, 600, 140));
  frame();
  auto green = [](SColor c) { return c.getGreen() > 150 && c.getRed() < 100; };
  // The bounds start inside out, so if no green pixel is found right stays -1, left stays 640 and
  // the ASSERT_GE below stops the test before a centre is worked out from them.
  s32 left = 640, right = -1, top = 480, bottom = -1;
  for (s32 y = 40; y < 140; ++y) {
    for (s32 x = 40; x < 600; ++x) {
      if (!green(px(x, y))) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  ASSERT_GE(right, left);
  // Measures the coloured pixels and not the text's layout box. "Middle" has no letter that goes
  // below the line, so the height gets more tolerance than the width.
  EXPECT_NEAR((left + right) / 2.0, 320.0, 4.0);
  EXPECT_NEAR((top + bottom) / 2.0, 90.0, 6.0);
  // A longer text is centred too, from the next frame on.
  centred->setText(L"A much longer line of text");
  frame();
  // Only the horizontal bounds are needed here. With no green pixel newLeft would stay 640 and the
  // first check below would fail.
  s32 newLeft = 640, newRight = -1;
  for (s32 x = 40; x < 600; ++x) {
    for (s32 y = 40; y < 140; ++y) {
      if (!green(px(x, y))) continue;
      newLeft = std::min(newLeft, x);
      newRight = std::max(newRight, x);
    }
  }
  // The text must reach more than 40 pixels further left and still have its middle at 320, so it
  // has grown to both sides and not just to the right.
  EXPECT_LT(newLeft, left - 40);
  EXPECT_NEAR((newLeft + newRight) / 2.0, 320.0, 4.0);
}

TEST_F(WidgetsGLTest, ImagesKeepTheirAspectRatioAndStayInView) {
  video::ITexture* green = solid("green", SColor(0xff00ff00));
  // The true after the 1.f keeps the picture's proportions; the list further down passes false
  // there and lets its images stretch.
  auto image = [&](const core::recti& rect, gui::IGUIElement* parent) {
    return new BeautifulGUIImage(drawer, green, env, 1.f, true, -1, SColor(0xffffffff), nullptr, parent, rect);
  };
  // The texture is square, so the shorter side decides: in 200 by 50 pixels it becomes 50 by 50,
  // centred on x = 200. The second rectangle is the same case upright, centred on y = 200.
  image({100, 100, 300, 150}, ui->recorder);  // wide: 175 to 225
  image({400, 100, 450, 300}, ui->recorder);  // tall: 175 to 225
  frame();
  EXPECT_TRUE(near(px(200, 125), SColor(0xff00ff00), 2));
  // The probes sit just inside the left edge at 176 and just outside both edges at 172 and 228, so
  // a stretched picture and one pushed to a side both fail.
  EXPECT_TRUE(near(px(176, 125), SColor(0xff00ff00), 2));
  EXPECT_TRUE(untouched(172, 125));
  EXPECT_TRUE(untouched(228, 125));
  EXPECT_TRUE(near(px(425, 200), SColor(0xff00ff00), 2));
  EXPECT_TRUE(untouched(425, 170));
  EXPECT_TRUE(untouched(425, 230));

  // Images below the view of their list are not drawn anywhere, also the first one, which touches
  // the view's lower edge (so the list draws it) but has nothing in view.
  env->clear();
  // Clearing the environment removed the old recorder along with the images, so ui->recorder has
  // to point to a new one before box() uses it as the parent.
  ui->recorder = new EventRecorder(env);
  AggregateGUIElement* list = box(4, {300, 100, 401, 201}, false, true);
  // This blank element takes 1.01 of the view's height, a little more than all of it, and so
  // pushes the images that follow out of view.
  list->addSubElement(new EmptyGUIElement(env, 1.01f, 1.f, 1.01f, 1.f, false, false, -1, nullptr, nullptr, core::recti()));
  for (int i = 0; i < 4; ++i) {
    list->addSubElement(new BeautifulGUIImage(drawer, green, env, 0.5f, false, -1, SColor(0xffffffff), nullptr,
                                              nullptr, core::recti()));
  }
  frame();
  // Only this second frame is checked; the first has already taken the new elements through one
  // pass of drawing.
  frame();
  // The whole window is searched and not just the list, so an image that lands outside its view is
  // caught wherever it ends up.
  EXPECT_EQ(count({0, 0, 640, 480}, [](SColor c) { return c.getGreen() > 200 && c.getRed() < 50; }), 0);
  // Scrolled into view, they are.
  list->setScrollPosition(1.f, false);
  frame();
  // The view holds 101 × 101 = 10201 pixels, so more than 5000 green ones means that images cover
  // about half of it or more.
  EXPECT_GT(count({300, 100, 401, 201}, [](SColor c) { return c.getGreen() > 200 && c.getRed() < 50; }), 5000);
}

TEST_F(WidgetsGLTest, ListBoxShowsItsSelection) {
  ui->skin->setMode(Skin::MODERN_DARK);
  auto* list = new BeautifulListBox(env, 2, 4, 10, 5, 0, ui->recorder, core::recti(100, 40, 500, 440), -1, false);
  // Twenty rows of 27 pixels need 540, more than the 400 the list is high, so the list has to
  // scroll and its bar may not collapse.
  for (int i = 0; i < 20; ++i) list->addItem((L"Entry " + std::to_wstring(i)).c_str());  // 27 pixels each
  // Indices start at 0, so this selects the second row, the one that getSubElement(1) returns
  // below.
  list->setSelected(1);
  frame();
  frame();
  const core::recti second = list->getListContainer()->getSubElement(1)->getAbsolutePosition();
  const core::recti third = list->getListContainer()->getSubElement(2)->getAbsolutePosition();
  // Taken 6 pixels in from the row's left edge at half height, to hit the row's background.
  const SColor highlight = px(second.UpperLeftCorner.X + 6, second.getCenter().Y);
  EXPECT_TRUE(near(highlight, SColor(0xffdcb652), 12)) << hex(highlight);
  // The wide tolerance makes this check stricter: the unselected row must differ clearly from the
  // highlight, not just by a shade.
  EXPECT_FALSE(near(px(third.UpperLeftCorner.X + 6, third.getCenter().Y), SColor(0xffdcb652), 40));
  // Texts in the button-text colour, and a scroll bar at the right.
  EXPECT_GT(count(third, [](SColor c) { return c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() > 200; }), 20);
  EXPECT_FALSE(list->getScrollBar()->isCollapsed());
  EXPECT_FALSE(untouched(list->getScrollBar()->getAbsolutePosition().getCenter().X, 60));
}

// A screen with every widget, for a person to look at.
void buildShowcase(WidgetHarness& ui, Drawer2D* drawer) {
  // The screen is built from the inside out. Inner parts get no parent and an empty rectangle,
  // because the container they are handed to places them by their shares of its space; only the
  // outermost container has the recorder as parent and a real rectangle.
  gui::IGUIEnvironment* env = ui.env;
  auto text = [&](const wchar_t* caption, f32 space, bool centred = false) {
    return new BeautifulGUIText(caption, 0.f, nullptr, centred, true, env, space, -1, 1.f, nullptr, nullptr,
                                core::recti());
  };
  auto* list = new BeautifulListBox(env, 2, 4, 10, 5, 0, nullptr, core::recti(0, 0, 280, 260), -1, false);
  const wchar_t* entries[] = {L"Altimeter", L"Attitude", L"Compass", L"Moving map", L"Synthetic vision",
                              L"Engine", L"Checklist", L"Traffic", L"Weather"};
  for (const wchar_t* entry : entries) list->addItem(entry);
  list->setSelected(2);

  // The scrollable column takes 0.92 of its pane's width and the bar below the remaining 0.08. Its
  // six check boxes ask for 0.2 of the height each, 1.2 together, so there is something to scroll.
  auto* options = new AggregateGUIElement(env, 0.92f, 1.f, 0.92f, 1.f, false, false, true, {}, {}, false, 8, nullptr,
                                          nullptr, core::recti());
  const wchar_t* labels[] = {L"Show traffic", L"Show terrain", L"Airspaces", L"Obstacles", L"Night mode",
                             L"Sound"};
  int i = 0;
  for (const wchar_t* label : labels) {
    auto* check = new BeautifulCheckBox(label, 0.f, nullptr, false, true, env, 0.2f, -1, 1.f, nullptr, nullptr,
                                        core::recti());
    // Ticks every other option, starting with the first, so both states are in the picture.
    check->setChecked(i++ % 2 == 0);
    options->addSubElement(check);
  }
  auto* bar = new ScrollBar(env, 0.08f, false, 11, nullptr, nullptr, core::recti());
  // The bar can only move the options once it is linked to them; standing beside them in the same
  // pane does not connect the two.
  bar->linkToScrollable(options);
  auto* optionPane = new AggregateGUIElement(env, 0.5f, 1.f, 0.5f, 1.f, false, true, false, {options, bar}, {},
                                             false, 3, nullptr, nullptr, core::recti());
  // The list box is no aggregatable element itself, so an adapter carries it and gives it half of
  // the width, the other half going to the options.
  auto* middle = new AggregateGUIElement(env, 0.6f, 1.f, 0.6f, 1.f, false, true, false,
                                         {new AggregatableGUIElementAdapter(env, 0.5f, 1.f, false, list, false, 0,
                                                                           nullptr, nullptr, core::recti()),
                                          optionPane},
                                         {}, false, 4, nullptr, nullptr, core::recti());

  // The driver keeps textures by name, so building the screen again for the next mode returns the
  // same two textures and loads nothing twice.
  video::ITexture* tick = env->getVideoDriver()->getTexture((sourceDir() + "/media/tick.png").c_str());
  video::ITexture* waiting = env->getVideoDriver()->getTexture((sourceDir() + "/media/waiting.png").c_str());
  auto button = [&](const wchar_t* caption, const char* style) {
    return new BeautifulGUIButton(env, 0.25f, 1.f, false, true, false, {text(caption, 1.f, true)}, {},
                                  ui.skin->getButtonStyle(style), nullptr, nullptr, core::recti());
  };
  // Three buttons of 0.25 and two images of 0.12 fill 0.99 of the row's width.
  auto* buttons = new AggregateGUIElement(
      env, 0.2f, 1.f, 0.2f, 1.f, false, true, false,
      {button(L"OK", "confirmation"), button(L"Cancel", "cancellation"), button(L"More", "stdNormal"),
       new BeautifulGUIImage(drawer, tick, env, 0.12f, true, -1, SColor(0xffffffff), nullptr, nullptr, core::recti()),
       new SpinningGUIImage(-0.3, drawer, waiting, env, 0.12f, true, -1, SColor(0xffffffff), nullptr, nullptr,
                            core::recti())},
      {}, false, 4, nullptr, nullptr, core::recti());
  // White on the black status pane in every mode.
  auto* status = new BeautifulGUIText(L"  Status: all sensors ready", SColor(0xffffffff), 0.f, nullptr, false, true,
                                      env, 1.f, -1, 1.f, nullptr, nullptr, core::recti());
  auto* footer = new AggregateGUIElement(env, 0.1f, 1.f, 0.1f, 1.f, false, true, false, {status}, {}, false, 12,
                                         nullptr, nullptr, core::recti());
  // The result is not kept, since the element hangs in the GUI tree under the recorder until the
  // environment is cleared. The shares from top to bottom are 0.1 for the title, 0.6, 0.2 and 0.1,
  // which add up to the full height.
  new AggregateGUIElement(env, 1.f, 1.f, 1.f, 1.f, false, false, false,
                          {text(L"Display settings", 0.1f, true), middle, buttons, footer}, {}, false, 2, nullptr,
                          ui.recorder, core::recti(20, 20, 620, 460));
}

TEST_F(WidgetsGLTest, ScreenshotPerMode) {
  ManualClock clock(2.0);
  const std::filesystem::path folder = artefactDir();
  // Indexed with the mode's own value below, so the names must stay in the order of the enum, and
  // a further mode needs its name here too.
  const char* names[] = {"dark", "light", "modern-dark"};
  for (Skin::Mode mode : {Skin::DARK, Skin::LIGHT, Skin::MODERN_DARK}) {
    // List rows keep the text colour they were made with, so each mode gets its own screen.
    ui->skin->setMode(mode);
    env->clear();
    // The clear before it removed the previous recorder, and buildShowcase hangs the new screen
    // under this one.
    ui->recorder = new EventRecorder(env);
    buildShowcase(*ui, drawer);
    // Cleared to the skin's own background and not to red, so frame() is not used here. The second
    // of the two frames is the one that is saved and counted.
    window->beginFrame(ui->skin->getBackgroundColor());
    env->drawAll();
    window->endFrame();
    window->beginFrame(ui->skin->getBackgroundColor());
    env->drawAll();
    window->endFrame();
    EXPECT_TRUE(window->save((folder / (std::string("widgets-") + names[mode] + ".png")).string()));
    // Something of every part is on the screen.
    EXPECT_GT(count({20, 20, 620, 460}, [&](SColor c) { return c != ui->skin->getBackgroundColor(); }), 20000);
  }
}

}  // namespace
