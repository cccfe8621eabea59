/*
 * Builds the scene nodes of the 3D view (models, gates, sky, terrain and tunnel), sets their
 * materials and draws them. The add functions create a mesh or take a given one, hang its node
 * under the scene root and return the node; the material functions then change what that node is
 * drawn with. Meshes are reference counted: whoever creates one with new or a create call drops it
 * once a node or the mesh cache holds it. Drawing can go pass by pass, with solid and transparent
 * buffers sorted by their material's renderer.
 */
#include "sceneNodes3D.h"

#include "Context.h"
#include "TerrainMesh.h"
#include "TunnelMesh.h"
#include "diagnostics.h"
#include "meshDrawing.h"

#include <IFileSystem.h>
#include <IMaterialRenderer.h>
#include <IMeshCache.h>
#include <IMeshManipulator.h>
#include <IMeshSceneNode.h>
#include <ISceneManager.h>
#include <IVideoDriver.h>
#include <SAnimatedMesh.h>
#include <SMesh.h>
#include <SMeshBuffer.h>

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace irr;

namespace {

constexpr u32 ENTRY_COLOUR = 0xff0080ff;
constexpr u32 COURSE_COLOUR = 0xffff00ff;

// A material type without a renderer counts as solid, so its buffers are drawn in the solid pass.
bool isTransparent(video::IVideoDriver* driver, const video::SMaterial& material) {
  video::IMaterialRenderer* renderer = driver->getMaterialRenderer(material.MaterialType);
  return renderer && renderer->isTransparent();
}

// An Irrlicht mesh node normally draws with its own copies of the materials, so the node's and the
// mesh's are separate sets. With a null mesh only the node's are changed.
template <typename Change>
void forEachMaterial(scene::ISceneNode* node, scene::IMesh* mesh, const Change& change) {
  for (u32 i = 0; i < node->getMaterialCount(); ++i) change(node->getMaterial(i));
  if (!mesh) return;
  for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i) change(mesh->getMeshBuffer(i)->getMaterial());
}

// One bar of the gate frame as a thin box from (x0, y0) to (x1, y1) in the frame's plane. Scaled
// 66 times along the course, the frame is 0.66 m deep: a gate at the camera lies within the near
// plane.
void addBar(scene::SMeshBuffer* buffer, f32 x0, f32 y0, f32 x1, f32 y1) {
  // Half the depth: 2 * 0.005 * 66 gives the 0.66 m.
  const f32 z = 0.005f;
  const video::SColor white(0xffffffff);
  const struct {
    core::vector3df corners[4];
    core::vector3df normal;
  } faces[] = {{{{x0, y0, -z}, {x0, y1, -z}, {x1, y1, -z}, {x1, y0, -z}}, {0, 0, -1}},
               {{{x1, y0, z}, {x1, y1, z}, {x0, y1, z}, {x0, y0, z}}, {0, 0, 1}},
               {{{x0, y1, -z}, {x0, y1, z}, {x1, y1, z}, {x1, y1, -z}}, {0, 1, 0}},
               {{{x0, y0, z}, {x0, y0, -z}, {x1, y0, -z}, {x1, y0, z}}, {0, -1, 0}},
               {{{x0, y0, z}, {x0, y1, z}, {x0, y1, -z}, {x0, y0, -z}}, {-1, 0, 0}},
               {{{x1, y0, -z}, {x1, y1, -z}, {x1, y1, z}, {x1, y0, z}}, {1, 0, 0}}};
  // Each face gets four vertices of its own because the normals differ, which makes 24 vertices
  // and 36 indices a bar. The corners run clockwise seen from outside, as back-face culling needs;
  // that holds only while x0 < x1 and y0 < y1.
  for (const auto& face : faces) {
    // Taken before the corners are added, so that the indices below point at this face's vertices
    // and not at those of earlier faces or bars.
    const u16 first = static_cast<u16>(buffer->Vertices.size());
    for (const core::vector3df& corner : face.corners) {
      buffer->Vertices.push_back(video::S3DVertex(corner, face.normal, white, core::vector2df(0, 0)));
    }
    for (u16 index : {0, 1, 2, 0, 2, 3}) buffer->Indices.push_back(static_cast<u16>(first + index));
  }
}

