/*
 * Draws textured quads, lines, outlines, filled shapes and prepared meshes in viewport pixels
 * through the Irrlicht driver. The drawer holds a current material, corner colours and texture
 * coordinates; its own shapes copy what they need into one of two reused buffers, quadBuffer or
 * polygonBuffer. The 2D camera transforms are then installed and submit sets the material, draws
 * the buffer and, if asked, takes the transforms back. Polygon, circle, arc and frame outlines are
 * reduced to a point list and share one band builder. A clip becomes a viewport of its own, with
 * positions moved to its origin.
 */
#include "Drawer2D.h"

#include "IrrCompat.h"
#include "mathUtils.h"
#include "PolyShaderCallback.h"
#include "PolyShaderWithTextureCallback.h"
#include "shaderMaterial.h"
#include "Triangulate.h"

#include <IMaterialRenderer.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <cmath>
#include <string>
#include <vector>

using namespace irr;
using video::E_MATERIAL_TYPE;
using video::SColor;

namespace {

constexpr E_MATERIAL_TYPE PLAIN_2D_MATERIAL = SHADER_FALLBACK_MATERIAL;

// Shader materials of the outline bands, made once per process by the first drawer on an OpenGL driver;
// the plain transparent material (no fading edges) until then or elsewhere.
E_MATERIAL_TYPE polyMatType = PLAIN_2D_MATERIAL;
E_MATERIAL_TYPE polyMatNoTexType = PLAIN_2D_MATERIAL;
PolyShaderWithTextureCallback pwtcbk;
PolyShaderCallback pcbk;

// Builds both outline materials in one call. As long as polyMatType is still the plain type, the
// next drawer gets past the check and tries again.
void createPolygonMaterials(IrrlichtDevice* device) {
  if (polyMatType != PLAIN_2D_MATERIAL) return;
  // The callbacks need their device before the materials are built around them. At file scope they
  // outlive the drawer that made the materials, as the shared types do.
  pwtcbk.init(device);
  pcbk.init(device);
  const std::vector<E_MATERIAL_TYPE> types =
      buildShaderMaterials(device, "Polygon2D.vert", "Polygon2D.frag",
                           {{"", &pwtcbk, PolyShaderWithTextureCallback::uniformNames()},
                            {"#define NO_TEXTURE\n", &pcbk, PolyShaderCallback::uniformNames()}});
  // The types are in the order of the variants above: textured first, then the one with NO_TEXTURE
  // defined.
  polyMatType = types[0];
  polyMatNoTexType = types[1];
}

// Progress as a share of 0 to 1; what lies outside (or is not a number) looks the same as its bound.
f32 clampProgress(f32 progress) { return progress > 0.0f ? core::min_(progress, 1.0f) : 0.0f; }

}  // namespace

void set2DMaterialParams(video::SMaterial& material, video::E_TEXTURE_CLAMP clampU, video::E_TEXTURE_CLAMP clampV,
                         E_MATERIAL_TYPE type) {
  material.Lighting = false;
  irrcompat::setZWrite(material, false);
  // With no depth test, the order of the draw calls alone decides what covers what.
  material.ZBuffer = irrcompat::ECFN_DISABLED;
  material.BackfaceCulling = false;
  material.AntiAliasing = video::EAAM_SIMPLE;
  material.MaterialType = type;
  // Each layer is set alike, so a second texture read by a shader is filtered and wrapped like the
  // first.
  for (u32 i = 0; i < irrcompat::MATERIAL_MAX_TEXTURES_USED; ++i) {
    video::SMaterialLayer& layer = material.TextureLayer[i];
    layer.BilinearFilter = true;
    layer.TrilinearFilter = true;
    layer.AnisotropicFilter = 255;
    layer.TextureWrapU = clampU;
    layer.TextureWrapV = clampV;
  }
}

void drawLoadingBar(IrrlichtDevice* device, SColor colour, core::rect<s32> rect, f32 progress) {
  video::IVideoDriver* driver = device->getVideoDriver();
  // The gap around the filled part is a fifth of the shorter side. For a rectangle from (0, 0) to
  // (100, 20) it is 4, so the fill runs from x = 4 towards 96 and ends at 50 for progress 0.5.
  const s32 e = static_cast<s32>(core::min_(rect.getWidth(), rect.getHeight()) * 0.2f);
  const s32 left = rect.UpperLeftCorner.X + e;
  const s32 right = static_cast<s32>(((rect.LowerRightCorner.X - e) - left) * clampProgress(progress) + left);
  const core::rect<s32> inner(left, rect.UpperLeftCorner.Y + e, right, rect.LowerRightCorner.Y - e);
  driver->draw2DRectangleOutline(rect, colour);
  // At progress 0 right equals left, and only the outline appears.
  if (inner.getWidth() > 0 && inner.getHeight() > 0) driver->draw2DRectangle(colour, inner);
}

