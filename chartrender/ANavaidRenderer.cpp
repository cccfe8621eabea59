/*
 * Decides from an element's short summary whether it shows, then asks the derived renderer for its
 * symbol and ident style and draws them through the map and the context's drawer. Map drawing,
 * pointer test and 3D label all depend on the pre-tests; the sketch does not.
 */
#include "ANavaidRenderer.h"

#include "ANavaidElement.h"
#include "Context.h"
#include "Drawer2D.h"

#include <array>

namespace {

// The array starts as zeros and holds three bytes, the most that writeStaticData may write here.
std::array<char, 3> navaidSummaryOf(IChartElement* element) {
  std::array<char, 3> summary{};
  element->writeStaticData(summary.data());
  return summary;
}

}  // namespace

ANavaidRenderer::ANavaidRenderer(Context* ctx, const ChartRenderServices& renderServices,
                                 irr::video::SColor labelBoxColour)
    : APointRenderer(ctx, renderServices), boxColour(labelBoxColour) {}

bool ANavaidRenderer::isVisible2D(int index, IMap2D* map, IChartElement* element) {
  return isPotentiallyRenderable(index, map, navaidSummaryOf(element).data());
}

void ANavaidRenderer::render2D(IChartElement* element, IMap2D* map, int index, bool toRTT, bool selected) {
  // The cast is unchecked: this renderer must only be given elements derived from ANavaidElement.
  const auto& navaid = *static_cast<ANavaidElement*>(element);
  if (!isVisible2D(index, map, element) || !map->isInside(navaid.position, 0, 0, toRTT)) return;
  // Drawn first so that the halo lies beneath the symbol.
  if (selected) drawHalo(map, navaid.position, toRTT, 2.0);
  Symbol symbol = symbolOf(navaid);
  if (symbol.onMap) drawSymbol(map, index, navaid.position, toRTT, symbol);
  // The lock is asked first, so it is consulted for selected elements and for those without a
  // symbol too.
  if (map->handleOneTimeRenderLock(index, selected) || selected || !symbol.onMap) return;
  const std::optional<LabelStyle> identStyle = identStyleOf(index, map, navaid);
  if (identStyle) addSymbolLabel(map, navaid.identifier, navaid.position, symbol.scale, *identStyle);
}

void ANavaidRenderer::drawSymbol(IMap2D* map, int index, const ChartPosition& position, bool toRTT,
                                 Symbol& symbol) const {
  Drawer2D* drawer = context->getDrawer();
  drawer->setColor(symbol.tint);
  map->drawSingleMapElement(index, symbol.texture, position, toRTT, symbol.aspect ? &*symbol.aspect : nullptr,
                            symbol.scale, false);
  // Back to white, or the tint would carry over to what is drawn next with this drawer.
  drawer->setColor(irr::video::SColor(0xffffffff));
}

bool ANavaidRenderer::isMouseOver2D(IMap2D* map, IChartElement* element, int index,
                                    const irr::core::vector2d<int>& pointer) {
  return isVisible2D(index, map, element) && isOverSymbol(map, element->getPosition(), pointer);
}

void ANavaidRenderer::render3D(IChartElement* element, IMap3D* map, int index) {
  if (isPotentiallyRenderable3D(index, map, navaidSummaryOf(element).data())) renderLabel3D(element, map, boxColour);
}

float ANavaidRenderer::renderSketch(IChartElement* element, irr::core::rect<int> area) {
  // Of the symbol only the texture and its aspect matter here; tint and scale play no part.
  const Symbol symbol = symbolOf(*static_cast<ANavaidElement*>(element));
  return drawSketch(symbol.texture, area, symbol.aspect ? &*symbol.aspect : nullptr);
}
