/*
 * Gives the radio station base class what is particular to VOR stations: symbol, identifier style
 * and the texts for lists and titles. The symbol depends on the station's type and the chart
 * style, while the label style depends on the chart style alone. Every method casts the element to
 * VORElement unchecked, so only such elements may be passed in.
 */
#include "VORRenderer.h"

#include "Context.h"
#include "VORElement.h"
#include "chartTexture.h"
#include "frequencyText.h"
#include "utf8.h"

namespace {

// Stations are drawn up to this zoom measure whatever their airways.
constexpr double ALL_VORS_UP_TO = 13.5;
// Multiplied by the style's own symbol scale in symbolOf.
constexpr float VOR_SYMBOL_SCALE = 0.9f;
// The symbols' aspect.
const irr::core::dimension2d<int> VOR_REFERENCE_SIZE(74, 64);

}  // namespace

// Indexed by services.style2D(); the second and third rows are equal, so map tiles do not change
// the look.
const VORRenderer::Style VORRenderer::vstyle[STYLE_COUNT] = {
    {irr::video::SColor(0xffffffff), 1.0f, irr::video::SColor(0xff0000ff), 1.0f, irr::video::SColor(0xffc8c8c8), true},
    {irr::video::SColor(0xff0019b4), 0.7f, irr::video::SColor(0xff0012b4), 0.85f, irr::video::SColor(0xffffffff), false},
    {irr::video::SColor(0xff0019b4), 0.7f, irr::video::SColor(0xff0012b4), 0.85f, irr::video::SColor(0xffffffff), false},
};

VORRenderer::VORRenderer(Context* ctx, const ChartRenderServices& renderServices)
    : ARadioStationRenderer(ctx, renderServices, ALL_VORS_UP_TO, irr::video::SColor(0xff0076ec)),
      vorTexture(loadChartTexture(ctx, "media/vor.png")),
      vordmeTexture(loadChartTexture(ctx, "media/vordme.png")),
      vortacTexture(loadChartTexture(ctx, "media/vortac.png")),
      tacanTexture(loadChartTexture(ctx, "media/tacan.png")) {}

// Plain VOR and any unknown type share the default, as in typeWord, so symbol and word agree.
irr::video::ITexture* VORRenderer::getTypeTexture(int vorType) const {
  switch (vorType) {
    case VORElement::VORTAC: return vortacTexture;
    case VORElement::VORDME: return vordmeTexture;
    case VORElement::TACAN: return tacanTexture;
    default: return vorTexture;
  }
}

const char* VORRenderer::typeWord(int vorType) {
  switch (vorType) {
    case VORElement::VORTAC: return "VORTAC";
    case VORElement::VORDME: return "VOR/DME";
    case VORElement::TACAN: return "TACAN";
    default: return "VOR";
  }
}

ANavaidRenderer::Symbol VORRenderer::symbolOf(const ANavaidElement& navaid) const {
  const Style& style = vstyle[services.style2D()];
  return {getTypeTexture(static_cast<const VORElement&>(navaid).vorType), VOR_SYMBOL_SCALE * style.symbolScale,
          VOR_REFERENCE_SIZE, style.symbolTint, true};
}

// Returns a style for every station; index and zoom have no influence here.
std::optional<APointRenderer::LabelStyle> VORRenderer::identStyleOf(int index, IMap2D* map,
                                                                    const ANavaidElement& navaid) const {
  const Style& style = vstyle[services.style2D()];
  return LabelStyle{style.labelColor, style.labelScale, style.borderColor, style.border};
}

std::string VORRenderer::getSelectionListLabel(IChartElement* element, units::UnitConverter* units) {
  const auto& vor = *static_cast<VORElement*>(element);
  return std::string(typeWord(vor.vorType)) + ": " + vor.identifier;
}

std::vector<std::string> VORRenderer::getSelectionListDetails(IChartElement* element, units::UnitConverter* units,
                                                              bool detailed) {
  const auto& vor = *static_cast<VORElement*>(element);
  // A TACAN is listed by its channel alone, without a frequency.
  if (vor.vorType == VORElement::TACAN) return {vor.tacanChannel};
  std::string line = frequencyText(vor.frequency);
  // A VORTAC on channel 77X gets its frequency, " / " and 77X on one line.
  if (!vor.tacanChannel.empty()) line += " / " + vor.tacanChannel;
  return {line};
}

void VORRenderer::getTitles(std::wstring& title, std::wstring& subtitle, IChartElement* element,
                            units::UnitConverter* units) {
  const auto& vor = *static_cast<VORElement*>(element);
  title = stationTitle(vor.identifier, vor.name);
  const bool tacan = vor.vorType == VORElement::TACAN;
  subtitle = VORElement::getVorTypeName(vor.vorType) + L": ";
  if (!tacan) subtitle += convertUtf8ToWString(frequencyText(vor.frequency));
  // The slash separates the channel from a frequency; a TACAN has none before it, so the channel
  // directly follows the colon.
  if (!vor.tacanChannel.empty()) subtitle += (tacan ? L"" : L" / ") + convertUtf8ToWString(vor.tacanChannel);
}
