/*
 * Draws points of interest on the 2D map as a tinted icon with a text label. The constructor loads
 * three textures and expands the looks table into styles, one entry for each chart style and type,
 * which render2D and renderSketch then read. isVisible is the common gate: the early summary test,
 * the drawing and the pointer test all ask it, so a type hidden by options or zoom cannot be hit
 * either. All tables are indexed by the element's type number, so a change to the numbering must
 * be carried through each of them.
 */
#include "POIRenderer.h"

#include "Context.h"
#include "Drawer2D.h"
#include "IMap2D.h"
#include "POIElement.h"
#include "chartTexture.h"
#include "userAltitude.h"
#include "utf8.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

namespace {

// Limits are tested as limit >= zoom measure, so this one passes for every finite measure.
constexpr double NO_LIMIT = DBL_MAX;
// With the same test a limit of 0 fails for every measure above 0, which hides the type at any
// real zoom.
constexpr double NEVER = 0;
// Names up to this many characters stay on one line; breaks are searched around this place.
constexpr size_t ONE_LINE = 13;
// The length after cutting, the two full stops included.
constexpr size_t LONGEST_NAME = 30;
// Applies only to names in which no place to break was found.
constexpr size_t LONGEST_UNBROKEN = 20;
constexpr float TEXT_SCALE = 0.4f;
// Half the side of the square that reacts to the pointer, in symbol sizes.
constexpr double POINTER_REACH = 0.4;

// The values index the icons array in the constructor, so both must keep the same order.
enum Icon { NO_ICON, POI, ICAO_POI, PEAK };

// Per type: the icon, its colour and the label colour in the dark style, then in the light one.
struct Look {
  Icon icon0;
  irr::u32 iconColour0;
  irr::u32 labelColour0;
  Icon icon1;
  irr::u32 iconColour1;
  irr::u32 labelColour1;
};

constexpr irr::u32 PLACE = 0xffd6d6d6;
constexpr irr::u32 WATER0 = 0xff5ca8ff;
constexpr irr::u32 WATER1 = 0xff1ba7cd;

// One row per type number, in the order of type2label. The constructor reads it once; later
// changes of look go through styles.
const Look looks[POIRenderer::TYPE_COUNT] = {
    {NO_ICON, 0xff000000, 0xff000000, NO_ICON, 0xff000000, 0xff000000},  // country
    {NO_ICON, 0xff202020, 0xff202020, NO_ICON, 0xff202020, 0xff202020},  // state
    {NO_ICON, 0xff404040, 0xff404040, NO_ICON, 0xff404040, 0xff404040},  // region
    {POI, 0xffff0000, 0xffff0000, ICAO_POI, 0xffffffff, 0xff000000},     // province
    {POI, 0xff00ff00, 0xff00ff00, ICAO_POI, 0xffffffff, 0xff000000},     // district
    {POI, 0xff0000ff, 0xff0000ff, ICAO_POI, 0xffffffff, 0xff000000},     // county
    {POI, PLACE, PLACE, ICAO_POI, 0xffffffff, 0xff000000},               // municipality
    {POI, PLACE, PLACE, ICAO_POI, 0xffffffff, 0xff000000},               // city
    {POI, PLACE, PLACE, ICAO_POI, 0xffffffff, 0xff000000},               // borough
    {POI, PLACE, PLACE, ICAO_POI, 0xffffffff, 0xff000000},               // suburb
    {POI, PLACE, PLACE, ICAO_POI, 0xffffffff, 0xff000000},               // town
    {POI, PLACE, PLACE, ICAO_POI, 0xffffffff, 0xff000000},               // village
    {POI, PLACE, PLACE, ICAO_POI, 0xffffffff, 0xff000000},               // hamlet
    {NO_ICON, 0xff000000, 0xff000000, NO_ICON, 0xff000000, 0xff000000},  // continent
    {NO_ICON, 0xff000000, 0xff000000, NO_ICON, 0xff000000, 0xff000000},  // archipelago
    {NO_ICON, 0xff000000, 0xff000000, NO_ICON, 0xff000000, 0xff000000},  // island
    {NO_ICON, 0xff000000, 0xff000000, NO_ICON, 0xff000000, 0xff000000},  // islet
    {NO_ICON, WATER0, WATER0, NO_ICON, WATER1, WATER1},                  // sea
    {NO_ICON, WATER0, WATER0, NO_ICON, WATER1, WATER1},                  // ocean
    {PEAK, 0xff4c3f20, 0xff4c3f20, PEAK, 0xff4c3f20, 0xff4c3f20},        // peak
    {PEAK, 0xffae1613, 0xffae1613, PEAK, 0xffae1613, 0xffae1613},        // volcano
    {NO_ICON, WATER0, WATER0, NO_ICON, WATER1, WATER1},                  // small lake
    {NO_ICON, WATER0, WATER0, NO_ICON, WATER1, WATER1},                  // lake
    {NO_ICON, WATER0, WATER0, NO_ICON, WATER1, WATER1},                  // lake
    {NO_ICON, WATER0, WATER0, NO_ICON, WATER1, WATER1},                  // large lake
};

// Must be asked before a type is used as an index, because summaries and elements may carry any
// number.
bool isInTable(int type) { return type >= 0 && type < POIRenderer::TYPE_COUNT; }
// A range test, so it holds only while the settlement types are numbered without gaps from STATE
// to HAMLET.
bool isSettlement(int type) { return type >= POIElement::STATE && type <= POIElement::HAMLET; }
bool isMountain(int type) { return type == POIElement::PEAK || type == POIElement::VOLCANO; }
// The places whose icon is more transparent over map tiles.
bool isPlaceWithIcon(int type) { return type >= POIElement::PROVINCE && type <= POIElement::HAMLET; }

// The character found is overwritten with the line feed, so a hyphen at the break disappears from
// the label.
bool isBreak(wchar_t c) { return c == L'\t' || c == L'\n' || c == L' ' || c == L'-' || c == L'_'; }

// Keeps the first length - 2 characters and two full stops.
void cutWithDots(std::wstring& text, size_t length) { text = text.substr(0, length - 2) + L".."; }

}  // namespace

