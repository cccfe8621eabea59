#ifndef VANTREL_SDFFCALLBACK_H
#define VANTREL_SDFFCALLBACK_H

#include "IrrCompat.h"

#include <IShaderConstantSetCallBack.h>

#include <string>
#include <vector>

namespace irr {
class IrrlichtDevice;
namespace video {
class IVideoDriver;
}
}  // namespace irr

class FlexibleFontManager;

// Hands the transform and the manager's text parameters to the distance-field text shader.
class SDFFCallback : public irr::video::IShaderConstantSetCallBack {
 public:
  SDFFCallback(irr::IrrlichtDevice* device, FlexibleFontManager* manager);

  void OnSetConstants(irr::video::IMaterialRendererServices* services, irr::s32 userData) override;
  // Every uniform OnSetConstants sets.
  static const std::vector<std::string>& uniformNames();

 protected:
  irr::IrrlichtDevice* device;
  irr::video::IVideoDriver* driver;
  bool firstUse = true;  // uniforms are looked up on the first use only
  irrcompat::ShaderConstantID wvpMatrix = nullptr;
  irrcompat::ShaderConstantID textureUnit0 = nullptr;
  irrcompat::ShaderConstantID fatness = nullptr;
  irrcompat::ShaderConstantID smoothing = nullptr;
  irrcompat::ShaderConstantID borderColor = nullptr;
  irrcompat::ShaderConstantID borderSize = nullptr;
  FlexibleFontManager* manager;
};

#endif
