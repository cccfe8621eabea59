/*
 * Hands the shader its combined transform and texture layer 0 whenever the constants are set,
 * looking both IDs up by name on the first call only.
 */
#include "VertexAndTextureColorCallback.h"

#include "shaderSource.h"

using namespace irr;

void VertexAndTextureColorCallback::OnSetConstants(video::IMaterialRendererServices* services, s32) {
  if (firstUpdate) {
    wvp = irrcompat::getVertexShaderConstantID(services, "uWVPMatrix");
    texture = irrcompat::getPixelShaderConstantID(services, "uTextureUnit0");
    firstUpdate = false;
  }
  setWorldViewProjection(services, wvp);
  const s32 unit = 0;
  irrcompat::setPixelShaderConstant(services, texture, &unit, 1);
}

// Holds the same names that OnSetConstants looks up; change both together.
const std::vector<std::string>& VertexAndTextureColorCallback::uniformNames() {
  static const std::vector<std::string> names = {"uWVPMatrix", "uTextureUnit0"};
  return names;
}
