/*
 * Swaps the engine's alpha channel material for one that also fades with vertex alpha. The first
 * request on a driver registers a renderer under a fixed name, and later requests find it by that
 * name, so no state is kept here. The renderer does no drawing setup of its own: it rewrites the
 * material and hands it to the driver's one-texture blend renderer.
 */
#include "IrrCompat.h"

#include <IMaterialRenderer.h>
#include <IVideoDriver.h>
#include <SMaterial.h>

#include <cstring>

using namespace irr;

namespace irrcompat {

namespace {

const c8* const tintedAlphaName = "trans_alphach_tinted";

// Texture alpha times vertex alpha, colour modulated: this engine's EMT_ONETEXTURE_BLEND set up
// for alpha blending with both alpha sources, which its EMT_TRANSPARENT_ALPHA_CHANNEL lacks.
class TintedAlphaChannelRenderer : public video::IMaterialRenderer {
 public:
  explicit TintedAlphaChannelRenderer(video::IMaterialRenderer* blendRenderer) : blend(blendRenderer) {
    // Needs a non-null renderer, which tintedAlphaType checks before constructing. The reference
    // keeps it alive as long as this one forwards to it.
    blend->grab();
  }
  ~TintedAlphaChannelRenderer() override { blend->drop(); }

  void OnSetMaterial(const video::SMaterial& material, const video::SMaterial& lastMaterial,
                     bool resetAllRenderstates, video::IMaterialRendererServices* services) override {
    // Works on a copy because the caller's material is const; its own MaterialTypeParam is
    // replaced and has no effect.
    video::SMaterial blended = material;
    blended.MaterialType = video::EMT_ONETEXTURE_BLEND;
    blended.MaterialTypeParam = video::pack_textureBlendFunc(video::EBF_SRC_ALPHA, video::EBF_ONE_MINUS_SRC_ALPHA,
                                                             video::EMFN_MODULATE_1X,
                                                             video::EAS_TEXTURE | video::EAS_VERTEX_COLOR);
    // Passing true instead of the caller's flag makes the blend renderer set its states without
    // relying on a comparison with lastMaterial.
    blend->OnSetMaterial(blended, lastMaterial, true, services);
  }
  bool OnRender(video::IMaterialRendererServices* services, video::E_VERTEX_TYPE vertexType) override {
    return blend->OnRender(services, vertexType);
  }
  void OnUnsetMaterial() override { blend->OnUnsetMaterial(); }
  bool isTransparent() const override { return true; }
  s32 getRenderCapability() const override { return blend->getRenderCapability(); }

 private:
  video::IMaterialRenderer* blend;
};

// The renderer's number on this driver, registering it the first time.
video::E_MATERIAL_TYPE tintedAlphaType(video::IVideoDriver* driver) {
  const u32 count = driver->getMaterialRendererCount();
  // Counts down without the unsigned index wrapping: with 3 renderers it visits 2, 1, 0. Added
  // renderers get the highest numbers, so the search meets them first.
  for (u32 i = count; i-- > 0;) {
    const c8* name = driver->getMaterialRendererName(i);
    if (name && std::strcmp(name, tintedAlphaName) == 0) return static_cast<video::E_MATERIAL_TYPE>(i);
  }
  video::IMaterialRenderer* blend = driver->getMaterialRenderer(video::EMT_ONETEXTURE_BLEND);
  if (!blend) return video::EMT_TRANSPARENT_ALPHA_CHANNEL;
  auto* renderer = new TintedAlphaChannelRenderer(blend);
  const s32 type = driver->addMaterialRenderer(renderer, tintedAlphaName);
  // The driver holds its own reference once the renderer is added; if adding failed, this drop
  // deletes it and the plain alpha channel type is returned.
  renderer->drop();
  return type < 0 ? video::EMT_TRANSPARENT_ALPHA_CHANNEL : static_cast<video::E_MATERIAL_TYPE>(type);
}

}  // namespace

video::E_MATERIAL_TYPE vertexTintedMaterialType(video::IVideoDriver* driver, video::E_MATERIAL_TYPE type) {
  if (type != video::EMT_TRANSPARENT_ALPHA_CHANNEL || !driver) return type;
  return tintedAlphaType(driver);
}

}  // namespace irrcompat
