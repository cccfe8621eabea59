#ifndef VANTREL_TRAFFICLAYER_H
#define VANTREL_TRAFFICLAYER_H

#include <SColor.h>
#include <rect.h>

#include <cstdint>
#include <string>

class Drawer2D;
class FlexibleFont;
class FlightData;
class IAircraftSource;
class Map2DView;
class TrafficElement;
namespace irr {
namespace video {
class ITexture;
class IVideoDriver;
}  // namespace video
}  // namespace irr

// The other aircraft of the default traffic sensor on the map: a symbol turned with the target's
// track and a label of its altitude difference (coloured by how close it is) and its name; the own
// aircraft and targets outside the altitude filter are left out. Main thread only.
class TrafficLayer {
 public:
  struct Services {
    irr::video::IVideoDriver* driver;
    Drawer2D* drawer;
    irr::video::ITexture* symbol;
  };

  // symbolSize: the side of a symbol in pixels at full scale.
  TrafficLayer(Map2DView& view, const Services& services, double symbolSize);

  // The targets of the frame's flight data, set against its own altitude; aircraft: the own
  // aircraft's identity, whose target is left out (null: none is).
  // filterFeet: targets this many feet or more above or below are not drawn (0 or less: all);
  // metresPerUnit: of the user's altitude unit.
  void draw(const FlightData* flight, IAircraftSource* aircraft, FlexibleFont* font, int style, int filterFeet,
            double metresPerUnit, const irr::core::rect<int>& panel);

 private:
  // The target's symbol centre on the panel.
  irr::core::vector2d<int> pixelOf(const TrafficElement& target) const;
  void drawLabel(FlexibleFont* font, const std::wstring& altitude, const TrafficElement& target, irr::video::SColor colour,
                 int style, int side, irr::core::vector2d<int> at, const irr::core::rect<int>& panel) const;

  Map2DView& view;
  Services services;
  double symbolSize;
};

// The colour of a traffic label by the absolute altitude difference in feet, graded between three
// stops of the chart style (red, yellow and green in the dark style 0).
irr::video::SColor calcTrafficColor(double feet, int style);
// The altitude difference in the unit, to tens: "+390", "-50", "0"; "?" when unknown.
std::wstring trafficAltitudeText(bool known, double metres, double metresPerUnit);
// Whether a target passes the altitude filter; unknown differences pass.
bool passesTrafficFilter(int filterFeet, bool known, double metres);
// Whether the target is the own aircraft: the same non-zero address or, with a name, the same call
// sign in any letter case.
bool isOwnAircraft(const TrafficElement& target, uint32_t ownAddress, const std::string& ownCallsign);

#endif
