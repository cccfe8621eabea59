/*
 * Lays out a help page's element tree for a given width and draws it in a viewport, with one box
 * for each element. Layout passes the text style down from parent to child and hands each box's
 * rectangle back up, measured from the box's own origin; render then walks the same tree and moves
 * the rectangles to the viewport as it draws. Layout must run before render, which uses the style,
 * rectangles and text mesh stored then. Links draw themselves as buttons and report a click
 * through the paint's follow callback.
 */
#include "HelpBox.h"

#include "FlexibleFont.h"
#include "helpPagePath.h"
#include "utf8.h"

#include <IGUIEnvironment.h>
#include <IGUISkin.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <algorithm>
#include <cmath>

using namespace irr;

namespace {

// Pages use a few steps; far ones would only overflow the font's sizes.
constexpr int MAX_SIZE_STEP = 30;

// Two steps give 1.21 times the scale. The bound holds for one element; nested styles still
// multiply.
float scaledBySteps(float scale, int steps) {
  return static_cast<float>(scale * std::pow(1.1, std::clamp(steps, -MAX_SIZE_STEP, MAX_SIZE_STEP)));
}

core::rect<s32> movedBy(const core::rect<s32>& r, const core::rect<s32>& viewport) {
  return r + viewport.UpperLeftCorner;
}

// Both closed intervals share a point on each axis: touching edges meet.
bool meets(const core::rect<s32>& a, const core::rect<s32>& clip) {
  return a.UpperLeftCorner.X <= clip.LowerRightCorner.X && clip.UpperLeftCorner.X <= a.LowerRightCorner.X &&
         a.UpperLeftCorner.Y <= clip.LowerRightCorner.Y && clip.UpperLeftCorner.Y <= a.LowerRightCorner.Y;
}

// The font's default scale set for one measuring or drawing step and put back after it.
class ScaleForStep {
 public:
  // The old scale is saved before the new one is set, and the destructor puts it back on every way
  // out of the scope, early returns included.
  ScaleForStep(FlexibleFont* font, float scale) : font(font), saved(font->getDefaultScale()) {
    font->setDefaultScale(core::vector2df(scale, scale));
  }
  ~ScaleForStep() { font->setDefaultScale(saved); }
  ScaleForStep(const ScaleForStep&) = delete;
  ScaleForStep& operator=(const ScaleForStep&) = delete;

 private:
  FlexibleFont* font;
  core::vector2df saved;
};

// Counts on across pages and is never set back, so a new figure does not get the name of one still
// loaded.
unsigned figureCount = 0;

}  // namespace

// The boxes mirror the element tree and refer to its elements, so that tree must outlive them.
HelpBox::HelpBox(const HelpElement& element, IrrlichtDevice* device, const std::string& folder)
    : element(element), device(device), driver(device->getVideoDriver()) {
  for (const auto& child : element.getChildren()) children.push_back(std::make_unique<HelpBox>(*child, device, folder));
  if (element.getKind() == HelpElement::TEXT) meshBuffer = new scene::CMeshBuffer<video::S3DVertex>();
  if (element.getKind() == HelpElement::FIGURE) loadImage(folder);
  if (element.getKind() == HelpElement::LINK) margin = static_cast<int>(driver->getScreenSize().Height * 0.0125);
}

HelpBox::~HelpBox() {
  if (meshBuffer) {
    // The driver finds its hardware copy by this buffer, so the copy goes before the reference is
    // dropped.
    driver->removeHardwareBuffer(meshBuffer);
    meshBuffer->drop();
  }
  // The driver holds the texture, so it is removed there and not dropped.
  if (texture) driver->removeTexture(texture);
}

// Each figure gets a texture under a name of its own, never one of the engine's cache, without
// mip-maps; a missing file or one that is no image leaves none.
void HelpBox::loadImage(const std::string& folder) {
  const std::optional<std::string> file = resolveHelpFile(folder, element.getText());
  if (!file) return;
  video::IImage* image = driver->createImageFromFile(file->c_str());
  if (!image) return;
  imageSize = image->getDimension();
  // An empty image gets no texture, which also keeps layoutFigure from dividing by a zero width.
  if (imageSize.Width > 0 && imageSize.Height > 0) {
    // The flag belongs to the driver and would affect textures created elsewhere, so its old value
    // is put back.
    const bool mipMaps = driver->getTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS);
    driver->setTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS, false);
    texture = driver->addTexture(("help-figure-" + std::to_string(figureCount++)).c_str(), image);
    driver->setTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS, mipMaps);
  }
  image->drop();
}

