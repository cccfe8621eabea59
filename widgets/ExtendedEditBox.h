#ifndef VANTREL_EXTENDEDEDITBOX_H
#define VANTREL_EXTENDEDEDITBOX_H

#include "ExtendedGUIElement.h"

// An edit box of a layout: its default value is its initial UTF-8 text.
class ExtendedEditBox : public ExtendedGUIElement {
 public:
  using ExtendedGUIElement::ExtendedGUIElement;

  void setDefaults() override;
};

#endif