void Drawer2D::initStaticVars() {
  Camera2DParameterCalculator::initStaticVars();
  // Back at the plain type, the next drawer builds the shader materials anew.
  polyMatType = PLAIN_2D_MATERIAL;
  polyMatNoTexType = PLAIN_2D_MATERIAL;
  pwtcbk.init(nullptr);
  pcbk.init(nullptr);
}

Drawer2D::Drawer2D(IrrlichtDevice* device)
    : device(device),
      sceneManager(device->getSceneManager()),
      driver(device->getVideoDriver()),
      unitQuadCorners{{0, 0}, {1, 0}, {0, 1}, {1, 1}},
      camera(16.0f / 9.0f, 1.0f, 1000.0f, 0.0001f),
      autoResetTransform(true),
      defaultPolygonAAValue(0.0f),
      overridePolygonMaterialType(PLAIN_2D_MATERIAL),
      overridePolygonMaterial(false) {
  set2DMaterialParams(material, video::ETC_REPEAT, video::ETC_REPEAT, PLAIN_2D_MATERIAL);
  // Replaces the anisotropy of 255 that set2DMaterialParams has just written.
  setFiltering(true, true, 16);
  // Space is reserved once, so that shapes within these sizes are filled in without allocating.
  polygonBuffer.Vertices.reallocate(MAX_2D_VERTICES);
  polygonBuffer.Indices.reallocate(6 * MAX_2D_VERTICES);
  quadBuffer.Vertices.reallocate(4);
  quadBuffer.Indices.reallocate(6);
  // Two triangles, 0-2-1 and 1-2-3, share the diagonal from upper right to lower left. They suit
  // any quad, so the indices are written only here and hinted static, while drawQuad rewrites the
  // vertices.
  for (u16 index : {0, 2, 1, 1, 2, 3}) quadBuffer.Indices.push_back(index);
  quadBuffer.setHardwareMappingHint(scene::EHM_STATIC, scene::EBT_INDEX);
  setColor(SColor(0xFFFFFFFF));
  setTextureCoordinates();
  triangulationPoints.reallocate(MAX_2D_VERTICES);
  createPolygonMaterials(device);
}

Drawer2D::~Drawer2D() = default;

void Drawer2D::setColor(SColor colour) {
  for (SColor& c : colors) c = colour;
}

// Reads four entries in corner order and copies them, so the array need not outlive the call.
void Drawer2D::setColors(const SColor* fourColours) {
  for (u32 i = 0; i < 4; ++i) colors[i] = fourColours[i];
}

SColor Drawer2D::getColor(u32 index) const { return index < 4 ? colors[index] : SColor(0); }

void Drawer2D::setTextureCoordinates(const core::vector2df* fourCoordinates) {
  for (u32 i = 0; i < 4; ++i) textureCoordinates[i] = fourCoordinates[i];
}

void Drawer2D::setTextureCoordinates() { setTextureCoordinates(unitQuadCorners); }

// Starts from the whole unmirrored texture, so repeated calls do not add up. setMirroring alone
// flips the coordinates in force, and a second call with the same flags flips them back.
void Drawer2D::setMirrorTexCoords(bool mirrorX, bool mirrorY) {
  setTextureCoordinates();
  setMirroring(mirrorX, mirrorY);
}

// Turns the sampled square about the texture's middle (0.5, 0.5). It starts from the unit corners,
// so the angle is absolute and earlier mirroring or custom coordinates are lost. At 90 degrees
// corner 0, with du = dv = -0.5, gets (0, 1). Between quarter turns some coordinates leave 0 to 1,
// and the wrap mode decides what shows there.
void Drawer2D::setTexCoordsRotation(f32 degrees) {
  const f64 c = std::cos(degrees / DEGREES_PER_RADIAN);
  const f64 s = std::sin(degrees / DEGREES_PER_RADIAN);
  for (u32 i = 0; i < 4; ++i) {
    const f64 du = unitQuadCorners[i].X - 0.5;
    const f64 dv = unitQuadCorners[i].Y - 0.5;
    textureCoordinates[i].set(static_cast<f32>(0.5 + c * du + s * dv), static_cast<f32>(0.5 - s * du + c * dv));
  }
}

