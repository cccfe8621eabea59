/*
 * Draws the GUI in one of three modes on top of a parent skin, which keeps the engine's colours
 * and sizes and does the drawing left to it. The constructor loads textures, fills the style table
 * and ends with setMode(), which sets the mode's colours and registers its extensions. When a
 * button is drawn, its id picks a row of the style table and the current mode picks the entry in
 * it. Drawer settings changed for one call are put back afterwards, since other drawing uses the
 * same drawer.
 */
#include "Skin.h"

#include "AggregateSkinExtension.h"
#include "BeautifulGUIText.h"
#include "ButtonTexture.h"
#include "Drawer2D.h"
#include "IItemSelectIconSource.h"
#include "IPathResolver.h"
#include "IrrCompat.h"
#include "RectangularAggregation.h"
#include "ScreenSizes.h"
#include "ScrollBarImageSkinExtension.h"
#include "SkinExtensionId.h"
#include "SkinRects.h"
#include "StandardSkinContent.h"
#include "mathUtils.h"

#include <IGUIButton.h>
#include <ITexture.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <cmath>
#include <map>
#include <utility>

using namespace irr;
using video::SColor;

namespace {

// Per-mode tables: Dark, Light, Modern Dark.
const SColor buttonTextColor[Skin::modeCount] = {0xffffffff, 0xff000000, 0xffffffff};
// This table and the other per-mode ones are indexed by Skin::Mode, so a new mode needs an entry
// in each, in the order of the enum.
const SColor listBoxBgColor[Skin::modeCount] = {0xff545c78, 0xfff5f5ff, 0xff5a5a5a};
const SColor editBoxBgColor[Skin::modeCount] = {0xff545c78, 0xffa8ae94, 0xff5a5a5a};
const SColor editBoxFocusedBgColor[Skin::modeCount] = {0xff757e9f, 0xffdfe7ff, 0xff808080};
const SColor scrollBarBgColor[Skin::modeCount] = {0xff40465b, 0xff9a9ba8, 0xff434343};
const SColor highlightColor[Skin::modeCount] = {0xff0092d1, 0xff0092d1, 0xffdcb652};
const SColor scrollHandleColor[Skin::modeCount] = {0xff7ab4ff, 0xff7ab4ff, 0xffdcb652};
const SColor scrollBackgroundColor[Skin::modeCount] = {0xff606060, 0xffffffff, 0xff434343};
const SColor lightBgListItemColor[Skin::modeCount] = {0xff2b4055, 0xff9db5cd, 0xff434343};
const SColor darkBgListItemColor[Skin::modeCount] = {0xff1d2c39, 0xff789bba, 0xff434343};
const char* const sunkenPaneBgAlphaImagePath[Skin::modeCount] = {
    "media/sunkenPaneBgAlphaLight.png", "media/sunkenPaneBgAlphaLight.png", "media/sunkenPaneBgAlphaLight.png"};
const SColor windowColor[Skin::modeCount] = {0xff283c4e, 0xffffffff, 0xff434343};

const std::wstring modeName[Skin::modeCount] = {L"Dark", L"Light", L"Modern Dark"};
const std::map<std::string, Skin::Mode> modeNameMap = {
    {"Dark", Skin::DARK}, {"Light", Skin::LIGHT}, {"Modern Dark", Skin::MODERN_DARK}};

const SColor skinWhite(0xffffffff);
constexpr s32 engineColorCount = gui::EGDC_COUNT;

// A value outside the enum becomes MODERN_DARK, which keeps table lookups by mode in range.
Skin::Mode validMode(Skin::Mode mode) {
  return mode >= Skin::DARK && mode <= Skin::MODERN_DARK ? mode : Skin::MODERN_DARK;
}

// Alpha stays, so a disabled button gets darker but not more transparent: 200 becomes 100, 255
// becomes 127.
SColor halved(SColor c) {
  return SColor(c.getAlpha(), c.getRed() / 2, c.getGreen() / 2, c.getBlue() / 2);
}

// channel × factor, truncated and kept within 0..255.
u32 scaledChannel(u32 channel, float factor) {
  const float value = static_cast<float>(channel) * factor;
  // The negated test also turns NaN into 0, before the cast to unsigned. A channel of 200 gives
  // 100 at factor 0.5 and 255 at 1.5, where 300 is cut off.
  if (!(value > 0.f)) return 0;
  return value >= 255.f ? 255u : static_cast<u32>(value);
}

core::rect<s32> moved(const core::rect<s32>& r, s32 left, s32 top, s32 right, s32 bottom) {
  return core::rect<s32>(r.UpperLeftCorner.X + left, r.UpperLeftCorner.Y + top, r.LowerRightCorner.X + right,
                         r.LowerRightCorner.Y + bottom);
}

}  // namespace

