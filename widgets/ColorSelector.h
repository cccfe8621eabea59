#ifndef VANTREL_COLORSELECTOR_H
#define VANTREL_COLORSELECTOR_H

#include <IEventReceiver.h>
#include <SColor.h>
#include <rect.h>

#include <array>
#include <vector>

namespace irr {
class IrrlichtDevice;
namespace gui {
class IGUIButton;
class IGUIEditBox;
class IGUIElement;
class IGUIEnvironment;
class IGUIScrollBar;
class IGUIStaticText;
class IGUIWindow;
}  // namespace gui
namespace video {
class ITexture;
class IVideoDriver;
}  // namespace video
}  // namespace irr

class ICommonAppContext;

// The colour picker of the settings forms: a window with a row per component (label, decimal edit
// box, slider 0 to 255) for red, green, blue and, when asked, alpha, a preview of the colour over a
// background texture, and Ok and Cancel. It is driven by its owner, which passes it the events
// while it is open, calls render() every frame and takes the colour once it is closed with Ok. The
// controls change the colour at once, also when the picker is then cancelled.
class ColorSelector {
 public:
  enum Component { RED = 0, GREEN = 1, BLUE = 2, ALPHA = 3 };

  // The window is built hidden; the background may be null.
  ColorSelector(ICommonAppContext* context, irr::video::ITexture* background, irr::video::SColor color, bool modal);
  ~ColorSelector();
  ColorSelector(const ColorSelector&) = delete;
  ColorSelector& operator=(const ColorSelector&) = delete;

  // Opens the picker for the current colour; without alpha the colour becomes opaque.
  void select(bool withAlpha);
  // Draws the preview and keeps the keyboard focus inside the picker; nothing while closed.
  void render();
  void processEvent(irr::SEvent event);
  bool isVisible() const;
  // Whether the picker was last closed with Ok.
  bool lastSuccess() const { return success; }
  irr::video::SColor getColor() const { return color; }
  void setColor(irr::video::SColor newColor) { color = newColor; }

  irr::gui::IGUIWindow* getWindow() const { return window; }
  irr::gui::IGUIEditBox* getEditBox(Component component) const { return editBoxes[component]; }
  irr::gui::IGUIScrollBar* getSlider(Component component) const { return sliders[component]; }
  irr::gui::IGUIButton* getOkButton() const { return okButton; }
  irr::gui::IGUIButton* getCancelButton() const { return cancelButton; }
  // Where the preview is drawn, in screen pixels.
  irr::core::rect<irr::s32> getPreviewRect() const;

 private:
  void buildRows(irr::s32 windowWidth, irr::s32 windowHeight);
  void collectFocusList(irr::gui::IGUIElement* element);
  irr::u32 component(int index) const;
  void setComponent(int index, irr::u32 value);
  // The row whose control is the caller, or -1.
  template <typename Control>
  int rowOf(const std::array<Control*, 4>& controls, const irr::gui::IGUIElement* caller) const;
  void sliderMoved(int row);
  void textTyped(int row);

  ICommonAppContext* context;
  irr::video::SColor color;
  bool success = false;
  bool withAlpha = true;
  irr::IrrlichtDevice* device;
  irr::video::IVideoDriver* driver;
  irr::gui::IGUIEnvironment* environment;
  irr::u32 screenWidth;
  irr::u32 screenHeight;
  irr::core::rect<irr::s32> windowRect;
  irr::gui::IGUIWindow* window = nullptr;
  std::array<irr::gui::IGUIStaticText*, 4> labels{};
  std::array<irr::gui::IGUIEditBox*, 4> editBoxes{};
  std::array<irr::gui::IGUIScrollBar*, 4> sliders{};
  irr::gui::IGUIButton* okButton = nullptr;
  irr::gui::IGUIButton* cancelButton = nullptr;
  std::vector<irr::gui::IGUIElement*> focusList;
  irr::video::ITexture* background;
};

#endif