void Drawer2D::setMirroring(bool mirrorX, bool mirrorY) {
  for (core::vector2df& t : textureCoordinates) {
    if (mirrorX) t.X = 1.0f - t.X;
    if (mirrorY) t.Y = 1.0f - t.Y;
  }
}

void Drawer2D::setMaterialType(E_MATERIAL_TYPE type) { material.MaterialType = type; }

E_MATERIAL_TYPE Drawer2D::getMaterialType() const { return material.MaterialType; }

void Drawer2D::setSecondTexture(video::ITexture* texture) { material.setTexture(1, texture); }

void Drawer2D::setOverridePolygonMaterialType(const E_MATERIAL_TYPE* type) {
  overridePolygonMaterial = type != nullptr;
  if (type) overridePolygonMaterialType = *type;
}

void Drawer2D::setTextureWrap(video::E_TEXTURE_CLAMP clampU, video::E_TEXTURE_CLAMP clampV) {
  for (u32 i = 0; i < irrcompat::MATERIAL_MAX_TEXTURES_USED; ++i) {
    material.TextureLayer[i].TextureWrapU = clampU;
    material.TextureLayer[i].TextureWrapV = clampV;
  }
}

void Drawer2D::setFiltering(bool bilinear, bool trilinear, s32 anisotropy) {
  for (u32 i = 0; i < irrcompat::MATERIAL_MAX_TEXTURES_USED; ++i) {
    material.TextureLayer[i].BilinearFilter = bilinear;
    material.TextureLayer[i].TrilinearFilter = trilinear;
    // The value is stored in 8 bits; without the clamp 256 would become 0.
    material.TextureLayer[i].AnisotropicFilter = static_cast<u8>(core::clamp(anisotropy, 0, 255));
  }
}

// When off, the transforms stay installed after an unclipped draw until reset2DTransforms is
// called; clipped draws take them back regardless.
void Drawer2D::setAutoResetTransformEnabled(bool enabled) { autoResetTransform = enabled; }

void Drawer2D::reset2DTransforms() { camera.reset2DTransforms(device); }

void Drawer2D::setDefaultPolygonAAValue(f32 value) { defaultPolygonAAValue = value; }

f32 Drawer2D::getDefaultPolygonAAValue() const { return defaultPolygonAAValue; }

// Common end of the buffer draws; the caller must have installed the 2D transforms. It works on a
// copy of the material, so the exchanged type does not stick to the buffer.
void Drawer2D::submit(scene::IMeshBuffer* buffer, bool resetTransforms) {
  video::SMaterial bufferMaterial = buffer->getMaterial();
  // This engine's alpha-channel material ignores vertex alpha; tinting must fade images as it does elsewhere.
  bufferMaterial.MaterialType = irrcompat::vertexTintedMaterialType(driver, bufferMaterial.MaterialType);
  driver->setMaterial(bufferMaterial);
  // The driver skips a material it believes is still set; the renderer's own set-up makes the draw
  // independent of what was drawn before.
  video::IMaterialRenderer* renderer = driver->getMaterialRenderer(bufferMaterial.MaterialType);
  // The same material is passed as new and as last, so comparing them would show no change; the
  // true makes the renderer set its states all the same.
  if (renderer) renderer->OnSetMaterial(bufferMaterial, bufferMaterial, true, nullptr);
  driver->drawMeshBuffer(buffer);
  if (renderer) renderer->OnUnsetMaterial();
  if (resetTransforms) camera.reset2DTransforms(device);
}

// The viewport the driver ends up with may start elsewhere than the clip, so callers read its
// origin back from the driver. They also save the old viewport before this call and restore it
// after a true result.
bool Drawer2D::beginClip(const core::rect<int>& clip) {
  // The engine ignores a viewport with nothing on the render target and would keep drawing into the
  // previous one.
  core::rect<s32> visible = clip;
  const core::dimension2d<u32> target = driver->getCurrentRenderTargetSize();
  visible.clipAgainst(core::rect<s32>(0, 0, target.Width, target.Height));
  if (visible.getWidth() <= 0 || visible.getHeight() <= 0) return false;
  driver->setViewPort(clip);
  return true;
}