const SColor Skin::bgColor[Skin::modeCount] = {0xff40465b, 0xffd5d6dd, 0xff434343};

// The order matters: the styles must be added before stdNormal is looked up, and textures, styles
// and sizes must be in place before anything is drawn.
Skin::Skin(gui::IGUISkin* parentSkin, IrrlichtDevice* engineDevice, Drawer2D* drawer2D, IPathResolver* pathResolver,
           Mode initialMode)
    : IExtendableSkin(parentSkin, drawer2D),
      paths(pathResolver),
      driver(engineDevice->getVideoDriver()) {
  const f32 s = screenRoot();
  registerExtension(new ScrollBarSkinExtension(this, {SColor(0xffffffff), SColor(0xffc4c6c9)}, 0.1f, 0.3f),
                    skinExtension::FLAT_SCROLL_BAR);
  registerExtension(newImageScrollBar({skinWhite, skinWhite}), skinExtension::WHITE_SCROLL_BAR);
  registerExtension(new RectangularAggregation(this), skinExtension::OUTLINE);
  registerExtension(new AggregateSkinExtension(this, false, true, loadTexture("media/sunkenPaneBg.png"), nullptr, false),
                    skinExtension::BACKGROUND_PANE);
  registerExtension(new IAggregatableSkinExtension(this, true, false), skinExtension::HIGHLIGHT);

  // Taken before setMode() and the grey text change below, so these are the parent's own colours;
  // setGUIBrightness() scales from them.
  for (s32 i = 0; i < engineColorCount; ++i) {
    standardColors.push_back(parent->getColor(static_cast<gui::EGUI_DEFAULT_COLOR>(i)));
  }
  OnScreenChanged();

  tick = lazyTexture("media/tick.png");
  modernTick = lazyTexture("media/modernTick.png");
  buttonImage = lazyTexture("media/button.png");
  buttonPressedImage = lazyTexture("media/button_pressed.png");
  createButtonTextures();
  iconSource = std::make_unique<IItemSelectIconSource>(
      loadTexture("media/ascending.png"), loadTexture("media/descending.png"), loadTexture("media/mkdir.png"),
      loadTexture("media/file.png"), loadTexture("media/folder.png"));
  addStandardButtonStyles();
  defaultStyleIndex = getButtonStyle("stdNormal");

  for (int m = 0; m < modeCount; ++m) windowColors[m] = {windowColor[m], windowColor[m], windowColor[m]};

  parent->setColor(gui::EGDC_GRAY_TEXT, SColor(0xff808080));
  parent->setSize(gui::EGDS_TEXT_DISTANCE_X, static_cast<s32>(0.005f * s));
  setMode(initialMode);
}

Skin::~Skin() { parent->drop(); }

video::ITexture* Skin::loadTexture(const std::string& path) const {
  return driver->getTexture(paths->getAbsolutePath(path).c_str());
}

const LazyTexture* Skin::lazyTexture(const std::string& path) {
  const std::string file = paths->getAbsolutePath(path);
  auto found = lazyTextures.find(file);
  if (found == lazyTextures.end()) found = lazyTextures.emplace(file, LazyTexture(driver, file.c_str())).first;
  return &found->second;
}

