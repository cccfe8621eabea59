#ifndef VANTREL_IAGGREGATABLESKINEXTENSION_H
#define VANTREL_IAGGREGATABLESKINEXTENSION_H

#include "ISkinExtension.h"

#include <rect.h>

#include <string>

class IExtendableSkin;

namespace irr {
namespace gui {
class IGUIElement;
}
}  // namespace irr

// The name of every skin extension of aggregatable elements; elements look their extension up
// by this name and their element id.
extern const std::string aggregatableSkinExtensionName;

// How an aggregatable element draws its highlight and its pressed highlight.
class IAggregatableSkinExtension : public ISkinExtension {
 public:
  IAggregatableSkinExtension(IExtendableSkin* skin, bool highlight, bool pressedHighlight);

  const std::string& getName() override;
  virtual void drawHighlight(irr::gui::IGUIElement* element, const irr::core::rect<irr::s32>& rect,
                             const irr::core::rect<irr::s32>* clip);
  virtual void drawPressedHighlight(irr::gui::IGUIElement* element, const irr::core::rect<irr::s32>& rect,
                                    const irr::core::rect<irr::s32>* clip);

 protected:
  IExtendableSkin* skin;
  bool highlight;
  bool pressedHighlight;
};

#endif
