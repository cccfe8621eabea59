/*
 * Builds symbol layers as plain values and later draws them in list order, later parts over
 * earlier ones. The isStroke flag set by the two builders decides which fields drawSymbolParts
 * reads.
 */
#include "SymbolPart.h"

#include "Drawer2D.h"

SymbolPart SymbolPart::quad(irr::video::ITexture* texture, irr::core::vector2d<int> at, irr::core::dimension2d<int> size,
                            float rotation, irr::core::vector2d<float> pivot) {
  SymbolPart part;
  part.texture = texture;
  part.at = at;
  part.size = size;
  part.rotation = rotation;
  part.pivot = pivot;
  return part;
}

SymbolPart SymbolPart::stroke(irr::video::ITexture* texture, irr::core::vector2d<int> at, irr::core::vector2d<int> end,
                              int width, irr::video::SColor colour) {
  SymbolPart part;
  part.texture = texture;
  part.at = at;
  part.end = end;
  part.width = width;
  part.colour = colour;
  part.isStroke = true;
  return part;
}

void drawSymbolParts(Drawer2D* drawer, const SymbolParts& parts) {
  for (const SymbolPart& part : parts) {
    // Set for every part, so a stroke's tint cannot reach the next quad, which keeps the default
    // white.
    drawer->setColor(part.colour);
    if (part.isStroke) {
      drawer->drawLine(part.texture, part.at, part.end, part.width, 0.5f);
    } else {
      drawer->draw(part.texture, part.at, part.size, part.rotation, part.pivot);
    }
  }
  drawer->setColor(irr::video::SColor(0xffffffff));
}

// For 74 by 64 and a factor of 0.9, 66.6 and 57.6 become 66 and 57.
irr::core::dimension2d<int> scaledSize(irr::core::dimension2d<int> size, double factor) {
  return {static_cast<int>(size.Width * factor), static_cast<int>(size.Height * factor)};
}
