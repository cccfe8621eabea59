/*
 * Checks the skin's tables, colours, sizes, extensions and ownership on Irrlicht's null driver,
 * where nothing is shown and no pixel can be read. The fixture makes a 1280 × 800 device and a
 * SkinHarness for each test and releases them in the opposite order. Results are read from the
 * skin's getters, the parent skin's colours and sizes, the driver's list of textures and the state
 * left in the drawer. Many expectations are fixed indexes and colours, so adding or moving a
 * standard style means changing them too. Two tests manage a device themselves, one to resize the
 * screen and one to look at the skins after the harness is gone.
 */
#include "SkinHarness.h"

#include "AggregateSkinExtension.h"
#include "BeautifulGUIText.h"
#include "ButtonTexture.h"
#include "IItemSelectIconSource.h"
#include "IrrCompat.h"
#include "RectangularAggregation.h"
#include "ScrollBarImageSkinExtension.h"
#include "SkinExtensionId.h"
#include "StandardSkinContent.h"
#include "stringUtils.h"

#include <IGUIButton.h>
#include <ITexture.h>
#include <IVideoDriver.h>
#include <irrlicht.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <string>

using namespace irr;
using video::SColor;

namespace {

// The caller owns the device and has to drop it; the result can be null, which is why the callers
// assert it. The window size acts as the screen size from which the skin derives its measures.
IrrlichtDevice* nullDevice(u32 width, u32 height) {
  SIrrlichtCreationParameters p;
  p.DriverType = video::EDT_NULL;
  p.WindowSize = core::dimension2du(width, height);
  p.LoggingLevel = ELL_NONE;
  return createDeviceEx(p);
}

// A missing texture becomes an empty string, so comparing its name with a file name fails in the
// normal way instead of following a null pointer.
std::string textureName(video::ITexture* texture) {
  return texture ? std::string(texture->getName().getPath().c_str()) : std::string();
}

class SkinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device = nullDevice(1280, 800);
    ASSERT_NE(device, nullptr);
    harness = std::make_unique<SkinHarness>(device);
    skin = harness->skin;
  }
  void TearDown() override {
    // The harness's destructor still uses the device's GUI environment to restore the parent skin,
    // so it has to run before the device is dropped. Both may be null if SetUp stopped early.
    harness.reset();
    if (device) device->drop();
  }

  // Goes from name to index and from index to the look in the current mode; the cast picks the
  // overload that takes an index. The name must be registered, because an unknown one gives -1 and
  // there is no style to refer to. Call it after setMode.
  const ButtonStyle& style(const char* name) { return *skin->getButtonStyle(static_cast<u32>(skin->getButtonStyle(name))); }

  IrrlichtDevice* device = nullptr;
  std::unique_ptr<SkinHarness> harness;
  Skin* skin = nullptr;
};

TEST_F(SkinTest, StandardStylesHaveTheirIndexes) {
  EXPECT_EQ(skin->getButtonStyleCount(), 82u);
  // The 82 styles have the indexes 0 to 81 in the order of registration, so a style inserted among
  // them moves all later ones. An unknown or empty name gives -1, and index 82 below, one past the
  // last, gives null.
  const std::pair<const char*, s32> cases[] = {
      {"blueVis", 0},       {"mapmenu", 3},          {"mapcenter", 11},   {"mapbutton", 16},
      {"yellowVis", 29},    {"yellowRow", 30},       {"stdRow", 38},      {"stdNormal", 40},
      {"r", 49},            {"helpNormal", 57},      {"bulb-off", 69},    {"intermediateNormal", 74},
      {"menuStdRow", 79},   {"renameTransparent", 81}, {"nonexistent", -1}, {"", -1},
  };
  for (const auto& [name, index] : cases) EXPECT_EQ(skin->getButtonStyle(name), index) << name;

  // The first "yellowVis" lost its name but is still there by index.
  ASSERT_NE(skin->getButtonStyle(23u), nullptr);
  EXPECT_EQ(skin->getButtonStyle(23u)->colors[0], SColor(0xffe3e336));
  EXPECT_EQ(skin->getButtonStyle(29u)->colors[0], SColor(0xffffff00));
  EXPECT_EQ(skin->getButtonStyle(82u), nullptr);
}