core::rect<s32> HelpBox::layout(const HelpStyle& parentStyle, int width) {
  // Kept for render. The cases below change this copy and not the parent's, so siblings are not
  // affected.
  style = parentStyle;
  switch (element.getKind()) {
    case HelpElement::TEXT: layoutText(width); break;
    case HelpElement::FIGURE: layoutFigure(width); break;
    case HelpElement::HEAD:
      style.scale = static_cast<float>(style.scale * 1.3);
      style.centered = true;
      rect = children[0]->layout(style, width);
      break;
    case HelpElement::STYLE:
      // The scale multiplies with the parent's, while colour and centring replace the parent's.
      style.scale = scaledBySteps(style.scale, element.getSize());
      style.textColor = video::SColor(element.getColour());
      style.centered = element.isCentered();
      rect = children[0]->layout(style, width);
      break;
    case HelpElement::LINK:
      style.textColor = device->getGUIEnvironment()->getSkin()->getColor(gui::EGDC_BUTTON_TEXT);
      style.centered = true;
      // With margin 10 and width 300 the child gets 280; a child rectangle from 100 to 180, 20
      // high, makes a button from 90 to 190, 40 high.
      childRect = children[0]->layout(style, width - 2 * margin);
      rect = core::rect<s32>(childRect.UpperLeftCorner.X - margin, childRect.UpperLeftCorner.Y,
                             childRect.LowerRightCorner.X + margin, childRect.LowerRightCorner.Y + 2 * margin);
      break;
    case HelpElement::DIVIDE: layoutDivide(parentStyle, width); break;
  }
  return rect;
}

void HelpBox::layoutText(int width) {
  // Taken afresh from the element at each layout, since wrapText overwrites spaces with line
  // breaks that would be wrong for another width.
  wrappedText = convertUtf8ToWString(element.getText());
  FlexibleFont* font = style.font;
  if (!font) {
    rect = core::rect<s32>(0, 0, width, 0);
    return;
  }
  const ScaleForStep scaled(font, style.scale);
  wrapText(width);
  core::dimension2du size = font->getDimension(wrappedText.c_str());
  // Three pixels on each side for the frame, which renderText takes off again.
  if (style.drawFrame) size += core::dimension2du(6, 6);
  const int shown = std::min(static_cast<int>(size.Width), width);
  const int height = static_cast<int>(size.Height);
  if (style.centered) {
    // Halving drops an odd pixel: 101 shown in a width of 300 runs from 100 to 200.
    const int half = shown / 2;
    rect = core::rect<s32>(width / 2 - half, 0, width / 2 + half, height);
  } else {
    rect = core::rect<s32>(0, 0, shown, height);
  }
  meshBuffer->Vertices.set_used(0);
  meshBuffer->Indices.set_used(0);
  font->fillMeshBuffer(*meshBuffer, wrappedText.c_str(), 4, style.centered, style.textColor, 0.0f, nullptr,
                       font->getDefaultMaterialType(), true, true);
  textSize = font->getDimensionWithTabs(wrappedText.c_str(), 4, core::vector2df(1.0f, 1.0f));
  // The mesh changes only at layout, hence the static hint; marking it dirty makes the driver
  // upload the new vertices and indices instead of drawing its old copy.
  meshBuffer->setHardwareMappingHint(scene::EHM_STATIC, scene::EBT_VERTEX_AND_INDEX);
  meshBuffer->setDirty(scene::EBT_VERTEX_AND_INDEX);
}

// Greedy: a line breaks at its last space or tab once the line through the present character is
// wider than the width; a word wider than the width stays whole on its line.
void HelpBox::wrapText(int width) {
  size_t lineStart = 0;
  size_t lastBreak = std::wstring::npos;
  // With room for 8 equally wide characters, "see the map" is followed up to "see the m", which is
  // too wide, and breaks at the second space into "see the" and "map".
  for (size_t i = 0; i < wrappedText.size(); ++i) {
    if (wrappedText[i] == L' ' || wrappedText[i] == L'\t') lastBreak = i;
    if (lastBreak == std::wstring::npos) continue;
    const std::wstring line = wrappedText.substr(lineStart, i - lineStart + 1);
    if (static_cast<int>(style.font->getDimension(line.c_str()).Width) <= width) continue;
    wrappedText[lastBreak] = L'\n';
    lineStart = lastBreak + 1;
    lastBreak = std::wstring::npos;
  }
}

