#ifndef VANTREL_PROFILEICON_H
#define VANTREL_PROFILEICON_H

class IConfigOverride;
namespace irr {
namespace video {
class ITexture;
class IVideoDriver;
}  // namespace video
}  // namespace irr

// The profile's tile picture from the driver's texture cache, which owns it; null when the profile
// names no file or the file cannot be read.
irr::video::ITexture* profileIcon(irr::video::IVideoDriver* driver, IConfigOverride& profile);

#endif