TEST_F(SkinTest, StylesLookDifferentPerMode) {
  struct Case {
    const char* name;
    Skin::Mode mode;
    s32 kind;
    u32 color;
    const char* icon;  // end of the icon's file name, "" for none
    bool hasText;
    u32 text;
  };
  // Rows of the same style show how far the modes differ: directNormal shares one look between
  // dark and light, whereas intermediateNormal has black text in light mode and no text colour in
  // Modern Dark. With hasText false the last column is just a filler.
  const Case cases[] = {
      {"directNormal", Skin::MODERN_DARK, ButtonStyle::ROUNDED, 0xffa243ca, "media/direct_white.png", false, 0},
      {"directNormal", Skin::DARK, ButtonStyle::ROUNDED, 0xffff00ff, "media/direct.png", false, 0},
      {"directNormal", Skin::LIGHT, ButtonStyle::ROUNDED, 0xffff00ff, "media/direct.png", false, 0},
      {"intermediateNormal", Skin::LIGHT, ButtonStyle::ROUNDED, 0xffff00ff, "", true, 0xff000000},
      {"intermediateNormal", Skin::MODERN_DARK, ButtonStyle::ROUNDED, 0xffa243ca, "", false, 0},
      {"sensorsNormal", Skin::MODERN_DARK, ButtonStyle::ROUNDED, 0x00ffffff, "media/sensorsIconFlat.png", false, 0},
      {"helpNormal", Skin::MODERN_DARK, ButtonStyle::ROUNDED, 0x00ffffff, "media/helpIconFlat.png", false, 0},
      {"sensorsNormal", Skin::LIGHT, ButtonStyle::ROUNDED, 0xffffffff, "media/sensorsIcon.png", false, 0},
      {"stdRow", Skin::MODERN_DARK, ButtonStyle::GRADIENT, 0xff434343, "", true, 0xffffffff},
      {"stdRow", Skin::DARK, ButtonStyle::IMAGE, 0xff2a4053, "", true, 0xffffffff},
      {"blueVis", Skin::DARK, ButtonStyle::ROUNDED, 0xff48a4ff, "", true, 0xff000000},
      {"blueVis", Skin::LIGHT, ButtonStyle::ROUNDED, 0xffdae6fb, "", false, 0},
      {"blueVis", Skin::MODERN_DARK, ButtonStyle::ROUNDED, 0xff48a4ff, "", true, 0xff000000},
      {"confirmation", Skin::MODERN_DARK, ButtonStyle::ROUNDED, 0xff9ab7d8, "", false, 0},
      {"menuNormal", Skin::MODERN_DARK, ButtonStyle::ROUNDED, 0xff606060, "media/menu_white.png", false, 0},
      {"mapbutton", Skin::DARK, ButtonStyle::ROUNDED, 0x00000000, "media/mapbutton.png", true, 0xff434343},
  };
  for (const Case& c : cases) {
    skin->setMode(c.mode);
    const ButtonStyle& s = style(c.name);
    SCOPED_TRACE(std::string(c.name) + " in mode " + std::to_string(c.mode));
    EXPECT_EQ(s.style, c.kind);
    EXPECT_TRUE(s.hasColors);
    EXPECT_EQ(s.colors[0], SColor(c.color));
    EXPECT_TRUE(isStringSuffixEqual(textureName(s.texture()), c.icon)) << textureName(s.texture());
    // Needed beside the comparison of names: it demands a texture exactly when the row names a
    // file, so a style that should have no icon cannot pass with one.
    EXPECT_EQ(s.texture() == nullptr, *c.icon == 0);
    EXPECT_EQ(s.hasTextColor, c.hasText);
    if (c.hasText) {
      EXPECT_EQ(s.textColor, SColor(c.text));
    }
  }
  skin->setMode(Skin::MODERN_DARK);
  const ButtonStyle& row = style("stdRow");
  // The first two entries are 0x43 and the last two 0x3c, which is the gradient from the upper to
  // the lower edge. menuRow below pairs the first entry with the last instead, so its colour
  // changes between the two ends of the upper edge.
  EXPECT_EQ(row.colors[1], SColor(0xff434343));
  EXPECT_EQ(row.colors[2], SColor(0xff3c3c3c));
  EXPECT_EQ(row.colors[3], SColor(0xff3c3c3c));
  const ButtonStyle& menuRow = style("menuRow");
  EXPECT_EQ(menuRow.colors[0], SColor(0xffa9a9a9));
  EXPECT_EQ(menuRow.colors[1], SColor(0xffaf9240));
  EXPECT_EQ(menuRow.colors[2], SColor(0xffaf9240));
  EXPECT_EQ(menuRow.colors[3], SColor(0xffa9a9a9));
}

TEST_F(SkinTest, ArrowStylesShareIconsAndTurnThem) {
  // Each group of four uses one picture that points up and turns it by degrees, positive being
  // clockwise: "rr" is uu.png turned by 90, "ll" the same turned by -90.
  const std::tuple<const char*, const char*, f32> cases[] = {
      {"uu", "media/uu.png", 0.f}, {"dd", "media/uu.png", 180.f}, {"ll", "media/uu.png", -90.f},
      {"rr", "media/uu.png", 90.f}, {"u", "media/u.png", 0.f},    {"d", "media/u.png", 180.f},
      {"l", "media/u.png", -90.f}, {"r", "media/u.png", 90.f},
  };
  for (const auto& [name, icon, rotation] : cases) {
    EXPECT_TRUE(isStringSuffixEqual(textureName(style(name).texture()), icon)) << name;
    EXPECT_EQ(style(name).rotation, rotation) << name;
  }
  // Compares pointers, not names: both styles must share a single texture object instead of
  // loading the picture twice.
  EXPECT_EQ(style("uu").texture(), style("dd").texture());
}

