/*
 * Builds the tables that say how each airspace class looks and works out an airspace's table key,
 * drawing priority and pointer priority. buildAirspaceStyles has to run first, because
 * airspaceStyleKey checks its keys against a finished table and falls back to "Default" or "RAS",
 * which the dark rows supply to all styles. The two priority functions do not use these tables;
 * they share letterDistance, which orders classes by their first letter.
 */
#include "airspaceStyles.h"

#include "AirspaceElement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>

namespace {

using ClassStyle = AirspaceRenderer::Style::ClassStyle;

// The high byte is alpha, so 0x80 makes both fills about half transparent.
constexpr uint32_t FILL = 0x80ff6b3d;
constexpr uint32_t ZONE_FILL = 0x80b1cfff;

// The tables fill this struct by position, so a field that is added or moved must be changed in
// every row too.
struct Row {
  const char* key;
  AirspaceRenderer::Texture texture;
  uint32_t colour;
  float pattern;
  // Multiple of s.
  float width;
  bool plainStrip;
  bool fillGroundBased;
  bool sideFill;
  uint32_t fill;
};

// Style 0, dark.
const Row DARK_ROWS[] = {
    {"Default", AirspaceRenderer::LINE, 0xffffffff, 1.0f, 1.0f, true, false, false, FILL},
    {"A", AirspaceRenderer::LINE, 0xff339bff, 1.0f, 1.25f, true, true, true, FILL},
    {"B", AirspaceRenderer::LINE, 0xff339bff, 1.0f, 1.25f, true, true, true, FILL},
    {"C", AirspaceRenderer::LINE, 0xfff700f7, 1.0f, 1.25f, true, true, true, FILL},
    {"CTR", AirspaceRenderer::LINE, 0xfff700f7, 1.0f, 1.25f, true, true, true, FILL},
    {"D", AirspaceRenderer::DASHED, 0xff8ac6ff, 1.0f, 1.5f, false, true, true, FILL},
    {"E", AirspaceRenderer::LINE, 0xc4404040, 1.0f, 0.9f, true, false, false, FILL},
    {"DO", AirspaceRenderer::LINE, 0xc4404040, 1.0f, 0.9f, true, false, false, FILL},
    {"O", AirspaceRenderer::LINE, 0xc4404040, 1.0f, 0.9f, true, false, false, FILL},
    {"OTHER", AirspaceRenderer::LINE, 0xc4404040, 1.0f, 0.9f, true, false, false, FILL},
    {"F", AirspaceRenderer::LINE, 0xff004080, 1.0f, 0.9f, true, false, false, FILL},
    {"G", AirspaceRenderer::LINE, 0xff004080, 1.0f, 0.9f, true, false, false, FILL},
    {"WA", AirspaceRenderer::DASHED, 0xffffff00, 1.5f, 1.5f, false, false, true, FILL},
    {"AA", AirspaceRenderer::DASHED, 0xffffff00, 1.5f, 1.5f, false, false, true, FILL},
    {"DA", AirspaceRenderer::DASHED, 0xffffff00, 1.5f, 1.5f, false, false, true, FILL},
    {"RA", AirspaceRenderer::DASHED_STRONG, 0xffff3c3c, 1.5f, 1.5f, false, false, true, FILL},
    {"PA", AirspaceRenderer::DASHED_STRONG, 0xffff3c3c, 1.5f, 1.5f, false, false, true, FILL},
    {"TSA", AirspaceRenderer::DASHED_STRONG, 0xffff3c3c, 1.5f, 1.5f, false, false, true, FILL},
    {"TRA", AirspaceRenderer::DASHED_STRONG, 0xffff3c3c, 1.5f, 1.5f, false, false, true, FILL},
    {"MOA", AirspaceRenderer::DASHED, 0xffff00ff, 1.5f, 1.5f, false, false, true, FILL},
    {"ADIZ", AirspaceRenderer::DASHED, 0xffff00ff, 1.5f, 1.5f, false, false, true, FILL},
    {"NSA", AirspaceRenderer::DASHED, 0xffef00b6, 0.5f, 2.14f, false, false, true, FILL},
    {"RAS", AirspaceRenderer::LINE, 0xc400a5a5, 1.0f, 1.0f, true, false, false, FILL},
    {"CTA", AirspaceRenderer::DASHED, 0xff00c602, 1.0f, 1.25f, false, false, true, FILL},
    {"FIR", AirspaceRenderer::DASHED, 0xff00ffff, 1.0f, 1.0f, false, false, false, FILL},
    {"UIR", AirspaceRenderer::DASHED, 0xff00ffff, 1.0f, 1.0f, false, false, false, FILL},
    {"FIS", AirspaceRenderer::DASHED, 0xff00c602, 1.0f, 1.25f, false, false, true, FILL},
    {"RMZ", AirspaceRenderer::NO_SHADE_DASHED, 0xff0010b2, 1.5f, 0.9f, false, true, false, ZONE_FILL},
    {"ATZ", AirspaceRenderer::NO_SHADE_DASHED, 0xff0010b2, 1.5f, 0.9f, false, true, false, ZONE_FILL},
    {"TMZ", AirspaceRenderer::ICAO_TMZ, 0xe6101112, 0.6f, 2.0f, false, false, false, FILL},
    {"PROTECT", AirspaceRenderer::DASHED, 0xffc0c0c0, 0.5f, 1.0f, false, false, false, FILL},
    {"UTA", AirspaceRenderer::LINE, 0xffe0b400, 1.0f, 1.0f, true, false, false, FILL},
    {"TMA", AirspaceRenderer::LINE, 0xffe0b400, 1.0f, 1.0f, true, false, false, FILL},
    {"OCA", AirspaceRenderer::LINE, 0xffe0b400, 1.0f, 1.0f, true, false, false, FILL},
    {"CBA", AirspaceRenderer::LINE, 0xffe0b400, 1.0f, 1.0f, true, false, false, FILL},
    {"AMA", AirspaceRenderer::LINE, 0xff906b00, 1.0f, 0.9f, true, false, false, FILL},
    {"AWY", AirspaceRenderer::DASHED, 0xffe1e100, 2.5f, 1.0f, false, false, false, FILL},
    {"TP", AirspaceRenderer::LINE, 0xffaaaaaa, 1.0f, 1.25f, true, false, false, FILL},
    {"Border", AirspaceRenderer::DASHED, 0xff000000, 0.5f, 1.0f, false, false, false, FILL},
};

// The light styles: the dark table with these entries replaced or added.
const Row LIGHT_ROWS[] = {
    {"A", AirspaceRenderer::ICAO_CD, 0xffd11a3f, 1.0f, 2.0f, true, true, true, FILL},
    {"B", AirspaceRenderer::ICAO_CD, 0xff122484, 1.0f, 2.0f, true, true, true, FILL},
    {"C", AirspaceRenderer::ICAO_CD, 0xff122484, 1.0f, 2.0f, true, true, true, FILL},
    {"D", AirspaceRenderer::ICAO_CD, 0xff122484, 1.0f, 2.0f, true, true, true, FILL},
    {"CTR", AirspaceRenderer::LINE_DASHED, 0xff122484, 1.0f, 1.0f, false, true, true, FILL},
    {"E", AirspaceRenderer::LINE, 0xff001185, 1.0f, 1.0f, true, false, false, FILL},
    {"RA", AirspaceRenderer::ICAO_RA, 0xffff003a, 2.0f, 2.0f, false, false, true, FILL},
    {"PA", AirspaceRenderer::ICAO_RA, 0xffff003a, 2.0f, 2.0f, false, false, true, FILL},
    {"TRA", AirspaceRenderer::ICAO_RA, 0xffff003a, 2.0f, 2.0f, false, false, true, FILL},
    {"TSA", AirspaceRenderer::ICAO_RA, 0xffff003a, 2.0f, 2.0f, false, false, true, FILL},
    {"DA", AirspaceRenderer::ICAO_RA, 0xffff003a, 2.0f, 2.0f, false, false, true, FILL},
    {"WA", AirspaceRenderer::DASHED, 0xffff003a, 1.5f, 1.5f, false, false, false, FILL},
    {"AA", AirspaceRenderer::LINE_DASHED, 0xffb80028, 1.5f, 0.9f, false, false, false, FILL},
    {"FIS", AirspaceRenderer::NO_SHADE_DASHED, 0xff00c01d, 0.75f, 1.25f, false, false, false, FILL},
    {"MRT", AirspaceRenderer::LINE, 0xdcb3001b, 1.0f, 0.5f, true, false, false, FILL},
};

// Creates or overwrites one entry per row and sets every field a row holds, so a light row leaves
// none of the dark values behind. The textures array is indexed by the Texture value and needs an
// entry for each one the rows use. Width is scaled by s, the pattern is not: "D" in the dark table
// with s = 2 gets a line width of 3.
template <size_t N>
void addRows(AirspaceRenderer::Style& style, const Row (&rows)[N], irr::video::ITexture* const* textures, float s) {
  for (const Row& row : rows) {
    ClassStyle& entry = style.classes[row.key];
    entry.lineTexture = textures[row.texture];
    entry.lineColor = irr::video::SColor(row.colour);
    entry.patternScale = row.pattern;
    entry.lineWidth = row.width * s;
    entry.plainStrip = row.plainStrip;
    entry.fillGroundBased = row.fillGroundBased;
    entry.fillColor = irr::video::SColor(row.fill);
    entry.sideFill = row.sideFill;
  }
}

// The listed classes from the one drawn last (highest priority) down.
const char* const CLASS_PRIORITIES[] = {"A",   "B",   "C",    "CTR", "D",   "RA",  "PA",      "UTA", "TMA",
                                        "TSA", "OCA", "WA",   "AA",  "DA",  "CTA", "MOA",     "ADIZ", "NSA",
                                        "RAS", "AWY", "AMA",  "E",   "F",   "G",   "TRA",     "PROTECT", "TP",
                                        "FIR", "UIR", "DO",   "O",   "Border", "OTHER"};
constexpr int CLASS_PRIORITY_COUNT = sizeof CLASS_PRIORITIES / sizeof CLASS_PRIORITIES[0];

// The map is built once, on the first call. Position turns into rank from the end: with 33 entries
// "A" gets 32 and "OTHER" 0, so inserting a class raises all those listed before it by one.
const std::unordered_map<std::string, int>& classPriorityMap() {
  static const std::unordered_map<std::string, int> ranks = [] {
    std::unordered_map<std::string, int> map;
    for (int i = 0; i < CLASS_PRIORITY_COUNT; ++i) map[CLASS_PRIORITIES[i]] = CLASS_PRIORITY_COUNT - 1 - i;
    return map;
  }();
  return ranks;
}

// Distance of the class's first letter from "A" (0 for an empty class), at most limit.
int letterDistance(const std::string& airspaceClass, int limit) {
  // The cast keeps bytes above 127 from becoming negative. An empty class counts as code 0, which
  // is 65 away from 'A', so it gets the full limit. Distance works in both directions: '1' and 'Q'
  // are both 16 away.
  const int c = airspaceClass.empty() ? 0 : static_cast<unsigned char>(airspaceClass[0]);
  return std::min(std::abs(c - 'A'), limit);
}

// Class "F" areas named after a restriction ("CYR...", "CYA...", "CYD..."): the last such mark.
const char* restrictionKeyOfName(const std::string& name) {
  // The index is signed because a name shorter than three bytes starts below zero; the loop is
  // then skipped and the result is "F". Going backwards makes the last mark win: a name with "CYA"
  // and later "CYR" gives "RA".
  for (long long i = static_cast<long long>(name.size()) - 3; i >= 0; --i) {
    const size_t at = static_cast<size_t>(i);
    // "CY" followed by some other letter is no mark, and the search goes on towards the start.
    if (name[at] != 'C' || name[at + 1] != 'Y') continue;
    const char kind = name[at + 2];
    if (kind == 'R') return "RA";
    if (kind == 'A' || kind == 'D') return "WA";
  }
  return "F";
}

}  // namespace

