#ifndef VANTREL_AMLBOX_H
#define VANTREL_AMLBOX_H

#include "AMLGUIElement.h"

#include <IGUIElement.h>

#include <functional>
#include <string>

class ICommonAppContext;

namespace irr {
namespace gui {
class IGUIButton;
class IGUIWindow;
}  // namespace gui
namespace video {
class IVideoDriver;
}
}  // namespace irr

// One AML page in a centred window with a single button below it that closes the window. The GUI
// tree owns the box: it removes itself when its button is pressed or at the first event after the
// screen size changed, and runs its close callback when it is destroyed. The back key goes back
// one page.
class AMLBox : public irr::gui::IGUIElement {
 public:
  // viewId, containerId, scrollBarId, linkId, colours: handed to the page view unchanged.
  // widthFactor, heightFactor: the window's share of the screen.
  AMLBox(ICommonAppContext* context, irr::s32 viewId, irr::s32 containerId, irr::s32 scrollBarId,
         const AMLGUIElement::NavButtons* navButtons, const std::string& language, irr::f32 widthFactor,
         irr::f32 heightFactor, const wchar_t* buttonText, irr::s32 buttonId, bool modal, irr::s32 linkId,
         irr::video::SColor* colours);
  ~AMLBox() override;

  // An empty function is never called.
  void setOnClosedCallback(const std::function<void()>& callback) { closedCallback = callback; }
  irr::gui::IGUIButton* getButton() const { return button; }
  void setCloseOnScreenResize(bool close) { closeOnScreenResize = close; }
  bool setCode(const std::string& code, bool pageFlag);
  bool gotoFile(const std::string& path);
  AMLGUIElement* getView() const { return view; }
  irr::gui::IGUIWindow* getWindow() const { return window; }

  bool OnEvent(const irr::SEvent& event) override;
  void OnPostRender(irr::u32 timeMs) override;

 private:
  void close();

  irr::video::IVideoDriver* driver;
  irr::core::dimension2du screenSize;
  bool closeOnScreenResize = true;
  bool closePending = false;
  irr::gui::IGUIWindow* window = nullptr;
  AMLGUIElement* view = nullptr;
  irr::gui::IGUIButton* button = nullptr;
  std::function<void()> closedCallback;
};

#endif