TEST_F(SkinTest, EveryImageTheSkinNamesExists) {
  // These names are listed by hand; the two tables add theirs below, and the set drops repeated
  // ones, as several styles share a picture. An image that the skin names outside the tables has
  // to be added here, or it goes unchecked.
  std::set<std::string> files = {"media/tick.png",          "media/modernTick.png",   "media/button.png",
                                 "media/button_pressed.png", "media/ascending.png",    "media/descending.png",
                                 "media/mkdir.png",          "media/file.png",         "media/folder.png",
                                 "media/sunkenPaneBgAlphaLight.png"};
  for (const StandardButtonTexture& t : standardButtonTextures) files.insert(t.file);
  for (const StandardButtonStyle& s : standardButtonStyles) {
    for (const StandardStyleLook& look : s.looks) {
      // A null icon means that the look has none. It must be skipped, since a std::string cannot
      // be made from a null pointer.
      if (look.icon) files.insert(look.icon);
    }
  }
  for (const std::string& file : files) {
    EXPECT_TRUE(std::ifstream(sourceDir() + "/" + file).good()) << file;
  }
  for (const StandardButtonTexture& t : standardButtonTextures) {
    ASSERT_NE(skin->getButtonTexture(t.name), nullptr) << t.name;
    // A file on disk is not enough: the texture must also load through the skin, which covers the
    // path built from the home folder and the driver's ability to read the format.
    EXPECT_NE(skin->getButtonTexture(t.name)->getTexture(), nullptr) << t.name;
  }
  IItemSelectIconSource* icons = skin->getIconSource();
  ASSERT_NE(icons, nullptr);
  EXPECT_TRUE(isStringSuffixEqual(textureName(icons->getAscendingIcon()), "media/ascending.png"));
  EXPECT_TRUE(isStringSuffixEqual(textureName(icons->getDescendingIcon()), "media/descending.png"));
  EXPECT_TRUE(isStringSuffixEqual(textureName(icons->getMkdirIcon()), "media/mkdir.png"));
  EXPECT_TRUE(isStringSuffixEqual(textureName(icons->getItemIcon(IItemOrganizer::Item())), "media/file.png"));
  EXPECT_TRUE(isStringSuffixEqual(textureName(icons->getFolderIcon()), "media/folder.png"));
}

TEST_F(SkinTest, ButtonTexturesByName) {
  EXPECT_TRUE(isStringSuffixEqual(textureName(skin->getButtonTexture("windowShadow")->getTexture()),
                       "media/windowBgRoundShadow.png"));
  EXPECT_TRUE(isStringSuffixEqual(textureName(skin->getButtonTexture("label3DBg")->getTexture()), "media/label3DBg.png"));
  // The key is the registered name, not the file's: "windowShadow" leads to
  // windowBgRoundShadow.png, but the file's own stem finds nothing and gives null, just like an
  // empty name.
  EXPECT_EQ(skin->getButtonTexture("windowBgRoundShadow"), nullptr);
  EXPECT_EQ(skin->getButtonTexture(""), nullptr);
}

// Each image of the skin is loaded when it is first drawn (most belong to screens not shown yet):
// a style's icon, a button texture and the check box's tick.
TEST_F(SkinTest, ImagesLoadWhenFirstDrawn) {
  video::IVideoDriver* driver = device->getVideoDriver();
  // Walks the textures that the driver already holds. Asking the driver for the file by name would
  // load it and so spoil the very thing being tested.
  const auto loaded = [driver](const char* file) {
    for (u32 i = 0; i < driver->getTextureCount(); ++i) {
      if (isStringSuffixEqual(textureName(driver->getTextureByIndex(i)), file)) return true;
    }
    return false;
  };
  gui::IGUIButton* button =
      device->getGUIEnvironment()->addButton(core::rect<s32>(0, 0, 80, 40), nullptr, skin->getButtonStyle("mapadd"));
  const core::rect<s32> area(10, 10, 200, 100);
  const struct {
    const char* file;
    std::function<void()> draw;
  } cases[] = {
      {"media/mapadd.png", [&] { skin->draw3DButtonPaneStandard(button, area); }},
      {"media/windowBgRound.png", [&] { skin->draw3DWindowBackground(nullptr, false, SColor(0xff000000), area); }},
      {"media/modernTick.png", [&] { skin->drawIcon(nullptr, gui::EGDI_CHECK_BOX_CHECKED, area.getCenter()); }},
  };
  // All three are checked before the first draw, because one drawing may load more than its own
  // image. The tick is modernTick.png since the harness starts in Modern Dark.
  for (const auto& c : cases) EXPECT_FALSE(loaded(c.file)) << c.file;
  for (const auto& c : cases) {
    c.draw();
    EXPECT_TRUE(loaded(c.file)) << c.file;
  }
  button->remove();
}

