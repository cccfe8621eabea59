/*
 * Loads the airport symbol images once, at construction, and then only picks among them by
 * surface, tower and category. Marks are appended to the caller's part list, which stays as it is
 * when neither category applies.
 */
#include "AirportSymbolTextures.h"

#include "chartTexture.h"

// Members are initialised in the order the header declares them, whatever the order written here,
// so a new image belongs at the same place in both lists.
AirportSymbolTextures::AirportSymbolTextures(Context* context)
    : hardSurface(loadChartTexture(context, "media/hardSurface.png")),
      softSurface(loadChartTexture(context, "media/softSurface.png")),
      hardSurfaceTowered(loadChartTexture(context, "media/hardSurfaceTowered.png")),
      softSurfaceTowered(loadChartTexture(context, "media/softSurfaceTowered.png")),
      selected(loadChartTexture(context, "media/selected.png")),
      line(loadChartTexture(context, "media/line.png")),
      privateLabel(loadChartTexture(context, "media/privateLabel.png")),
      heliportLabel(loadChartTexture(context, "media/heliportLabel.png")),
      gliderLabel(loadChartTexture(context, "media/gliderLabel.png")),
      seaLabel(loadChartTexture(context, "media/seaLabel.png")),
      closedLabel(loadChartTexture(context, "media/closedLabel.png")) {}

irr::video::ITexture* AirportSymbolTextures::surface(bool hard, bool towered) const {
  if (hard) return towered ? hardSurfaceTowered : hardSurface;
  return towered ? softSurfaceTowered : softSurface;
}

void AirportSymbolTextures::addCategoryMarks(SymbolParts& parts, irr::core::vector2d<int> p,
                                             irr::core::dimension2d<int> size, bool privateUse, bool heliport) const {
  const irr::core::dimension2d<int> half = scaledSize(size, 0.5);
  if (privateUse && heliport) {
    // A width of 40 gives a shift of 10, so the marks stand 20 apart. That is the width of a
    // half-size mark, so neither covers the other.
    const int shift = static_cast<int>(size.Width * 0.25);
    parts.push_back(SymbolPart::quad(privateLabel, {p.X - shift, p.Y}, half));
    parts.push_back(SymbolPart::quad(heliportLabel, {p.X + shift, p.Y}, half));
  } else if (privateUse) {
    parts.push_back(SymbolPart::quad(privateLabel, p, half));
  } else if (heliport) {
    parts.push_back(SymbolPart::quad(heliportLabel, p, half));
  }
}
