/*
 * Feeds the tunnel shader its matrices, light, colour and thickening radii. The engine calls
 * OnSetMaterial when a material with this callback is set, which stores radii and colour, and then
 * OnSetConstants, which uploads them with the current transforms. The light direction stays from
 * one draw to the next until it is set again.
 */
#include "ProcedureShaderCallback.h"

#include <IMaterialRendererServices.h>
#include <IVideoDriver.h>
#include <SMaterial.h>

using namespace irr;

namespace {

// Indexes both NAMES and ids, so the order must match NAMES, and COLOUR must stay last as the
// bound of the lookup loop.
enum Uniform { WVP, LIGHT, W, RADIUS, MAX_RADIUS, SLOPE, COLOUR };
const char* const NAMES[] = {"uWVPMatrix", "uLightDir", "uWMatrix", "uRadius", "uMaxRadius", "uSlope", "uMatColor"};

}  // namespace

void ProcedureShaderCallback::OnSetMaterial(const video::SMaterial& material) {
  // The two radii are taken as a pair: a material that sets only the first gets a maximum of 0 and
  // so a negative slope.
  const bool ownRadii = material.MaterialTypeParam > 0.0001f;
  radius = ownRadii ? material.MaterialTypeParam : DEFAULT_RADIUS;
  maxRadius = ownRadii ? material.MaterialTypeParam2 : DEFAULT_MAX_RADIUS;
  const video::SColor diffuse = material.DiffuseColor;
  matColor[0] = diffuse.getRed() / 255.0f;
  matColor[1] = diffuse.getGreen() / 255.0f;
  matColor[2] = diffuse.getBlue() / 255.0f;
}

void ProcedureShaderCallback::setLightDirection(core::vector3df direction) {
  lightDirection = direction.getLengthSQ() > 0 ? direction.normalize() : direction;
}

void ProcedureShaderCallback::OnSetConstants(video::IMaterialRendererServices* services, s32) {
  if (firstCall) {
    for (int i = WVP; i <= COLOUR; ++i) {
      // The light is the one constant of the pixel shader; lookup and upload must use the same
      // stage.
      ids[i] = i == LIGHT ? irrcompat::getPixelShaderConstantID(services, NAMES[i])
                          : irrcompat::getVertexShaderConstantID(services, NAMES[i]);
    }
    firstCall = false;
  }
  video::IVideoDriver* driver = services->getVideoDriver();
  const core::matrix4& world = driver->getTransform(video::ETS_WORLD);
  // The rightmost matrix applies first: model to world, to camera, to screen.
  const core::matrix4 worldViewProjection =
      driver->getTransform(video::ETS_PROJECTION) * driver->getTransform(video::ETS_VIEW) * world;
  irrcompat::setVertexShaderConstant(services, ids[WVP], worldViewProjection.pointer(), 16);
  irrcompat::setPixelShaderConstant(services, ids[LIGHT], &lightDirection.X, 3);
  irrcompat::setVertexShaderConstant(services, ids[RADIUS], &radius, 1);
  irrcompat::setVertexShaderConstant(services, ids[MAX_RADIUS], &maxRadius, 1);
  // The setter needs an address, hence the local. The defaults give about 0.0082, so a frame 1000
  // m away has a radius of about 8.4 m.
  const float slope = getSlope();
  irrcompat::setVertexShaderConstant(services, ids[SLOPE], &slope, 1);
  irrcompat::setVertexShaderConstant(services, ids[W], world.pointer(), 16);
  irrcompat::setVertexShaderConstant(services, ids[COLOUR], matColor, 3);
}

const std::vector<std::string>& ProcedureShaderCallback::uniformNames() {
  static const std::vector<std::string> names(std::begin(NAMES), std::end(NAMES));
  return names;
}