// Each corner's offset from the rotation centre is scaled to pixels and then turned, with signs
// chosen for y pointing down. For size 100 x 20, centre (0, 0), position (50, 200) and 90 degrees,
// corner 1 has dx = 100 and dy = 0 and lands at (50, 100), straight above the position.
void Drawer2D::drawQuad(video::ITexture* texture, const core::vector2df& position, core::dimension2d<float> size,
                        f32 rotation, const core::vector2df& centre, const core::vector2df* coordinates,
                        bool ownViewport) {
  // The negated comparison also rejects NaN. No transforms are installed yet, so there is nothing
  // to take back.
  if (!(static_cast<f64>(size.Width) > 0.0001) || !(static_cast<f64>(size.Height) > 0.0001)) return;
  camera.set2DTransforms(device, nullptr, ownViewport);
  quadBuffer.Vertices.set_used(0);
  quadBuffer.Material = material;
  const f64 c = std::cos(rotation / DEGREES_PER_RADIAN);
  const f64 s = std::sin(rotation / DEGREES_PER_RADIAN);
  for (u32 k = 0; k < 4; ++k) {
    const f64 dx = (unitQuadCorners[k].X - centre.X) * size.Width;
    const f64 dy = (unitQuadCorners[k].Y - centre.Y) * size.Height;
    const core::vector2df corner(static_cast<f32>(position.X + c * dx + s * dy),
                                 static_cast<f32>(position.Y - s * dx + c * dy));
    quadBuffer.Vertices.push_back(vertex2D(corner, colors[k], coordinates[k]));
  }
  // The vertices differ from draw to draw, so they are not kept in a hardware buffer.
  quadBuffer.setHardwareMappingHint(scene::EHM_NEVER, scene::EBT_VERTEX);
  quadBuffer.Material.BackfaceCulling = false;
  // Only the buffer's copy gets the drawn texture; the one from setSecondTexture came along with
  // the material.
  quadBuffer.Material.setTexture(0, texture);
  quadBuffer.setDirty(scene::EBT_VERTEX);
  // Transforms made for a clip viewport do not fit the one restored afterwards, so they never
  // stay.
  submit(&quadBuffer, autoResetTransform || ownViewport);
}

void Drawer2D::draw(video::ITexture* texture, const core::vector2df& position, core::dimension2d<float> size,
                    f32 rotation, const core::vector2df& centre, const core::vector2df* texCoords) {
  drawQuad(texture, position, size, rotation, centre, texCoords ? texCoords : textureCoordinates, false);
}

void Drawer2D::draw(video::ITexture* texture, core::vector2d<int> position, core::dimension2d<int> size, f32 rotation,
                    core::vector2df centre) {
  drawQuad(texture, core::vector2df(position.X, position.Y), core::dimension2d<float>(size.Width, size.Height),
           rotation, centre, textureCoordinates, false);
}

void Drawer2D::draw(video::ITexture* texture, const core::rect<int>& destination, const core::rect<int>* clip) {
  const core::dimension2d<float> size(destination.getWidth(), destination.getHeight());
  const core::vector2df corner(destination.UpperLeftCorner.X, destination.UpperLeftCorner.Y);
  if (!clip) {
    drawQuad(texture, corner, size, 0.0f, core::vector2df(0, 0), textureCoordinates, false);
    return;
  }
  // Kept by value: getViewPort returns a reference, which would follow the change made by
  // beginClip.
  const core::rect<s32> previousViewport = driver->getViewPort();
  if (beginClip(*clip)) {
    // Positions count from the viewport's corner: a destination at x = 120 in a viewport starting
    // at 100 is drawn at 20.
    const core::vector2d<s32> origin = driver->getViewPort().UpperLeftCorner;
    // Clamping keeps filtering at the quad's border from mixing in the opposite edge of the
    // texture.
    setTextureWrap(video::ETC_CLAMP, video::ETC_CLAMP);
    drawQuad(texture, corner - core::vector2df(origin.X, origin.Y), size, 0.0f, core::vector2df(0, 0),
             textureCoordinates, true);
    driver->setViewPort(previousViewport);
  }
  // Every clipped draw leaves the texture repeating, whether or not anything of it was visible.
  setTextureWrap(video::ETC_REPEAT, video::ETC_REPEAT);
}