// A buffer over a copy of plain vertices and indices, kept in static hardware buffers.
void addStaticBuffer(scene::SMesh* mesh, const std::vector<video::S3DVertex>& vertices,
                     const std::vector<uint16_t>& indices, const core::aabbox3df& box) {
  // The indices have 16 bits, so one buffer can address at most 65536 vertices. The box is taken
  // over from the caller and not worked out from the vertices, so it has to enclose them.
  auto* buffer = new scene::SMeshBuffer();
  buffer->Vertices.set_used(static_cast<u32>(vertices.size()));
  std::copy(vertices.begin(), vertices.end(), buffer->Vertices.pointer());
  buffer->Indices.set_used(static_cast<u32>(indices.size()));
  std::copy(indices.begin(), indices.end(), buffer->Indices.pointer());
  buffer->BoundingBox = box;
  buffer->setHardwareMappingHint(scene::EHM_STATIC, scene::EBT_VERTEX_AND_INDEX);
  mesh->addMeshBuffer(buffer);
  // The mesh holds its own reference, so this gives up only the one from new.
  buffer->drop();
}

// A node under the scene root that owns the mesh from here on.
scene::IMeshSceneNode* addOwningNode(scene::ISceneManager* scene, scene::SMesh* mesh) {
  // The mesh's box is the union of its buffers' boxes and has to be right before the scene culls
  // the node by it, so the buffers must be complete by now.
  mesh->recalculateBoundingBox();
  scene::IMeshSceneNode* node = scene->addMeshSceneNode(mesh, nullptr, -1);
  // From here the node's reference keeps the mesh alive; callers reach it through the node.
  mesh->drop();
  return node;
}

}  // namespace

// Scales the model evenly so that its extent along x becomes length: a box 2 wide with length 10
// is scaled by 5 on all axes. A length of zero or less, or a box without width, leaves the size
// alone. The mesh is not dropped here, so the caller's reference stays with the caller.
scene::IMeshSceneNode* addModelNode(scene::ISceneManager* scene, scene::IMesh* mesh, float length, const char* what) {
  if (!mesh) {
    diag("3D view: the model %s cannot be loaded; the view goes without it\n", what);
    return nullptr;
  }
  scene::IMeshSceneNode* node = scene->addMeshSceneNode(mesh, nullptr, -1);
  const core::aabbox3df box = node->getBoundingBox();
  const f32 width = box.MaxEdge.X - box.MinEdge.X;
  if (length > 0 && width > 0) node->setScale(core::vector3df(length / width));
  return node;
}

// Accepts null because addModelNode returns it for a model that could not be loaded. Without a
// colour material, lighting uses the material's own colours instead of the vertex colours.
void setModelMaterial(scene::IMeshSceneNode* node, video::E_MATERIAL_TYPE type, bool lit) {
  if (!node) return;
  for (u32 i = 0; i < node->getMaterialCount(); ++i) {
    video::SMaterial& material = node->getMaterial(i);
    material.MaterialType = type;
    material.ColorMaterial = video::ECM_NONE;
    material.Lighting = lit;
    // The models are not closed everywhere (wings, rotor disc): both faces are drawn.
    material.BackfaceCulling = false;
  }
}

