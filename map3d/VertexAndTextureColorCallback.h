#ifndef VANTREL_VERTEXANDTEXTURECOLORCALLBACK_H
#define VANTREL_VERTEXANDTEXTURECOLORCALLBACK_H

#include "IrrCompat.h"

#include <IShaderConstantSetCallBack.h>

#include <string>
#include <vector>

// The constants of the material that tints a texture by the vertex colours: the combined transform
// and the texture layer.
class VertexAndTextureColorCallback : public irr::video::IShaderConstantSetCallBack {
 public:
  void OnSetConstants(irr::video::IMaterialRendererServices* services, irr::s32 userData) override;
  static const std::vector<std::string>& uniformNames();

 private:
  bool firstUpdate = true;
  irrcompat::ShaderConstantID wvp = nullptr;
  irrcompat::ShaderConstantID texture = nullptr;
};

#endif
