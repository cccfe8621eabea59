#ifndef VANTREL_POLYSHADERCALLBACK_H
#define VANTREL_POLYSHADERCALLBACK_H

#include "IrrCompat.h"

#include <IShaderConstantSetCallBack.h>

#include <string>
#include <vector>

namespace irr {
class IrrlichtDevice;
}

// Feeds the outline-band shader: the combined transform, texture unit 0 and the anti-aliasing width,
// which travels in the material's Shininess.
class PolyShaderCallback : public irr::video::IShaderConstantSetCallBack {
 public:
  void OnSetMaterial(const irr::video::SMaterial& material) override;
  void OnSetConstants(irr::video::IMaterialRendererServices* services, irr::s32 userData) override;
  ~PolyShaderCallback() override = default;
  // Binds to a device and forgets the uniform handles, which the next OnSetConstants looks up.
  virtual void init(irr::IrrlichtDevice* device);
  // Every uniform OnSetConstants sets (the textured variant sets the same ones).
  static const std::vector<std::string>& uniformNames();

 protected:
  // The smallest anti-aliasing width handed to the shader, so that smoothstep stays defined.
  static constexpr irr::f32 MIN_AA_DELTA = 0.0001f;

  irr::IrrlichtDevice* device = nullptr;
  irr::video::IVideoDriver* driver = nullptr;
  bool firstUpdate = true;
  irrcompat::ShaderConstantID wvpMatrixID = nullptr;
  irrcompat::ShaderConstantID textureUnit0ID = nullptr;
  irrcompat::ShaderConstantID aaDeltaID = nullptr;
  const irr::video::SMaterial* material = nullptr;
  irr::f32 aaDelta = 0.0f;
};

#endif
