#ifndef VANTREL_AIRPORTSYMBOLTEXTURES_H
#define VANTREL_AIRPORTSYMBOLTEXTURES_H

#include "SymbolPart.h"

class Context;

// The images of the dark airport symbols, which the runway diagram on the map and the details
// page's symbol use too: the four surface symbols, the halo, the runway stroke and the five
// category marks, loaded in this order.
struct AirportSymbolTextures {
  explicit AirportSymbolTextures(Context* context);

  // The hard or soft surface, in the towered colour or not.
  irr::video::ITexture* surface(bool hard, bool towered) const;
  // The private and heliport marks at half the size: side by side a quarter of the width left and
  // right of p when both apply, else the one on p.
  void addCategoryMarks(SymbolParts& parts, irr::core::vector2d<int> p, irr::core::dimension2d<int> size,
                        bool privateUse, bool heliport) const;

  irr::video::ITexture* hardSurface;
  irr::video::ITexture* softSurface;
  irr::video::ITexture* hardSurfaceTowered;
  irr::video::ITexture* softSurfaceTowered;
  irr::video::ITexture* selected;
  irr::video::ITexture* line;
  irr::video::ITexture* privateLabel;
  irr::video::ITexture* heliportLabel;
  irr::video::ITexture* gliderLabel;
  irr::video::ITexture* seaLabel;
  irr::video::ITexture* closedLabel;
};

#endif
