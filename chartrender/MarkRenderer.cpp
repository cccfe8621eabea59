/*
 * Draws a mark on the map as a flag and, close in, adds its name as a label. Drawing and hit
 * testing both depend on the marks option, so a hidden mark cannot be picked. The flag texture is
 * loaded once, in the constructor, and serves the map and the sketch alike.
 */
#include "MarkRenderer.h"

#include "MarkElement.h"
#include "chartTexture.h"

namespace {

constexpr float FLAG_SCALE = 0.75f;
constexpr double NAMES_BELOW = 0.3;
// The flag's aspect.
const irr::core::dimension2d<int> REFERENCE_SIZE(71, 64);

}  // namespace

MarkRenderer::MarkRenderer(Context* ctx, const ChartRenderServices& renderServices)
    : APointRenderer(ctx, renderServices), flagTexture(loadChartTexture(ctx, "media/flag.png")) {}

void MarkRenderer::render2D(IChartElement* element, IMap2D* map, int index, bool toRTT, bool selected) {
  auto& mark = *static_cast<MarkElement*>(element);
  if (!map->getOptions().marks || !map->isInside(mark.position, 0, 0, toRTT)) return;
  // The halo goes first so that the flag is painted over it.
  if (selected) drawHalo(map, mark.position, toRTT, 1.5);
  irr::core::dimension2d<int> reference = REFERENCE_SIZE;
  map->drawSingleMapElement(index, flagTexture, mark.position, toRTT, &reference, FLAG_SCALE, false);
  // The lock call stands on the left of the || so that it is made for a selected mark too;
  // swapping the two would skip it. A selected mark gets no label from here.
  if (map->handleOneTimeRenderLock(index, selected) || selected) return;
  // Zoomed out the name is left out (the map would drop an empty label).
  if (map->getCurrentDegAreaOverScreenArea() >= NAMES_BELOW) return;
  // Dark magenta: the flag's colour at 4.7:1 against the light grey box.
  static const LabelStyle label{irr::video::SColor(0xff8f009c), 1.0f, irr::video::SColor(0xffc8c8c8), true};
  addSymbolLabel(map, mark.name, mark.position, FLAG_SCALE, label);
}

bool MarkRenderer::isMouseOver2D(IMap2D* map, IChartElement* element, int index,
                                 const irr::core::vector2d<int>& pointer) {
  return map->getOptions().marks && isOverSymbol(map, element->getPosition(), pointer);
}

float MarkRenderer::renderSketch(IChartElement* element, irr::core::rect<int> area) {
  return drawSketch(flagTexture, area);
}