f32 Skin::screenRoot() const {
  const core::dimension2du screen = driver->getScreenSize();
  return static_cast<f32>(ScreenSizes::unitOf(screen.Width, screen.Height));
}

ScrollBarImageSkinExtension* Skin::newImageScrollBar(const std::array<SColor, 2>& colors) {
  // The thumb is the smaller of 0.09 of the diagonal and 0.3 of the bar. Corners take 0.33 of the
  // texture, and the widening of 0 keeps the thumb at its own width and clipped.
  return new ScrollBarImageSkinExtension(this, colors, 0.09f, 0.3f, drawer, 0.33f, 0.01f * screenRoot(), 0.f,
                                         loadTexture("media/button_normal_bright.png"),
                                         loadTexture("media/button_normal_pressed_bright.png"));
}

void Skin::createButtonTextures() {
  for (const StandardButtonTexture& t : standardButtonTextures) {
    buttonTextures[t.name] = std::make_unique<ButtonTexture>(driver, drawer, paths->getAbsolutePath(t.file),
                                                             t.cornerRatio, t.screenRatio);
  }
  // Pairs a texture name with the member that keeps its pointer, so drawing needs no lookup by
  // name. The map owns the textures; these members only point to them.
  const std::pair<const char*, ButtonTexture* Skin::*> kept[] = {
      {"bNormal", &Skin::normalButton},
      {"bPressed", &Skin::pressedButton},
      {"bNormalFlat", &Skin::flatButton},
      {"sunkenPane", &Skin::sunkenPane},
      {"sunkenPaneFlat", &Skin::sunkenPaneFlat},
      {"sunkenPaneModern", &Skin::sunkenPaneModern},
      {"guiRectangle", &Skin::guiRectangle},
      {"windowBg", &Skin::windowBg},
      {"windowBgBright", &Skin::windowBgBright},
      {"windowBgRound", &Skin::windowBgRound},
      {"windowShadow", &Skin::windowShadow},
  };
  // Each name must be in standardButtonTextures: an unknown one gives null, and the drawing
  // methods use these members without a check.
  for (const auto& [name, field] : kept) this->*field = getButtonTexture(name);
}

void Skin::addStandardButtonStyles() {
  for (const StandardButtonStyle& row : standardButtonStyles) {
    std::array<ButtonStyle, modeCount> looks;
    for (int m = 0; m < modeCount; ++m) {
      const StandardStyleLook& look = row.looks[m];
      SColor colors[4];
      for (int corner = 0; corner < 4; ++corner) colors[corner] = SColor(look.colors[corner]);
      const SColor text(look.textColor);
      looks[m] = ButtonStyle(look.kind, colors, look.icon ? lazyTexture(look.icon) : nullptr,
                             look.hasTextColor ? &text : nullptr, row.rotation);
    }
    addButtonStyle(row.name, looks);
  }
}

// ---- Modes

void Skin::setMode(Mode newMode) {
  // Set first, as the tables below and registerModeExtensions() are read by it.
  mode = validMode(newMode);
  setColor(gui::EGDC_BUTTON_TEXT, buttonTextColor[mode]);
  setColor(gui::EGDC_3D_HIGH_LIGHT, listBoxBgColor[mode]);
  setColor(gui::EGDC_EDITABLE, editBoxBgColor[mode]);
  setColor(gui::EGDC_FOCUSED_EDITABLE, editBoxFocusedBgColor[mode]);
  setColor(gui::EGDC_SCROLLBAR, scrollBarBgColor[mode]);
  setColor(gui::EGDC_HIGH_LIGHT, highlightColor[mode]);
  setColor("bg", bgColor[mode]);
  registerModeExtensions();
}

void Skin::setMode(const std::string& name) {
  const auto found = modeNameMap.find(name);
  setMode(found == modeNameMap.end() ? MODERN_DARK : found->second);
}

const std::wstring& Skin::getModeName(Mode mode) { return modeName[validMode(mode)]; }

