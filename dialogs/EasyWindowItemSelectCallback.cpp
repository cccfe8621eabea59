/*
 * Passes a chooser's reports on to a std::function and builds choosers wired up that way. The
 * callback object is made first, because the chooser needs both it and its organizer on
 * construction.
 */
#include "EasyWindowItemSelectCallback.h"

EasyWindowItemSelectCallback::EasyWindowItemSelectCallback(const Function& onSelect, irr::IrrlichtDevice* device)
    : function(onSelect), organizer(device) {}

// Hands all arguments on unchanged. An empty function would throw std::bad_function_call here, at
// the first report.
void EasyWindowItemSelectCallback::OnItemSelect(Action action, IItemOrganizer::Item* item, const std::string& path,
                                                ItemSelectElement* chooser, IItemOrganizer* itemOrganizer) {
  function(action, item, path, chooser, itemOrganizer);
}

ItemSelectElement* createItemSelectElement(irr::IrrlichtDevice* device, Drawer2D* drawer, const std::string& startFile,
                                           irr::s32 listId, irr::s32 rowId, irr::s32 headerId,
                                           irr::s32 newFolderButtonId, bool saveMode,
                                           const EasyWindowItemSelectCallback::Function& function,
                                           IItemSelectIconSource* icons, irr::f32 widthFraction,
                                           irr::f32 heightFraction, const ILanguagePhrases* phrases, bool modal,
                                           const ItemSelectElement::Filter& filter) {
  auto* callback = new EasyWindowItemSelectCallback(function, device);
  auto* chooser = new ItemSelectElement(device, drawer, startFile, callback->getOrganizer(), callback, listId, rowId,
                                        headerId, newFolderButtonId, saveMode, icons, {}, widthFraction,
                                        heightFraction, phrases, modal, filter);
  // Ownership passes to the chooser here, so callback must not be deleted in this function. The
  // organizer is a member of the callback and lives exactly as long.
  chooser->adoptCallback(callback);
  return chooser;
}
