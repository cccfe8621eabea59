#ifndef VANTREL_ICHECKLISTEDITOR_H
#define VANTREL_ICHECKLISTEDITOR_H

#include "IAircraft.h"

// Where a profile's checklist is edited by the pilot: a modal editor on the screen.
class ICheckListEditor {
 public:
  virtual ~ICheckListEditor() = default;
  // Shows the list; true when the pilot confirmed, and list then holds what was typed.
  virtual bool edit(CheckList& list) = 0;
};

#endif
