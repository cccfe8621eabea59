#ifndef VANTREL_EASYWINDOWITEMSELECTCALLBACK_H
#define VANTREL_EASYWINDOWITEMSELECTCALLBACK_H

#include "FileSystemItemOrganizer.h"
#include "IItemSelectCallback.h"
#include "ItemSelectElement.h"

#include <functional>

class Drawer2D;
class IItemSelectIconSource;
class ILanguagePhrases;

namespace irr {
class IrrlichtDevice;
}

// A chooser's reports handed to a function, together with the file-system back end the chooser
// browses. The chooser it is given to owns it, so both go when the chooser does, with or without a
// final report.
class EasyWindowItemSelectCallback : public IItemSelectCallback {
 public:
  using Function = std::function<void(Action, IItemOrganizer::Item*, const std::string&, ItemSelectElement*,
                                      IItemOrganizer*)>;

  // function: never empty.
  EasyWindowItemSelectCallback(const Function& function, irr::IrrlichtDevice* device);
  void OnItemSelect(Action action, IItemOrganizer::Item* item, const std::string& path, ItemSelectElement* chooser,
                    IItemOrganizer* organizer) override;
  FileSystemItemOrganizer* getOrganizer() { return &organizer; }

 private:
  Function function;
  FileSystemItemOrganizer organizer;
};

// A windowed chooser over the file system that reports to the function; the GUI root owns it.
ItemSelectElement* createItemSelectElement(irr::IrrlichtDevice* device, Drawer2D* drawer, const std::string& startFile,
                                           irr::s32 listId, irr::s32 rowId, irr::s32 headerId,
                                           irr::s32 newFolderButtonId, bool saveMode,
                                           const EasyWindowItemSelectCallback::Function& function,
                                           IItemSelectIconSource* icons, irr::f32 widthFraction,
                                           irr::f32 heightFraction, const ILanguagePhrases* phrases, bool modal,
                                           const ItemSelectElement::Filter& filter);

#endif