void Skin::registerModeExtensions() {
  video::ITexture* pane = mode == MODERN_DARK ? nullptr : loadTexture(sunkenPaneBgAlphaImagePath[mode]);
  const SColor black(0xff000000);
  struct PaneExtension {
    skinExtension::Id id;
    bool highlight;
    bool sunken;
    const SColor* fill;
  };
  const PaneExtension panes[] = {
      {skinExtension::SUNKEN_PANE_WITH_HIGHLIGHT, true, true, nullptr},
      {skinExtension::HIGHLIGHT_WITHOUT_PANE, true, false, nullptr},
      {skinExtension::SUNKEN_PANE, false, true, nullptr},
      {skinExtension::NO_PANE, false, false, nullptr},
      {skinExtension::LIGHT_LIST_ITEM, true, false, &lightBgListItemColor[mode]},
      {skinExtension::DARK_LIST_ITEM, true, false, &darkBgListItemColor[mode]},
      {skinExtension::BLACK_PANE, false, false, &black},
  };
  for (const PaneExtension& p : panes) {
    // Registered anew under the same ids at each setMode(), as an extension gets the mode's pane
    // and fill colour at construction.
    registerExtension(new AggregateSkinExtension(this, p.highlight, p.sunken, pane, p.fill, false), p.id);
  }
  registerExtension(newImageScrollBar({scrollHandleColor[mode], scrollBackgroundColor[mode]}),
                    skinExtension::MODE_SCROLL_BAR);
}

// Recomputes the touch sizes and hands them to the parent. With a button height of 50, the check
// box is 30 and the tick 30 * 64 / 50 = 38, raised to 39.
void Skin::OnScreenChanged() {
  const core::dimension2du screen = driver->getScreenSize();
  const s32 w = static_cast<s32>(screen.Width);
  const s32 h = static_cast<s32>(screen.Height);
  const ScreenSizes touch = ScreenSizes::of(screen.Width, screen.Height);
  buttonHeight = touch.buttonHeight;
  buttonWidth = touch.buttonWidth;
  checkBoxWidth = buttonHeight * 6 / 10;
  tickSize = checkBoxWidth * 64 / 50;
  // An odd size keeps the tick centred on its pixel.
  if (tickSize % 2 == 0) ++tickSize;

  const std::pair<gui::EGUI_DEFAULT_SIZE, s32> sizes[] = {
      {gui::EGDS_CHECK_BOX_WIDTH, checkBoxWidth},
      {gui::EGDS_BUTTON_WIDTH, buttonWidth},
      {gui::EGDS_BUTTON_HEIGHT, buttonHeight},
      {gui::EGDS_MESSAGE_BOX_GAP_SPACE, 10},
      {gui::EGDS_MESSAGE_BOX_MIN_TEXT_WIDTH, w / 8},
      {gui::EGDS_MESSAGE_BOX_MAX_TEXT_WIDTH, w / 2},
      {gui::EGDS_MESSAGE_BOX_MIN_TEXT_HEIGHT, h / 8},
      {gui::EGDS_MESSAGE_BOX_MAX_TEXT_HEIGHT, h / 2},
  };
  for (const auto& [which, size] : sizes) parent->setSize(which, size);
}

// ---- Colours

SColor Skin::getColor(const std::string& name) const {
  // An unknown name gets the 3D highlight colour, which setMode() sets to the mode's list box
  // background.
  const auto found = namedColors.find(name);
  return found == namedColors.end() ? parent->getColor(gui::EGDC_3D_HIGH_LIGHT) : found->second;
}

void Skin::setColor(const std::string& name, SColor color) { namedColors[name] = color; }

void Skin::setColor(gui::EGUI_DEFAULT_COLOR which, SColor newColor) {
  parent->setColor(which, newColor);
  if (which == gui::EGDC_BUTTON_TEXT) setAllBeautifulTextStandardColor(newColor);
}