// The four lake sizes differ only in zoom limits and share one word here.
const char* const POIRenderer::type2label[TYPE_COUNT] = {
    "Country", "State",     "Region",      "Province", "District", "County", "Municipality", "City",   "Borough",
    "Suburb",  "Town",      "Village",     "Hamlet",   "Continent", "Archipelago", "Island", "Islet", "Sea",
    "Ocean",   "Peak",      "Volcano",     "Lake",     "Lake",     "Lake",   "Lake"};
// A town, with 0.225, is drawn at a measure of 0.2 but no longer at 0.3. The measure grows as the
// map is zoomed out.
const double POIRenderer::poiDAOSA[TYPE_COUNT] = {NO_LIMIT, 63,    NEVER, NEVER,    NEVER,    NEVER, 0.87,
                                                  0.87,     0.5,   0.044, 0.225,    0.044,    0.0038, NO_LIMIT,
                                                  2.5,      0.5,   0.5,   NO_LIMIT, NO_LIMIT, 0.5,   0.5,
                                                  0.008,    0.045, 1.1,   2.5};
// Only peaks and volcanoes lose their label before their icon: at a measure of 0.3 their icon
// still passes its limit of 0.5, but the label fails at 0.095.
const double POIRenderer::poiTextDAOSA[TYPE_COUNT] = {
    NO_LIMIT, NO_LIMIT, NO_LIMIT, NO_LIMIT, NO_LIMIT, NO_LIMIT, NO_LIMIT, NO_LIMIT, NO_LIMIT,
    NO_LIMIT, NO_LIMIT, NO_LIMIT, NO_LIMIT, NO_LIMIT, NO_LIMIT, NO_LIMIT, NO_LIMIT, NO_LIMIT,
    NO_LIMIT, 0.095,    0.095,    NO_LIMIT, NO_LIMIT, NO_LIMIT, NO_LIMIT};
const float POIRenderer::poiScale[TYPE_COUNT] = {0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f,
                                                 0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f,
                                                 0.4f, 0.28f, 0.28f, 0.4f, 0.4f, 0.4f, 0.4f};