scene::IMesh* sharedHelicopterMesh(Context* context, scene::ISceneManager* scene) {
  // Kept in the engine's mesh cache under a name of its own, so it is prepared once per device and
  // released with it.
  static const char* const PREPARED = "Lowpoly_Helicopter.obj (turned)";
  scene::IMeshCache* cache = scene->getMeshCache();
  // Later calls end here, so the turn below is applied once and not added to again.
  if (scene::IAnimatedMesh* prepared = cache->getMeshByName(PREPARED)) return prepared->getMesh(0);
  // The archive has to be mounted before the load; with paths ignored, the model is found by its
  // bare file name.
  scene->getFileSystem()->addFileArchive(context->getPath("media/Heli.zip").c_str(), true, true, io::EFAT_ZIP);
  scene::IMesh* loaded = getMeshHWMapped(scene, "Lowpoly_Helicopter.obj");
  // Nothing has been cached under the prepared name at this point, so the next call tries again.
  if (!loaded) return nullptr;
  scene::IMeshManipulator* manipulator = scene->getMeshManipulator();
  // Welding makes a new mesh, so the loaded one stays unturned in the cache. Merged vertices also
  // let the smooth normals below run across neighbouring faces.
  scene::IMesh* welded = manipulator->createMeshWelded(loaded, 0.000001f);
  // Nose north: (x, y, z) becomes (-z, y, x).
  core::matrix4 turn;
  turn.setRotationDegrees(core::vector3df(0, -90, 0));
  manipulator->transform(welded, turn);
  // Comes after the turn, so the normals fit the new orientation.
  manipulator->recalculateNormals(welded, true, true);
  welded->setHardwareMappingHint(scene::EHM_STATIC, scene::EBT_VERTEX_AND_INDEX);
  auto* animated = new scene::SAnimatedMesh(welded);
  welded->drop();
  cache->addMesh(PREPARED, animated);
  // The cache now holds the animated mesh, which holds the welded one. That keeps the returned
  // pointer valid, and the caller must not drop it.
  animated->drop();
  return welded;
}

// The frame has sides of 1 centred on the origin, so the node's scale gives its width and height
// directly. Every call builds a new mesh, which lets setGateColour colour one gate without
// touching the others.
scene::IMeshSceneNode* addGateNode(scene::ISceneManager* scene, video::E_MATERIAL_TYPE type, video::ITexture* white) {
  auto* buffer = new scene::SMeshBuffer();
  // Four bars of a twelfth of the frame's side along the square's edges.
  const f32 h = 0.5f, t = 1.0f / 12;
  // The upper and lower bars span the full width; the side bars fit between them, from about
  // -0.417 to 0.417, so that no bars overlap.
  addBar(buffer, -h, h - t, h, h);
  addBar(buffer, -h, -h, h, -h + t);
  addBar(buffer, -h, -h + t, -h + t, h - t);
  addBar(buffer, h - t, -h + t, h, h - t);
  buffer->recalculateBoundingBox();
  auto* mesh = new scene::SMesh();
  mesh->addMeshBuffer(buffer);
  buffer->drop();
  scene::IMeshSceneNode* node = addOwningNode(scene, mesh);
  for (u32 i = 0; i < node->getMaterialCount(); ++i) {
    video::SMaterial& material = node->getMaterial(i);
    material.MaterialType = type;
    material.setTexture(0, white);
    material.AmbientColor = video::SColor(0xffc300c3);
    material.DiffuseColor = video::SColor(0xff000000);
    material.ColorMaterial = video::ECM_NONE;
    material.ZWriteEnable = true;
    material.BackfaceCulling = true;
    material.Lighting = false;
  }
  return node;
}

// Expects a node from addGateNode: it rewrites the vertices of the first buffer, and any node
// sharing that mesh would change colour too.
void setGateColour(scene::IMeshSceneNode* gate, bool entry) {
  const video::SColor colour(entry ? ENTRY_COLOUR : COURSE_COLOUR);
  for (u32 i = 0; i < gate->getMaterialCount(); ++i) {
    video::SMaterial& material = gate->getMaterial(i);
    material.AmbientColor = material.DiffuseColor = material.EmissiveColor = material.SpecularColor = colour;
  }
  // Unlit, the vertex colours give the gate its colour.
  scene::IMeshBuffer* buffer = gate->getMesh()->getMeshBuffer(0);
  auto* vertices = static_cast<video::S3DVertex*>(buffer->getVertices());
  // All vertices are coloured together, so the first one stands for the rest, and an unchanged
  // gate needs no new upload.
  if (vertices[0].Color == colour) return;
  for (u32 i = 0; i < buffer->getVertexCount(); ++i) vertices[i].Color = colour;
  // Tells the driver that its hardware copy of the vertices, if it keeps one, is out of date.
  buffer->setDirty(scene::EBT_VERTEX);
}

