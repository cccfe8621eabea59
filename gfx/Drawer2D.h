#ifndef VANTREL_DRAWER2D_H
#define VANTREL_DRAWER2D_H

// The program's one immediate-mode 2D drawer. Positions are pixels of the current viewport (origin upper
// left, y down); rotations are degrees turning counter-clockwise on the screen. Corner colours, texture
// coordinates and the 2D material stay in force from draw to draw until changed.

#include "Transformation2DHelpers.h"
#include "shapes2D.h"

#include <EMaterialTypes.h>
#include <SMaterial.h>

namespace irr {
class IrrlichtDevice;
namespace scene {
class ISceneManager;
class IMeshBuffer;
}  // namespace scene
namespace video {
class IVideoDriver;
class ITexture;
}  // namespace video
}  // namespace irr

// Prepares a material for 2D drawing: no lighting, depth test or depth writes, no culling, filtered
// textures with the given clamp modes.
void set2DMaterialParams(irr::video::SMaterial& material, irr::video::E_TEXTURE_CLAMP clampU,
                         irr::video::E_TEXTURE_CLAMP clampV, irr::video::E_MATERIAL_TYPE type);

// A plain progress bar with the engine's own 2D drawing: an outline and a filled part.
void drawLoadingBar(irr::IrrlichtDevice* device, irr::video::SColor colour, irr::core::rect<irr::s32> rect,
                    irr::f32 progress);

class Drawer2D {
 public:
  // Once at start-up, before the first drawer exists.
  static void initStaticVars();

  explicit Drawer2D(irr::IrrlichtDevice* device);
  ~Drawer2D();
  Drawer2D(const Drawer2D&) = delete;
  Drawer2D& operator=(const Drawer2D&) = delete;

  irr::IrrlichtDevice* getDevice() const { return device; }

  // Corner order everywhere: 0 upper left, 1 upper right, 2 lower left, 3 lower right.
  void setColor(irr::video::SColor colour);
  void setColors(const irr::video::SColor* fourColours);
  // Fully transparent black for an index beyond 3.
  irr::video::SColor getColor(irr::u32 index) const;
  void setTextureCoordinates(const irr::core::vector2d<float>* fourCoordinates);
  void setTextureCoordinates();
  void setMirrorTexCoords(bool mirrorX, bool mirrorY);
  void setTexCoordsRotation(irr::f32 degrees);
  void setMirroring(bool mirrorX, bool mirrorY);
  const irr::core::vector2d<float>* getTextureCoordinates() const { return textureCoordinates; }
  void setMaterialType(irr::video::E_MATERIAL_TYPE type);
  irr::video::E_MATERIAL_TYPE getMaterialType() const;
  // The texture of the second layer, which shader materials read besides the drawn one (null: none).
  void setSecondTexture(irr::video::ITexture* texture);
  // Null switches the replacement outline material off; the stored type stays.
  void setOverridePolygonMaterialType(const irr::video::E_MATERIAL_TYPE* type);
  void setTextureWrap(irr::video::E_TEXTURE_CLAMP clampU, irr::video::E_TEXTURE_CLAMP clampV);
  void setFiltering(bool bilinear, bool trilinear, irr::s32 anisotropy);
  const irr::video::SMaterial& getMaterial() const { return material; }
  void setAutoResetTransformEnabled(bool enabled);
  void reset2DTransforms();
  void setDefaultPolygonAAValue(irr::f32 value);
  irr::f32 getDefaultPolygonAAValue() const;

  // The textured quad. The rotation centre is a fraction of the quad: (0, 0) puts its upper-left corner
  // at position, (0.5, 0.5) its middle. Nothing is drawn for a side not above 0.0001.
  void draw(irr::video::ITexture* texture, const irr::core::vector2d<float>& position,
            irr::core::dimension2d<float> size, irr::f32 rotation, const irr::core::vector2d<float>& centre,
            const irr::core::vector2d<float>* texCoords = nullptr);
  void draw(irr::video::ITexture* texture, irr::core::vector2d<int> position, irr::core::dimension2d<int> size,
            irr::f32 rotation, irr::core::vector2d<float> centre);
  // The texture stretched over the rectangle, cut to the clip rectangle when one is given.
  void draw(irr::video::ITexture* texture, const irr::core::rect<int>& destination,
            const irr::core::rect<int>* clip = nullptr);
  // A straight band; centre places the line across the band (0 upper edge, 0.5 middle, 1 lower edge).
  void drawLine(irr::video::ITexture* texture, irr::core::vector2d<float> from, irr::core::vector2d<float> to,
                irr::f32 width, irr::f32 centre = 0.5f);
  void drawLine(irr::video::ITexture* texture, irr::core::vector2d<int> from, irr::core::vector2d<int> to,
                irr::s32 width, irr::f32 centre = 0.5f);
  // A prepared mesh in its own units, drawn at position + R(rotation) * (scale * (p - centre)).
  void draw2DMeshBuffer(irr::scene::IMeshBuffer* buffer, irr::core::vector2d<float> position,
                        irr::core::vector2d<float> scale, irr::f32 rotation, irr::core::vector2d<float> centre,
                        const irr::core::rect<int>* clip = nullptr);
  // A prepared mesh whose vertices are already in viewport pixels.
  void draw2DMeshBuffer(irr::scene::IMeshBuffer* buffer);

