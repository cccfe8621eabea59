/*
 * Compiles a vertex and fragment source pair into driver materials, once per variant, and hands
 * back types a caller can draw with whether or not shaders work. buildShaderMaterials checks the
 * driver first, reads both sources once, then joins, compiles and checks them variant by variant.
 * Failure travels as SHADER_FALLBACK_MATERIAL in the result, so a variant that fails does not stop
 * the ones after it.
 */
#include "shaderMaterial.h"

#include "IrrCompat.h"
#include "diagnostics.h"
#include "glslUniforms.h"
#include "shaderSource.h"

#include <IGPUProgrammingServices.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <set>

using namespace irr;

namespace {

// buildShaderMaterials must ask this first: addMaterial calls through the programming services
// without a null check.
bool hasShaders(video::IVideoDriver* driver) {
  const video::E_DRIVER_TYPE type = driver->getDriverType();
  return (type == video::EDT_OPENGL || type == irrcompat::EDT_OGLES2) && driver->getGPUProgrammingServices();
}

// "Polygon2D.vert + Polygon2D.frag", with the fragment prefix on one line when there is one.
std::string describe(const std::string& vertexFile, const std::string& fragmentFile, const std::string& prefix) {
  std::string text = vertexFile + " + " + fragmentFile;
  if (prefix.empty()) return text;
  std::string line = prefix;
  while (!line.empty() && line.back() == '\n') line.pop_back();
  for (char& c : line)
    if (c == '\n') c = ' ';
  return text + " (" + line + ")";
}

void reportUndeclaredUniforms(const std::string& vertex, const std::string& fragment, const ShaderVariant& variant,
                              const std::string& name) {
  std::set<std::string> declared = declaredUniforms(vertex);
  const std::set<std::string> fragmentDeclared = declaredUniforms(fragment);
  // Either stage may declare a uniform, so a name counts as undeclared when both sources lack it.
  declared.insert(fragmentDeclared.begin(), fragmentDeclared.end());
  for (const std::string& uniform : variant.uniforms) {
    if (declared.count(uniform)) continue;
    diag("Shader %s sets uniform %s, which it does not declare\n", name.c_str(), uniform.c_str());
  }
}

video::E_MATERIAL_TYPE addMaterial(video::IGPUProgrammingServices* gpu, const std::string& vertex,
                                   const std::string& fragment, video::IShaderConstantSetCallBack* callback) {
  // With no geometry source the geometry settings have no effect. The fallback is passed as the
  // base material, so the shader material takes over its blending.
  const s32 type = gpu->addHighLevelShaderMaterial(
      vertex.c_str(), "main", video::EVST_VS_2_0, fragment.c_str(), "main", video::EPST_PS_2_0, nullptr, "main",
      video::EGST_GS_4_0, scene::EPT_TRIANGLES, scene::EPT_TRIANGLE_STRIP, 0, callback, SHADER_FALLBACK_MATERIAL, 0);
  // The driver signals failure with a negative number. Mapping it to the fallback lets the caller
  // recognise failure by comparing with that one value.
  return type < 0 ? SHADER_FALLBACK_MATERIAL : static_cast<video::E_MATERIAL_TYPE>(type);
}

}  // namespace

std::vector<video::E_MATERIAL_TYPE> buildShaderMaterials(IrrlichtDevice* device, const std::string& vertexFile,
                                                         const std::string& fragmentFile,
                                                         const std::vector<ShaderVariant>& variants) {
  // Filled before the first check, so that an early return still gives a usable type for each
  // variant.
  std::vector<video::E_MATERIAL_TYPE> types(variants.size(), SHADER_FALLBACK_MATERIAL);
  video::IVideoDriver* driver = device->getVideoDriver();
  if (!hasShaders(driver)) return types;
  std::string vertex, fragment;
  if (!readShaderSource(vertexFile, vertex) || !readShaderSource(fragmentFile, fragment)) {
    diag("Shader files %s and %s cannot be read in %s; drawing without them\n", vertexFile.c_str(),
         fragmentFile.c_str(), getShaderDirectory().c_str());
    return types;
  }
  for (size_t i = 0; i < variants.size(); ++i) {
    const ShaderVariant& variant = variants[i];
    const std::string name = describe(vertexFile, fragmentFile, variant.fragmentPrefix);
    // Joined without a separator, so the prefix has to end with its own line feed.
    const std::string variantFragment = variant.fragmentPrefix + fragment;
    types[i] = addMaterial(driver->getGPUProgrammingServices(), vertex, variantFragment, variant.callback);
    if (types[i] == SHADER_FALLBACK_MATERIAL) {
      diag("Shader %s does not build; drawing without it\n", name.c_str());
      continue;
    }
    reportUndeclaredUniforms(vertex, variantFragment, variant, name);
  }
  return types;
}
