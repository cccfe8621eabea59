#ifndef VANTREL_ITERRAINSHADING2D_H
#define VANTREL_ITERRAINSHADING2D_H

#include <SColor.h>

class Drawer2D;
namespace irr {
namespace video {
class ITexture;
}
}  // namespace irr

// The shaded colouring of the terrain image on the map, by the 2D terrain materials of the 3D
// view's shader registry: begin sets the drawer's material, its additional texture and the
// shader's constants for the next drawing; end puts the drawer's material back.
class ITerrainShading2D {
 public:
  struct Values {
    // Over a background chart or map tile the image is a translucent relief ("Terrain2DForRasterChart"),
    // otherwise coloured terrain ("Terrain2D").
    bool overRasterChart;
    // The gradient of the terrain colours, or the plain white texture over a chart.
    irr::video::ITexture* additionalTexture;
    float alpha[2];
    float ambientLight[2];
    irr::video::SColor waterColor;
    irr::video::SColor minColor;
    // The three heights delivered with the image and the current altitude, metres.
    float heights[3];
    float altitude;
    bool warningColors;
    // A light that turns once every 40 s.
    float lightDirection[3];
  };

  virtual ~ITerrainShading2D() = default;
  virtual void begin(Drawer2D* drawer, const Values& values) = 0;
  virtual void end(Drawer2D* drawer) = 0;
};

#endif
