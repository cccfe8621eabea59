/*
 * Turns a text into a mesh once and draws that mesh each frame, so layout costs nothing while
 * text, look and font stay the same. Setters for colour, slant and centring rebuild the mesh at
 * once, whereas setText only marks it as out of date for drawText() to rebuild. The size measured
 * at layout feeds drawnScale() and getDrawnTextRect(), which work out scale and position anew from
 * the element's present area. Texts made without a colour are also kept in a file-wide set,
 * through which they are recoloured together.
 */
#include "BeautifulGUIText.h"

#include "FlexibleFont.h"
#include "FlexibleFontManager.h"

#include <IGUIEnvironment.h>
#include <IGUIFont.h>
#include <IGUISkin.h>
#include <IVideoDriver.h>

#include <algorithm>
#include <set>

using namespace irr;

namespace {
// Every live text that was made without a colour of its own.
std::set<BeautifulGUIText*> textWithStandardColor;

video::SColor standardColor(gui::IGUIEnvironment* environment) {
  gui::IGUISkin* skin = environment->getSkin();
  return skin ? skin->getColor(gui::EGDC_BUTTON_TEXT) : video::SColor(0xffffffff);
}
}  // namespace

// Each setColor rebuilds that text's mesh. Setting a colour on a single text does not take it out
// of the set, so the next call here replaces that colour.
void setAllBeautifulTextStandardColor(video::SColor color) {
  for (BeautifulGUIText* text : textWithStandardColor) text->setColor(color);
}

BeautifulGUIText::BeautifulGUIText(const wchar_t* text, video::SColor textColor, f32 gradient,
                                   const core::matrix4* matrix, bool horizontally, bool vertically,
                                   gui::IGUIEnvironment* environment, f32 recommendedSpace, s32 id, f32 textScale,
                                   void* data, gui::IGUIElement* parent, const core::rect<s32>& rectangle)
    : IAggregatableGUIElement(environment, recommendedSpace, 1.0f, recommendedSpace, 1.0f, false, false, id, data,
                              parent, rectangle),
      color(textColor),
      italicGradient(gradient),
      hasTransformation(matrix != nullptr),
      centerHorizontally(horizontally),
      centerVertically(vertically),
      scale(textScale),
      driver(environment->getVideoDriver()) {
  if (matrix) transformation = *matrix;
  Text = text ? text : L"";
  setName("BeautifulGUIText");
  recalculateMeshBuffer();
}

BeautifulGUIText::BeautifulGUIText(const wchar_t* text, f32 gradient, const core::matrix4* matrix, bool horizontally,
                                   bool vertically, gui::IGUIEnvironment* environment, f32 recommendedSpace, s32 id,
                                   f32 textScale, void* data, gui::IGUIElement* parent,
                                   const core::rect<s32>& rectangle)
    : BeautifulGUIText(text, standardColor(environment), gradient, matrix, horizontally, vertically, environment,
                       recommendedSpace, id, textScale, data, parent, rectangle) {
  followsStandardColor = true;
  textWithStandardColor.insert(this);
}

BeautifulGUIText::~BeautifulGUIText() {
  // The driver keeps hardware buffers by the address of their mesh buffer, so the entry must go
  // before the mesh does.
  if (driver) driver->removeHardwareBuffer(&mesh);
  // Erasing does nothing for a text that was made with its own colour and never entered the set.
  textWithStandardColor.erase(this);
}

gui::IGUIFont* BeautifulGUIText::currentSkinFont() const {
  gui::IGUISkin* skin = Environment->getSkin();
  return skin ? skin->getFont(gui::EGDF_DEFAULT) : nullptr;
}

FlexibleFont* BeautifulGUIText::getSkinFont() const {
  gui::IGUIFont* font = currentSkinFont();
  // Only our own fonts are custom; the engine's bitmap fonts cannot draw a mesh.
  if (!font || font->getType() != gui::EGFT_CUSTOM) return nullptr;
  return dynamic_cast<FlexibleFont*>(font);
}

