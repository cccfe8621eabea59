#include "IItemSelectIconSource.h"

IItemSelectIconSource::IItemSelectIconSource(irr::video::ITexture* ascendingIcon,
                                             irr::video::ITexture* descendingIcon,
                                             irr::video::ITexture* makeDirectoryIcon,
                                             irr::video::ITexture* fileIcon,
                                             irr::video::ITexture* folderIcon)
    : ascending(ascendingIcon),
      descending(descendingIcon),
      makeDirectory(makeDirectoryIcon),
      file(fileIcon),
      folder(folderIcon) {}

IItemSelectIconSource::~IItemSelectIconSource() = default;