POIRenderer::POIRenderer(Context* ctx, const ChartRenderServices& renderServices)
    : APointRenderer(ctx, renderServices),
      poiTexture(loadChartTexture(ctx, "media/poi.png")),
      icaoPoiTexture(loadChartTexture(ctx, "media/icaoPOI.png")),
      peakTexture(loadChartTexture(ctx, "media/peak.png")) {
  // The null entry stands for NO_ICON; render2D tests for it and then draws the label alone.
  irr::video::ITexture* const icons[] = {nullptr, poiTexture, icaoPoiTexture, peakTexture};
  for (int type = 0; type < TYPE_COUNT; ++type) {
    const Look& look = looks[type];
    const float elevation = isMountain(type) ? 0.5f : 0.0f;
    styles[DARK][type] = {icons[look.icon0], irr::video::SColor(look.iconColour0), elevation,
                          irr::video::SColor(look.labelColour0)};
    styles[LIGHT][type] = {icons[look.icon1], irr::video::SColor(look.iconColour1), elevation,
                           irr::video::SColor(look.labelColour1)};
    // The copy has to follow the LIGHT entry, which must be complete by then; only the icon's
    // alpha differs afterwards.
    styles[LIGHT_OVER_MAP_TILES][type] = styles[LIGHT][type];
    // 0xc4 is 196 of 255, about 77 percent opaque. The label colour keeps its full alpha.
    if (isPlaceWithIcon(type)) styles[LIGHT_OVER_MAP_TILES][type].iconColor.setAlpha(0xc4);
  }
}

// The table check comes first because the last line indexes poiDAOSA with the type.
bool POIRenderer::isVisible(int type, IMap2D* map) {
  if (!isInTable(type)) return false;
  const MapOptionFlags& options = map->getOptions();
  // The pois option governs every type; cities and peaks each hide a further group, so a peak
  // needs both pois and peaks.
  if (!options.pois || (isSettlement(type) && !options.cities) || (isMountain(type) && !options.peaks)) return false;
  return poiDAOSA[type] >= map->getCurrentDegAreaOverScreenArea();
}

// Decides from the type in the summary's second byte alone, without the element; render2D repeats
// the test and adds the position. The cast keeps bytes above 127 from turning negative where char
// is signed.
bool POIRenderer::isPotentiallyRenderable(int index, IMap2D* map, const char* summary) {
  return isVisible(static_cast<unsigned char>(summary[1]), map);
}

// Works on the wide text, so lengths and positions count wchar_t units, not UTF-8 bytes. Names of
// up to 13 units pass unchanged. For "Newcastle upon Tyne" the search looks at index 13, then 12
// and 14, finds the blank at 14 and yields "Newcastle upon" above "Tyne".
std::wstring POIRenderer::labelText(const std::wstring& name, int type, int elevation,
                                    const units::UnitConverter* units, bool& withElevation) {
  std::wstring text = name;
  size_t n = text.size();
  if (n > ONE_LINE) {
    if (n > LONGEST_NAME) {
      // Keeps 28 characters plus the dots, 30 in all; n must follow, since it bounds the search
      // below.
      cutWithDots(text, LONGEST_NAME);
      n = LONGEST_NAME;
    }
    bool broken = false;
    // Enough steps to reach both ends: 14 steps go down from index 13 to 0, and n - 13 steps go up
    // to n - 1. For n = 30 that is 17 steps, the last one testing index 29.
    const size_t tries = std::max(ONE_LINE + 1, n - ONE_LINE);
    for (size_t i = 0; i < tries && !broken; ++i) {
      // The lower index is tried first, so of two breaks equally far away the earlier one wins.
      // Signed arithmetic is needed because the lower index drops below 0 once i exceeds 13.
      for (const long long at : {static_cast<long long>(ONE_LINE) - static_cast<long long>(i),
                                 static_cast<long long>(ONE_LINE + i)}) {
        if (at < 0 || at >= static_cast<long long>(n) || !isBreak(text[static_cast<size_t>(at)])) continue;
        text[static_cast<size_t>(at)] = L'\n';
        // The break leaves only the inner loop; this flag ends the outer one.
        broken = true;
        break;
      }
    }
    // Unbroken names of 14 to 20 characters stay whole on one line; from 21 on, 18 characters and
    // the dots remain.
    if (!broken && n > LONGEST_UNBROKEN) cutWithDots(text, LONGEST_UNBROKEN);
  }
  // Assigned on every path, so the caller need not rely on its earlier value. The sentinel must be
  // excluded before the elevation is converted to text.
  withElevation = isMountain(type) && elevation != POIElement::UNKNOWN_ELEVATION;
  if (withElevation) text += L"\n" + std::to_wstring(altitudeInUserUnit(elevation, units));
  return text;
}