// Without a sky box an empty node is returned, so the caller has a node to handle either way.
scene::ISceneNode* addSkyNode(Context* context, scene::ISceneManager* scene, bool skyBox) {
  if (!skyBox) return scene->addEmptySceneNode(nullptr, -1);
  video::IVideoDriver* driver = scene->getVideoDriver();
  const bool mipmaps = driver->getTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS);
  // The flag acts when a texture is created, so it is switched off before the loads and put back
  // afterwards for other textures.
  driver->setTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS, false);
  auto texture = [&](const char* file) { return driver->getTexture(context->getPath(file).c_str()); };
  video::ITexture* side = texture("media/sky_front.png");
  scene::ISceneNode* sky =
      scene->addSkyBoxSceneNode(texture("media/sky_top.png"), texture("media/sky_bottom.png"), side, side, side, side);
  driver->setTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS, mipmaps);
  for (u32 i = 0; i < sky->getMaterialCount(); ++i) {
    sky->getMaterial(i).ZBuffer = video::ECFN_NEVER;
    // The sky leaves no depth behind, so it cannot hide what is drawn after it.
    sky->getMaterial(i).ZWriteEnable = false;
  }
  return sky;
}

// The vertices and indices are copied, so the terrain may be released afterwards.
scene::IMeshSceneNode* addTerrainMeshNode(scene::ISceneManager* scene, const TerrainMesh& terrain) {
  auto* mesh = new scene::SMesh();
  addStaticBuffer(mesh, terrain.vertices, terrain.indices, terrain.box);
  return addOwningNode(scene, mesh);
}

scene::IMeshSceneNode* addTunnelMeshNode(scene::ISceneManager* scene, const TunnelMesh& tunnel) {
  auto* mesh = new scene::SMesh();
  // Empty parts are skipped, so buffer 0 is the backward part when there is no forward one; do not
  // tell the parts apart by index.
  for (const TunnelMeshPart* part : {&tunnel.forward, &tunnel.backward}) {
    if (!part->indices.empty()) addStaticBuffer(mesh, part->vertices, part->indices, part->box);
  }
  return addOwningNode(scene, mesh);
}

void setTunnelNodeMaterial(scene::IMeshSceneNode* node, video::E_MATERIAL_TYPE type, video::ITexture* white) {
  if (!node) return;
  // The vertex colours (blue entry legs, magenta elsewhere) drive the diffuse and ambient colours.
  forEachMaterial(node, nullptr, [type, white](video::SMaterial& m) {
    m.AmbientColor = m.DiffuseColor = m.EmissiveColor = m.SpecularColor = video::SColor(0xffffffff);
    m.ColorMaterial = video::ECM_DIFFUSE_AND_AMBIENT;
    m.setTexture(0, white);
    m.MaterialType = type;
    m.ZWriteEnable = true;
    m.BackfaceCulling = true;
    m.Lighting = false;
  });
}