void buildAirspaceStyles(AirspaceRenderer::Style (&styles)[IChartElementRenderer::STYLE_COUNT],
                         irr::video::ITexture* const* textures, float s) {
  // Every style gets the full dark table first, so classes without a light row, such as "FIR",
  // still have an entry in the light styles. The light rows must come afterwards, or the dark ones
  // would overwrite them. Clearing makes a repeated call, for example with another s, start
  // afresh.
  for (AirspaceRenderer::Style& style : styles) {
    style.classes.clear();
    addRows(style, DARK_ROWS, textures, s);
  }
  addRows(styles[IChartElementRenderer::LIGHT], LIGHT_ROWS, textures, s);
  addRows(styles[IChartElementRenderer::LIGHT_OVER_MAP_TILES], LIGHT_ROWS, textures, s);
}

// The table should be the one for style2D, since the tables differ: "MRT" has an entry only in the
// light ones and becomes "Default" in the dark one.
std::string airspaceStyleKey(const AirspaceElement& element, int style2D, const AirspaceRenderer::Style& table) {
  const std::string& airspaceClass = element.airspaceClass;
  // In the light styles a "D" that starts at the surface takes the look of "CTR"; one with a
  // higher floor keeps its own.
  if (style2D != IChartElementRenderer::DARK && AirspaceElement::isSurfaceLimit(element.bottom) &&
      (airspaceClass == "B" || airspaceClass == "C" || airspaceClass == "D"))
    return "CTR";
  if (airspaceClass == "RAS") {
    const std::string localType = extractRASLocalType(element.name);
    // The local type is returned as it is, without passing through the rules for "F" or surface
    // limits. A type the table lacks falls back to "RAS".
    return table.classes.count(localType) ? localType : "RAS";
  }
  // "RA", "WA" and "F" all come from the dark rows, so this result needs no lookup.
  if (airspaceClass == "F") return restrictionKeyOfName(element.name);
  return table.classes.count(airspaceClass) ? airspaceClass : "Default";
}

