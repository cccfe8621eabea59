#ifndef VANTREL_SYMBOLPART_H
#define VANTREL_SYMBOLPART_H

#include <SColor.h>
#include <dimension2d.h>
#include <vector2d.h>

#include <vector>

class Drawer2D;
namespace irr {
namespace video {
class ITexture;
}
}  // namespace irr

// One layer of a symbol as the renderers compose it before drawing: a texture centred on a point,
// or a stroke of a texture between two points. Composing apart from drawing lets the choice of
// layers be checked without a window.
struct SymbolPart {
  // A quad of the size whose pivot (a share of the quad, (0.5, 0.5) its middle) lies on at, turned
  // about it by rotation degrees (counter-clockwise on the screen).
  static SymbolPart quad(irr::video::ITexture* texture, irr::core::vector2d<int> at, irr::core::dimension2d<int> size,
                         float rotation = 0, irr::core::vector2d<float> pivot = {0.5f, 0.5f});
  // A band width pixels wide from at to end, tinted with colour.
  static SymbolPart stroke(irr::video::ITexture* texture, irr::core::vector2d<int> at, irr::core::vector2d<int> end,
                           int width, irr::video::SColor colour);

  irr::video::ITexture* texture = nullptr;
  irr::core::vector2d<int> at;
  irr::core::dimension2d<int> size;
  float rotation = 0;
  irr::core::vector2d<float> pivot{0.5f, 0.5f};
  bool isStroke = false;
  irr::core::vector2d<int> end;
  int width = 0;
  irr::video::SColor colour{0xffffffff};
};

using SymbolParts = std::vector<SymbolPart>;

// Draws the parts in order and leaves the drawer's colour white.
void drawSymbolParts(Drawer2D* drawer, const SymbolParts& parts);

// Each side of the size times the factor, truncated.
irr::core::dimension2d<int> scaledSize(irr::core::dimension2d<int> size, double factor);

#endif