void BeautifulGUIText::recalculateMeshBuffer() {
  // The font is noted before the early return below. With a font that is not a FlexibleFont the
  // mesh then stays empty, but drawText() finds the font unchanged and does not lay out again
  // every frame.
  meshFont = currentSkinFont();
  mesh.Vertices.clear();
  mesh.Indices.clear();
  textSize = core::dimension2du(0, 0);
  FlexibleFont* font = getSkinFont();
  if (!font) return;
  font->fillMeshBuffer(mesh, Text.c_str(), font->getDefaultTabSize(), centerHorizontally, color, italicGradient,
                       hasTransformation ? &transformation : nullptr, font->getManager()->getSDFFMaterialType(), true,
                       true);
  // Measured at scale 1, without the font's default scale; whoever needs pixels multiplies by that
  // scale and by drawnScale().
  textSize = font->getDimensionWithTabs(Text.c_str(), font->getDefaultTabSize(), core::vector2df(1.0f, 1.0f));
}

void BeautifulGUIText::setText(const wchar_t* text) {
  Text = text ? text : L"";
  // Null differs from any font the skin can give, so the next drawText() rebuilds the mesh.
  // Several changes between two frames thus cost one layout. Until then textSize still belongs to
  // the old text.
  meshFont = nullptr;
}

void BeautifulGUIText::setColor(video::SColor newColor) {
  color = newColor;
  recalculateMeshBuffer();
}

void BeautifulGUIText::setItalicGradient(f32 gradient) {
  italicGradient = gradient;
  recalculateMeshBuffer();
}

void BeautifulGUIText::setCenter(bool horizontally, bool vertically) {
  centerHorizontally = horizontally;
  centerVertically = vertically;
  recalculateMeshBuffer();
}

scene::CMeshBuffer<video::S3DVertex>* BeautifulGUIText::getMeshBuffer() { return &mesh; }

f32 BeautifulGUIText::drawnScale() const {
  const FlexibleFont* font = getSkinFont();
  if (!shrinkToFit || !font || textSize.Width == 0 || textSize.Height == 0) return scale;
  const core::vector2df standard = font->getDefaultScale();
  if (standard.X <= 0 || standard.Y <= 0) return scale;
  const core::rect<s32> area = textArea();
  const f32 fit = std::min(static_cast<f32>(area.getWidth()) / (static_cast<f32>(textSize.Width) * standard.X),
                           static_cast<f32>(area.getHeight()) / (static_cast<f32>(textSize.Height) * standard.Y));
  return std::max(0.0f, std::min(scale, fit));
}

core::rect<s32> BeautifulGUIText::getDrawnTextRect() const {
  const FlexibleFont* font = getSkinFont();
  const core::rect<s32> area = textArea();
  if (!font) return core::rect<s32>(area.UpperLeftCorner, area.UpperLeftCorner);
  const core::vector2df size = font->getDefaultScale() * drawnScale() *
                               core::vector2df(static_cast<f32>(textSize.Width), static_cast<f32>(textSize.Height));
  const s32 w = static_cast<s32>(size.X + 0.5f);
  const s32 h = static_cast<s32>(size.Y + 0.5f);
  // A centred text 30 pixels wide in an area from x 0 to 100 starts at 50 - 15 = 35 and ends at
  // 65. A text larger than the area starts before it.
  const s32 x = centerHorizontally ? area.getCenter().X - w / 2 : area.UpperLeftCorner.X;
  const s32 y = centerVertically ? area.getCenter().Y - h / 2 : area.UpperLeftCorner.Y;
  return core::rect<s32>(x, y, x + w, y + h);
}

void BeautifulGUIText::drawText() {
  if (currentSkinFont() != meshFont) recalculateMeshBuffer();
  FlexibleFont* font = getSkinFont();
  if (!font || mesh.getIndexCount() == 0) return;
  const core::vector2df standardScale = font->getDefaultScale();
  // The font is shared through the skin, so its default scale is changed for this one call and put
  // back afterwards. drawnScale() reads that same default scale and therefore has to be evaluated
  // before the change.
  font->setDefaultScale(standardScale * drawnScale());
  font->drawFontMeshBuffer(mesh, textSize, textArea(), centerHorizontally, centerVertically, &AbsoluteClippingRect);
  font->setDefaultScale(standardScale);
}

void BeautifulGUIText::draw() {
  if (!isVisible()) return;
  drawText();
  IAggregatableGUIElement::draw();
}