TEST_F(SkinTest, ModesByNumberAndName) {
  // "Light" stands before "modern dark" and before the empty name, so that Modern Dark afterwards
  // is a result of the call and not the mode left from the row above. The lower-case "dark" shows
  // that case matters: it does not select dark mode.
  const std::pair<const char*, Skin::Mode> names[] = {
      {"Light", Skin::LIGHT},           {"Dark", Skin::DARK},         {"Modern Dark", Skin::MODERN_DARK},
      {"Light", Skin::LIGHT},           {"modern dark", Skin::MODERN_DARK}, {"Light", Skin::LIGHT},
      {"", Skin::MODERN_DARK},          {"dark", Skin::MODERN_DARK},
  };
  for (const auto& [name, mode] : names) {
    skin->setMode(std::string(name));
    EXPECT_EQ(skin->getMode(), mode) << name;
  }
  EXPECT_EQ(Skin::getModeName(Skin::DARK), L"Dark");
  EXPECT_EQ(Skin::getModeName(Skin::LIGHT), L"Light");
  EXPECT_EQ(Skin::getModeName(Skin::MODERN_DARK), L"Modern Dark");
  // A number outside the enum has to end in Modern Dark as well, the same fallback that unknown
  // names have.
  skin->setMode(static_cast<Skin::Mode>(7));
  EXPECT_EQ(skin->getMode(), Skin::MODERN_DARK);
}

TEST_F(SkinTest, ModeSetsEngineAndNamedColours) {
  struct Case {
    Skin::Mode mode;
    u32 buttonText, highLight3D, editable, focusedEditable, scrollBar, highLight, bg, window;
  };
  // Light mode keeps the 3D highlight and the editable colour apart, while the two dark modes use
  // one value for both. A mix-up of these two would therefore be seen in the light row alone.
  const Case cases[] = {
      {Skin::DARK, 0xffffffff, 0xff545c78, 0xff545c78, 0xff757e9f, 0xff40465b, 0xff0092d1, 0xff40465b, 0xff283c4e},
      {Skin::LIGHT, 0xff000000, 0xfff5f5ff, 0xffa8ae94, 0xffdfe7ff, 0xff9a9ba8, 0xff0092d1, 0xffd5d6dd,
       0xffffffff},
      {Skin::MODERN_DARK, 0xffffffff, 0xff5a5a5a, 0xff5a5a5a, 0xff808080, 0xff434343, 0xffdcb652, 0xff434343,
       0xff434343},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    skin->setMode(c.mode);
    EXPECT_EQ(skin->getColor(gui::EGDC_BUTTON_TEXT), SColor(c.buttonText));
    EXPECT_EQ(skin->getColor(gui::EGDC_3D_HIGH_LIGHT), SColor(c.highLight3D));
    EXPECT_EQ(skin->getColor(gui::EGDC_EDITABLE), SColor(c.editable));
    EXPECT_EQ(skin->getColor(gui::EGDC_FOCUSED_EDITABLE), SColor(c.focusedEditable));
    EXPECT_EQ(skin->getColor(gui::EGDC_SCROLLBAR), SColor(c.scrollBar));
    EXPECT_EQ(skin->getColor(gui::EGDC_HIGH_LIGHT), SColor(c.highLight));
    EXPECT_EQ(skin->getColor("bg"), SColor(c.bg));
    EXPECT_EQ(skin->getBackgroundColor(), SColor(c.bg));
    // getWindowColor() gives several entries, and the first three must be alike in each mode, so
    // the window background has no gradient of its own.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(skin->getWindowColor()[i], SColor(c.window));
    // An unknown name falls back to the engine colour of list backgrounds.
    EXPECT_EQ(skin->getColor("noSuchColour"), SColor(c.highLight3D));
    // The parent skin holds the engine colours.
    EXPECT_EQ(harness->parent->getColor(gui::EGDC_BUTTON_TEXT), SColor(c.buttonText));
  }
  // Named colours need no registration: an unknown name is simply added, and an existing one such
  // as "bg" is overwritten.
  skin->setColor("warning", SColor(0xffff8000));
  EXPECT_EQ(skin->getColor("warning"), SColor(0xffff8000));
  skin->setColor("bg", SColor(0xff010203));
  EXPECT_EQ(skin->getColor("bg"), SColor(0xff010203));
}

TEST_F(SkinTest, StandardTextsFollowTheModeOwnColouredTextsDoNot) {
  gui::IGUIEnvironment* env = device->getGUIEnvironment();
  const SColor own(0xff00ff00);
  const core::recti area(0, 0, 50, 20);
  // Built without a colour, this text takes the skin's button text colour: white in Modern Dark,
  // black after the change to light, then whatever setColor gives. The second constructor takes a
  // colour, and that text must keep it through the same changes.
  auto* standard = new BeautifulGUIText(L"std", 0.f, nullptr, false, false, env, 1.f, -1, 1.f, nullptr, nullptr, area);
  auto* coloured = new BeautifulGUIText(L"own", own, 0.f, nullptr, false, false, env, 1.f, -1, 1.f, nullptr, nullptr, area);
  EXPECT_EQ(standard->getColor(), SColor(0xffffffff));

  skin->setMode(Skin::LIGHT);
  EXPECT_EQ(standard->getColor(), SColor(0xff000000));
  EXPECT_EQ(coloured->getColor(), own);
  skin->setColor(gui::EGDC_BUTTON_TEXT, SColor(0xff123456));
  EXPECT_EQ(standard->getColor(), SColor(0xff123456));
  // Other engine colours leave the texts alone.
  skin->setColor(gui::EGDC_HIGH_LIGHT, SColor(0xff654321));
  EXPECT_EQ(standard->getColor(), SColor(0xff123456));

  // A removed text no longer follows (the sanitizer would report a use after free).
  standard->remove();
  // This mode change sets the button text colour again and so goes through the texts that follow
  // it, now without the removed one.
  skin->setMode(Skin::DARK);
  EXPECT_EQ(coloured->getColor(), own);
  coloured->remove();
}

