#ifndef VANTREL_FLEXIBLEFONT_H
#define VANTREL_FLEXIBLEFONT_H

// The scalable distance-field font of the user interface: layout of wide-character text into mesh
// buffers, measuring, and drawing with fatness, smoothing, border and shadow. Also an engine GUI font.

#include "FlexibleFontManager.h"
#include "IFontLoader.h"
#include "Transformation2DHelpers.h"

#include <CMeshBuffer.h>
#include <EMaterialTypes.h>
#include <IGUIFont.h>
#include <S3DVertex.h>
#include <dimension2d.h>
#include <matrix4.h>
#include <rect.h>

namespace irr {
class IrrlichtDevice;
namespace scene {
class IMeshBuffer;
}
}  // namespace irr

class ICharacterCallback;

class FlexibleFont : public irr::gui::IGUIFont {
 public:
  // Made by a loader, which fills the description.
  explicit FlexibleFont(FlexibleFontManager* manager);
  ~FlexibleFont() override;

  // Engine font operations.
  void draw(const irr::core::stringw& text, const irr::core::rect<irr::s32>& position, irr::video::SColor color,
            bool hcenter = false, bool vcenter = false, const irr::core::rect<irr::s32>* clip = nullptr) override;
  // The same without the engine string the form above takes, which allocates on every call.
  void draw(const wchar_t* text, const irr::core::rect<irr::s32>& position, irr::video::SColor color,
            bool hcenter = false, bool vcenter = false, const irr::core::rect<irr::s32>* clip = nullptr);
  irr::core::dimension2d<irr::u32> getDimension(const wchar_t* text) const override;
  irr::s32 getCharacterFromPos(const wchar_t* text, irr::s32 pixelX) const override;
  irr::gui::EGUI_FONT_TYPE getType() const override { return irr::gui::EGFT_CUSTOM; }
  void setKerningWidth(irr::s32 kerning) override {}
  void setKerningHeight(irr::s32 kerning) override {}
  irr::s32 getKerningWidth(const wchar_t* thisLetter = nullptr, const wchar_t* previousLetter = nullptr) const override;
  irr::s32 getKerningHeight() const override { return 0; }
  void setInvisibleCharacters(const wchar_t* characters) override {}

  void setDefaultTabSize(int size) { defaultTabSize = size; }
  int getDefaultTabSize() const { return defaultTabSize; }
  void setDefaultItalicGradient(float gradient) { defaultItalicGradient = gradient; }
  float getDefaultItalicGradient() const { return defaultItalicGradient; }
  void setDefaultScale(const irr::core::vector2df& scale) { defaultScale = scale; }
  const irr::core::vector2df& getDefaultScale() const { return defaultScale; }
  void setDefaultFatness(float fatness) { defaultFatness = fatness; }
  float getDefaultFatness() const { return defaultFatness; }
  void setDefaultSmoothingFactor(float factor) { defaultSmoothingFactor = factor; }
  float getDefaultSmoothingFactor() const { return defaultSmoothingFactor; }
  void setDefaultBorderSize(float size) { defaultBorderSize = size; }
  float getDefaultBorderSize() const { return defaultBorderSize; }
  void setDefaultBorderColor(irr::video::SColor color) { defaultBorderColor = color; }
  irr::video::SColor getDefaultBorderColor() const { return defaultBorderColor; }
  void setDefaultShadow(const FlexibleFontManager::Shadow& shadow) { defaultShadow = shadow; }
  const FlexibleFontManager::Shadow& getDefaultShadow() const { return defaultShadow; }
  void setDefaultMaterialType(irr::video::E_MATERIAL_TYPE type) { defaultMaterialType = type; }
  irr::video::E_MATERIAL_TYPE getDefaultMaterialType() const { return defaultMaterialType; }
  // Off: the 2D transforms of a draw stay on the driver until reset2DTransforms.
  void setAutoResetTransformEnabled(bool enabled) { autoResetTransform = enabled; }
  void reset2DTransforms();

  // The manager that made the font; it holds the distance-field materials.
  FlexibleFontManager* getManager() const { return manager; }

  IFontLoader::Font& getFontDefintion() { return font; }
  const IFontLoader::Font& getFontDefintion() const { return font; }

  // Walks the text as layout and measuring do, reporting each glyph and each finished line.
  void walkText(const wchar_t* text, int tabSize, ICharacterCallback& callback) const;

  // Size in pixels at the given scale.
  irr::core::dimension2d<irr::u32> getDimensionWithTabs(const wchar_t* text, int tabSize,
                                                        const irr::core::vector2df& scale) const;

  // Appends the text's quads (in layout pixels, optionally transformed) to the buffer and sets its
  // material. A text that does not fit the 16-bit indices is replaced by a short error text.
  void fillMeshBuffer(irr::scene::CMeshBuffer<irr::video::S3DVertex>& buffer, const wchar_t* text, int tabSize,
                      bool centreLines, irr::video::SColor color, float italicGradient,
                      const irr::core::matrix4* transform, irr::video::E_MATERIAL_TYPE materialType,
                      bool filtering, bool recomputeBounds) const;