// The line is a quad as long as the distance, hinged at its start. The arc cosine covers only 0 to
// 180 degrees, so the vertical direction picks the half turn: from (0, 0) to (30, 40) the ratio is
// 0.6 and a about 53.13, and since the line runs down the screen the rotation is 306.87.
void Drawer2D::drawLine(video::ITexture* texture, core::vector2df from, core::vector2df to, f32 width, f32 centre) {
  // Equal points would lead to a division by zero length.
  if (from == to) return;
  const f64 length = (to - from).getLength();
  // Rounding may push the quotient just past 1, where acos gives NaN.
  const f64 ratio = core::clamp((to.X - from.X) / length, -1.0, 1.0);
  const f64 a = std::acos(ratio) * DEGREES_PER_RADIAN;
  const f32 rotation = static_cast<f32>(to.Y >= from.Y ? 360.0 - a : a);
  drawQuad(texture, from, core::dimension2d<float>(static_cast<f32>(length), width), rotation,
           core::vector2df(0.0f, centre), textureCoordinates, false);
}

void Drawer2D::drawLine(video::ITexture* texture, core::vector2d<int> from, core::vector2d<int> to, s32 width,
                        f32 centre) {
  drawLine(texture, core::vector2df(from.X, from.Y), core::vector2df(to.X, to.Y), static_cast<f32>(width), centre);
}

void Drawer2D::draw2DMeshBuffer(scene::IMeshBuffer* buffer, core::vector2df position, core::vector2df scale,
                                f32 rotation, core::vector2df centre, const core::rect<int>* clip) {
  const core::rect<s32> previousViewport = driver->getViewPort();
  if (clip) {
    // Leaves before the camera or the driver has been changed.
    if (!beginClip(*clip)) return;
    const core::vector2d<s32> origin = driver->getViewPort().UpperLeftCorner;
    position -= core::vector2df(origin.X, origin.Y);
  }
  // This is the clip's viewport if one was set, otherwise the one already in force.
  const core::rect<s32>& viewport = driver->getViewPort();
  const core::dimension2d<u32> target(viewport.getWidth(), viewport.getHeight());
  // Has to come before the world matrix, which is made from the camera's screen parameters. The
  // check avoids dividing by a height of zero.
  if (target.Height > 0) camera.setAspectRatio(static_cast<f32>(target.Width) / target.Height);
  // The matrix carries the whole placement, so the mesh's vertices stay unchanged and the mesh can
  // be drawn again elsewhere. The angle is converted to radians here.
  const core::matrix4 world =
      createOptimized2DTransform(position, scale, static_cast<f32>(rotation / DEGREES_PER_RADIAN), centre,
                                 camera.getCameraScreenParameters(), target,
                                 camera.getRecommendedInverseProjectionDistance());
  camera.set2DTransforms(device, &world, true);
  submit(buffer, autoResetTransform || clip);
  if (clip) driver->setViewPort(previousViewport);
}

void Drawer2D::draw2DMeshBuffer(scene::IMeshBuffer* buffer) {
  camera.set2DTransforms(device);
  submit(buffer, autoResetTransform);
}

// Has to run before the fill methods: they change only parts of the buffer's material and would
// otherwise keep settings from the previous shape.
void Drawer2D::preparePolygonBuffer() {
  polygonBuffer.setHardwareMappingHint(scene::EHM_NEVER);
  polygonBuffer.Material = material;
}

void Drawer2D::drawPolygon(const Points2D& points, SColor colour, f32 width, f32 textureScale,
                           video::ITexture* texture, bool closed, f32 ratio, bool continuous) {
  preparePolygonBuffer();
  fillPolygonMeshBuffer(polygonBuffer, points, colour, width, textureScale, texture, closed, ratio, continuous,
                        defaultPolygonAAValue);
  // An empty band touches neither the transforms nor the driver.
  if (polygonBuffer.getIndexCount() > 0) draw2DMeshBuffer(&polygonBuffer);
}

