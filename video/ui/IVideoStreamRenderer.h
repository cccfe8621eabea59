#ifndef VANTREL_IVIDEOSTREAMRENDERER_H
#define VANTREL_IVIDEOSTREAMRENDERER_H

#include <matrix4.h>

#include <cstdint>

class IVideoStream;

// Draws a camera stream into the 3D view where the camera looks, turned by its mounting angles.
class IVideoStreamRenderer {
 public:
  // The pointer and the 3D view's viewport, in its pixels.
  struct MouseDefinition {
    int32_t x = 0;
    int32_t y = 0;
    uint32_t width = 0;
    uint32_t height = 0;
  };

  virtual ~IVideoStreamRenderer() = default;
  // Draws the stream's newest frame when it has mounting settings and a frame of the last 2 s;
  // rotation is the own aircraft's attitude (no translation). True when the pointer, if given,
  // lies on the drawn picture.
  virtual bool render3D(const irr::core::matrix4& rotation, IVideoStream* stream, const MouseDefinition* mouse) = 0;
};

#endif
