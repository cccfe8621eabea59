#ifndef VANTREL_SKIN_H
#define VANTREL_SKIN_H

#include "ButtonStyle.h"
#include "IExtendableSkin.h"
#include "LazyTexture.h"

#include <EMaterialTypes.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class ButtonTexture;
class IItemSelectIconSource;
class ScrollBarImageSkinExtension;
class IPathResolver;

namespace irr {
namespace video {
class IVideoDriver;
class ITexture;
}  // namespace video
}  // namespace irr

// The one GUI skin of the program: three colour modes, named colours, named button textures and
// named button styles. A widget picks its look by setting its element id to getButtonStyle(name);
// the style's entry for the current mode is chosen when the button is drawn.
class Skin : public IExtendableSkin {
 public:
  enum Mode : irr::s32 { DARK = 0, LIGHT = 1, MODERN_DARK = 2 };
  static constexpr int modeCount = 3;

  // Frame background per mode; also the named colour "bg".
  static const irr::video::SColor bgColor[modeCount];

  // Takes over one reference of the parent skin.
  Skin(irr::gui::IGUISkin* parent, irr::IrrlichtDevice* device, Drawer2D* drawer, IPathResolver* paths,
       Mode mode);
  ~Skin() override;

  void setMode(Mode mode);
  // "Dark", "Light" or "Modern Dark" (exact case); any other name selects Modern Dark.
  void setMode(const std::string& name);
  Mode getMode() const { return mode; }
  static const std::wstring& getModeName(Mode mode);

  // Recomputes the screen-dependent sizes; called after every applied screen-size change.
  void OnScreenChanged();
  irr::s32 getButtonWidth() const { return buttonWidth; }
  irr::s32 getButtonHeight() const { return buttonHeight; }
  irr::s32 getCheckBoxWidth() const { return checkBoxWidth; }
  irr::s32 getTickSize() const { return tickSize; }

  irr::video::SColor getBackgroundColor() const { return bgColor[mode]; }
  // The current mode's three window colours.
  const irr::video::SColor* getWindowColor() const { return windowColors[mode].data(); }

  using IExtendableSkin::getColor;
  // A name that was never set gives the engine colour EGDC_3D_HIGH_LIGHT.
  irr::video::SColor getColor(const std::string& name) const;
  void setColor(const std::string& name, irr::video::SColor color);
  // EGDC_BUTTON_TEXT also recolours every text that uses the standard text colour.
  void setColor(irr::gui::EGUI_DEFAULT_COLOR which, irr::video::SColor newColor) override;
  // Replaces the alpha (0 to 255) of the 25 engine colours.
  void setGUITransparency(int alpha);
  // Scales red, green and blue of the engine colours as they were when the skin was made;
  // channels are limited to 0..255.
  void setGUIBrightness(float factor);

  // Style registration returns the new index; a later style of the same name takes the name over.
  irr::s32 addButtonStyle(const std::string& name, const std::array<ButtonStyle, modeCount>& styles);
  irr::s32 addButtonStyle(const std::string& name, const ButtonStyle& style);
  irr::s32 setButtonStyleForMode(const std::string& name, Mode mode, const ButtonStyle& style);
  // -1 for an unknown name.
  irr::s32 getButtonStyle(const std::string& name) const;
  // The current mode's entry; null for an index not below getButtonStyleCount().
  const ButtonStyle* getButtonStyle(irr::u32 index) const;
  irr::u32 getButtonStyleCount() const { return static_cast<irr::u32>(styles.size()); }
  // Null for an unknown name.
  ButtonTexture* getButtonTexture(const std::string& name) const;
  void setButtonMaterialType(irr::video::E_MATERIAL_TYPE type) { buttonMaterialType = type; }

  // The file and item chooser's icons.
  IItemSelectIconSource* getIconSource() const { return iconSource.get(); }