// Picks the material type itself, the override first and then the outline type with or without
// texture, so setMaterialType has no effect on outlines. Fields not set here stay as the caller
// left them in the buffer.
void Drawer2D::fillPolygonMeshBuffer(MeshBuffer2D& buffer, const Points2D& points, SColor colour, f32 width,
                                     f32 textureScale, video::ITexture* texture, bool closed, f32 ratio,
                                     bool continuous, f32 aaWidth) {
  video::SMaterial& m = buffer.Material;
  m.BackfaceCulling = false;
  m.setTexture(0, texture);
  m.MaterialType = overridePolygonMaterial ? overridePolygonMaterialType : texture ? polyMatType : polyMatNoTexType;
  // Shininess holds the fading share, so it travels with the buffer's material and each buffer can
  // have its own.
  m.Shininess = aaWidth;
  if (m.MaterialType == polyMatType || m.MaterialType == polyMatNoTexType) irrcompat::enableShaderBlending(m);
  // outlinePoints is working space shared by the outlines of this drawer; the band is built from
  // these prepared points and not from the caller's.
  preprocessPoly(points, outlinePoints, width, ratio, closed);
  buildOutlineBand(buffer, outlinePoints, colour, width, textureScale, closed, ratio, continuous);
}

void Drawer2D::drawFilledPolygon(const Points2D& points, SColor colour, core::vector2df textureUpperLeft,
                                 core::vector2df textureLowerRight, video::ITexture* texture, f32 textureRepeat) {
  // Installed before the points are checked, so the early return below has to take the transforms
  // back too.
  camera.set2DTransforms(device);
  triangulationPoints.set_used(0);
  // More triangle points than a buffer can hold draw nothing; skip triangulating them at all.
  const bool fits = points.size() < 3 || 3 * (points.size() - 2) <= MAX_2D_VERTICES;
  if (fits) Triangulate::Process(points, triangulationPoints);  // the triangles found are drawn either way
  preparePolygonBuffer();
  polygonBuffer.Material.BackfaceCulling = false;
  polygonBuffer.Material.setTexture(0, texture);
  const u32 n = triangulationPoints.size();
  if (!fits || n == 0) {
    if (autoResetTransform) camera.reset2DTransforms(device);
    return;
  }
  polygonBuffer.Vertices.set_used(n);
  polygonBuffer.Indices.set_used(n);
  const core::vector2df span = textureLowerRight - textureUpperLeft;
  for (u32 i = 0; i < n; ++i) {
    const core::vector2df& p = triangulationPoints[i];
    // Maps the position linearly: with corners (100, 50) and (300, 150) and repeat 2, the point
    // (200, 100) gets (1, 1). With the default corners, uv is the pixel position times the repeat.
    const core::vector2df uv = (p - textureUpperLeft) / span * textureRepeat;
    polygonBuffer.Vertices[i] = vertex2D(p, colour, uv);
    // The triangles share no vertices, so the indices just count up.
    polygonBuffer.Indices[i] = static_cast<u16>(i);
  }
  polygonBuffer.setDirty();
  submit(&polygonBuffer, autoResetTransform);
}

void Drawer2D::drawRectWithCorner(const core::rect<float>& inner, f32 cornerTextureSize, f32 cornerSize,
                                  video::ITexture* texture, SColor colour, const core::rect<int>* clip) {
  preparePolygonBuffer();
  fillRectWithCornerMeshBuffer(polygonBuffer, inner, cornerTextureSize, cornerSize, texture, colour);
  if (!clip) {
    draw2DMeshBuffer(&polygonBuffer);
    return;
  }
  // Only this overload handles a clip, so it is given a placement that changes nothing: no offset,
  // scale 1, no rotation.
  draw2DMeshBuffer(&polygonBuffer, core::vector2df(0, 0), core::vector2df(1, 1), 0.0f, core::vector2df(0, 0), clip);
}

void Drawer2D::fillRectWithCornerMeshBuffer(MeshBuffer2D& buffer, const core::rect<float>& inner,
                                            f32 cornerTextureSize, f32 cornerSize, video::ITexture* texture,
                                            SColor colour) {
  buffer.Material.BackfaceCulling = false;
  buffer.Material.setTexture(0, texture);
  buildRectWithCorner(buffer, inner, cornerTextureSize, cornerSize, colour);
}

