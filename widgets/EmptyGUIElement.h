#ifndef VANTREL_EMPTYGUIELEMENT_H
#define VANTREL_EMPTYGUIELEMENT_H

#include "IAggregatableGUIElement.h"

// A spacer: it only takes its recommended space in a container.
class EmptyGUIElement : public IAggregatableGUIElement {
 public:
  using IAggregatableGUIElement::IAggregatableGUIElement;
};

#endif
