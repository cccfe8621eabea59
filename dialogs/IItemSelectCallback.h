#ifndef VANTREL_IITEMSELECTCALLBACK_H
#define VANTREL_IITEMSELECTCALLBACK_H

#include "IItemOrganizer.h"

#include <string>

class ItemSelectElement;

// Receives every selection of an item chooser and its final outcome (save, open or cancel, after
// which the chooser is gone).
class IItemSelectCallback {
 public:
  enum Action { ITEM_SELECTED = 0, SELECTION_CLEARED = 1, SAVE = 2, OPEN = 3, CANCEL = 4 };

  virtual ~IItemSelectCallback() = default;
  // item: null for SELECTION_CLEARED, SAVE and CANCEL; valid during the call only.
  virtual void OnItemSelect(Action action, IItemOrganizer::Item* item, const std::string& path,
                            ItemSelectElement* chooser, IItemOrganizer* organizer) = 0;
};

#endif
