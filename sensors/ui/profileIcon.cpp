/*
 * Fetches a profile's icon through the driver, giving null without a driver or file name.
 */
#include "profileIcon.h"

#include "IConfigOverride.h"

#include <IVideoDriver.h>

irr::video::ITexture* profileIcon(irr::video::IVideoDriver* driver, IConfigOverride& profile) {
  const std::string file = profile.getIconFile();
  return driver && !file.empty() ? driver->getTexture(file.c_str()) : nullptr;
}