void POIRenderer::render2D(IChartElement* element, IMap2D* map, int index, bool toRTT, bool selected) {
  auto& poi = *static_cast<POIElement*>(element);
  // Returning here also protects the lookups below, since isVisible rejects types outside the
  // tables. The drawer's colour has not been changed yet, so nothing needs restoring.
  if (!isVisible(poi.type, map) || !map->isInside(poi.position, 0, 0, toRTT)) return;
  const Entry& entry = styles[services.style2D()][poi.type];
  Drawer2D* drawer = context->getDrawer();
  drawer->setColor(entry.iconColor);
  if (entry.icon)
    map->drawSingleMapElement(index, entry.icon, poi.position, toRTT, nullptr, poiScale[poi.type], false);
  // The lock is asked last, only for a label within its zoom limit; when it answers true, the
  // label is skipped and the icon stays.
  if (poiTextDAOSA[poi.type] >= map->getCurrentDegAreaOverScreenArea() &&
      !map->handleOneTimeRenderLock(index, selected)) {
    bool withElevation = false;
    const std::wstring text =
        labelText(convertUtf8ToWString(poi.name), poi.type, poi.elevation, services.units, withElevation);
    // Follows the icon's scale, so the label keeps clear of it: a symbol size of 50 and a scale of
    // 0.4 give 20.
    const double clearance = map->getSymbolSize() * poiScale[poi.type];
    map->addRGDText(text, poi.position, 180, entry.labelColor, clearance, clearance, nullptr, true, TEXT_SCALE, false,
                    true, withElevation ? entry.elevationLabel : 0.0f);
  }
  // The icon's tint would otherwise carry over to whatever is drawn next.
  drawer->setColor(irr::video::SColor(0xffffffff));
}

bool POIRenderer::isMouseOver2D(IMap2D* map, IChartElement* element, int index,
                                const irr::core::vector2d<int>& pointer) {
  const auto& poi = *static_cast<POIElement*>(element);
  if (!isVisible(poi.type, map)) return false;
  // A pointer exactly on the viewport's border counts as outside.
  if (pointer.X <= 0 || pointer.X >= map->getViewPortWidth() || pointer.Y <= 0 || pointer.Y >= map->getViewPortHeight())
    return false;
  const irr::core::vector2d<int> s = map->calcScreenCoordinates(poi.position.longitude, poi.position.latitude, false);
  // The hit area is a square around the position, whatever the icon's own scale: a symbol size of
  // 50 reaches 20 pixels each way.
  const double reach = POINTER_REACH * map->getSymbolSize();
  return std::abs(pointer.X - s.X) <= reach && std::abs(pointer.Y - s.Y) <= reach;
}

// Zoom and options play no part here. A type without an icon, such as a sea, is shown with the poi
// texture in its own icon colour; a type outside the table gets the same texture in white.
float POIRenderer::renderSketch(IChartElement* element, irr::core::rect<int> area) {
  const int type = static_cast<POIElement*>(element)->type;
  const Entry* entry = isInTable(type) ? &styles[services.style2D()][type] : nullptr;
  Drawer2D* drawer = context->getDrawer();
  drawer->setColor(entry ? entry->iconColor : irr::video::SColor(0xffffffff));
  const float scale = drawSketch(entry && entry->icon ? entry->icon : poiTexture, area);
  drawer->setColor(irr::video::SColor(0xffffffff));
  return scale;
}

std::string POIRenderer::getSelectionListLabel(IChartElement* element, units::UnitConverter* units) {
  const auto& poi = *static_cast<POIElement*>(element);
  // An unknown type contributes no word, and the colon is then left out too, so the name stands
  // alone.
  std::string label = isInTable(poi.type) ? type2label[poi.type] : "";
  if (!poi.name.empty()) label += (label.empty() ? "" : ": ") + poi.name;
  // Unlike the map label, this adds a known elevation for every type, not just for peaks and
  // volcanoes.
  if (poi.elevation != POIElement::UNKNOWN_ELEVATION) {
    label += "\n(" + std::to_string(altitudeInUserUnit(poi.elevation, units)) + altitudeUnitLabel(units) + ")";
  }
  return label;
}
