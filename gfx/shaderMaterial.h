#ifndef VANTREL_SHADERMATERIAL_H
#define VANTREL_SHADERMATERIAL_H

#include <EMaterialTypes.h>

#include <string>
#include <vector>

namespace irr {
class IrrlichtDevice;
namespace video {
class IShaderConstantSetCallBack;
}
}  // namespace irr

// One material of a shader pair: text put in front of the fragment source (such as
// "#define SHADOWS\n"), the callback that sets its uniforms, and the names of the uniforms that
// callback sets.
struct ShaderVariant {
  std::string fragmentPrefix;
  irr::video::IShaderConstantSetCallBack* callback;
  std::vector<std::string> uniforms;
};

// The material drawn with where a shader material cannot be had.
constexpr irr::video::E_MATERIAL_TYPE SHADER_FALLBACK_MATERIAL = irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL;

// Builds one material per variant from a vertex and a fragment file of the shader directory
// (shaderSource.h) and returns the types in the order of the variants. A variant that cannot be
// built gets SHADER_FALLBACK_MATERIAL: silently with a driver other than OpenGL (ES 2); with one
// line through diag when the files cannot be read (one line for all variants) or the program does
// not build. Each uniform a variant sets but its sources do not declare is reported here, once,
// instead of failing unseen in every frame.
std::vector<irr::video::E_MATERIAL_TYPE> buildShaderMaterials(irr::IrrlichtDevice* device,
                                                               const std::string& vertexFile,
                                                               const std::string& fragmentFile,
                                                               const std::vector<ShaderVariant>& variants);

#endif
