#ifndef VANTREL_VIDEOSTREAMRENDERER_H
#define VANTREL_VIDEOSTREAMRENDERER_H

#include "IVideoStreamRenderer.h"

#include <CMeshBuffer.h>
#include <S3DVertex.h>
#include <vector2d.h>

#include <array>

class VideoStreamManager;
class VideoStreamSettings;
namespace irr {
class IrrlichtDevice;
namespace scene {
class ISceneManager;
}
namespace video {
class IVideoDriver;
}
}  // namespace irr

// Projects a stream's frame as a flat picture that fills the camera's field of view, midway
// between the active camera's clipping planes, turned by the camera's mounting angles and the
// aircraft's attitude, over the synthetic scenery where the camera looks. No depth test: the
// picture lies over the terrain. Main thread only, inside the 3D view's drawing.
class VideoStreamRenderer : public IVideoStreamRenderer {
 public:
  VideoStreamRenderer(irr::IrrlichtDevice* device, VideoStreamManager* streams);

  bool render3D(const irr::core::matrix4& rotation, IVideoStream* stream, const MouseDefinition* mouse) override;

  // The camera's mounting rotation (yaw, then pitch, then roll outermost last), in the engine's
  // row-vector form.
  static irr::core::matrix4 mountRotation(const VideoStreamSettings& settings);
  // The quad's corners at distance d for the field of view and the picture's width / height;
  // top left, top right, bottom left, bottom right.
  static std::array<irr::core::vector3df, 4> quadCorners(const VideoStreamSettings& settings, double aspect, double d);
  // Whether the pointer lies within the outline (screen corners in outline order top left, bottom
  // left, bottom right, top right): a majority of nine crossing counts along rays away from the
  // edges.
  static bool pointerInOutline(const std::array<irr::core::vector2df, 4>& outline, irr::core::vector2df pointer);

  const irr::scene::SMeshBuffer& getQuad() const { return quad; }

 private:
  std::array<irr::core::vector2df, 4> projectOutline(const irr::core::matrix4& world, const MouseDefinition& mouse) const;

  irr::video::IVideoDriver* driver;
  irr::scene::ISceneManager* scene;
  VideoStreamManager* streams;
  irr::scene::SMeshBuffer quad;
};

#endif