TEST_F(SkinTest, ConstructionAdjustsTheParentSkin) {
  EXPECT_EQ(harness->parent->getColor(gui::EGDC_GRAY_TEXT), SColor(0xff808080));
  // 0.005 × √(1280 × 800) = 5.06
  EXPECT_EQ(harness->parent->getSize(gui::EGDS_TEXT_DISTANCE_X), 5);
  EXPECT_EQ(skin->getType(), gui::EGST_UNKNOWN);
}

TEST(SkinSizes, FollowTheScreen) {
  struct Case {
    u32 width, height;
    s32 buttonWidth, buttonHeight, checkBox, tick, minTextWidth, maxTextWidth, minTextHeight, maxTextHeight;
  };
  // Button, check box and tick depend on √(width × height), so 1280 × 800 and 800 × 1280 share
  // them. The text limits are an eighth and a half of each side, 1280 giving 160 and 640, so they
  // change places when the screen is turned.
  const Case cases[] = {
      {640, 480, 70, 27, 16, 21, 80, 320, 60, 240},
      // 38.73 pixels high: rounded like the context's button height, not cut to 38.
      {1024, 600, 99, 39, 23, 29, 128, 512, 75, 300},
      {1280, 800, 128, 50, 30, 39, 160, 640, 100, 400},
      {1920, 1080, 182, 71, 42, 53, 240, 960, 135, 540},
      {800, 1280, 128, 50, 30, 39, 100, 400, 160, 640},
  };
  IrrlichtDevice* device = nullDevice(640, 480);
  ASSERT_NE(device, nullptr);
  {
    // The inner block ends the harness before the device is dropped, as its destructor still needs
    // the device.
    SkinHarness harness(device);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
      // The driver gets its new size first, since OnScreenChanged() takes no arguments and has to
      // find the size there. Without the second call the skin would keep the measures of the
      // previous case.
      device->getVideoDriver()->OnResize(core::dimension2du(c.width, c.height));
      harness.skin->OnScreenChanged();
      EXPECT_EQ(harness.skin->getButtonWidth(), c.buttonWidth);
      EXPECT_EQ(harness.skin->getButtonHeight(), c.buttonHeight);
      EXPECT_EQ(harness.skin->getCheckBoxWidth(), c.checkBox);
      EXPECT_EQ(harness.skin->getTickSize(), c.tick);
      // The parent must carry the same numbers as the skin's own getters, so that elements which
      // ask the engine's skin for a size agree with those that ask the program's.
      const gui::IGUISkin* engine = harness.parent;
      EXPECT_EQ(engine->getSize(gui::EGDS_BUTTON_WIDTH), c.buttonWidth);
      EXPECT_EQ(engine->getSize(gui::EGDS_BUTTON_HEIGHT), c.buttonHeight);
      EXPECT_EQ(engine->getSize(gui::EGDS_CHECK_BOX_WIDTH), c.checkBox);
      EXPECT_EQ(engine->getSize(gui::EGDS_MESSAGE_BOX_GAP_SPACE), 10);
      EXPECT_EQ(engine->getSize(gui::EGDS_MESSAGE_BOX_MIN_TEXT_WIDTH), c.minTextWidth);
      EXPECT_EQ(engine->getSize(gui::EGDS_MESSAGE_BOX_MAX_TEXT_WIDTH), c.maxTextWidth);
      EXPECT_EQ(engine->getSize(gui::EGDS_MESSAGE_BOX_MIN_TEXT_HEIGHT), c.minTextHeight);
      EXPECT_EQ(engine->getSize(gui::EGDS_MESSAGE_BOX_MAX_TEXT_HEIGHT), c.maxTextHeight);
    }
  }
  device->drop();
}