  // Outline band of the given width along the points; ratio is the share of the band on the side
  // opposite the normal (0.5 centred), texture u is the distance along the points times textureScale.
  void drawPolygon(const Points2D& points, irr::video::SColor colour, irr::f32 width, irr::f32 textureScale = 0.01f,
                   irr::video::ITexture* texture = nullptr, bool closed = true, irr::f32 ratio = 0.5f,
                   bool continuous = true);
  // Builds the band into the buffer without drawing; aaWidth is the fading share of the band at each edge.
  void fillPolygonMeshBuffer(MeshBuffer2D& buffer, const Points2D& points, irr::video::SColor colour, irr::f32 width,
                             irr::f32 textureScale, irr::video::ITexture* texture, bool closed, irr::f32 ratio,
                             bool continuous, irr::f32 aaWidth);
  // Fills a simple polygon (also concave); the texture spans textureUpperLeft to textureLowerRight
  // textureRepeat times.
  void drawFilledPolygon(const Points2D& points, irr::video::SColor colour,
                         irr::core::vector2d<float> textureUpperLeft = {0, 0},
                         irr::core::vector2d<float> textureLowerRight = {1, 1}, irr::video::ITexture* texture = nullptr,
                         irr::f32 textureRepeat = 1.0f);

  // The inner rectangle grown by cornerSize on every side, its corners showing the texture's
  // cornerTextureSize squares undistorted.
  void drawRectWithCorner(const irr::core::rect<float>& inner, irr::f32 cornerTextureSize, irr::f32 cornerSize,
                          irr::video::ITexture* texture, irr::video::SColor colour,
                          const irr::core::rect<int>* clip = nullptr);
  void fillRectWithCornerMeshBuffer(MeshBuffer2D& buffer, const irr::core::rect<float>& inner,
                                    irr::f32 cornerTextureSize, irr::f32 cornerSize, irr::video::ITexture* texture,
                                    irr::video::SColor colour);
  void drawRectOutline(const irr::core::rect<float>& rect, irr::video::SColor colour, irr::f32 width,
                       irr::f32 textureScale = 0.01f, irr::video::ITexture* texture = nullptr, irr::f32 ratio = 0.5f,
                       bool continuous = true);
  void drawRectOutline(const irr::core::rect<int>& rect, irr::video::SColor colour, irr::f32 width,
                       irr::f32 textureScale = 0.01f, irr::video::ITexture* texture = nullptr, irr::f32 ratio = 0.5f,
                       bool continuous = true);
  void drawCircle(irr::core::vector2d<float> centre, irr::f32 radius, irr::s32 segments, irr::video::SColor colour,
                  irr::f32 width, irr::f32 textureScale = 0.01f, irr::video::ITexture* texture = nullptr,
                  irr::f32 ratio = 0.5f);
  // Arc from start to end degrees (0 left of the centre, 90 above it) in the colour of corner 0.
  void drawArc(irr::video::ITexture* texture, irr::core::vector2d<int> centre, irr::f32 radius, irr::f32 start,
               irr::f32 end, irr::f32 largestStep, irr::s32 width, irr::f32 ratio = 0.5f);
  void fillArcMeshBuffer(MeshBuffer2D& buffer, irr::video::ITexture* texture, irr::core::vector2d<float> centre,
                         irr::f32 radius, irr::f32 start, irr::f32 end, irr::f32 largestStep, irr::video::SColor colour,
                         irr::f32 width, irr::f32 ratio, irr::f32 textureScale, bool continuous, irr::f32 aaWidth);
  // Bar with round ends: its frame, and inside it the part of progress 0 to 1 filled.
  void drawRoundLoadingBar(const irr::video::SColor& colour, const irr::core::rect<irr::s32>& rect,
                           irr::f32 progress, irr::f32 frameWidth);

 private:
  // ownViewport: drawn into a viewport of its own (a clip), so the transforms are installed for it and
  // taken back afterwards whatever the automatic reset says.
  void drawQuad(irr::video::ITexture* texture, const irr::core::vector2d<float>& position,
                irr::core::dimension2d<float> size, irr::f32 rotation, const irr::core::vector2d<float>& centre,
                const irr::core::vector2d<float>* coordinates, bool ownViewport);
  // Sets the clip as viewport; false (nothing changed) when nothing of it lies on the render target.
  bool beginClip(const irr::core::rect<int>& clip);
  void preparePolygonBuffer();
  void submit(irr::scene::IMeshBuffer* buffer, bool resetTransforms);

  irr::IrrlichtDevice* device;
  irr::scene::ISceneManager* sceneManager;
  irr::video::IVideoDriver* driver;
  MeshBuffer2D polygonBuffer;
  MeshBuffer2D quadBuffer;
  irr::video::SColor colors[4];
  irr::video::SMaterial material;
  irr::core::vector2d<float> unitQuadCorners[4];
  irr::core::vector2d<float> textureCoordinates[4];
  Points2D triangulationPoints;
  Camera2DParameterCalculator camera;
  bool autoResetTransform;
  irr::f32 defaultPolygonAAValue;
  irr::video::E_MATERIAL_TYPE overridePolygonMaterialType;
  bool overridePolygonMaterial;
  Points2D outlinePoints;
  // Kept between arcs, so that an arc drawn every frame allocates nothing.
  Points2D arcPoints;
};

#endif
