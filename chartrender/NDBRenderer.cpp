#include "NDBRenderer.h"

#include "Context.h"
#include "NDBElement.h"
#include "chartTexture.h"
#include "convertTo.h"
#include "utf8.h"

namespace {

// Beacons are drawn up to this zoom measure whatever their airways.
constexpr double ALL_UP_TO = 2.5;
constexpr float SYMBOL_SCALE = 0.9f;

}  // namespace

NDBRenderer::NDBRenderer(Context* ctx, const ChartRenderServices& renderServices)
    : APointRenderer(ctx, renderServices) {
  // Dark purple on the light grey box of the dark style.
  styles[DARK] = {loadChartTexture(ctx, "media/ndb.png"), 1.0f, irr::video::SColor(0xff7a1a80), 1.0f,
                  irr::video::SColor(0xffc8c8c8), true};
  styles[LIGHT] = {loadChartTexture(ctx, "media/icaoNDB.png"), 1.1f, irr::video::SColor(0xff0012b4), 0.8f,
                   irr::video::SColor(0xffc8c8c8), false};
  styles[LIGHT_OVER_MAP_TILES] = styles[LIGHT];
}

bool NDBRenderer::isVisible2D(int index, IMap2D* map, const NDBElement& ndb) const {
  return isAirwayNavaidVisible2D(isTarget(index), map->getCurrentDegAreaOverScreenArea(), ALL_UP_TO,
                                 {ndb.highAltUsage, ndb.lowAltUsage, ndb.usedByAirways}, map->getOptions());
}

bool NDBRenderer::isPotentiallyRenderable(int index, IMap2D* map, const char* summary) {
  return isAirwayNavaidVisible2D(isTarget(index), map->getCurrentDegAreaOverScreenArea(), ALL_UP_TO, usageOf(summary),
                                 map->getOptions());
}

bool NDBRenderer::isPotentiallyRenderable3D(int index, IMap3D* map, const char* summary) {
  return isAirwayNavaidVisible3D(isTarget(index), map->getOptions(), usageOf(summary));
}

void NDBRenderer::render2D(IChartElement* element, IMap2D* map, int index, bool toRTT, bool selected) {
  auto& ndb = *static_cast<NDBElement*>(element);
  if (!isVisible2D(index, map, ndb) || !map->isInside(ndb.position, 0, 0, toRTT)) return;
  const Style& style = styles[services.style2D()];
  if (selected) drawHalo(map, ndb.position, toRTT, 2.0);
  map->drawSingleMapElement(index, style.symbol, ndb.position, toRTT, nullptr, SYMBOL_SCALE * style.symbolScale, false);
  if (map->handleOneTimeRenderLock(index, selected) || selected) return;
  const double clearance = SYMBOL_SCALE * style.symbolScale * map->getSymbolSize();
  map->addRGDText(convertUtf8ToWString(ndb.identifier), ndb.position, 0, style.labelColor, clearance, clearance,
                  style.border ? &style.borderColor : nullptr, false, style.labelScale, style.border, false, 1.0f);
}

bool NDBRenderer::isMouseOver2D(IMap2D* map, IChartElement* element, int index,
                                const irr::core::vector2d<int>& pointer) {
  const auto& ndb = *static_cast<NDBElement*>(element);
  return isVisible2D(index, map, ndb) && isOverSymbol(map, ndb.position, pointer);
}

void NDBRenderer::render3D(IChartElement* element, IMap3D* map, int index) {
  const auto& ndb = *static_cast<NDBElement*>(element);
  if (!isAirwayNavaidVisible3D(isTarget(index), map->getOptions(),
                               {ndb.highAltUsage, ndb.lowAltUsage, ndb.usedByAirways}))
    return;
  renderLabel3D(element, map, irr::video::SColor(0xffc900d0));
}

float NDBRenderer::renderSketch(IChartElement* element, irr::core::rect<int> area) {
  return drawSquareSketch(styles[services.style2D()].symbol, area);
}

std::string NDBRenderer::getSelectionListLabel(IChartElement* element, units::UnitConverter* units) {
  return "NDB: " + static_cast<NDBElement*>(element)->identifier;
}

std::vector<std::string> NDBRenderer::getSelectionListDetails(IChartElement* element, units::UnitConverter* units,
                                                              bool detailed) {
  return {convertToString(static_cast<NDBElement*>(element)->frequency) + " kHz"};
}

void NDBRenderer::getTitles(std::wstring& title, std::wstring& subtitle, IChartElement* element,
                            units::UnitConverter* units) {
  const auto& ndb = *static_cast<NDBElement*>(element);
  title = navaidTitle(ndb.identifier, ndb.name);
  subtitle = L"NDB: " + convertUtf8ToWString(convertToString(ndb.frequency)) + L" kHz ";
}
