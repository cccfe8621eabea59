/*
 * Lays out wide-character text as textured quads and draws them through shader parameters held by
 * the font manager. One walk over the characters serves measuring, finding a character by position
 * and filling a mesh, so the three agree on kerning, tabs and line feeds. Layout is in unscaled
 * font pixels; the scale comes in later, in the world transform of the draw or when a measured
 * size is converted. A draw refills the font's own buffer, measures the text and sets viewport,
 * camera and manager parameters before it sends the mesh.
 */
#include "FlexibleFont.h"
#include "diagnostics.h"

#include "CharPosFinderCallback.h"
#include "FillMeshBufferCharacterCallback.h"
#include "IrrCompat.h"
#include "mathUtils.h"

#include <IMaterialRenderer.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <limits>

using namespace irr;

namespace {

// The previous character of a text's first one: above every code, so no kerning pair starts with it.
constexpr u32 noCharacter = 0xffffffff;

// 16-bit indices address this many vertices.
constexpr u64 MAX_VERTICES = 65536;
const wchar_t* const TOO_LONG_TEXT = L"Text too long for meshbuffer.";
constexpr f32 DEGREES_TO_RADIANS = static_cast<f32>(1.0 / DEGREES_PER_RADIAN);

// Rounds half up to a whole pixel; values out of range are held at the limits, not-a-number is 0.
s32 roundToPixel(f64 value) {
  // A not-a-number value would pass through the clamp, and casting it to an integer is undefined.
  if (std::isnan(value)) return 0;
  // 2.5 becomes 3 and -2.5 becomes -2.
  const f64 rounded = std::floor(value + 0.5);
  return static_cast<s32>(std::clamp(rounded, static_cast<f64>(std::numeric_limits<s32>::min()),
                                     static_cast<f64>(std::numeric_limits<s32>::max())));
}

// Truncates a scaled size; below zero (or not a number) is 0.
u32 scaledSize(u32 size, f32 scale) {
  // The added half makes the truncating cast round to nearest: 15 at scale 0.5 gives 7.5 + 0.5, so
  // 8.
  const f64 value = static_cast<f64>(size) * scale + 0.5;
  return value > 0.0 ? static_cast<u32>(std::min(value, 4294967295.0)) : 0;
}

int clampToInt(s64 value) {
  return static_cast<int>(std::clamp<s64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The pen stays within this distance of the line start: beyond any width or position a result can
// carry (32 bits), yet so far below the 64-bit limit that one more glyph's 32-bit metrics or the next
// tab stop cannot overflow it.
constexpr s64 MAX_PEN = s64(1) << 40;

s64 holdPen(s64 x) { return std::clamp(x, -MAX_PEN, MAX_PEN); }

// The next tab stop strictly right of x; without a usable stop unit a tab advances like a space.
s64 nextTabStop(s64 x, u64 stopUnit, u32 spaceAdvance) {
  // This also keeps a zero unit away from the division below.
  if (stopUnit == 0) return x + spaceAdvance;
  // A pen left of the line start counts as 0, so its next stop is the first one. With a unit of
  // 40, a pen at 39 goes to 40 and a pen at 40 goes on to 80.
  const u64 pen = x > 0 ? static_cast<u64>(x) : 0;
  return static_cast<s64>((pen / stopUnit + 1) * stopUnit);
}

// The extra pixel keeps an empty text from dividing by zero and leaves a small margin: a text of
// 99 x 19 in a box of 200 x 40 gets min(200 / 100, 40 / 20) = 2.
f32 fitScale(f32 width, f32 height, const core::dimension2d<u32>& text) {
  return std::min(width / (static_cast<f32>(text.Width) + 1.0f), height / (static_cast<f32>(text.Height) + 1.0f));
}

}  // namespace

// The manager must not be null, since its device is read here. The font stores the plain pointer
// and takes no reference to it.
FlexibleFont::FlexibleFont(FlexibleFontManager* manager)
    : manager(manager),
      device(manager->getDevice()),
      camera(16.0f / 9.0f, 1.0f, 1000.0f, 0.0001f) {}

FlexibleFont::~FlexibleFont() = default;

void FlexibleFont::reset2DTransforms() { camera.reset2DTransforms(device); }

// The amount is in unscaled font pixels and may be negative; a pair the font does not list has
// none.
s32 FlexibleFont::kerning(u32 previous, u32 current) const {
  const auto* node = font.kernings.find(kerningKey(previous, current));
  return node ? node->getValue() : 0;
}

// The arguments come in the reverse of the order the lookup takes. An amount of -3 at scale 1.5 is
// -4.5, which rounds to -4.
s32 FlexibleFont::getKerningWidth(const wchar_t* thisLetter, const wchar_t* previousLetter) const {
  if (!thisLetter || !previousLetter) return 0;
  const s32 amount = kerning(static_cast<u32>(previousLetter[0]), static_cast<u32>(thisLetter[0]));
  return roundToPixel(static_cast<f64>(amount) * defaultScale.X);
}

// The space glyph stands in for every character the font lacks and gives the tab unit. A font without
// it skips missing characters, and its tabs (like tabs of size 0) advance by the space advance, 0.
// The pen is kept in 64 bits and held within MAX_PEN: glyph metrics and tab stops are 32-bit values
// from the font file and their sums must not overflow; callbacks get positions held at the limits of int.
FlexibleFont::Extent FlexibleFont::walk(const wchar_t* text, int tabSize, ICharacterCallback* callback) const {
  Extent extent;
  const auto* spaceNode = font.chars.find(32);
  const IFontLoader::FontCharacter* space = spaceNode ? &spaceNode->getValue() : nullptr;
  const u32 spaceAdvance = space ? space->xadvance : 0;
  // Both factors are widened first, because their product can exceed 32 bits.
  const u64 stopUnit = tabSize > 0 ? static_cast<u64>(spaceAdvance) * static_cast<u64>(tabSize) : 0;
  s64 x = 0;
  s64 lineTop = 0;
  u32 previous = noCharacter;
  for (s32 i = 0; text && text[i]; ++i) {
    const u32 c = static_cast<u32>(text[i]);
    if (c == '\n') {
      // The callback gets the pen position, not the widest extent, before the pen returns to the
      // line start.
      if (callback) callback->OnLineFinished(clampToInt(x));
      lineTop += font.base;
      x = 0;
      ++extent.lineFeeds;
    } else if (c == '\r') {
      x = 0;
    } else if (c == '\t') {
      x = holdPen(nextTabStop(x, stopUnit, spaceAdvance));
    } else {
      const auto* node = font.chars.find(c);
      const IFontLoader::FontCharacter* glyph = node ? &node->getValue() : space;
      if (glyph) {
        // Kerning goes by the characters of the text, even where the space glyph stands in. It
        // moves the pen, so it shifts this glyph and those after it on the line, while the glyph's
        // own offsets below affect just this glyph.
        x += kerning(previous, c);
        if (callback)
          callback->OnCharacter(*glyph, i, clampToInt(x + glyph->xoffset), clampToInt(lineTop + glyph->yoffset));
        x = holdPen(x + glyph->xadvance);
        // Width grows at glyphs, not at tabs, so a trailing tab does not widen the text. The
        // maximum is needed because the pen restarts on a new line and kerning can pull it back.
        extent.width = std::max(extent.width, x);
      }
    }
    previous = c;
  }
  // The last line has no line feed to end it. An empty or null text therefore still reports one
  // line, of width 0.
  if (callback) callback->OnLineFinished(clampToInt(x));
  return extent;
}

void FlexibleFont::walkText(const wchar_t* text, int tabSize, ICharacterCallback& callback) const {
  walk(text, tabSize, &callback);
}

core::dimension2d<u32> FlexibleFont::measure(const wchar_t* text, int tabSize) const {
  const Extent extent = walk(text, tabSize, nullptr);
  // The last line takes the full line height and each line feed adds the base: line height 40,
  // base 32 and two line feeds give 104. An empty text is one line high.
  const u64 height = font.lineHeight + static_cast<u64>(extent.lineFeeds) * font.base;
  return {static_cast<u32>(std::clamp<s64>(extent.width, 0, 0xffffffff)),
          static_cast<u32>(std::min<u64>(height, 0xffffffff))};
}

core::dimension2d<u32> FlexibleFont::getDimensionWithTabs(const wchar_t* text, int tabSize,
                                                          const core::vector2df& scale) const {
  const core::dimension2d<u32> size = measure(text, tabSize);
  return {scaledSize(size.Width, scale.X), scaledSize(size.Height, scale.Y)};
}

core::dimension2d<u32> FlexibleFont::getDimension(const wchar_t* text) const {
  return getDimensionWithTabs(text, defaultTabSize, defaultScale);
}

s32 FlexibleFont::getCharacterFromPos(const wchar_t* text, s32 pixelX) const {
  // Layout positions are unscaled, so the pixel is scaled back first: 30 at scale 2 is looked up
  // at 15. A scale of 0 gives infinity or not-a-number, which the rounding turns into a valid
  // integer.
  CharPosFinderCallback finder(roundToPixel(static_cast<f64>(pixelX) / defaultScale.X));
  walk(text, defaultTabSize, &finder);
  return finder.getResult();
}

void FlexibleFont::setMaterial(video::SMaterial& material, video::E_MATERIAL_TYPE type, bool filtering) const {
  material.MaterialType = type;
  material.setTexture(0, font.texture);
  for (u32 i = 0; i < video::MATERIAL_MAX_TEXTURES; ++i) {
    video::SMaterialLayer& layer = material.TextureLayer[i];
    // Clamping keeps samples at the texture's border from picking up texels of the opposite
    // border.
    layer.TextureWrapU = video::ETC_CLAMP;
    layer.TextureWrapV = video::ETC_CLAMP;
    layer.BilinearFilter = filtering;
    layer.TrilinearFilter = filtering;
    layer.AnisotropicFilter = filtering ? 255 : 0;
  }
  material.Lighting = false;
  // Text neither tests nor writes depth, so what is drawn later lies on top.
  material.ZBuffer = irrcompat::ECFN_DISABLED;
  irrcompat::setZWrite(material, false);
  // Quads stay visible whichever way they wind, for instance under a mirroring transform.
  material.BackfaceCulling = false;
  material.AntiAliasing = video::EAAM_SIMPLE;
  irrcompat::enableShaderBlending(material);
}

void FlexibleFont::fillMeshBuffer(scene::CMeshBuffer<video::S3DVertex>& buffer, const wchar_t* text, int tabSize,
                                  bool centreLines, video::SColor color, float italicGradient,
                                  const core::matrix4* transform, video::E_MATERIAL_TYPE materialType,
                                  bool filtering, bool recomputeBounds) const {
  const u64 vertices = buffer.Vertices.size();
  u64 length = text ? std::wcslen(text) : 0;
  // Room is reckoned at four vertices per character, line feeds and tabs included, although those
  // make no quad. An empty buffer thus takes 16384 characters; one more selects the error text.
  if (vertices + 4 * length > MAX_VERTICES) {
    text = TOO_LONG_TEXT;
    length = std::wcslen(TOO_LONG_TEXT);
    // The error text has 29 characters and needs 116 vertices, so it fits while the buffer holds
    // at most 65420. Otherwise the buffer is left untouched, material included.
    if (vertices + 4 * length > MAX_VERTICES) {
      diag("Meshbuffer full: Cannot even fill error message.\n");
      return;
    }
  }
  const u32 neededVertices = static_cast<u32>(vertices + 4 * length);
  const u32 neededIndices = buffer.Indices.size() + static_cast<u32>(6 * length);
  // Reserving the upper bound saves repeated growth during the walk. The check keeps a larger
  // allocation from being cut down.
  if (buffer.Vertices.allocated_size() < neededVertices) buffer.Vertices.reallocate(neededVertices);
  if (buffer.Indices.allocated_size() < neededIndices) buffer.Indices.reallocate(neededIndices);

  // Centring needs the widest line before the first one is finished, hence a separate measuring
  // walk over the text that will really be laid out.
  const s32 centreWidth = centreLines ? clampToInt(measure(text, tabSize).Width) : 0;
  FillMeshBufferCharacterCallback fill(buffer, transform, color, italicGradient, centreWidth);
  walk(text, tabSize, &fill);

  // The material covers the whole buffer, so text already in it is drawn with this font's texture
  // and this type from now on.
  setMaterial(buffer.Material, materialType, filtering);
  // Without this step the bounding box stays as it was, and sizes read from it miss the new text.
  if (recomputeBounds) buffer.recalculateBoundingBox();
  buffer.setDirty(scene::EBT_VERTEX_AND_INDEX);
}

void FlexibleFont::drawFontMeshBuffer(const scene::IMeshBuffer& buffer, const core::rect<s32>& area,
                                      f32 smoothingFactor, f32 fatness, f32 borderSize, video::SColor borderColor,
                                      const FlexibleFontManager::Shadow* shadow, const core::vector2df& position,
                                      const core::vector2df& scale, f32 rotation, const core::vector2df& centre) {
  const s32 width = area.getWidth();
  const s32 height = area.getHeight();
  // Fully clipped text ends here, before any driver state changes; the aspect ratio below also
  // relies on a height above 0.
  if (width <= 0 || height <= 0) return;

  video::IVideoDriver* driver = device->getVideoDriver();
  const core::rect<s32> savedViewport = driver->getViewPort();
  driver->setViewPort(area);
  camera.setAspectRatio(static_cast<f32>(width) / static_cast<f32>(height));
  const core::matrix4 world = createOptimized2DTransform(
      position, scale, rotation * DEGREES_TO_RADIANS, centre, camera.getCameraScreenParameters(),
      core::dimension2d<u32>(static_cast<u32>(width), static_cast<u32>(height)),
      camera.getRecommendedInverseProjectionDistance());
  camera.set2DTransforms(device, &world, true);

  // The smoothing in distance units shrinks as the text grows.
  const f32 meanScale = std::sqrt((scale.X * scale.X + scale.Y * scale.Y) / 2.0f);
  // The manager's parameters are shared between fonts, so all of them are written before the
  // material is set and the mesh drawn; otherwise the values of an earlier text would apply.
  manager->setBorderColor(borderColor);
  manager->setBorderSize(borderSize);
  manager->setFatness(fatness);
  // A factor of 1.5 gives 0.09375 at scale 1 and 0.046875 at scale 2. A scale of 0 would divide by
  // zero.
  manager->setSmoothing(meanScale > 0.0f ? smoothingFactor / (16.0f * meanScale) : 0.0f);
  // No shadow is written as a fully transparent one, which replaces whatever the previous draw
  // left.
  manager->setShadow(shadow ? *shadow : FlexibleFontManager::Shadow{{0.0f, 0.0f}, 0.0f, video::SColor(0)});

  const video::SMaterial& material = buffer.getMaterial();
  driver->setMaterial(material);
  video::IMaterialRenderer* renderer = driver->getMaterialRenderer(static_cast<u32>(material.MaterialType));
  if (renderer) renderer->OnSetMaterial(material, material, true, nullptr);
  driver->drawMeshBuffer(&buffer);

  // The caller gets its viewport back whether or not the transforms are reset.
  driver->setViewPort(savedViewport);
  if (autoResetTransform) camera.reset2DTransforms(device);
  if (renderer) renderer->OnUnsetMaterial();
}

void FlexibleFont::drawFontMeshBuffer(const scene::IMeshBuffer& buffer, const core::dimension2d<u32>& textSize,
                                      const core::rect<s32>& rectangle, bool centreAcross, bool centreDown,
                                      const core::rect<s32>* clip) {
  // The text is limited to the current viewport as well as the clip rectangle. Where nothing
  // overlaps, the area is empty and the other overload returns at once.
  core::rect<s32> available = device->getVideoDriver()->getViewPort();
  if (clip) available.clipAgainst(*clip);
  core::rect<s32> area = rectangle;
  area.clipAgainst(available);

  // Clipped text keeps its place: the position is measured from the clipped area's corner.
  core::vector2df position(static_cast<f32>(rectangle.UpperLeftCorner.X - area.UpperLeftCorner.X),
                           static_cast<f32>(rectangle.UpperLeftCorner.Y - area.UpperLeftCorner.Y));
  core::vector2df centre(0.0f, 0.0f);
  if (centreAcross) {
    // The centre is in unscaled layout pixels, the position in viewport pixels. A text 100 wide in
    // a rectangle 300 wide puts layout x 50 at 150; at scale 2 it then spans 50 to 250.
    centre.X = static_cast<f32>(textSize.Width) / 2.0f;
    position.X += static_cast<f32>(rectangle.getWidth()) / 2.0f;
  }
  if (centreDown) {
    centre.Y = static_cast<f32>(textSize.Height) / 2.0f;
    position.Y += static_cast<f32>(rectangle.getHeight()) / 2.0f;
  }
  drawFontMeshBuffer(buffer, area, defaultSmoothingFactor, defaultFatness, defaultBorderSize, defaultBorderColor,
                     &defaultShadow, position, defaultScale, 0.0f, centre);
}

void FlexibleFont::draw(const core::stringw& text, const core::rect<s32>& position, video::SColor color,
                        bool hcenter, bool vcenter, const core::rect<s32>* clip) {
  draw(text.c_str(), position, color, hcenter, vcenter, clip);
}

void FlexibleFont::draw(const wchar_t* text, const core::rect<s32>& position, video::SColor color, bool hcenter,
                        bool vcenter, const core::rect<s32>* clip) {
  // Emptying the arrays keeps their memory for the next text. The buffer belongs to the font, so a
  // draw overwrites what the previous one laid out.
  drawBuffer.Vertices.set_used(0);
  drawBuffer.Indices.set_used(0);
  // Centring works twice: here the lines are centred within the widest one, and below the block is
  // centred in the rectangle.
  fillMeshBuffer(drawBuffer, text, defaultTabSize, hcenter, color, defaultItalicGradient, nullptr, defaultMaterialType,
                 true, true);
  drawFontMeshBuffer(drawBuffer, measure(text, defaultTabSize), position, hcenter, vcenter, clip);
}

f32 FlexibleFont::calculateOptimalScale(const wchar_t* text, const core::dimension2d<u32>& size, int tabSize) const {
  // The measured size is unscaled, so the result takes the place of the default scale and is not a
  // factor on top of it.
  const core::dimension2d<u32> textSize = measure(text, tabSize < 0 ? defaultTabSize : tabSize);
  return fitScale(static_cast<f32>(size.Width), static_cast<f32>(size.Height), textSize);
}

void FlexibleFont::drawWithOptimalScale(const wchar_t* text, video::SColor color,
                                        const core::rect<s32>& rectangle, const core::rect<s32>* clip,
                                        bool keepAtLeastDefaultScale) {
  f32 scale = fitScale(static_cast<f32>(rectangle.getWidth()), static_cast<f32>(rectangle.getHeight()),
                       measure(text, defaultTabSize));
  // With this floor the text may be larger than the rectangle; the clip is then what limits it.
  if (keepAtLeastDefaultScale) scale = std::max(scale, defaultScale.X);
  const core::vector2df previous = defaultScale;
  // Drawing reads the scale from the default, so it is swapped for the call and put back after.
  defaultScale.set(scale, scale);
  draw(text, rectangle, color, true, true, clip);
  defaultScale = previous;
}

f32 fittedTextScale(const FlexibleFont& font, const wchar_t* text, const core::rect<s32>& box) {
  // A negative side would wrap to a huge unsigned size; as 0 it gives scale 0.
  const core::dimension2du size(static_cast<u32>(std::max(0, box.getWidth())), static_cast<u32>(std::max(0, box.getHeight())));
  return std::min(font.getDefaultScale().X, font.calculateOptimalScale(text, size, -1));
}

void drawFittedText(gui::IGUIFont* font, const wchar_t* text, const core::rect<s32>& box, video::SColor color,
                    bool hcenter, bool vcenter) {
  // A null font also fails the cast and draws nothing.
  auto* flexible = dynamic_cast<FlexibleFont*>(font);
  if (!flexible) {
    if (font) font->draw(text, box, color, hcenter, vcenter, &box);
    return;
  }
  const core::vector2df normal = flexible->getDefaultScale();
  const f32 scale = fittedTextScale(*flexible, text, box);
  flexible->setDefaultScale(core::vector2df(scale, scale));
  flexible->draw(text, box, color, hcenter, vcenter, &box);
  flexible->setDefaultScale(normal);
}

f32 interfaceFontScale(const FlexibleFont& font, int buttonWidth, int buttonHeight, int fontOffset) {
  // The height is an integer division: 50 gives 550 / 16 = 34. Two font steps multiply the scale
  // by 1.21, and a step of -1 divides it by 1.1.
  const core::dimension2du box(static_cast<u32>(std::max(0, buttonWidth)), static_cast<u32>(std::max(0, 11 * buttonHeight / 16)));
  return font.calculateOptimalScale(L"O_O_O_O_", box, -1) * static_cast<f32>(std::pow(1.1, fontOffset));
}

// The font must not be null here, unlike in drawFittedText.
void drawFontText(gui::IGUIFont* font, const wchar_t* text, const core::rect<s32>& position, video::SColor color,
                  bool hcenter, bool vcenter, const core::rect<s32>* clip) {
  if (auto* flexible = dynamic_cast<FlexibleFont*>(font)) {
    flexible->draw(text, position, color, hcenter, vcenter, clip);
    return;
  }
  font->draw(text, position, color, hcenter, vcenter, clip);
}

core::dimension2d<u32> get2DDimensionFromMeshBuffer(const scene::IMeshBuffer& buffer) {
  // The box must be up to date, as after a fill that recomputes bounds. The size is that of the
  // vertices, which can differ from the measured size based on pen positions.
  const core::aabbox3df& box = buffer.getBoundingBox();
  const f32 width = box.MaxEdge.X - box.MinEdge.X;
  const f32 height = box.MaxEdge.Y - box.MinEdge.Y;
  return {static_cast<u32>(std::max(width, 0.0f)), static_cast<u32>(std::max(height, 0.0f))};
}