// Sets one alpha, a value from 0 to 255, on all engine colours and leaves red, green and blue
// alone. It writes to the parent directly, so the texts' standard colour is not touched.
void Skin::setGUITransparency(int alpha) {
  for (s32 i = 0; i < engineColorCount; ++i) {
    const auto which = static_cast<gui::EGUI_DEFAULT_COLOR>(i);
    SColor c = parent->getColor(which);
    c.setAlpha(static_cast<u32>(alpha));
    parent->setColor(which, c);
  }
}

// Scales the colours saved at construction rather than the current ones, so repeated calls do not
// add up: 0.5 applied twice still turns 200 into 100. Only the alpha is taken from the current
// colour, which keeps a transparency set before. Engine colours set by setMode() are replaced by
// the scaled saved ones.
void Skin::setGUIBrightness(float factor) {
  for (s32 i = 0; i < engineColorCount; ++i) {
    const auto which = static_cast<gui::EGUI_DEFAULT_COLOR>(i);
    const SColor standard = standardColors[i];
    setColor(which, SColor(parent->getColor(which).getAlpha(), scaledChannel(standard.getRed(), factor),
                           scaledChannel(standard.getGreen(), factor), scaledChannel(standard.getBlue(), factor)));
  }
}

// ---- Styles and textures

s32 Skin::addButtonStyle(const std::string& name, const std::array<ButtonStyle, modeCount>& modeStyles) {
  // The index is the place in the list and doubles as the element id that selects the style, so
  // entries must not be removed or reordered. A name added again points to the new index, while
  // the old entry stays reachable by its number.
  styles.push_back(modeStyles);
  const s32 index = static_cast<s32>(styles.size()) - 1;
  styleIndex[name] = index;
  return index;
}

s32 Skin::addButtonStyle(const std::string& name, const ButtonStyle& style) {
  return addButtonStyle(name, {style, style, style});
}

s32 Skin::setButtonStyleForMode(const std::string& name, Mode forMode, const ButtonStyle& style) {
  const auto found = styleIndex.find(name);
  // An unknown name is added with this style for all three modes, not only the one asked for.
  if (found == styleIndex.end()) return addButtonStyle(name, style);
  styles[found->second][validMode(forMode)] = style;
  return found->second;
}

s32 Skin::getButtonStyle(const std::string& name) const {
  const auto found = styleIndex.find(name);
  return found == styleIndex.end() ? -1 : found->second;
}

const ButtonStyle* Skin::getButtonStyle(u32 index) const {
  // Resolved for the current mode, so ask again after setMode().
  return index < styles.size() ? &styles[index][mode] : nullptr;
}

ButtonTexture* Skin::getButtonTexture(const std::string& name) const {
  const auto found = buttonTextures.find(name);
  return found == buttonTextures.end() ? nullptr : found->second.get();
}

// ---- Drawing

const ButtonStyle& Skin::styleOf(gui::IGUIElement* element) const {
  static const ButtonStyle plain;
  const u32 count = getButtonStyleCount();
  u32 index = element ? static_cast<u32>(element->getID()) : count;
  // An id of -1 has become 4294967295 here and so falls back to the default style, as does any id
  // past the list.
  if (index >= count) index = static_cast<u32>(defaultStyleIndex);
  // If even the default index is out of range, the static plain style is returned, so the
  // reference stays valid.
  return index < count ? styles[index][mode] : plain;
}

void Skin::drawButtonFrame(ButtonTexture* frame, const core::rect<s32>& rect, const core::rect<s32>* clip,
                           SColor tint) {
  // The buttons' material applies to this one call; the previous one is put back for whatever the
  // drawer draws next.
  const video::E_MATERIAL_TYPE previous = drawer->getMaterialType();
  drawer->setMaterialType(buttonMaterialType);
  frame->drawButton(rect, clip, &tint, false);
  drawer->setMaterialType(previous);
}

