/*
 * Maps material names to engine material types and builds shader materials on demand. The
 * constructor gives every name a usable type and lists the shaders still to build. getMaterialType
 * builds a listed shader first and then looks the name up, so the caller gets the final type from
 * the first request on. The callbacks live as long as the manager, whether or not their shaders
 * are ever built.
 */
#include "MaterialManager.h"

#include "ProcedureShaderCallback.h"
#include "TerrainShaderCallback.h"
#include "TerrainShading2D.h"
#include "VertexAndTextureColorCallback.h"

#include <IrrlichtDevice.h>

using namespace irr;

MaterialManager::MaterialManager(IrrlichtDevice* device, const TerrainShading2D* terrain2D)
    : device(device),
      terrainCallback(new TerrainShaderCallback()),
      vertexAndTextureColorCallback(new VertexAndTextureColorCallback()),
      procedureCallback(new ProcedureShaderCallback()) {
  // The 2D terrain types are read once, here, so terrain2D must already have its materials by now.
  types = {{"Solid", video::EMT_SOLID},
           {"VertexAlpha", video::EMT_TRANSPARENT_VERTEX_ALPHA},
           {"TextureAlpha", video::EMT_TRANSPARENT_ALPHA_CHANNEL},
           {"Alpha", video::EMT_TRANSPARENT_ALPHA_CHANNEL},
           {"AlphaRef", video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF},
           {"Aircraft", video::EMT_SOLID},
           {"Terrain", video::EMT_SOLID},
           {"VertexAndTextureColor", video::EMT_TRANSPARENT_ALPHA_CHANNEL},
           {"Procedure3D", video::EMT_SOLID},
           {"Terrain2D", terrain2D ? terrain2D->getTerrainMaterial() : video::EMT_SOLID},
           {"Terrain2DForRasterChart", terrain2D ? terrain2D->getRasterChartMaterial() : video::EMT_SOLID}};
  // Each name here also needs an entry in types, which is what remains when its build fails.
  unbuilt = {
      {"Terrain", {"Terrain3D.vert", "Terrain3D.frag", {"", terrainCallback, TerrainShaderCallback::uniformNames()}}},
      {"VertexAndTextureColor",
       {"VertexAndTextureColor.vert", "VertexAndTextureColor.frag",
        {"", vertexAndTextureColorCallback, VertexAndTextureColorCallback::uniformNames()}}},
      {"Procedure3D",
       {"Procedure3D.vert", "Procedure3D.frag", {"", procedureCallback, ProcedureShaderCallback::uniformNames()}}},
  };
}

// The engine's materials hold their own references to the callbacks.
MaterialManager::~MaterialManager() {
  // Gives up the reference that new created; deleting instead would break a material still holding
  // the callback.
  terrainCallback->drop();
  vertexAndTextureColorCallback->drop();
  procedureCallback->drop();
}

void MaterialManager::buildIfUnbuilt(const std::string& name) {
  const auto shader = unbuilt.find(name);
  if (shader == unbuilt.end()) return;
  const UnbuiltShader& files = shader->second;
  const video::E_MATERIAL_TYPE type =
      buildShaderMaterials(device, files.vertexFile, files.fragmentFile, {files.variant})[0];
  // buildShaderMaterials said why a shader is missing; the name keeps its engine material.
  if (type != SHADER_FALLBACK_MATERIAL) types[name] = type;
  // Erased after a failure too, so a broken shader is not compiled again at every request. This
  // comes last because files refers into the erased entry.
  unbuilt.erase(shader);
}

video::E_MATERIAL_TYPE MaterialManager::getMaterialType(const std::string& name) {
  buildIfUnbuilt(name);
  const auto found = types.find(name);
  // An unknown name is looked up without being added to the map.
  return found == types.end() ? video::EMT_SOLID : found->second;
}
