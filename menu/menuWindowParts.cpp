#include "menuWindowParts.h"

#include "Context.h"
#include "Skin.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IGUIWindow.h>

namespace menuwindowparts {

irr::gui::IGUIWindow* addPlainWindow(irr::gui::IGUIEnvironment* environment, const irr::core::rect<int>& area) {
  irr::gui::IGUIWindow* window = environment->addWindow(area, false, L"", nullptr, -1);
  window->getCloseButton()->setVisible(false);
  window->setDrawTitlebar(false);
  return window;
}

irr::s32 buttonStyle(Context* context, const char* name) {
  return context->skin ? context->skin->getButtonStyle(name) : -1;
}

}  // namespace menuwindowparts