// frameTint only affects rounded frames; images and gradients use the style's own colours, so a
// disabled button's dimmer tint does not show on them. Other kinds draw no background, which
// leaves just the icon.
void Skin::drawButtonBackground(const ButtonStyle& style, const core::rect<s32>& rect, const core::rect<s32>* clip,
                                bool pressed, SColor frameTint) {
  switch (style.style) {
    case ButtonStyle::ROUNDED:
      drawButtonFrame(pressed ? pressedButton : (mode == MODERN_DARK ? flatButton : normalButton), rect, clip,
                      frameTint);
      break;
    case ButtonStyle::IMAGE: {
      video::ITexture* image = (pressed ? buttonPressedImage : buttonImage)->get();
      if (!image) break;
      if (style.hasColors) drawer->setColors(style.colors);
      drawer->draw(image, rect, clip);
      // The drawer keeps its colours between calls, so white must be restored or the next image
      // would be tinted.
      if (style.hasColors) drawer->setColor(skinWhite);
      break;
    }
    case ButtonStyle::GRADIENT: {
      const SColor* c = style.colors;
      const SColor whites[4] = {skinWhite, skinWhite, skinWhite, skinWhite};
      if (!style.hasColors) c = whites;
      // Pressed, the gradient is turned upside down.
      if (pressed) {
        driver->draw2DRectangle(rect, c[2], c[3], c[0], c[1], clip);
      } else {
        driver->draw2DRectangle(rect, c[0], c[1], c[2], c[3], clip);
      }
      break;
    }
    default:
      break;
  }
}

void Skin::drawStyleIcon(const ButtonStyle& style, const core::rect<s32>& area, const core::rect<s32>* clip) {
  video::ITexture* icon = style.texture();
  if (!icon) return;
  const core::dimension2du size = icon->getOriginalSize();
  if (size.Width == 0 || size.Height == 0) return;
  // Rotation and wrap mode stay set in the drawer, so both are reset after the draw.
  drawer->setTexCoordsRotation(style.rotation);
  drawer->setTextureWrap(video::ETC_CLAMP, video::ETC_CLAMP);
  drawer->draw(icon, makeXic(area, static_cast<f32>(size.Width) / static_cast<f32>(size.Height)), clip);
  drawer->setTextureWrap(video::ETC_REPEAT, video::ETC_REPEAT);
  drawer->setTextureCoordinates();
}

void Skin::draw3DButtonPaneStandard(gui::IGUIElement* element, const core::rect<s32>& rect,
                                    const core::rect<s32>* clip) {
  const ButtonStyle& style = styleOf(element);
  const bool enabled = !element || element->isEnabled();
  SColor tint = style.hasColors ? style.colors[0] : skinWhite;
  // Disabled buttons are dimmed: a style colour is halved, plain white becomes mid grey.
  if (!enabled) tint = style.hasColors ? halved(tint) : SColor(0xff808080);
  drawButtonBackground(style, rect, clip, false, tint);
  drawStyleIcon(style, shrunkRect(rect, 4), clip);

  // The type check comes before the cast, since an element drawn with this pane need not be an
  // IGUIButton.
  if (!element || element->getType() != gui::EGUIET_BUTTON || !style.hasTextColor) return;
  auto* button = static_cast<gui::IGUIButton*>(element);
  // An override colour already enabled on the button wins over the style's text colour.
  if (!irrcompat::isOverrideColorEnabled(button)) irrcompat::setOverrideColor(button, style.textColor);
}

void Skin::draw3DButtonPanePressed(gui::IGUIElement* element, const core::rect<s32>& rect,
                                   const core::rect<s32>* clip) {
  const ButtonStyle& style = styleOf(element);
  // Unlike the standard pane, this neither dims a disabled button nor sets a text colour.
  drawButtonBackground(style, rect, clip, true, style.hasColors ? style.colors[0] : skinWhite);
  // Pressed, the icon sits one pixel lower and further right.
  drawStyleIcon(style, moved(rect, 5, 5, -3, -3), clip);
}