  // Draws a laid-out buffer into the drawing area (viewport pixels): the centre (layout pixels) goes to
  // the position (pixels from the area's top-left corner), scaled and turned (degrees) about it.
  void drawFontMeshBuffer(const irr::scene::IMeshBuffer& buffer, const irr::core::rect<irr::s32>& area,
                          irr::f32 smoothingFactor, irr::f32 fatness, irr::f32 borderSize,
                          irr::video::SColor borderColor, const FlexibleFontManager::Shadow* shadow,
                          const irr::core::vector2df& position, const irr::core::vector2df& scale,
                          irr::f32 rotation, const irr::core::vector2df& centre);
  // Draws a laid-out buffer of the given unscaled size into the rectangle with the default settings.
  void drawFontMeshBuffer(const irr::scene::IMeshBuffer& buffer, const irr::core::dimension2d<irr::u32>& textSize,
                          const irr::core::rect<irr::s32>& rectangle, bool centreAcross, bool centreDown,
                          const irr::core::rect<irr::s32>* clip);

  // The scale at which the text fits the size; a negative tab size means the default one.
  irr::f32 calculateOptimalScale(const wchar_t* text, const irr::core::dimension2d<irr::u32>& size,
                                 int tabSize = -1) const;
  // Draws the text centred in the rectangle at the scale that fits it (at least the default scale when
  // asked); the default scale is left as it was.
  void drawWithOptimalScale(const wchar_t* text, irr::video::SColor color,
                            const irr::core::rect<irr::s32>& rectangle, const irr::core::rect<irr::s32>* clip,
                            bool keepAtLeastDefaultScale);

 private:
  struct Extent {
    irr::s64 width = 0;
    irr::u32 lineFeeds = 0;
  };

  // The one walk over a text for layout and measuring: reports every glyph to the callback (may be
  // null) and returns the widest pen position and the number of line feeds.
  Extent walk(const wchar_t* text, int tabSize, ICharacterCallback* callback) const;
  // Unscaled size of the text.
  irr::core::dimension2d<irr::u32> measure(const wchar_t* text, int tabSize) const;
  irr::s32 kerning(irr::u32 previous, irr::u32 current) const;
  void setMaterial(irr::video::SMaterial& material, irr::video::E_MATERIAL_TYPE type, bool filtering) const;

  FlexibleFontManager* manager;
  irr::IrrlichtDevice* device;
  IFontLoader::Font font;
  Camera2DParameterCalculator camera;
  bool autoResetTransform = true;
  int defaultTabSize = 4;
  float defaultItalicGradient = 0.0f;
  float defaultFatness = 0.5f;
  float defaultSmoothingFactor = 1.5f;  // sixteenths of a distance unit at scale 1
  float defaultBorderSize = 0.0f;
  irr::video::SColor defaultBorderColor{255, 0, 0, 0};
  irr::core::vector2df defaultScale{1.0f, 1.0f};
  FlexibleFontManager::Shadow defaultShadow{{0.0f, 0.0f}, 0.2f, {255, 0, 0, 0}};
  irr::video::E_MATERIAL_TYPE defaultMaterialType = irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL;
  irr::scene::CMeshBuffer<irr::video::S3DVertex> drawBuffer;
};

// Draws with any engine font, without building an engine string when the font is a FlexibleFont.
void drawFontText(irr::gui::IGUIFont* font, const wchar_t* text, const irr::core::rect<irr::s32>& position,
                  irr::video::SColor color, bool hcenter = false, bool vcenter = false,
                  const irr::core::rect<irr::s32>* clip = nullptr);

// Draws at the font's size, or smaller where the rectangle is too small for the text, so that it is
// never cut; an engine font that cannot scale is drawn at its size, clipped to the rectangle.
void drawFittedText(irr::gui::IGUIFont* font, const wchar_t* text, const irr::core::rect<irr::s32>& box,
                    irr::video::SColor color, bool hcenter, bool vcenter);
// The scale at which drawFittedText draws with the font: its default one, or less.
irr::f32 fittedTextScale(const FlexibleFont& font, const wchar_t* text, const irr::core::rect<irr::s32>& box);

// The interface font's scale on a screen of the given recommended button size: eight wide letters
// fill a button's width or 11/16 of its height, then each of the pilot's font steps adds 10 %.
irr::f32 interfaceFontScale(const FlexibleFont& font, int buttonWidth, int buttonHeight, int fontOffset);

// Size of the buffer's bounding box in x and y, each truncated toward zero.
irr::core::dimension2d<irr::u32> get2DDimensionFromMeshBuffer(const irr::scene::IMeshBuffer& buffer);

#endif