TEST_F(SkinTest, ExtensionsByIdAndTheirReplacementOnModeChange) {
  auto ext = [&](u32 id) { return skin->getExtension(aggregatableSkinExtensionName, id); };
  // The ids run without a gap from 0 to COUNT - 1, and each must have an extension from the start.
  // The extension's name is part of the key: the same id under another name finds nothing.
  for (u32 id = 0; id < skinExtension::COUNT; ++id) {
    ASSERT_NE(ext(id), nullptr) << id;
    EXPECT_EQ(ext(id)->getName(), "AggregatableSkin");
  }
  EXPECT_EQ(ext(skinExtension::COUNT), nullptr);
  EXPECT_EQ(skin->getExtension("Other", skinExtension::HIGHLIGHT), nullptr);

  using namespace skinExtension;
  EXPECT_NE(dynamic_cast<ScrollBarSkinExtension*>(ext(FLAT_SCROLL_BAR)), nullptr);
  // The flat bar has to be the plain base class; the first cast alone would also accept the image
  // version derived from it.
  EXPECT_EQ(dynamic_cast<ScrollBarImageSkinExtension*>(ext(FLAT_SCROLL_BAR)), nullptr);
  for (u32 id : {MODE_SCROLL_BAR, WHITE_SCROLL_BAR})
    EXPECT_NE(dynamic_cast<ScrollBarImageSkinExtension*>(ext(id)), nullptr) << id;
  EXPECT_NE(dynamic_cast<RectangularAggregation*>(ext(OUTLINE)), nullptr);
  for (u32 id : {SUNKEN_PANE_WITH_HIGHLIGHT, SUNKEN_PANE, NO_PANE, HIGHLIGHT_WITHOUT_PANE, LIGHT_LIST_ITEM,
                 DARK_LIST_ITEM, BACKGROUND_PANE, BLACK_PANE}) {
    EXPECT_NE(dynamic_cast<AggregateSkinExtension*>(ext(id)), nullptr) << id;
    EXPECT_EQ(dynamic_cast<RectangularAggregation*>(ext(id)), nullptr) << id;
  }
  EXPECT_EQ(dynamic_cast<AggregateSkinExtension*>(ext(HIGHLIGHT)), nullptr);

  ISkinExtension* before[COUNT];
  for (u32 id = 0; id < COUNT; ++id) before[id] = ext(id);
  skin->setMode(Skin::DARK);
  // The ids whose objects depend on the mode and are made anew. It is not checked that their
  // pointers differ, since a new object may be given the address of a deleted one. Code must not
  // keep these pointers across setMode.
  const std::set<u32> renewed = {SUNKEN_PANE_WITH_HIGHLIGHT, HIGHLIGHT_WITHOUT_PANE, SUNKEN_PANE, NO_PANE,
                                 LIGHT_LIST_ITEM, DARK_LIST_ITEM, MODE_SCROLL_BAR, BLACK_PANE};
  for (u32 id = 0; id < COUNT; ++id) {
    ASSERT_NE(ext(id), nullptr);
    // The replaced ones are new objects; the sanitizer reports the old ones if they leak.
    if (!renewed.count(id)) {
      EXPECT_EQ(ext(id), before[id]) << id;
    }
  }
}

TEST_F(SkinTest, ScrollBarThumbIsTheShorterOfItsTwoLimits) {
  // At most 0.1 of the screen diagonal and 0.3 of the bar's length.
  auto* bar = dynamic_cast<ScrollBarSkinExtension*>(
      skin->getExtension(aggregatableSkinExtensionName, skinExtension::FLAT_SCROLL_BAR));
  ASSERT_NE(bar, nullptr);
  // Takes the smaller of 0.1 × diagonal and 0.3 × length, rounded to the nearest: 200 and 100 give
  // 20 against 30, so 20; 205 gives 20.5, so 21. The value 1011.93 is √(1280 × 800), not the
  // geometric diagonal; it allows 101, but 0.3 × 200 = 60 is smaller.
  const std::tuple<double, s32, s32> cases[] = {
      {200.0, 100, 20}, {500.0, 100, 30}, {205.0, 1000, 21}, {0.0, 100, 0}, {200.0, 0, 0},
      {1011.93, 200, 60},  // 1280 × 800
  };
  for (const auto& [diagonal, length, thumb] : cases) {
    EXPECT_EQ(bar->getThumbLength(diagonal, length), thumb) << diagonal << " " << length;
  }
  EXPECT_EQ(bar->getDevice(), device);
}

// An extension that adds 1 to a counter of the test when it is destroyed, which makes the skin's
// ownership visible. It writes through a plain pointer, so the counter has to outlive the object.
class CountingExtension : public ISkinExtension {
 public:
  CountingExtension(std::string extensionName, int* deletions) : name(std::move(extensionName)), count(deletions) {}
  ~CountingExtension() override { ++*count; }
  const std::string& getName() override { return name; }

 private:
  std::string name;
  int* count;
};

TEST_F(SkinTest, RegisteringReplacesAndOwnsExtensions) {
  // An id the skin uses itself, under another name.
  const u32 id = skinExtension::NO_PANE, otherId = skinExtension::HIGHLIGHT_WITHOUT_PANE;
  int deletions = 0;
  auto* first = new CountingExtension("Test", &deletions);
  skin->registerExtension(first, id);
  // Registering null must leave the slot as it is, not empty it: the next line still finds the
  // first extension.
  skin->registerExtension(nullptr, id);
  EXPECT_EQ(skin->getExtension("Test", id), first);
  // The same name with another id, and another name with the same id, live side by side.
  skin->registerExtension(new CountingExtension("Test", &deletions), otherId);
  EXPECT_NE(skin->getExtension(aggregatableSkinExtensionName, id), nullptr);
  EXPECT_EQ(deletions, 0);

  auto* second = new CountingExtension("Test", &deletions);
  skin->registerExtension(second, id);
  // The replaced object is deleted at once, during the registration, so pointers to it end there.
  // Registering the same object again below must not count as a replacement, or the skin would go
  // on holding a deleted object.
  EXPECT_EQ(deletions, 1);
  EXPECT_EQ(skin->getExtension("Test", id), second);
  // Registering the filed object again keeps it.
  skin->registerExtension(second, id);
  EXPECT_EQ(deletions, 1);
  EXPECT_EQ(skin->getExtension("Test", id), second);

  // Ends the skin here instead of in TearDown, because the destructors write to deletions, which
  // is gone once the test body returns. The total of 3 is the replaced first object, the second
  // one and the one filed under otherId.
  harness.reset();
  EXPECT_EQ(deletions, 3);
}