  void draw3DButtonPaneStandard(irr::gui::IGUIElement* element, const irr::core::rect<irr::s32>& rect,
                                const irr::core::rect<irr::s32>* clip = nullptr) override;
  void draw3DButtonPanePressed(irr::gui::IGUIElement* element, const irr::core::rect<irr::s32>& rect,
                               const irr::core::rect<irr::s32>* clip = nullptr) override;
  // fillBackGround is not used: the pane image always fills.
  void draw3DSunkenPane(irr::gui::IGUIElement* element, irr::video::SColor color, bool flat, bool fillBackGround,
                        const irr::core::rect<irr::s32>& rect,
                        const irr::core::rect<irr::s32>* clip = nullptr) override;
  // Without a title bar the returned rectangle is empty.
  irr::core::rect<irr::s32> draw3DWindowBackground(irr::gui::IGUIElement* element, bool drawTitleBar,
                                                   irr::video::SColor titleBarColor,
                                                   const irr::core::rect<irr::s32>& rect,
                                                   const irr::core::rect<irr::s32>* clip = nullptr,
                                                   irr::core::rect<irr::s32>* checkClientArea = nullptr) override;
  void drawIcon(irr::gui::IGUIElement* element, irr::gui::EGUI_DEFAULT_ICON icon,
                const irr::core::position2di position, irr::u32 starttime = 0, irr::u32 currenttime = 0,
                bool loop = false, const irr::core::rect<irr::s32>* clip = nullptr) override;
  void draw2DRectangle(irr::gui::IGUIElement* element, const irr::video::SColor& color,
                       const irr::core::rect<irr::s32>& pos, const irr::core::rect<irr::s32>* clip = nullptr) override;
  irr::gui::EGUI_SKIN_TYPE getType() const override;

  // A plain skin button, for widgets that draw one themselves. tint: null for white.
  void drawStandardButton(const irr::core::rect<irr::s32>& rect, const irr::core::rect<irr::s32>* clip, bool pressed,
                          const irr::video::SColor* tint);

 private:
  irr::video::ITexture* loadTexture(const std::string& path) const;
  // The image of a media path, loaded when first drawn: most icons belong to screens not shown.
  // The same path gives the same object, which lives as long as the skin.
  const LazyTexture* lazyTexture(const std::string& path);
  void createButtonTextures();
  void addStandardButtonStyles();
  void registerModeExtensions();
  // The image scroll bar of extensions 10 and 11; colors: {handle, track}.
  ScrollBarImageSkinExtension* newImageScrollBar(const std::array<irr::video::SColor, 2>& colors);
  irr::f32 screenRoot() const;

  const ButtonStyle& styleOf(irr::gui::IGUIElement* element) const;
  void drawButtonFrame(ButtonTexture* frame, const irr::core::rect<irr::s32>& rect,
                       const irr::core::rect<irr::s32>* clip, irr::video::SColor tint);
  void drawButtonBackground(const ButtonStyle& style, const irr::core::rect<irr::s32>& rect,
                            const irr::core::rect<irr::s32>* clip, bool pressed, irr::video::SColor frameTint);
  void drawStyleIcon(const ButtonStyle& style, const irr::core::rect<irr::s32>& area,
                     const irr::core::rect<irr::s32>* clip);

  IPathResolver* paths;
  irr::video::IVideoDriver* driver;

  std::map<std::string, LazyTexture> lazyTextures;
  const LazyTexture* buttonImage = nullptr;
  const LazyTexture* buttonPressedImage = nullptr;
  const LazyTexture* tick = nullptr;
  const LazyTexture* modernTick = nullptr;

  std::unordered_map<std::string, irr::s32> styleIndex;
  std::vector<std::array<ButtonStyle, modeCount>> styles;
  std::unordered_map<std::string, std::unique_ptr<ButtonTexture>> buttonTextures;
  std::unordered_map<std::string, irr::video::SColor> namedColors;

  // Kept from the texture map so that drawing needs no look-up.
  ButtonTexture* normalButton = nullptr;
  ButtonTexture* pressedButton = nullptr;
  ButtonTexture* flatButton = nullptr;
  ButtonTexture* sunkenPane = nullptr;
  ButtonTexture* sunkenPaneFlat = nullptr;
  ButtonTexture* sunkenPaneModern = nullptr;
  ButtonTexture* guiRectangle = nullptr;
  ButtonTexture* windowBg = nullptr;
  ButtonTexture* windowBgBright = nullptr;
  ButtonTexture* windowBgRound = nullptr;
  ButtonTexture* windowShadow = nullptr;

  irr::video::E_MATERIAL_TYPE buttonMaterialType = irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL;
  irr::s32 defaultStyleIndex = -1;
  std::array<std::array<irr::video::SColor, 3>, modeCount> windowColors;
  // The engine colours as the parent skin had them when the skin was made.
  std::vector<irr::video::SColor> standardColors;

  irr::s32 buttonWidth = 0;
  irr::s32 buttonHeight = 0;
  irr::s32 checkBoxWidth = 0;
  irr::s32 tickSize = 0;
  Mode mode = MODERN_DARK;

  std::unique_ptr<IItemSelectIconSource> iconSource;
};

#endif
