#ifndef VANTREL_SCENENODES3D_H
#define VANTREL_SCENENODES3D_H

#include <EMaterialTypes.h>
#include <SColor.h>

class Context;
struct TerrainMesh;
struct TunnelMesh;
namespace irr {
namespace scene {
class IMesh;
class IMeshSceneNode;
class ISceneManager;
class ISceneNode;
}  // namespace scene
namespace video {
class ITexture;
class IVideoDriver;
}  // namespace video
}  // namespace irr

// The scene nodes of the 3D view and how they are set up and drawn.

// A node of the model under the scene root, scaled to length metres along x (0: unscaled); null,
// with one line in the log naming what, when there is no mesh.
irr::scene::IMeshSceneNode* addModelNode(irr::scene::ISceneManager* scene, irr::scene::IMesh* mesh, float length,
                                         const char* what);
// The model material in every material of the node: lit or not, colours from the material.
void setModelMaterial(irr::scene::IMeshSceneNode* node, irr::video::E_MATERIAL_TYPE type, bool lit);
// The helicopter model of media/Heli.zip, welded and turned nose north with smooth normals once per
// run and shared by every view; null when it cannot be loaded.
irr::scene::IMesh* sharedHelicopterMesh(Context* context, irr::scene::ISceneManager* scene);
// The tunnel gate: a square frame one unit across and high and a hundredth deep, around its origin.
irr::scene::IMeshSceneNode* addGateNode(irr::scene::ISceneManager* scene, irr::video::E_MATERIAL_TYPE type,
                                        irr::video::ITexture* white);
// Blue for a leg of the way into a procedure, else magenta, in every colour of the gate.
void setGateColour(irr::scene::IMeshSceneNode* gate, bool entry);
// The sky box of media/sky_*.png, drawn behind everything, or an empty node without it.
irr::scene::ISceneNode* addSkyNode(Context* context, irr::scene::ISceneManager* scene, bool skyBox);
// A node over a copy of the terrain mesh, kept in static hardware buffers.
irr::scene::IMeshSceneNode* addTerrainMeshNode(irr::scene::ISceneManager* scene, const TerrainMesh& mesh);
// A node over a copy of the tunnel mesh, a buffer for each part that has triangles, kept in static
// hardware buffers.
irr::scene::IMeshSceneNode* addTunnelMeshNode(irr::scene::ISceneManager* scene, const TunnelMesh& tunnel);
// The tunnel's material in every material of the node: unlit, coloured by its vertices, over white.
void setTunnelNodeMaterial(irr::scene::IMeshSceneNode* node, irr::video::E_MATERIAL_TYPE type,
                           irr::video::ITexture* white);
// The terrain's material settings in every material of the node and of its mesh's buffers.
void setTerrainNodeMaterial(irr::scene::IMeshSceneNode* node, irr::video::E_MATERIAL_TYPE type);
// The wide terrain lies behind everything: no depth test or writing, no fog.
void makeBackground(irr::scene::ISceneNode* node);
// Draws every buffer of a mesh node with the node's own materials under the transforms set.
void drawNodeMesh(irr::video::IVideoDriver* driver, irr::scene::ISceneNode* node);
// Draws a node at once: a mesh node only its buffers whose material is transparent (or solid), any
// other node as it draws itself.
void drawNodeInPass(irr::video::IVideoDriver* driver, irr::scene::ISceneNode* node, bool transparent);
// Paints the white, yellow and signal-red (254, 0, 0) parts of a model in one colour.
void setPlaneColor(irr::scene::ISceneNode* node, irr::video::SColor colour);

#endif
