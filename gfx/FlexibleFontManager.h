#ifndef VANTREL_FLEXIBLEFONTMANAGER_H
#define VANTREL_FLEXIBLEFONTMANAGER_H

#include <EMaterialTypes.h>
#include <IShaderConstantSetCallBack.h>
#include <SColor.h>
#include <irrList.h>
#include <irrMap.h>
#include <path.h>
#include <vector2d.h>

namespace irr {
class IrrlichtDevice;
}

class FlexibleFont;
class IFontLoader;

// Loads and shares the fonts by file name, holds the two distance-field text materials and the
// shader parameters of the text being drawn (each font writes them right before it draws), and hands
// those to the GPU as the materials' constant callback.
//
// Release it with drop(), not delete: the shader materials keep references to it as their callback, so
// with a shader-capable driver it lives until the driver itself is gone.
class FlexibleFontManager : public irr::video::IShaderConstantSetCallBack {
 public:
  struct Shadow {
    irr::core::vector2df offset;  // in texture coordinates
    irr::f32 smoothing;           // half the width of the soft edge, in distance units
    irr::video::SColor color;
  };

  explicit FlexibleFontManager(irr::IrrlichtDevice* device);
  ~FlexibleFontManager() override;

  void OnSetMaterial(const irr::video::SMaterial& material) override;
  void OnSetConstants(irr::video::IMaterialRendererServices* services, irr::s32 userData) override;

  irr::IrrlichtDevice* getDevice() const { return device; }
  irr::video::E_MATERIAL_TYPE getSDFFMaterialType() const;
  irr::video::E_MATERIAL_TYPE getSDFFWithShadowsMaterialType() const;

  // Grabs the loader; loaders are asked in the order they were added.
  void addFontLoader(IFontLoader* loader);
  // The cached font of that exact file name, loaded on first use; null when no loader reads it. The
  // cache keeps the reference.
  FlexibleFont* getFont(const irr::io::path& fileName);
  // Takes the font out of the cache without dropping it; the next getFont of its name loads anew.
  void removeFont(FlexibleFont* font);

  void setFatness(irr::f32 value) { fatness = value; }
  irr::f32 getFatness() const { return fatness; }
  void setSmoothing(irr::f32 value) { smoothing = value; }
  irr::f32 getSmoothing() const { return smoothing; }
  void setBorderColor(irr::video::SColor value) { borderColor = value; }
  irr::video::SColor getBorderColor() const { return borderColor; }
  void setBorderSize(irr::f32 value) { borderSize = value; }
  irr::f32 getBorderSize() const { return borderSize; }
  void setShadow(const Shadow& value) { shadow = value; }
  Shadow& getShadow() { return shadow; }

 private:
  void createMaterials();
  void setCallback(irr::s32 materialType, irr::video::IShaderConstantSetCallBack* callback);

  irr::IrrlichtDevice* device;
  irr::core::map<irr::io::path, FlexibleFont*> fonts;
  irr::core::list<IFontLoader*> loaders;
  irr::s32 sdffMaterialType;
  irr::s32 sdffWithShadowsMaterialType;
  irr::core::map<irr::s32, irr::video::IShaderConstantSetCallBack*> callbacks;
  irr::video::IShaderConstantSetCallBack* currentCallback = nullptr;
  irr::f32 smoothing = 0.0625f;
  irr::f32 fatness = 0.5f;
  irr::f32 borderSize = 0.0f;
  irr::video::SColor borderColor{255, 0, 0, 0};
  Shadow shadow{{0.0005f, 0.0005f}, 0.1f, {255, 0, 0, 0}};
};

#endif
