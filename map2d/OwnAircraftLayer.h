#ifndef VANTREL_OWNAIRCRAFTLAYER_H
#define VANTREL_OWNAIRCRAFTLAYER_H

#include <SColor.h>
#include <dimension2d.h>
#include <vector2d.h>

class Drawer2D;
class Map2DView;
namespace irr {
namespace video {
class ITexture;
}
}  // namespace irr

// The own aircraft on the map: its symbol (an aeroplane's or a helicopter's, tinted by the sensors'
// warnings), the distance nose ahead of it with a tick at every distance unit, and the range circle
// a sensor may ask for.
class OwnAircraftLayer {
 public:
  struct Textures {
    irr::video::ITexture* plane;
    irr::video::ITexture* heli;
    irr::video::ITexture* nose;
    irr::video::ITexture* noseSegment;
    irr::video::ITexture* noseSegmentBig;
    irr::video::ITexture* ringBand;
  };
  enum Warning { NONE, CAUTION, ERROR };

  // screenUnit: the geometric mean side of the screen; symbolSizeFactor: the symbols' size as a
  // share of it.
  OwnAircraftLayer(Map2DView& view, Drawer2D* drawer, const Textures& textures, double screenUnit,
                   double symbolSizeFactor);

  // The aircraft's pixel on the panel: where the projection puts it north up, below the centre in
  // track-up mode.
  irr::core::vector2d<int> aircraftPixel() const;
  // The nose of noseLength units of unitMetres each, pointing along rotation (degrees).
  void drawNose(irr::core::vector2d<int> at, double rotation, int noseLength, double unitMetres);
  // rangeMetres: the radius of the circle around the aircraft; 0 or less draws none. heli: the
  // helicopter's symbol instead of the aeroplane's.
  void drawSymbol(irr::core::vector2d<int> at, double rotation, Warning warning, double rangeMetres, bool heli);

  irr::core::dimension2d<int> planeSymbolSize() const { return planeSize; }
  irr::core::dimension2d<int> heliSymbolSize() const { return heliSize; }

 private:
  Map2DView& view;
  Drawer2D* drawer;
  Textures textures;
  double screenUnit;
  // The aeroplane's symbol is square, the helicopter's 220 wide to 256 high.
  irr::core::dimension2d<int> planeSize;
  irr::core::dimension2d<int> heliSize;
};

#endif
