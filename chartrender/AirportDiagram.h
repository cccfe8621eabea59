#ifndef VANTREL_AIRPORTDIAGRAM_H
#define VANTREL_AIRPORTDIAGRAM_H

#include "SymbolPart.h"

#include <SColor.h>
#include <rect.h>

#include <functional>
#include <string>
#include <vector>

class AirportElement;
struct AirportSymbolTextures;
struct Runway;
namespace irr {
namespace gui {
class IGUIFont;
}
namespace video {
class IVideoDriver;
}
}  // namespace irr

// The airport's picture on the details page, laid out for a rectangle before it is drawn: a north-up
// plan of the runways scaled to the rectangle (lighted runways underlaid, each runway in its
// surface's colour, the designators of both ends in boxes coloured by how well the end's position
// is known and kept apart, traffic-pattern arrows, a north symbol in the middle); or, for an
// airport without a real runway (none, or one of 150 ft or less), its surface symbol with its
// category marks.
class AirportDiagram {
 public:
  struct Label {
    // Decoded from UTF-8 once: what is measured is what is drawn.
    std::wstring text;
    irr::core::rect<int> box;
    irr::video::SColor boxColour;
  };
  struct Arrow {
    irr::core::vector2d<int> at;
    int side;
    float rotation;
    // The pivot, as a share of the arrow image, that lies on the runway's end.
    irr::core::vector2d<float> pivot;
    bool mirrored;
  };
  // Pixel width and height of a text in the font the labels are drawn in.
  using Measure = std::function<irr::core::dimension2d<irr::u32>(const std::wstring&)>;

  // The label-box colours, indexed by the skin mode (Dark, Light, Modern Dark).
  static const irr::video::SColor lightColor[3];
  static const irr::video::SColor goodColor[3];
  static const irr::video::SColor lowAccuColor[3];
  static const irr::video::SColor badColor[3];

  // skinMode outside 0 to 2 counts as Dark.
  AirportDiagram(const AirportElement& airport, const irr::core::rect<int>& area, irr::core::dimension2d<int> screen,
                 int skinMode, const AirportSymbolTextures& textures, irr::video::ITexture* northTexture,
                 const Measure& measure);

  // Underlays, runways, arrows, label boxes with their texts (clipped to the area), north symbol.
  void draw(Drawer2D* drawer, irr::video::IVideoDriver* driver, irr::gui::IGUIFont* font,
            irr::video::ITexture* arrowTexture) const;

  bool isSymbolForm() const { return symbolForm; }
  // Pixels per metre of the plan; NaN in the symbol form.
  float getScale() const { return scale; }
  // The symbol form's symbol, or the plan's runway underlays and lines, in drawing order.
  const SymbolParts& getParts() const { return parts; }
  const std::vector<Arrow>& getArrows() const { return arrows; }
  // After the overlap solver, in the order of the runways, end 0 first.
  const std::vector<Label>& getLabels() const { return labels; }
  const SymbolPart& getNorth() const { return north; }

  // An airport with no runway, or one of 0 to 150 ft, has no plan.
  static bool hasNoPlan(const AirportElement& airport);

 private:
  void layOutSymbol(const AirportElement& airport, const AirportSymbolTextures& textures);
  void layOutPlan(const AirportElement& airport, const AirportSymbolTextures& textures, int skinMode,
                  const Measure& measure);
  void addArrows(const AirportElement& airport, const Runway& runway, irr::core::vector2d<int> a,
                 irr::core::vector2d<int> b, int side);

  irr::core::rect<int> area;
  irr::core::vector2d<int> centre;
  irr::core::dimension2d<int> screen;
  bool symbolForm = false;
  float scale;
  SymbolParts parts;
  std::vector<Arrow> arrows;
  std::vector<Label> labels;
  SymbolPart north;
};

#endif
