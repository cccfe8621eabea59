#ifndef VANTREL_BEAUTIFULGUITEXT_H
#define VANTREL_BEAUTIFULGUITEXT_H

#include "IAggregatableGUIElement.h"

#include <CMeshBuffer.h>
#include <S3DVertex.h>
#include <SColor.h>
#include <dimension2d.h>
#include <matrix4.h>

namespace irr {
namespace gui {
class IGUIFont;
}
namespace video {
class IVideoDriver;
}
}  // namespace irr

class FlexibleFont;

// A text of the aggregate layout model: one or more lines laid out once as a mesh of the skin's
// distance-field font, so they stay sharp at any scale. Glyphs may lean (italic gradient) and pass
// through a transformation; the block may be centred either way in the element. Only line feeds
// break lines; the text is not wrapped, and fitted to the element only when asked to shrink.
//
// A text made without a colour uses the skin's button-text colour and follows it whenever the skin
// changes it (setAllBeautifulTextStandardColor). The skin's default font must be a FlexibleFont;
// with any other font the text is not drawn.
class BeautifulGUIText : public IAggregatableGUIElement {
 public:
  // transformation: copied; null for none. scale multiplies the font's default scale.
  BeautifulGUIText(const wchar_t* text, irr::video::SColor color, irr::f32 italicGradient,
                   const irr::core::matrix4* transformation, bool centerHorizontally, bool centerVertically,
                   irr::gui::IGUIEnvironment* environment, irr::f32 recommendedSpace, irr::s32 id, irr::f32 scale,
                   void* data, irr::gui::IGUIElement* parent, const irr::core::rect<irr::s32>& rectangle);
  // In the skin's standard text colour, followed from now on.
  BeautifulGUIText(const wchar_t* text, irr::f32 italicGradient, const irr::core::matrix4* transformation,
                   bool centerHorizontally, bool centerVertically, irr::gui::IGUIEnvironment* environment,
                   irr::f32 recommendedSpace, irr::s32 id, irr::f32 scale, void* data, irr::gui::IGUIElement* parent,
                   const irr::core::rect<irr::s32>& rectangle);
  ~BeautifulGUIText() override;

  // Lays the text out again now.
  virtual void recalculateMeshBuffer();
  virtual void setColor(irr::video::SColor color);
  virtual void setItalicGradient(irr::f32 gradient);
  virtual void setCenter(bool horizontally, bool vertically);
  // Owned by the element.
  virtual irr::scene::CMeshBuffer<irr::video::S3DVertex>* getMeshBuffer();

  irr::video::SColor getColor() const { return color; }
  // The factor on the font's default scale.
  irr::f32 getScale() const { return scale; }
  // The text's size at scale 1 as of the last layout.
  const irr::core::dimension2du& getTextSize() const { return textSize; }
  // Whether the text is drawn smaller than its scale where the element is too small for it (else
  // the element clips it).
  void setShrinkToFit(bool shrink) { shrinkToFit = shrink; }
  // The factor on the font's default scale the text is drawn at in the element as it stands.
  irr::f32 drawnScale() const;
  // Where the text's lines are drawn, in screen pixels, as the element stands and as its text was
  // last laid out: they may reach beyond the element, which then clips them.
  irr::core::rect<irr::s32> getDrawnTextRect() const;

  // The new text is laid out at the next drawing. Null gives the empty text.
  void setText(const wchar_t* text) override;
  void draw() override;

 protected:
  // The skin's default font when it is a FlexibleFont.
  FlexibleFont* getSkinFont() const;
  void drawText();
  // The part of the element the text is laid out in.
  virtual irr::core::rect<irr::s32> textArea() const { return AbsoluteRect; }

 private:
  irr::gui::IGUIFont* currentSkinFont() const;

  irr::video::SColor color;
  irr::f32 italicGradient;
  irr::core::matrix4 transformation;
  bool hasTransformation;
  bool centerHorizontally;
  bool centerVertically;
  irr::f32 scale;
  irr::scene::CMeshBuffer<irr::video::S3DVertex> mesh;
  // The font the mesh was laid out with; null while the mesh is out of date.
  irr::gui::IGUIFont* meshFont = nullptr;
  irr::core::dimension2du textSize{0, 0};
  irr::video::IVideoDriver* driver;
  bool followsStandardColor = false;
  bool shrinkToFit = false;
};

// Recolours every text that follows the standard colour, at once.
void setAllBeautifulTextStandardColor(irr::video::SColor color);

#endif
