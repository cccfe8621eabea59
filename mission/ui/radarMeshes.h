#ifndef VANTREL_RADARMESHES_H
#define VANTREL_RADARMESHES_H

#include "RadarData.h"

#include <CMeshBuffer.h>
#include <EMaterialTypes.h>
#include <S3DVertex.h>
#include <SColor.h>

namespace irr {
namespace scene {
class IMeshManipulator;
class SMesh;
}  // namespace scene
namespace video {
class ITexture;
}
}  // namespace irr

using RadarMeshBuffer = irr::scene::CMeshBuffer<irr::video::S3DVertex>;

// The colour of an obstacle whose band's upper and lower corners (rotated into the aircraft frame,
// without the radar's place) are upper and lower: red below the helicopter within the rotor or
// across it, graded from red to green between the rotor and the landing pad, green beyond.
irr::video::SColor radarObstacleColour(const irr::core::vector3d<double>& upper, const irr::core::vector3d<double>& lower,
                                       double padRadius, double rotorRadius);

// Appends one half-transparent band per obstacle of every radar: columns of an upper and a lower
// vertex every at most 10° across six standard deviations of azimuth, spanning six of elevation.
// Obstacles with a non-finite value or no width add nothing, and an obstacle whose band would take
// the buffer past the 65536 vertices its indices reach is dropped.
void appendRadarBands(RadarMeshBuffer& buffer, const RadarData& radar, double padRadius, double rotorRadius);

// The bounding boxes after a rebuild: each buffer's from its vertices, the mesh's as the union of
// the buffers that are not empty (a zero box without any); every buffer marked changed.
void recalculateMeshBounds(irr::scene::SMesh& mesh);

struct LandingSiteMaterials {
  irr::video::E_MATERIAL_TYPE rings = irr::video::EMT_SOLID;
  irr::video::E_MATERIAL_TYPE disc = irr::video::EMT_TRANSPARENT_VERTEX_ALPHA;
  irr::video::ITexture* texture = nullptr;
};

// Rebuilds the three buffers of the landing-site mesh: the rotor ring, the pad ring (tubes of
// 0.25 m lying in the x-z plane) and the pad's textured disc.
void buildLandingSite(irr::scene::SMesh& mesh, irr::scene::IMeshManipulator* manipulator,
                      const LandingSiteMaterials& materials, double padRadius, double rotorRadius);

#endif
