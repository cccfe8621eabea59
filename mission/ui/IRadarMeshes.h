#ifndef VANTREL_IRADARMESHES_H
#define VANTREL_IRADARMESHES_H

namespace irr {
namespace scene {
class IMesh;
}
}  // namespace irr

// The meshes the 3D view draws around the aircraft, in its frame (x, y up, z): the radar obstacles
// and the helicopter's landing site. Main thread only.
class IRadarMeshes {
 public:
  virtual ~IRadarMeshes() = default;
  // The newest finished radar mesh, null before the first; valid until the next exchange, which
  // the panels hear of through OnRadarMeshExchanged.
  virtual irr::scene::IMesh* getMesh() = 0;
  // The rotor circle, the landing-pad circle and the pad's disc; never null, empty until an
  // aircraft with dimensions is current.
  virtual irr::scene::IMesh* getHeliLandingMesh() = 0;
};

#endif
