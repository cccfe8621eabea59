/*
 * Caches fonts by file name and routes shader callbacks for two text materials. Construction
 * builds the materials first and then registers a callback under each resulting type. At draw time
 * the material call picks the callback that the following constants call uses. Loaders, fonts and
 * callbacks are reference counted, and the destructor drops what the containers still hold.
 */
#include "FlexibleFontManager.h"

#include "FlexibleFont.h"
#include "IFontLoader.h"
#include "SDFFCallback.h"
#include "SDFFWithShadowsCallback.h"
#include "shaderMaterial.h"

#include <IFileSystem.h>
#include <IReadFile.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <string>
#include <vector>

using namespace irr;

namespace {

const char* const VERTEX_SHADER_FILE = "SDFFont.vert";
const char* const FRAGMENT_SHADER_FILE = "SDFFont.frag";

}  // namespace

FlexibleFontManager::FlexibleFontManager(IrrlichtDevice* device)
    : device(device),
      sdffMaterialType(SHADER_FALLBACK_MATERIAL),
      sdffWithShadowsMaterialType(SHADER_FALLBACK_MATERIAL) {
  createMaterials();
  // The map takes over the creation reference of the new callback, so nothing is dropped here.
  setCallback(sdffMaterialType, new SDFFCallback(device, this));
  setCallback(sdffWithShadowsMaterialType, new SDFFWithShadowsCallback(device, this));
}

FlexibleFontManager::~FlexibleFontManager() {
  // Fonts taken out with removeFont are no longer in the map and are not dropped here.
  for (auto it = fonts.getIterator(); !it.atEnd(); it++) it->getValue()->drop();
  for (IFontLoader* loader : loaders) loader->drop();
  for (auto it = callbacks.getIterator(); !it.atEnd(); it++) it->getValue()->drop();
  fonts.clear();
  loaders.clear();
  callbacks.clear();
}

// Both materials have the manager as their callback; it hands each draw to the callback of the type.
// Without a shader-capable driver both types stay the plain alpha-channel material.
void FlexibleFontManager::createMaterials() {
  const std::vector<video::E_MATERIAL_TYPE> types =
      buildShaderMaterials(device, VERTEX_SHADER_FILE, FRAGMENT_SHADER_FILE,
                           {{"", this, SDFFCallback::uniformNames()},
                            {"#define SHADOWS\n", this, SDFFWithShadowsCallback::uniformNames()}});
  // The types come back in the order of the descriptions above: plain first, shadowed second.
  sdffMaterialType = types[0];
  sdffWithShadowsMaterialType = types[1];
}

// With equal types the later callback replaces the earlier one.
void FlexibleFontManager::setCallback(s32 materialType, video::IShaderConstantSetCallBack* callback) {
  auto* node = callbacks.find(materialType);
  // This releases the map's reference before the entry is overwritten.
  if (node) node->getValue()->drop();
  callbacks.set(materialType, callback);
}

video::E_MATERIAL_TYPE FlexibleFontManager::getSDFFMaterialType() const {
  return static_cast<video::E_MATERIAL_TYPE>(sdffMaterialType);
}

video::E_MATERIAL_TYPE FlexibleFontManager::getSDFFWithShadowsMaterialType() const {
  return static_cast<video::E_MATERIAL_TYPE>(sdffWithShadowsMaterialType);
}

void FlexibleFontManager::OnSetMaterial(const video::SMaterial& material) {
  auto* node = callbacks.find(material.MaterialType);
  if (!node) return;
  // The choice is stored because the constants call does not say which material it is for. An
  // unknown type leaves the earlier choice in place.
  currentCallback = node->getValue();
  currentCallback->OnSetMaterial(material);
}

void FlexibleFontManager::OnSetConstants(video::IMaterialRendererServices* services, s32 userData) {
  if (currentCallback) currentCallback->OnSetConstants(services, userData);
}

void FlexibleFontManager::addFontLoader(IFontLoader* loader) {
  if (!loader) return;
  // This reference is the manager's own, dropped in its destructor; the caller still has to drop
  // its own.
  loader->grab();
  loaders.push_back(loader);
}

FlexibleFont* FlexibleFontManager::getFont(const io::path& fileName) {
  if (auto* cached = fonts.find(fileName)) return cached->getValue();
  for (IFontLoader* loader : loaders) {
    // The first loader that accepts the extension decides: if it fails, no later one is tried.
    // Failures are not cached, so the next call tries again.
    if (!loader->isALoadableFileExtension(fileName)) continue;
    io::IReadFile* file = device->getFileSystem()->createAndOpenFile(fileName);
    if (!file) return nullptr;
    FlexibleFont* font = loader->loadFont(file);
    file->drop();
    if (font) fonts.set(fileName, font);
    return font;
  }
  return nullptr;
}

void FlexibleFontManager::removeFont(FlexibleFont* font) {
  for (auto it = fonts.getIterator(); !it.atEnd(); it++) {
    if (it->getValue() != font) continue;
    // Removing deletes the node the iterator stands on, so the loop must end here.
    fonts.remove(it->getKey());
    return;
  }
}