void Skin::draw3DSunkenPane(gui::IGUIElement* element, SColor color, bool flat, bool, const core::rect<s32>& rect,
                            const core::rect<s32>* clip) {
  ButtonTexture* pane = sunkenPaneModern;
  if (mode != MODERN_DARK) {
    const bool listBox = element && element->getType() == gui::EGUIET_LIST_BOX;
    // List boxes take the sunken pane even when flat is asked for; Modern Dark uses its one pane
    // for everything.
    pane = !flat || listBox ? sunkenPane : sunkenPaneFlat;
  }
  pane->drawButton(rect, clip, &color, false);
}

core::rect<s32> Skin::draw3DWindowBackground(gui::IGUIElement* element, bool drawTitleBar, SColor titleBarColor,
                                             const core::rect<s32>& rect, const core::rect<s32>* clip,
                                             core::rect<s32>* checkClientArea) {
  // Computed in double, as the product of two large sides could overflow s32. A window of 400 by
  // 100 has a root of 200 and a spread of 30; an empty one gets 0.
  const double area = static_cast<double>(rect.getWidth()) * rect.getHeight();
  const s32 spread = area > 0 ? static_cast<s32>(0.15 * std::sqrt(area)) : 0;
  const core::rect<s32> shadow = shrunkRect(rect, -spread);
  if (drawTitleBar) {
    // The shadow reaches past the window's rectangle, so it gets no clip, and it is drawn first to
    // stay behind the window.
    windowShadow->drawButton(shadow, nullptr, nullptr, false);
    return parent->draw3DWindowBackground(element, true, titleBarColor, rect, clip, checkClientArea);
  }
  if (checkClientArea) *checkClientArea = rect;
  windowShadow->drawButton(shadow, nullptr, nullptr, false);
  ButtonTexture* const background[modeCount] = {windowBg, windowBgBright, windowBgRound};
  background[mode]->drawButton(rect, clip, &windowColors[mode][0], false);
  return core::rect<s32>(0, 0, 0, 0);
}

void Skin::drawIcon(gui::IGUIElement* element, gui::EGUI_DEFAULT_ICON icon, const core::position2di position,
                    u32 starttime, u32 currenttime, bool loop, const core::rect<s32>* clip) {
  // Only the check mark has its own image here; all other icons are the parent's.
  if (icon != gui::EGDI_CHECK_BOX_CHECKED) {
    parent->drawIcon(element, icon, position, starttime, currenttime, loop, clip);
    return;
  }
  // The clip is tested against the position alone: a tick is drawn whole or not at all.
  if (clip && !clip->isPointInside(position)) return;
  video::ITexture* texture = (mode == MODERN_DARK ? modernTick : tick)->get();
  if (!texture) return;
  // The modern tick takes the size of the box; the other is larger, 39 for a box of 30, and so
  // reaches past it.
  const s32 size = mode == MODERN_DARK ? checkBoxWidth : tickSize;
  drawer->setTextureWrap(video::ETC_CLAMP, video::ETC_CLAMP);
  drawer->draw(texture, core::vector2d<int>(position.X, position.Y), core::dimension2d<int>(size, size), 0.f,
               core::vector2d<float>(0.5f, 0.5f));
  drawer->setTextureWrap(video::ETC_REPEAT, video::ETC_REPEAT);
}

void Skin::draw2DRectangle(gui::IGUIElement*, const SColor& color, const core::rect<s32>& pos,
                           const core::rect<s32>* clip) {
  // The colour tints the guiRectangle texture, so a rectangle asked of the skin is drawn with that
  // texture rather than as a plain fill.
  guiRectangle->drawButton(pos, clip, &color, false);
}

// Tells the engine that this is none of its built-in skins.
gui::EGUI_SKIN_TYPE Skin::getType() const { return gui::EGST_UNKNOWN; }

void Skin::drawStandardButton(const core::rect<s32>& rect, const core::rect<s32>* clip, bool pressed,
                              const SColor* tint) {
  // Same choice of frame as for a rounded style in drawButtonBackground(); the two must agree for
  // buttons to look alike.
  ButtonTexture* frame = pressed ? pressedButton : (mode == MODERN_DARK ? flatButton : normalButton);
  drawButtonFrame(frame, rect, clip, tint ? *tint : skinWhite);
}
