/*
 * Gives the shared radio station drawing what is particular to beacons: a symbol and label look
 * for each chart style, and the texts with the frequency. The constructor fills the style table
 * once; after that symbolOf and identStyleOf look up the current style at each call, so a change
 * of style needs no reloading here.
 */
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
    : ARadioStationRenderer(ctx, renderServices, ALL_UP_TO, irr::video::SColor(0xffc900d0)) {
  // Dark purple on the light grey box of the dark style.
  styles[DARK] = {loadChartTexture(ctx, "media/ndb.png"), 1.0f,
                  {irr::video::SColor(0xff7a1a80), 1.0f, irr::video::SColor(0xffc8c8c8), true}};
  // This symbol is drawn slightly larger than the dark one: 0.9 * 1.1 = 0.99 against 0.9 * 1.0 =
  // 0.9.
  styles[LIGHT] = {loadChartTexture(ctx, "media/icaoNDB.png"), 1.1f,
                   {irr::video::SColor(0xff0012b4), 0.8f, irr::video::SColor(0xffc8c8c8), false}};
  // A copy, so it has to follow the assignment of LIGHT; later changes to LIGHT would not carry
  // over.
  styles[LIGHT_OVER_MAP_TILES] = styles[LIGHT];
}

ANavaidRenderer::Symbol NDBRenderer::symbolOf(const ANavaidElement& navaid) const {
  // The style number indexes the table directly and must stay below STYLE_COUNT.
  const Style& style = styles[services.style2D()];
  return {style.symbol, SYMBOL_SCALE * style.symbolScale, std::nullopt, irr::video::SColor(0xffffffff), true};
}

std::optional<APointRenderer::LabelStyle> NDBRenderer::identStyleOf(int index, IMap2D* map,
                                                                    const ANavaidElement& navaid) const {
  // Returns a style whatever the index, zoom or beacon, so nothing is held back at this point.
  return styles[services.style2D()].label;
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
  title = stationTitle(ndb.identifier, ndb.name);
  subtitle = L"NDB: " + convertUtf8ToWString(convertToString(ndb.frequency)) + L" kHz ";
}