TEST(ExtendableSkinRegistry, KnowsLiveSkinsOnly) {
  IrrlichtDevice* device = nullDevice(320, 240);
  ASSERT_NE(device, nullptr);
  // Kept as a bare address: after the block the skin is gone, and isExtendableSkin() has to answer
  // by looking the address up, without following it.
  const void* programSkin = nullptr;
  gui::IGUISkin* engineSkin = nullptr;
  {
    SkinHarness harness(device);
    programSkin = harness.skin;
    engineSkin = harness.parent;
    EXPECT_TRUE(isExtendableSkin(harness.skin));
    EXPECT_TRUE(isExtendableSkin(device->getGUIEnvironment()->getSkin()));
    EXPECT_FALSE(isExtendableSkin(engineSkin));
    EXPECT_FALSE(isExtendableSkin(nullptr));
    // The skin took over the caller's reference of its parent and gives it back at the end.
    engineSkin->grab();
  }
  EXPECT_FALSE(isExtendableSkin(programSkin));
  // Left: our reference and the environment's (it has its skin back).
  EXPECT_EQ(engineSkin->getReferenceCount(), 2);
  EXPECT_EQ(device->getGUIEnvironment()->getSkin(), engineSkin);
  engineSkin->drop();
  device->drop();
}

TEST_F(SkinTest, AddingAndReplacingStyles) {
  const SColor red(0xffff0000);
  const SColor green(0xff00ff00);
  const s32 added = skin->addButtonStyle("test", ButtonStyle(ButtonStyle::GRADIENT, nullptr, nullptr, nullptr, 0.f));
  EXPECT_EQ(added, 82);
  EXPECT_EQ(skin->getButtonStyleCount(), 83u);

  SColor reds[4] = {red, red, red, red};
  // For a known name this changes the look in one mode and returns the existing index, so the
  // count stays at 83. In the other modes the style keeps its gradient and has no colours, as the
  // check in dark mode shows.
  EXPECT_EQ(skin->setButtonStyleForMode("test", Skin::LIGHT, ButtonStyle(ButtonStyle::IMAGE, reds, nullptr, &green, 0.f)),
            82);
  EXPECT_EQ(skin->getButtonStyleCount(), 83u);
  skin->setMode(Skin::LIGHT);
  EXPECT_EQ(skin->getButtonStyle(82u)->style, ButtonStyle::IMAGE);
  EXPECT_EQ(skin->getButtonStyle(82u)->colors[3], red);
  EXPECT_TRUE(skin->getButtonStyle(82u)->hasTextColor);
  skin->setMode(Skin::DARK);
  EXPECT_EQ(skin->getButtonStyle(82u)->style, ButtonStyle::GRADIENT);
  EXPECT_FALSE(skin->getButtonStyle(82u)->hasColors);

  // An unknown name is added for all modes.
  EXPECT_EQ(skin->setButtonStyleForMode("fresh", Skin::LIGHT, ButtonStyle(ButtonStyle::IMAGE, reds, nullptr, nullptr, 0.f)),
            83);
  // The current mode is dark although the style was given for light, so finding it here proves
  // that a new name is filled in for each mode.
  EXPECT_EQ(skin->getButtonStyle(83u)->style, ButtonStyle::IMAGE);

  // A second registration takes the name over; the first stays reachable by index.
  EXPECT_EQ(skin->addButtonStyle("test", ButtonStyle()), 84);
  EXPECT_EQ(skin->getButtonStyle("test"), 84);
  EXPECT_EQ(skin->getButtonStyle(82u)->style, ButtonStyle::GRADIENT);
}

