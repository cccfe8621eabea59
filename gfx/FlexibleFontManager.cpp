#include "FlexibleFontManager.h"

#include "FlexibleFont.h"
#include "IFontLoader.h"
#include "IrrCompat.h"
#include "SDFFCallback.h"
#include "SDFFWithShadowsCallback.h"
#include "shaderSource.h"

#include <IFileSystem.h>
#include <IGPUProgrammingServices.h>
#include <ILogger.h>
#include <IReadFile.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <string>

using namespace irr;

namespace {

const char* const VERTEX_SHADER_FILE = "SDFFont.vert";
const char* const FRAGMENT_SHADER_FILE = "SDFFont.frag";

// A distance-field text material, or the plain alpha-channel material when the shader does not build.
s32 addTextMaterial(video::IGPUProgrammingServices* gpu, const std::string& vertex, const std::string& fragment,
                    video::IShaderConstantSetCallBack* callback) {
  const s32 type = gpu->addHighLevelShaderMaterial(vertex.c_str(), "main", video::EVST_VS_2_0, fragment.c_str(),
                                                   "main", video::EPST_PS_2_0, callback,
                                                   video::EMT_TRANSPARENT_ALPHA_CHANNEL, 0);
  return type < 0 ? video::EMT_TRANSPARENT_ALPHA_CHANNEL : type;
}

}  // namespace

FlexibleFontManager::FlexibleFontManager(IrrlichtDevice* device)
    : device(device),
      sdffMaterialType(video::EMT_TRANSPARENT_ALPHA_CHANNEL),
      sdffWithShadowsMaterialType(video::EMT_TRANSPARENT_ALPHA_CHANNEL) {
  createMaterials();
  setCallback(sdffMaterialType, new SDFFCallback(device, this));
  setCallback(sdffWithShadowsMaterialType, new SDFFWithShadowsCallback(device, this));
}

FlexibleFontManager::~FlexibleFontManager() {
  for (auto it = fonts.getIterator(); !it.atEnd(); it++) it->getValue()->drop();
  for (IFontLoader* loader : loaders) loader->drop();
  for (auto it = callbacks.getIterator(); !it.atEnd(); it++) it->getValue()->drop();
  fonts.clear();
  loaders.clear();
  callbacks.clear();
}

// Without a shader-capable driver both types stay the plain alpha-channel material.
void FlexibleFontManager::createMaterials() {
  video::IVideoDriver* driver = device->getVideoDriver();
  const video::E_DRIVER_TYPE type = driver->getDriverType();
  if (type != video::EDT_OPENGL && type != irrcompat::EDT_OGLES2) return;
  video::IGPUProgrammingServices* gpu = driver->getGPUProgrammingServices();
  if (!gpu) return;
  std::string vertex, fragment;
  if (!readShaderSource(VERTEX_SHADER_FILE, vertex) || !readShaderSource(FRAGMENT_SHADER_FILE, fragment)) {
    const std::string message = "Cannot read the text shaders in " + getShaderDirectory();
    device->getLogger()->log(message.c_str(), ELL_ERROR);
    return;
  }
  sdffMaterialType = addTextMaterial(gpu, vertex, fragment, this);
  sdffWithShadowsMaterialType = addTextMaterial(gpu, vertex, "#define SHADOWS\n" + fragment, this);
}

// With equal types the later callback replaces the earlier one.
void FlexibleFontManager::setCallback(s32 materialType, video::IShaderConstantSetCallBack* callback) {
  auto* node = callbacks.find(materialType);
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
  currentCallback = node->getValue();
  currentCallback->OnSetMaterial(material);
}

void FlexibleFontManager::OnSetConstants(video::IMaterialRendererServices* services, s32 userData) {
  if (currentCallback) currentCallback->OnSetConstants(services, userData);
}

void FlexibleFontManager::addFontLoader(IFontLoader* loader) {
  if (!loader) return;
  loader->grab();
  loaders.push_back(loader);
}

FlexibleFont* FlexibleFontManager::getFont(const io::path& fileName) {
  if (auto* cached = fonts.find(fileName)) return cached->getValue();
  for (IFontLoader* loader : loaders) {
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
    fonts.remove(it->getKey());
    return;
  }
}
