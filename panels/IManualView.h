#ifndef VANTREL_IMANUALVIEW_H
#define VANTREL_IMANUALVIEW_H

#include <IGUIElement.h>

#include <string>

class FlexibleFont;

// The view of the offline manual's help pages (".hti" files of media/doc) inside the panel
// manager's manual window; the GUI owns it.
class IManualView : public irr::gui::IGUIElement {
 public:
  IManualView(irr::gui::IGUIEnvironment* environment, irr::gui::IGUIElement* parent, irr::s32 id,
              const irr::core::rect<irr::s32>& rect)
      : IGUIElement(irr::gui::EGUIET_ELEMENT, environment, parent, id, rect) {}

  // Shows a page of the manual's folder.
  virtual void gotoFile(const std::string& file) = 0;
  virtual void setStyleTextColor(irr::video::SColor colour) = 0;
  virtual void setFlexibleFont(FlexibleFont* font) = 0;
};

#endif
