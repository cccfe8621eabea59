#ifndef VANTREL_IGUIDEFINITION_H
#define VANTREL_IGUIDEFINITION_H

#include <rect.h>

#include <string>

namespace irr {
namespace gui {
class IGUIElement;
}
}  // namespace irr

// A dialog built from a layout, whose elements callers find by their layout Id.
class IGUIDefinition {
 public:
  virtual ~IGUIDefinition() = default;
  // Null when the layout has no element of that Id.
  virtual irr::gui::IGUIElement* getElement(const std::string& id) const = 0;
  // The pixel rectangle a layout reserves under that Id for the caller's own content; (0, 0, 0, 0)
  // when there is none.
  virtual irr::core::rect<irr::s32> getSpecialRectangle(const std::string& id) const = 0;
};

#endif