int airspaceDrawingPriority(const std::string& airspaceClass) {
  const auto rank = classPriorityMap().find(airspaceClass);
  // Listed classes get 401 for "OTHER" up to 433 for "A".
  if (rank != classPriorityMap().end()) return 401 + rank->second;
  // Unlisted classes get 434 to 460, above all the listed ones: "TMZ" is 19 letters from 'A' and
  // gets 441. One more listed class would bring "A" to 434 and end this separation.
  return 460 - letterDistance(airspaceClass, 26);
}

// Adds three terms to a base of 400, size weighing most: small areas win over large ones, then
// letters near 'A', then low floors. A "D" with its bottom at 4000 and a 12.5 km extent gets 400 +
// 90 + 700 + 87000 = 88190.
int airspaceSelectPriority(const AirspaceElement& element) {
  // NO_LIMIT is treated as 0 and the clamp keeps the floor term between 0 and 100.
  const int32_t bottom = element.bottom == AirspaceElement::NO_LIMIT ? 0 : std::clamp(element.bottom, 0, 40000);
  const int floorTerm = 100 - bottom / 400;
  const int letterTerm = 1000 - 100 * letterDistance(element.airspaceClass, 10);
  // The root turns the bounding area into the side of an equal square; the division by a million
  // makes it kilometres when the area is in square metres.
  const double km = std::sqrt(element.bbArea / 1000000.0);
  // The integer division drops part of a kilometre, so the term moves in steps of 1000. The test
  // for more than 100 km keeps it from going negative and also limits the value converted to int.
  const int sizeTerm = km > 100 ? 0 : 1000 * ((100000 - static_cast<int>(std::floor(1000 * km))) / 1000);
  return 400 + floorTerm + letterTerm + sizeTerm;
}