TEST_F(SkinTest, TransparencyAndBrightnessOfEngineColours) {
  std::vector<SColor> before;
  // Kept from before the change, to show that transparency replaces the alpha and nothing else:
  // the mask 0xffffff compares red, green and blue together.
  for (s32 i = 0; i < gui::EGDC_COUNT; ++i) before.push_back(skin->getColor(static_cast<gui::EGUI_DEFAULT_COLOR>(i)));
  skin->setGUITransparency(128);
  for (s32 i = 0; i < gui::EGDC_COUNT; ++i) {
    const SColor now = skin->getColor(static_cast<gui::EGUI_DEFAULT_COLOR>(i));
    EXPECT_EQ(now.getAlpha(), 128u) << i;
    EXPECT_EQ(now.color & 0xffffff, before[i].color & 0xffffff) << i;
  }

  // Brightness scales the colours the parent had when the skin was made, not the current ones.
  gui::IGUISkin* pristine = device->getGUIEnvironment()->createSkin(gui::EGST_WINDOWS_METALLIC);
  skin->setGUIBrightness(0.5f);
  for (s32 i = 0; i < gui::EGDC_COUNT; ++i) {
    const auto which = static_cast<gui::EGUI_DEFAULT_COLOR>(i);
    const SColor original = pristine->getColor(which);
    const SColor now = skin->getColor(which);
    // The alpha of 128 set earlier has to survive, although the other three channels are computed
    // afresh from the original colours.
    EXPECT_EQ(now.getAlpha(), 128u) << i;
    EXPECT_EQ(now.getRed(), original.getRed() / 2) << i;
    EXPECT_EQ(now.getGreen(), original.getGreen() / 2) << i;
    EXPECT_EQ(now.getBlue(), original.getBlue() / 2) << i;
  }
  skin->setGUIBrightness(4.f);
  for (s32 i = 0; i < gui::EGDC_COUNT; ++i) {
    const auto which = static_cast<gui::EGUI_DEFAULT_COLOR>(i);
    const SColor original = pristine->getColor(which);
    // With factor 4 the channel is capped at 255: 63 gives 252, but 64 would give 256. The values
    // also show that the factor works on the originals; applied to the halved colours, it would
    // only double them.
    EXPECT_EQ(skin->getColor(which).getRed(), original.getRed() > 63 ? 255u : original.getRed() * 4) << i;
  }
  pristine->drop();
}

TEST_F(SkinTest, StyledButtonsGetTheirTextColourOnce) {
  gui::IGUIEnvironment* env = device->getGUIEnvironment();
  gui::IGUIButton* styled = env->addButton(core::recti(0, 0, 100, 40), nullptr, skin->getButtonStyle("blueVis"), L"A");
  gui::IGUIButton* plain = env->addButton(core::recti(0, 0, 100, 40), nullptr, skin->getButtonStyle("stdNormal"), L"B");
  // In dark mode blueVis has a text colour and stdNormal has none. The skin hands the colour to
  // the button while drawing its standard pane, so the override can be seen only after the draw
  // calls below.
  skin->setMode(Skin::DARK);
  skin->draw3DButtonPaneStandard(styled, styled->getAbsolutePosition());
  skin->draw3DButtonPaneStandard(plain, plain->getAbsolutePosition());
  EXPECT_TRUE(irrcompat::isOverrideColorEnabled(styled));
  EXPECT_FALSE(irrcompat::isOverrideColorEnabled(plain));
  // The pressed pane never sets a text colour.
  gui::IGUIButton* pressed = env->addButton(core::recti(0, 0, 100, 40), nullptr, skin->getButtonStyle("blueVis"), L"C");
  skin->draw3DButtonPanePressed(pressed, pressed->getAbsolutePosition());
  EXPECT_FALSE(irrcompat::isOverrideColorEnabled(pressed));
}

TEST_F(SkinTest, DrawingRestoresTheDrawerState) {
  Drawer2D& drawer = *harness->drawer;
  drawer.setMaterialType(video::EMT_SOLID);
  // The button material differs from the drawer's on purpose: if a drawing call failed to restore
  // the drawer, the check for EMT_SOLID would find this type instead.
  skin->setButtonMaterialType(video::EMT_TRANSPARENT_VERTEX_ALPHA);
  for (Skin::Mode mode : {Skin::DARK, Skin::LIGHT, Skin::MODERN_DARK}) {
    skin->setMode(mode);
    // A null element draws the default style; together with the pressed pane, the standard button
    // and a menu row this covers several drawing paths before the state is checked once per mode.
    skin->draw3DButtonPaneStandard(nullptr, core::recti(10, 10, 110, 50));
    skin->draw3DButtonPanePressed(nullptr, core::recti(10, 10, 110, 50));
    skin->drawStandardButton(core::recti(10, 10, 110, 50), nullptr, true, nullptr);
    gui::IGUIElement* row = device->getGUIEnvironment()->addButton(core::recti(0, 0, 100, 40), nullptr,
                                                                 skin->getButtonStyle("menuRow"));
    skin->draw3DButtonPaneStandard(row, core::recti(10, 10, 110, 50));
    EXPECT_EQ(drawer.getMaterialType(), video::EMT_SOLID);
    // White, repeated wrapping and corners that span the whole image are what the next user of the
    // drawer starts from. A tint, or coordinates left over from a turned icon or a part of an
    // image, would show up in its picture.
    EXPECT_EQ(drawer.getColor(0), SColor(0xffffffff));
    EXPECT_EQ(drawer.getMaterial().TextureLayer[0].TextureWrapU, video::ETC_REPEAT);
    const core::vector2df* coordinates = drawer.getTextureCoordinates();
    EXPECT_EQ(coordinates[1], core::vector2df(1, 0));
    EXPECT_EQ(coordinates[2], core::vector2df(0, 1));
  }
}

}  // namespace
