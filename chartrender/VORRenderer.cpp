#include "VORRenderer.h"

#include "Context.h"
#include "Drawer2D.h"
#include "VORElement.h"
#include "chartTexture.h"
#include "frequencyText.h"
#include "utf8.h"

namespace {

// Stations are drawn up to this zoom measure whatever their airways.
constexpr double ALL_VORS_UP_TO = 13.5;
constexpr float VOR_SYMBOL_SCALE = 0.9f;
// The symbols' aspect.
const irr::core::dimension2d<int> VOR_REFERENCE_SIZE(74, 64);

}  // namespace

const VORRenderer::Style VORRenderer::vstyle[STYLE_COUNT] = {
    {irr::video::SColor(0xffffffff), 1.0f, irr::video::SColor(0xff0000ff), 1.0f, irr::video::SColor(0xffc8c8c8), true},
    {irr::video::SColor(0xff0019b4), 0.7f, irr::video::SColor(0xff0012b4), 0.85f, irr::video::SColor(0xffffffff), false},
    {irr::video::SColor(0xff0019b4), 0.7f, irr::video::SColor(0xff0012b4), 0.85f, irr::video::SColor(0xffffffff), false},
};

VORRenderer::VORRenderer(Context* ctx, const ChartRenderServices& renderServices)
    : APointRenderer(ctx, renderServices),
      vorTexture(loadChartTexture(ctx, "media/vor.png")),
      vordmeTexture(loadChartTexture(ctx, "media/vordme.png")),
      vortacTexture(loadChartTexture(ctx, "media/vortac.png")),
      tacanTexture(loadChartTexture(ctx, "media/tacan.png")) {}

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

bool VORRenderer::isVisible2D(int index, IMap2D* map, const VORElement& vor) const {
  return isAirwayNavaidVisible2D(isTarget(index), map->getCurrentDegAreaOverScreenArea(), ALL_VORS_UP_TO,
                                 {vor.highAltUsage, vor.lowAltUsage, vor.usedByAirways}, map->getOptions());
}

bool VORRenderer::isPotentiallyRenderable(int index, IMap2D* map, const char* summary) {
  return isAirwayNavaidVisible2D(isTarget(index), map->getCurrentDegAreaOverScreenArea(), ALL_VORS_UP_TO, usageOf(summary),
                                 map->getOptions());
}

bool VORRenderer::isPotentiallyRenderable3D(int index, IMap3D* map, const char* summary) {
  return isAirwayNavaidVisible3D(isTarget(index), map->getOptions(), usageOf(summary));
}

void VORRenderer::render2D(IChartElement* element, IMap2D* map, int index, bool toRTT, bool selected) {
  auto& vor = *static_cast<VORElement*>(element);
  if (!isVisible2D(index, map, vor) || !map->isInside(vor.position, 0, 0, toRTT)) return;
  if (selected) drawHalo(map, vor.position, toRTT, 2.0);
  const Style& style = vstyle[services.style2D()];
  Drawer2D* drawer = context->getDrawer();
  drawer->setColor(style.symbolTint);
  irr::core::dimension2d<int> reference = VOR_REFERENCE_SIZE;
  map->drawSingleMapElement(index, getTypeTexture(vor.vorType), vor.position, toRTT, &reference,
                            VOR_SYMBOL_SCALE * style.symbolScale, false);
  drawer->setColor(irr::video::SColor(0xffffffff));
  if (map->handleOneTimeRenderLock(index, selected) || selected) return;
  const double clearance = VOR_SYMBOL_SCALE * style.symbolScale * map->getSymbolSize();
  map->addRGDText(convertUtf8ToWString(vor.identifier), vor.position, 0, style.labelColor, clearance, clearance,
                  style.border ? &style.borderColor : nullptr, false, style.labelScale, style.border, false, 1.0f);
}

bool VORRenderer::isMouseOver2D(IMap2D* map, IChartElement* element, int index,
                                const irr::core::vector2d<int>& pointer) {
  const auto& vor = *static_cast<VORElement*>(element);
  return isVisible2D(index, map, vor) && isOverSymbol(map, vor.position, pointer);
}

void VORRenderer::render3D(IChartElement* element, IMap3D* map, int index) {
  const auto& vor = *static_cast<VORElement*>(element);
  if (!isAirwayNavaidVisible3D(isTarget(index), map->getOptions(),
                               {vor.highAltUsage, vor.lowAltUsage, vor.usedByAirways}))
    return;
  renderLabel3D(element, map, irr::video::SColor(0xff0076ec));
}

float VORRenderer::renderSketch(IChartElement* element, irr::core::rect<int> area) {
  const int w = sketchSide(area);
  const int h = static_cast<int>(w * 0.8648649 + 0.5);
  const irr::core::vector2d<int> topLeft((area.UpperLeftCorner.X + area.LowerRightCorner.X) / 2 - w / 2,
                                         (area.UpperLeftCorner.Y + area.LowerRightCorner.Y) / 2 - h / 2);
  context->getDrawer()->draw(getTypeTexture(static_cast<VORElement*>(element)->vorType), topLeft,
                             irr::core::dimension2d<int>(w, h), 0, irr::core::vector2d<float>(0, 0));
  return 1.0f;
}

std::string VORRenderer::getSelectionListLabel(IChartElement* element, units::UnitConverter* units) {
  const auto& vor = *static_cast<VORElement*>(element);
  return std::string(typeWord(vor.vorType)) + ": " + vor.identifier;
}

std::vector<std::string> VORRenderer::getSelectionListDetails(IChartElement* element, units::UnitConverter* units,
                                                              bool detailed) {
  const auto& vor = *static_cast<VORElement*>(element);
  if (vor.vorType == VORElement::TACAN) return {vor.tacanChannel};
  std::string line = frequencyText(vor.frequency);
  if (!vor.tacanChannel.empty()) line += " / " + vor.tacanChannel;
  return {line};
}

void VORRenderer::getTitles(std::wstring& title, std::wstring& subtitle, IChartElement* element,
                            units::UnitConverter* units) {
  const auto& vor = *static_cast<VORElement*>(element);
  title = navaidTitle(vor.identifier, vor.name);
  const bool tacan = vor.vorType == VORElement::TACAN;
  subtitle = VORElement::getVorTypeName(vor.vorType) + L": ";
  if (!tacan) subtitle += convertUtf8ToWString(frequencyText(vor.frequency));
  if (!vor.tacanChannel.empty()) subtitle += (tacan ? L"" : L" / ") + convertUtf8ToWString(vor.tacanChannel);
}
