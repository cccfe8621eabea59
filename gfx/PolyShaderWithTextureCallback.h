#ifndef VANTREL_POLYSHADERWITHTEXTURECALLBACK_H
#define VANTREL_POLYSHADERWITHTEXTURECALLBACK_H

#include "PolyShaderCallback.h"

// The textured outline shader: also binds its sampler to texture unit 0 through a handle of its own.
class PolyShaderWithTextureCallback : public PolyShaderCallback {
 public:
  void OnSetConstants(irr::video::IMaterialRendererServices* services, irr::s32 userData) override;
  void init(irr::IrrlichtDevice* device) override;

 private:
  irrcompat::ShaderConstantID samplerID = nullptr;
};

#endif