// Sets the node's and the mesh's materials alike. It turns depth writing and fog on, so for a node
// that is to be background, makeBackground has to come afterwards.
void setTerrainNodeMaterial(scene::IMeshSceneNode* node, video::E_MATERIAL_TYPE type) {
  if (!node) return;
  forEachMaterial(node, node->getMesh(), [type](video::SMaterial& m) {
    m.MaterialType = type;
    for (u32 layer = 0; layer < video::MATERIAL_MAX_TEXTURES; ++layer) {
      m.TextureLayer[layer].BilinearFilter = true;
      // Trilinear filtering blends between mipmap levels, hence UseMipMaps below.
      m.TextureLayer[layer].TrilinearFilter = true;
    }
    m.AmbientColor = m.DiffuseColor = m.SpecularColor = video::SColor(0xffffffff);
    m.EmissiveColor = video::SColor(0);
    m.Shininess = 0;
    m.Thickness = 1;
    m.ZBuffer = video::ECFN_LESSEQUAL;
    m.AntiAliasing = video::EAAM_SIMPLE;
    m.ColorMask = video::ECP_ALL;
    m.ColorMaterial = video::ECM_NONE;
    m.BlendOperation = video::EBO_NONE;
    m.PolygonOffsetFactor = 0;
    m.PolygonOffsetDirection = video::EPO_FRONT;
    m.Wireframe = m.PointCloud = false;
    m.GouraudShading = true;
    m.Lighting = false;
    m.ZWriteEnable = true;
    m.BackfaceCulling = true;
    m.FrontfaceCulling = false;
    m.FogEnable = true;
    m.NormalizeNormals = false;
    m.UseMipMaps = true;
  });
}

// The node must be a mesh node, as the cast is unchecked. Without depth writes it has to be drawn
// before whatever should cover it.
void makeBackground(scene::ISceneNode* node) {
  auto* meshNode = static_cast<scene::IMeshSceneNode*>(node);
  forEachMaterial(node, meshNode->getMesh(), [](video::SMaterial& m) {
    m.ZBuffer = video::ECFN_NEVER;
    m.ZWriteEnable = false;
    m.FogEnable = false;
    m.BackfaceCulling = true;
  });
}

// Draws every buffer, solid or transparent, visible node or not, under the world transform set at
// the time, so the caller sets that first. Material i of the node belongs to buffer i of the mesh.
void drawNodeMesh(video::IVideoDriver* driver, scene::ISceneNode* node) {
  auto* meshNode = static_cast<scene::IMeshSceneNode*>(node);
  scene::IMesh* mesh = meshNode->getMesh();
  for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i) {
    driver->setMaterial(node->getMaterial(i));
    driver->drawMeshBuffer(mesh->getMeshBuffer(i));
  }
}

// Called once with false and once with true, it draws each buffer of a visible mesh node exactly
// once. Nodes of other types render themselves on every call, whichever pass is asked for. The
// absolute transformation is used as it stands, so it must be up to date after a move.
void drawNodeInPass(video::IVideoDriver* driver, scene::ISceneNode* node, bool transparent) {
  if (node->getType() != scene::ESNT_MESH) {
    node->render();
    return;
  }
  auto* meshNode = static_cast<scene::IMeshSceneNode*>(node);
  scene::IMesh* mesh = meshNode->getMesh();
  if (!mesh || !node->isVisible()) return;
  driver->setTransform(video::ETS_WORLD, node->getAbsoluteTransformation());
  for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i) {
    const video::SMaterial& material = node->getMaterial(i);
    if (isTransparent(driver, material) != transparent) continue;
    driver->setMaterial(material);
    driver->drawMeshBuffer(mesh->getMeshBuffer(i));
  }
}

// Recolours only materials whose diffuse colour is white, yellow or the red 254, 0, 0; a red of
// 255, 0, 0 is left alone, and alpha is not compared. A material given some other colour is no
// longer matched by a later call.
void setPlaneColor(scene::ISceneNode* node, video::SColor colour) {
  if (!node) return;
  for (u32 i = 0; i < node->getMaterialCount(); ++i) {
    video::SMaterial& material = node->getMaterial(i);
    const video::SColor d = material.DiffuseColor;
    const bool whiteOrYellow = d.getRed() == 255 && d.getGreen() == 255 && (d.getBlue() == 0 || d.getBlue() == 255);
    const bool signalRed = d.getRed() == 254 && d.getGreen() == 0 && d.getBlue() == 0;
    if (!whiteOrYellow && !signalRed) continue;
    material.AmbientColor = material.DiffuseColor = material.EmissiveColor = material.SpecularColor = colour;
  }
}