// The image keeps its proportions in the width less hspace on each side; vspace is each side's
// share of the element's height.
void HelpBox::layoutFigure(int width) {
  const float w = static_cast<float>(width);
  const float hspace = element.getHSpace();
  const float vspace = element.getVSpace();
  const int x1 = static_cast<int>(w * hspace);
  // Without a texture the figure takes no height, so the page closes up around it.
  if (!texture) {
    imageRect = core::rect<s32>(x1, 0, x1, 0);
    rect = core::rect<s32>(0, 0, width, 0);
    return;
  }
  const int iw = static_cast<int>(w - 2.0f * hspace * w);
  const int ih = static_cast<int>(static_cast<float>(imageSize.Height) / static_cast<float>(imageSize.Width) *
                                  static_cast<float>(iw));
  const int x2 = static_cast<int>(static_cast<float>(iw) + w * hspace);
  // The whole height is ih / (1 - 2 * vspace), and m is half of what the image leaves of it. Width
  // 400, both spaces 0.25 and an image of 200 by 100 give iw 200, ih 100, a whole height of 200
  // and m 50, so the image lies from 50 to 150.
  const int m = static_cast<int>((static_cast<float>(ih) / (1.0f - 2.0f * vspace) - static_cast<float>(ih)) * 0.5f);
  imageRect = core::rect<s32>(x1, m, x2, ih + m);
  rect = core::rect<s32>(0, 0, width, ih + 2 * m);
}

void HelpBox::layoutDivide(const HelpStyle& parentStyle, int width) {
  childRects.clear();
  const int n = static_cast<int>(children.size());
  int height = 0;
  for (const auto& child : children) {
    const core::rect<s32> r = child->layout(parentStyle, element.isRows() ? width : width / n);
    childRects.push_back(r);
    // Heights 20 and 50 give 70 as rows and 50 as columns.
    height = element.isRows() ? height + r.getHeight() : std::max(height, r.getHeight());
  }
  rect = core::rect<s32>(0, 0, width, height);
}

void HelpBox::render(const HelpPaint& paint, const core::rect<s32>& viewport) const {
  switch (element.getKind()) {
    case HelpElement::TEXT: renderText(paint, viewport); break;
    case HelpElement::FIGURE: renderFigure(paint, viewport); break;
    case HelpElement::HEAD: renderHead(paint, viewport); break;
    // A style draws nothing of its own: its settings reached the child during layout.
    case HelpElement::STYLE: children[0]->render(paint, viewport); break;
    case HelpElement::LINK: renderLink(paint, viewport); break;
    case HelpElement::DIVIDE: renderDivide(paint, viewport); break;
  }
}

void HelpBox::renderText(const HelpPaint& paint, const core::rect<s32>& viewport) const {
  core::rect<s32> r = movedBy(rect, viewport);
  if (!meets(r, paint.clip) || !style.font) return;
  if (style.drawBackground) {
    const bool over = r.isPointInside(paint.pointer);
    const bool pressed = over && paint.mouseState == HelpPaint::HELD;
    driver->draw2DRectangle(pressed ? style.pressedColor : over ? style.hoverColor : style.backgroundColor, r,
                            &paint.clip);
  }
  if (style.drawFrame) {
    driver->draw2DRectangleOutline(core::rect<s32>(r.UpperLeftCorner.X + 1, r.UpperLeftCorner.Y + 1,
                                                   r.LowerRightCorner.X - 2, r.LowerRightCorner.Y - 2),
                                   style.textColor);
    r = core::rect<s32>(r.UpperLeftCorner.X + 3, r.UpperLeftCorner.Y + 3, r.LowerRightCorner.X - 3,
                        r.LowerRightCorner.Y - 3);
  }
  // The scale must be the one layoutText measured and wrapped with, or the text would not fit its
  // rectangle.
  const ScaleForStep scaled(style.font, style.scale);
  style.font->drawFontMeshBuffer(*meshBuffer, textSize, r, style.centered, false, &paint.clip);
}

// The margins apply once more inside the image rectangle, as the pages were drawn for.
void HelpBox::renderFigure(const HelpPaint& paint, const core::rect<s32>& viewport) const {
  const core::rect<s32> a = movedBy(imageRect, viewport);
  if (!texture || !meets(a, paint.clip)) return;
  // An image rectangle of 200 by 100 with both spaces 0.25 loses 50 at the left and right and 25
  // at the top and bottom, leaving 100 by 50.
  const float dw = static_cast<float>(imageRect.getWidth()) * element.getHSpace();
  const float dh = static_cast<float>(imageRect.getHeight()) * element.getVSpace();
  const core::rect<s32> destination(static_cast<s32>(a.UpperLeftCorner.X + dw), static_cast<s32>(a.UpperLeftCorner.Y + dh),
                                    static_cast<s32>(a.LowerRightCorner.X - dw),
                                    static_cast<s32>(a.LowerRightCorner.Y - dh));
  const core::rect<s32> whole = movedBy(rect, viewport);
  // White leaves the image's colours as they are. With a background style the colour tints the
  // image itself; no rectangle is drawn behind it.
  video::SColor tint(255, 255, 255, 255);
  if (style.drawBackground) {
    const bool over = whole.isPointInside(paint.pointer);
    tint = !over ? style.backgroundColor
                 : paint.mouseState == HelpPaint::HELD ? style.pressedColor : style.hoverColor;
  }
  const video::SColor colours[4] = {tint, tint, tint, tint};
  driver->draw2DImage(texture, destination,
                      core::rect<s32>(0, 0, static_cast<s32>(imageSize.Width), static_cast<s32>(imageSize.Height)),
                      &paint.clip, colours, true);
  if (style.drawFrame)
    driver->draw2DRectangleOutline(core::rect<s32>(whole.UpperLeftCorner.X + 1, whole.UpperLeftCorner.Y + 1,
                                                   whole.LowerRightCorner.X - 2, whole.LowerRightCorner.Y - 2),
                                   style.textColor);
}

