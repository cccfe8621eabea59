#ifndef VANTREL_GAUGEGEOMETRY_H
#define VANTREL_GAUGEGEOMETRY_H

// Where the parts of the round instruments lie in the square they are drawn into. Sizes are taken
// per axis and truncated to whole pixels, as the instruments draw them.

#include <dimension2d.h>
#include <rect.h>
#include <vector2d.h>

// The points of a texture the drawer places and turns it about: its middle, its upper-left corner.
const irr::core::vector2df GAUGE_PIVOT_MIDDLE(0.5f, 0.5f);
const irr::core::vector2df GAUGE_PIVOT_CORNER(0.0f, 0.0f);

// The face of a round instrument (dial, card, horizon) covers 512/610 of its square.
constexpr double GAUGE_FACE_SHARE = 0.839344262295082;
// The attitude indicator's pitch scale covers this share of the face.
constexpr double PITCH_SCALE_SHARE = 0.76;

struct GaugeGeometry {
  irr::core::dimension2d<int> square;
  irr::core::dimension2d<int> face;
  // Relative to the square's upper-left corner.
  irr::core::vector2d<int> centre;
};

GaugeGeometry gaugeGeometry(const irr::core::rect<int>& square);

// The side of the pitch scale, from the truncated face.
irr::core::dimension2d<int> pitchScaleSize(const irr::core::dimension2d<int>& face);

// The centre of the pitch scale: moved along the scale's own downward axis, turned by the roll, by
// pitch / 90 of its side, so +90 degrees moves it down by its full side at level flight. The pitch is
// the folded one (-90 to 90); both angles in degrees.
irr::core::vector2d<int> pitchScalePosition(const irr::core::vector2d<int>& centre,
                                            const irr::core::dimension2d<int>& scale, double rollDegrees,
                                            double pitchDegrees);

// The direction of a point seen from a centre, in degrees counter-clockwise from the right with the
// screen's up positive; dx and dy in screen pixels (y down). The centre itself gives 0.
double touchDirection(int dx, int dy);

// The turns of the altimeter's three pointers in units of 36 degrees: one turn of the 100 pointer
// per 1000 altitude units, of the 1000 pointer per 10000, of the 10000 pointer per 100000.
struct AltimeterPointers {
  float p10000;
  float p1000;
  float p100;
};
AltimeterPointers altimeterPointers(double altitude);

#endif
