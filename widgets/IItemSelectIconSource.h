#ifndef VANTREL_IITEMSELECTICONSOURCE_H
#define VANTREL_IITEMSELECTICONSOURCE_H

#include "IItemOrganizer.h"

namespace irr {
namespace video {
class ITexture;
}
}  // namespace irr

// The icons of the file and item chooser. The textures belong to the engine's texture cache;
// this record only points at them. A derived source may choose an icon per item.
class IItemSelectIconSource {
 public:
  // The item image comes before the folder image here, unlike the getters.
  IItemSelectIconSource(irr::video::ITexture* ascending, irr::video::ITexture* descending,
                        irr::video::ITexture* makeDirectory, irr::video::ITexture* item,
                        irr::video::ITexture* folder);
  virtual ~IItemSelectIconSource();

  virtual irr::video::ITexture* getAscendingIcon() { return ascending; }
  virtual irr::video::ITexture* getDescendingIcon() { return descending; }
  virtual irr::video::ITexture* getMkdirIcon() { return makeDirectory; }
  virtual irr::video::ITexture* getFolderIcon() { return folder; }
  // Asked only for items that are not folders.
  virtual irr::video::ITexture* getItemIcon(const IItemOrganizer::Item& item) { return itemIcon; }

 private:
  irr::video::ITexture* ascending;
  irr::video::ITexture* descending;
  irr::video::ITexture* makeDirectory;
  irr::video::ITexture* itemIcon;
  irr::video::ITexture* folder;
};

#endif