// A heading is underlined along the bottom of its rectangle, as far as the clip shows it.
void HelpBox::renderHead(const HelpPaint& paint, const core::rect<s32>& viewport) const {
  children[0]->render(paint, viewport);
  core::rect<s32> r = movedBy(rect, viewport);
  if (!meets(r, paint.clip)) return;
  // draw2DLine takes no clip rectangle, so the line's ends are cut beforehand.
  r.clipAgainst(paint.clip);
  driver->draw2DLine(core::position2d<s32>(r.UpperLeftCorner.X, r.LowerRightCorner.Y), r.LowerRightCorner,
                     style.textColor);
}

// A button around the child; released over, it asks for its page and says so until that opens.
void HelpBox::renderLink(const HelpPaint& paint, const core::rect<s32>& viewport) const {
  const core::rect<s32> r = movedBy(rect, viewport);
  // Layout put both margins below the child; moving it down by one leaves equal space above and
  // below.
  core::rect<s32> inner(viewport.UpperLeftCorner.X, viewport.UpperLeftCorner.Y + margin, viewport.LowerRightCorner.X,
                        viewport.LowerRightCorner.Y);
  const bool over = r.isPointInside(paint.pointer);
  if (over && paint.mouseState == HelpPaint::HELD) {
    paint.skin->draw3DButtonPanePressed(nullptr, r, &paint.clip);
    inner += core::position2d<s32>(1, 1);
  } else {
    paint.skin->draw3DButtonPaneStandard(nullptr, r, &paint.clip);
  }
  if (over && paint.mouseState == HelpPaint::CLICKED) {
    // The box's style and rectangle are still used after this call, so follow must not destroy the
    // box.
    paint.follow(element.getText());
    if (!style.font) return;
    const ScaleForStep scaled(style.font, style.scale);
    style.font->draw(L"Loading...", r, style.textColor, true, true, &paint.clip);
    return;
  }
  children[0]->render(paint, inner);
}

void HelpBox::renderDivide(const HelpPaint& paint, const core::rect<s32>& viewport) const {
  if (children.empty()) return;
  core::rect<s32> r = movedBy(rect, viewport);
  r.LowerRightCorner.X = std::min(r.LowerRightCorner.X, viewport.LowerRightCorner.X);
  // Held to the right edge as well, so a rectangle outside the viewport becomes empty, not
  // inverted.
  r.UpperLeftCorner.X = std::min(std::max(r.UpperLeftCorner.X, viewport.UpperLeftCorner.X), r.LowerRightCorner.X);
  r.LowerRightCorner.Y = std::min(r.LowerRightCorner.Y, viewport.LowerRightCorner.Y);
  r.UpperLeftCorner.Y = std::min(std::max(r.UpperLeftCorner.Y, viewport.UpperLeftCorner.Y), r.LowerRightCorner.Y);
  if (!meets(r, paint.clip)) return;
  const s32 left = viewport.UpperLeftCorner.X;
  const s32 top = viewport.UpperLeftCorner.Y;
  if (element.isRows()) {
    s32 y = 0;
    // Each row starts below the sum of the heights before it, as stored by the last layout.
    for (size_t i = 0; i < children.size(); ++i) {
      const s32 h = childRects[i].getHeight();
      children[i]->render(paint, core::rect<s32>(left, top + y, viewport.LowerRightCorner.X, top + y + h));
      y += h;
    }
    return;
  }
  // Matches the column width of layoutDivide as long as the viewport is as wide as the layout was.
  // A width of 100 over 3 columns gives 33 each and leaves one pixel at the right.
  const s32 cw = viewport.getWidth() / static_cast<s32>(children.size());
  for (size_t k = 0; k < children.size(); ++k) {
    const s32 x = left + static_cast<s32>(k) * cw;
    children[k]->render(paint, core::rect<s32>(x, top, x + cw, top + r.getHeight()));
  }
}
