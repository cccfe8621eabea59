/*
 * Stores the chooser's icon pointers for the getters to hand out.
 */
#include "IItemSelectIconSource.h"

IItemSelectIconSource::IItemSelectIconSource(irr::video::ITexture* ascendingIcon,
                                             irr::video::ITexture* descendingIcon,
                                             irr::video::ITexture* makeDirectoryIcon, irr::video::ITexture* anyItemIcon,
                                             irr::video::ITexture* folderIcon)
    : ascending(ascendingIcon),
      descending(descendingIcon),
      makeDirectory(makeDirectoryIcon),
      itemIcon(anyItemIcon),
      folder(folderIcon) {}

// Releases no texture, since the constructor grabs none; the textures must outlive their use
// through this object.
IItemSelectIconSource::~IItemSelectIconSource() = default;