void Drawer2D::drawRectOutline(const core::rect<float>& rect, SColor colour, f32 width, f32 textureScale,
                               video::ITexture* texture, f32 ratio, bool continuous) {
  Points2D points;
  points.reallocate(4);
  points.push_back(rect.UpperLeftCorner);
  points.push_back(core::vector2df(rect.LowerRightCorner.X, rect.UpperLeftCorner.Y));
  points.push_back(rect.LowerRightCorner);
  points.push_back(core::vector2df(rect.UpperLeftCorner.X, rect.LowerRightCorner.Y));
  // Closed, so the side from the fourth point back to the first needs no fifth point.
  drawPolygon(points, colour, width, textureScale, texture, true, ratio, continuous);
}

void Drawer2D::drawRectOutline(const core::rect<int>& rect, SColor colour, f32 width, f32 textureScale,
                               video::ITexture* texture, f32 ratio, bool continuous) {
  const core::rect<float> r(rect.UpperLeftCorner.X, rect.UpperLeftCorner.Y, rect.LowerRightCorner.X,
                            rect.LowerRightCorner.Y);
  drawRectOutline(r, colour, width, textureScale, texture, ratio, continuous);
}

void Drawer2D::drawCircle(core::vector2df centre, f32 radius, s32 segments, SColor colour, f32 width,
                          f32 textureScale, video::ITexture* texture, f32 ratio) {
  // Fewer than three segments enclose no area; zero and negative counts stop here as well.
  if (segments < 3) return;
  Points2D points;
  calcCirclePoints(points, centre, radius, segments);
  drawPolygon(points, colour, width, textureScale, texture, true, ratio, true);
}

// Texture scale 0.01 and fading share 0.1 are fixed here, so setDefaultPolygonAAValue does not
// reach these arcs.
void Drawer2D::drawArc(video::ITexture* texture, core::vector2d<int> centre, f32 radius, f32 start, f32 end,
                       f32 largestStep, s32 width, f32 ratio) {
  preparePolygonBuffer();
  fillArcMeshBuffer(polygonBuffer, texture, core::vector2df(centre.X, centre.Y), radius, start, end, largestStep,
                    colors[0], static_cast<f32>(width), ratio, 0.01f, true, 0.1f);
  if (polygonBuffer.getIndexCount() > 0) draw2DMeshBuffer(&polygonBuffer);
}

void Drawer2D::fillArcMeshBuffer(MeshBuffer2D& buffer, video::ITexture* texture, core::vector2df centre, f32 radius,
                                 f32 start, f32 end, f32 largestStep, SColor colour, f32 width, f32 ratio,
                                 f32 textureScale, bool continuous, f32 aaWidth) {
  // The arc needs a list apart from outlinePoints, which fillPolygonMeshBuffer writes while it
  // reads this one.
  calcArcPoints(arcPoints, centre, radius, start, end, largestStep);
  fillPolygonMeshBuffer(buffer, arcPoints, colour, width, textureScale, texture, false, ratio, continuous, aaWidth);
}

void Drawer2D::drawRoundLoadingBar(const SColor& colour, const core::rect<s32>& rect, f32 progress, f32 frameWidth) {
  Points2D points;
  // With the limit at the right edge the outline covers the whole bar; the fill below uses the
  // same shape with a nearer limit.
  calcRoundLoadingBar(points, rect, static_cast<f32>(rect.LowerRightCorner.X));
  drawPolygon(points, colour, frameWidth, 0.01f, nullptr, true, 0.5f, true);

  // The fill is inset by 0.3 of the shorter side. A bar from (0, 0) to (200, 40) gives d = 12 and
  // an inner width of 176, so progress 0.25 puts the limit at 44 + 12 = 56.
  const s32 d = static_cast<s32>(core::min_(rect.getWidth(), rect.getHeight()) * 0.3f);
  const core::rect<s32> inner(rect.UpperLeftCorner.X + d, rect.UpperLeftCorner.Y + d, rect.LowerRightCorner.X - d,
                              rect.LowerRightCorner.Y - d);
  const f32 xLimit = static_cast<f32>(static_cast<s32>(inner.getWidth() * clampProgress(progress) + inner.UpperLeftCorner.X));
  calcRoundLoadingBar(points, inner, xLimit);
  // drawFilledPolygon copies the drawer's material, so the type is exchanged for the fill and then
  // put back for later draws. The frame needs no such exchange, as outlines choose their own type.
  const E_MATERIAL_TYPE type = material.MaterialType;
  material.MaterialType = video::EMT_SOLID;
  drawFilledPolygon(points, colour, core::vector2df(0, 0), core::vector2df(1, 1), nullptr, 1.0f);
  material.MaterialType = type;
}
