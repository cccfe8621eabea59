// The standard configuration: general settings and the default pages of panels. Pages are built
// from a few arrangements (a column of one-value read-outs, a block of engine gauges, the six dial
// instruments) so that landscape and portrait layouts stay consistent with each other.

#include "FactoryOrders.h"
#include "IniFile.h"
#include "convertTo.h"
#include "standardFiles.h"

#include <string>
#include <vector>

namespace {

// Edges as fractions of the whole view, with y growing downwards: sx and sy are the left and top,
// tx and ty the right and bottom, not a width and height. {0.5, 0, 1, 1} is the right half.
struct Rect {
  double sx, sy, tx, ty;
};

// The numbers are positions in the PANEL list of factorySlots and are also written as
// FactoryIndex, so they must follow that list's order. 10 and 14 have no name here because no page
// below uses them.
enum Factory {
  ATTITUDE = 0,
  TURN_COORDINATOR = 1,
  MAP_2D = 2,
  MAP_3D = 3,
  ALTIMETER = 4,
  COMPASS = 5,
  ONE_VALUE = 6,
  WARNING_LAMP = 7,
  VERTICAL_SPEED = 8,
  SPEED = 9,
  G_METER = 11,
  BATTERY = 12,
  CHECKLIST = 13,
  DETAILS = 15,
  SIDE_VIEW = 16,
  GLIDE_INFO = 17,
  ENGINE = 18,
};

// The enumerator indexes the list without a range check, so a new one needs an existing slot.
const std::string& factoryName(Factory factory) {
  return factorySlots(FactoryList::PANEL)[static_cast<size_t>(factory)].storedName;
}

using Options = std::vector<std::pair<std::string, std::string>>;

// What the chart views draw unless the user filters it out.
const Options chartFilters = {{"drawAirports", "1"},  {"drawAirspaces", "1"}, {"drawAirways", "0"},
                              {"drawCities", "1"},    {"drawNDBs", "1"},      {"drawObstacles", "1"},
                              {"drawPOIs", "1"},      {"drawTerrain", "1"},   {"drawTraffic", "1"},
                              {"drawVORs", "1"},      {"drawWaypoints", "1"}, {"drawGroundGeometry", "1"}};

// Takes its argument by value, so the shared chartFilters stay unchanged and the filters follow
// the caller's own options.
Options withFilters(Options options) {
  options.insert(options.end(), chartFilters.begin(), chartFilters.end());
  return options;
}

// The moving map's own option keys (with the values a map panel has before it reads its section,
// VFR charts as background) and the general keys of its section.
Options mapOptions() {
  Options options = {{"Sensor0", "0"},         {"SensorCount", "1"},     {"mapElementSize", "1"},
                     {"maxElementDrawArea", "0.3"}, {"northUp", "0"},      {"planeSize", "1"},
                     {"transparency", "0"},    {"transpval", "160"},     {"useRTT", "1"},
                     {"zoom", "9"},            {"bgType", "vfr"},        {"drawNose", "1"},
                     {"noseLength", "10"},     {"textSize", "1"},        {"airspacesBelow", "10000"},
                     {"trafficFilterAlt", "0"}};
  const char* const on[] = {"terrainEnable", "chartElements", "descriptions", "succeedingProcedures", "lowIFR",
                            "airspaces", "taxiways", "highways", "railways", "water", "coastlines",
                            "countryborders", "pois", "cities", "peaks"};
  const char* const off[] = {"lowObstacles", "privateAirports", "heliports", "glider", "closed",
                             "highIFR", "irrelevant", "marks", "airways"};
  // The flags are kept as two lists of names, so moving a key from one to the other changes its
  // default. A key belongs in one list only, otherwise it would be written with both values.
  for (const char* key : on) options.emplace_back(key, "1");
  for (const char* key : off) options.emplace_back(key, "0");
  return options;
}

// A gauge of 0 to 100 with green in the middle, yellow and red towards both ends.
Options engineOptions() {
  Options options = {{"canName", ""}, {"roundTo", "0"}, {"limits.minimum", "0"}, {"limits.maximum", "100"},
                     {"SensorCount", "0"}};
  // The bands meet without a gap: red 0 to 10, yellow 10 to 20, green 20 to 80, yellow 80 to 90,
  // red 90 to 100. Each becomes three keys, for example green.start = 20, green.end = 80 and
  // green.used = 1. When one limit moves, its neighbour has to move with it.
  const struct {
    const char* band;
    int start, end;
  } bands[] = {{"green", 20, 80}, {"firstYellow", 10, 20}, {"secondYellow", 80, 90}, {"firstRed", 0, 10},
               {"secondRed", 90, 100}};
  for (const auto& b : bands) {
    const std::string band = b.band;
    options.emplace_back(band + ".start", convertToString(b.start));
    options.emplace_back(band + ".end", convertToString(b.end));
    options.emplace_back(band + ".used", "1");
  }
  return options;
}

// Gives the keys that every section of a factory starts with; PageWriter::add writes them before
// the panel's own extras. Each result carries a SensorCount that matches its numbered Sensor keys:
// the turn coordinator has Sensor0 and Sensor1, hence 2. Factories without a case, such as
// G_METER, CHECKLIST and DETAILS, get just a count of 0.
Options defaultOptions(Factory factory) {
  switch (factory) {
    case ATTITUDE:
    case VERTICAL_SPEED: return {{"Sensor0", "0"}, {"SensorCount", "1"}};
    case TURN_COORDINATOR: return {{"DrawText?", "1"}, {"Sensor0", "0"}, {"Sensor1", "0"}, {"SensorCount", "2"}};
    case MAP_2D: return mapOptions();
    case MAP_3D:
      return withFilters({{"Sensor0", "0"},        {"SensorCount", "1"},     {"Sight", "40000"},
                          {"pfdColor.A", "255"},   {"pfdColor.R", "0"},      {"pfdColor.G", "255"},
                          {"pfdColor.B", "0"},     {"pfdSize", "1"},         {"pfdVertRatio", "0.5"},
                          {"planeWidth", "10"},    {"renderAltBar", "1"},    {"renderSpeedBar", "1"},
                          {"renderTrackBar", "1"}, {"renderVSpeedBar", "1"}, {"renderBank", "1"},
                          {"speedRange", "100"},   {"trackRange", "60"},     {"vSpeedRange", "2000"},
                          {"useSkyBox", "1"}});
    case ALTIMETER: return {{"Sensor0", "0"}, {"SensorCount", "1"}, {"drawAirspaces", "1"}, {"drawTerrain", "1"}};
    case COMPASS: return {{"Sensor0", "0"}, {"SensorCount", "1"}, {"drawNDBs", "1"}, {"drawVORs", "1"}};
    case ONE_VALUE:
      return {{"Color", "0"},          {"Color.A", "255"},         {"Color.R", "255"},
              {"Color.G", "255"},      {"Color.B", "255"},         {"Font", "Heebo Medium"},
              {"drawBottomBorder", "1"}, {"drawRightBorder", "1"}, {"SensorCount", "0"}};
    case WARNING_LAMP: return {{"Type", "DEFAULTSENSORS"}, {"fillBackground", "1"}, {"SensorCount", "0"}};
    case SPEED: return {{"deltaDesc", "0"}, {"speedFallOff", "0.9"}, {"SensorCount", "0"}};
    case BATTERY: return {{"fillBackground", "1"}, {"SensorCount", "0"}};
    case SIDE_VIEW: return {{"maxDist", "20000"}, {"SensorCount", "0"}};
    case GLIDE_INFO:
      return {{"Color.A", "255"}, {"Color.R", "255"}, {"Color.G", "255"}, {"Color.B", "255"}, {"SensorCount", "0"}};
    case ENGINE: return engineOptions();
    default: return {{"SensorCount", "0"}};
  }
}

// Landscape sections beyond this many leave "Portrait" empty, which reads as 0 as well.
constexpr int explicitLandscapeSections = 77;

// Height of the top strip that the warning lamp and the battery share with the read-out column.
constexpr double landscapeTop = 0.0946782;
// The portrait counterpart. On the dial page the read-out column starts at this height, right
// below the status pair.
constexpr double portraitTop = 0.06;

// Turns panels into numbered sections of the IniFile. Layout and page are sticky: they apply to
// every later add until changed, so they have to be set before the panels they are meant for.
// Sections are numbered P0, P1 and so on in call order across both layouts, so inserting a panel
// renumbers all that follow. The IniFile is held by reference and must outlive the writer.
class PageWriter {
 public:
  explicit PageWriter(IniFile& ini) : ini(ini) {}

  void layout(bool isPortrait) { portrait = isPortrait; }
  void page(int number) { currentPage = number; }

  void add(Factory factory, Rect r, const Options& extra = {}) {
    const std::string section = "P" + convertToString(sectionCount++);
    ini.set(section, "FactoryIndex", convertToString(static_cast<int>(factory)));
    ini.set(section, "FactoryName", factoryName(factory));
    ini.set(section, "Page", convertToString(currentPage));
    // landscapeCount advances only for landscape panels, because the right-hand side is not
    // evaluated in portrait. The first 77 of them write "0" and later ones an empty value. With
    // the present pages the 77th is P76, the first engine gauge of page 8.
    ini.set(section, "Portrait", portrait ? "1" : landscapeCount++ < explicitLandscapeSections ? "0" : "");
    ini.set(section, "ViewPortSX", convertToString(r.sx));
    ini.set(section, "ViewPortSY", convertToString(r.sy));
    ini.set(section, "ViewPortTX", convertToString(r.tx));
    ini.set(section, "ViewPortTY", convertToString(r.ty));
    for (const auto& [key, value] : defaultOptions(factory)) ini.set(section, key, value);
    // The extras passed below (Type, input and style) do not occur in the defaults of their
    // factories, so no key is written twice here.
    for (const auto& [key, value] : extra) ini.set(section, key, value);
  }

  // The warning lamp and the battery in the top left corner.
  void status(Rect lamp, Rect battery) {
    add(WARNING_LAMP, lamp);
    add(BATTERY, battery);
  }

  // One-value read-outs stacked from top to bottom.
  void column(const std::vector<const char*>& types, double sx, double tx, double top, double height) {
    // height is that of one row, not of the column. A row's bottom and the next row's top come
    // from the same expression, so rounding leaves no gap between them.
    for (size_t i = 0; i < types.size(); ++i) {
      add(ONE_VALUE, {sx, top + height * i, tx, top + height * (i + 1)}, {{"Type", types[i]}});
    }
  }

  // One-value read-outs in rows of perRow inside the area.
  void grid(const std::vector<const char*>& types, size_t perRow, Rect area) {
    // Rounds up, so that a partly filled last row still gets its height; perRow must not be 0.
    // Twelve values with 4 per row make 3 rows. In the area {0, 0.76, 1, 1} each cell is 0.25 wide
    // and 0.08 high, and value 5 lands in column 1 of row 1, at x 0.25 and y 0.84.
    const size_t rows = (types.size() + perRow - 1) / perRow;
    const double w = (area.tx - area.sx) / perRow;
    const double h = (area.ty - area.sy) / rows;
    for (size_t i = 0; i < types.size(); ++i) {
      const double x = area.sx + w * (i % perRow);
      const double y = area.sy + h * (i / perRow);
      add(ONE_VALUE, {x, y, x + w, y + h}, {{"Type", types[i]}});
    }
  }

  // 22 engine gauges: four round ones, eight bars, the two CAN values and eight temperatures.
  void engineBlock(Rect a) {
    const double w = a.tx - a.sx;
    const double h = a.ty - a.sy;
    // Maps fractions of the block to fractions of the view, so the same arrangement fits any area.
    // In the block {0.45, 0, 1, 1} the second round gauge, 0.25 to 0.5 across, lies between 0.5875
    // and 0.725.
    const auto cell = [&](double x0, double y0, double x1, double y1) {
      return Rect{a.sx + w * x0, a.sy + h * y0, a.sx + w * x1, a.sy + h * y1};
    };
    for (int i = 0; i < 4; ++i) add(ENGINE, cell(i / 4.0, 0, (i + 1) / 4.0, 0.35), gauge("A", i + 1, "round"));
    // Numbering goes on after the four round gauges, so the bars read A5 to A12.
    for (int i = 0; i < 8; ++i) add(ENGINE, cell(i / 8.0, 0.35, (i + 1) / 8.0, 0.7), gauge("A", i + 5, "vertical"));
    for (int i = 0; i < 2; ++i) add(ENGINE, cell(i / 2.0, 0.7, (i + 1) / 2.0, 0.8), gauge("C", i + 1, "horizontal"));
    for (int i = 0; i < 8; ++i) {
      // The integer division picks the row: gauges 0 to 3 start at 0.8, gauges 4 to 7 at 0.9. For
      // i = 5 this is T6, in the second column of the lower row.
      const double y = 0.8 + 0.1 * (i / 4);
      add(ENGINE, cell((i % 4) / 4.0, y, (i % 4 + 1) / 4.0, y + 0.1), gauge("T", i + 1, "text"));
    }
  }

  int count() const { return sectionCount; }

 private:
  // The input name is the channel letter followed by a number from 1, for example "A5".
  static Options gauge(const char* channel, int number, const char* style) {
    return {{"input", channel + convertToString(number)}, {"style", style}};
  }

  IniFile& ini;
  bool portrait = false;
  int currentPage = 0;
  // Both the number of the next section and, once all pages are written, the total for PanelCount.
  int sectionCount = 0;
  // Kept apart from sectionCount because it decides only how "Portrait" is written.
  int landscapeCount = 0;
};

// The order matters: the landscape column shows only the first 10, so ETA and SATCOUNT appear just
// in the portrait grid, which shows all 12.
const std::vector<const char*> flightValues = {"HEADING", "GROUNDSPEED", "ALTITUDE", "ALTITUDE_AGL",
                                               "PRESSURE_ALTITUDE", "BEARING", "DISTANCE", "NEXTWPT",
                                               "ETE", "UTC", "ETA", "SATCOUNT"};
// Cut to 10 in landscape as well, which leaves out BEARING and PRESSURE_ALTITUDE.
const std::vector<const char*> routeValues = {"ALTITUDE", "ALTITUDE_AGL", "HEADING", "GROUNDSPEED",
                                              "NEXTWPT", "DISTANCE", "ETA", "ETE",
                                              "UTC", "SATCOUNT", "BEARING", "PRESSURE_ALTITUDE"};
// Shown in full in both layouts. The landscape page divides its column by 11, the length of this
// list, so a change of length has to be made there too.
const std::vector<const char*> instrumentValues = {"HEADING", "BEARING", "GROUNDSPEED", "NEXTWPT",
                                                   "DISTANCE", "ETE", "ETA", "UTC",
                                                   "SATCOUNT", "HEADING", "ALTITUDE_AGL"};
// Landscape shows all 10; portrait has one row for the first 7, so DISTANCE, ETE and UTC are left
// out there.
const std::vector<const char*> glideValues = {"ALTITUDE", "ALTITUDE_AGL", "PRESSURE_ALTITUDE",
                                              "BEARING", "GROUNDSPEED", "HEADING",
                                              "NEXTWPT", "DISTANCE", "ETE", "UTC"};

// count must not exceed the size of the list: there is no check, and a larger one would read past
// the end.
std::vector<const char*> first(const std::vector<const char*>& values, size_t count) {
  return {values.begin(), values.begin() + static_cast<long>(count)};
}

// The six dial instruments inside the area: three columns of two rows, or two columns of three
// rows (speed and attitude, turn coordinator and compass, altimeter and vertical speed).
void dials(PageWriter& w, Rect a, bool twoColumns) {
  // Both orders are read row by row. They differ so that the pairs named above stay side by side
  // when there are only two columns.
  const Factory wide[] = {SPEED, ATTITUDE, ALTIMETER, TURN_COORDINATOR, COMPASS, VERTICAL_SPEED};
  const Factory tall[] = {SPEED, ATTITUDE, TURN_COORDINATOR, COMPASS, ALTIMETER, VERTICAL_SPEED};
  const std::vector<double> wideRows = {0, 0.5, 1};
  const std::vector<double> tallRows = {0, 0.333, 0.667, 1};
  // The lists hold row edges, one more than there are rows, so that i / perRow + 1 is still valid
  // for the last row. With two columns, i = 4 is the altimeter in the left column, from 0.667 to 1
  // of the area's height.
  const std::vector<double>& rows = twoColumns ? tallRows : wideRows;
  const int perRow = twoColumns ? 2 : 3;
  const double cw = (a.tx - a.sx) / perRow;
  for (int i = 0; i < 6; ++i) {
    const double x = a.sx + cw * (i % perRow);
    const double y0 = a.sy + (a.ty - a.sy) * rows[i / perRow];
    const double y1 = a.sy + (a.ty - a.sy) * rows[i / perRow + 1];
    w.add(twoColumns ? tall[i] : wide[i], {x, y0, x + cw, y1});
  }
}

// Writes pages 0 to 11. The status pair is given after the other panels of its page and on some
// pages, such as 0 and 2, lies over the corner of a map. The checklist and details pages have
// none.
void landscapePages(PageWriter& w) {
  w.layout(false);
  const double left = 0.14;
  const Rect lamp{0, 0, 0.056, landscapeTop};
  const Rect battery{0.058, 0, left, landscapeTop};
  const auto status = [&] { w.status(lamp, battery); };
  // Ten rows fill what is left below the status strip: about 0.0905 each, from 0.0947 down to 1.
  const double rowOf10 = (1 - landscapeTop) / 10;

  w.page(0);
  w.add(MAP_3D, {0, 0, 0.5, 1});
  w.add(MAP_2D, {0.5, 0, 1, 1});
  status();

  w.page(1);
  w.column(first(flightValues, 10), 0, left, landscapeTop, rowOf10);
  w.add(MAP_2D, {left, 0, 1, 0.75});
  w.add(SIDE_VIEW, {left, 0.75, 1, 1});
  status();

  w.page(2);
  w.add(MAP_3D, {0, 0, 1, 1});
  status();

  w.page(3);
  w.column(first(routeValues, 10), 0, left, landscapeTop, rowOf10);
  w.add(MAP_2D, {left, 0, 1, 1});
  status();

  w.page(4);
  w.add(MAP_2D, {0, 0, 0.5, 0.7});
  w.add(MAP_3D, {0.5, 0, 1, 0.7});
  w.add(SIDE_VIEW, {0, 0.7, 1, 1});
  status();

  w.page(5);
  dials(w, {left, 0, 1, 1}, false);
  // Eleven rows in the same space, so each is lower, about 0.0823.
  w.column(instrumentValues, 0, left, landscapeTop, (1 - landscapeTop) / 11);
  status();

  w.page(6);
  w.column(glideValues, 0, left, landscapeTop, rowOf10);
  w.add(MAP_2D, {left, 0, 0.57, 0.7});
  w.add(MAP_3D, {0.57, 0, 1, 0.7});
  w.add(G_METER, {left, 0.7, 0.35, 1});
  w.add(GLIDE_INFO, {0.35, 0.7, 0.57, 1});
  w.add(SIDE_VIEW, {0.57, 0.7, 1, 1});
  status();

  w.page(7);
  w.add(CHECKLIST, {0, 0, 1, 1});

  // On the engine pages the maps take the left part and the status pair sits below them.
  const Rect lowLamp{0, 1 - landscapeTop, 0.056, 1};
  const Rect lowBattery{0.058, 1 - landscapeTop, left, 1};
  w.page(8);
  w.engineBlock({0.45, 0, 1, 1});
  // Ends where the low status pair begins, at about 0.905, so the two do not overlap.
  w.add(MAP_3D, {0, 0, 0.45, 1 - landscapeTop});
  w.status(lowLamp, lowBattery);

  w.page(9);
  w.engineBlock({0.45, 0, 1, 1});
  w.add(MAP_3D, {0, 0, 0.45, 0.4});
  w.add(MAP_2D, {0, 0.4, 0.45, 0.7});
  w.add(SIDE_VIEW, {0, 0.7, 0.45, 1 - landscapeTop});
  w.status(lowLamp, lowBattery);

  w.page(10);
  w.engineBlock({0.45, 0, 1, 1});
  // Here the free strip is at the top instead, so the map starts below it and the usual status
  // corner is used.
  w.add(MAP_3D, {0, landscapeTop, 0.45, 0.55});
  w.add(MAP_2D, {0, 0.55, 0.45, 1});
  status();

  w.page(11);
  w.add(DETAILS, {0, 0, 1, 1});
}

// Uses the page numbers 0 to 11 again; a page is therefore identified by its number together with
// "Portrait". Section numbers continue after the 155 landscape ones, so the first panel here is
// P155.
void portraitPages(PageWriter& w) {
  w.layout(true);
  const Rect lamp{0, 0, 0.1, portraitTop};
  const Rect battery{0.1, 0, 0.225, portraitTop};
  const auto status = [&] { w.status(lamp, battery); };

  w.page(0);
  w.add(MAP_3D, {0, 0, 1, 0.5});
  w.add(MAP_2D, {0, 0.5, 1, 1});
  status();

  w.page(1);
  w.add(MAP_2D, {0, 0, 1, 0.6});
  w.add(SIDE_VIEW, {0, 0.6, 1, 0.76});
  w.grid(flightValues, 4, {0, 0.76, 1, 1});
  status();

  w.page(2);
  w.add(MAP_3D, {0, 0, 1, 1});
  status();

  w.page(3);
  w.add(MAP_2D, {0, 0, 1, 0.76});
  w.grid(routeValues, 4, {0, 0.76, 1, 1});
  status();

  w.page(4);
  w.add(MAP_2D, {0, 0, 1, 0.4});
  w.add(MAP_3D, {0, 0.4, 1, 0.8});
  w.add(SIDE_VIEW, {0, 0.8, 1, 1});
  status();

  w.page(5);
  dials(w, {0.13, 0, 1, 1}, true);
  // Eleven rows of 0.06 starting at 0.06 end at 0.72; the column does not reach the bottom as it
  // does in landscape.
  w.column(instrumentValues, 0, 0.13, portraitTop, 0.06);
  status();

  w.page(6);
  w.add(MAP_2D, {0, 0, 1, 0.35});
  w.add(MAP_3D, {0, 0.35, 1, 0.7});
  w.add(G_METER, {0, 0.7, 0.3, 0.88});
  w.add(GLIDE_INFO, {0.3, 0.7, 0.6, 0.88});
  w.add(SIDE_VIEW, {0.6, 0.7, 1, 0.88});
  // Seven values with 7 per row give a single row, so each cell is a seventh of the width and
  // takes the full height of 0.12.
  w.grid(first(glideValues, 7), 7, {0, 0.88, 1, 1});
  // The battery moves to the right so that it does not cover the map's zoom buttons.
  w.status(lamp, {0.875, 0, 1, portraitTop});

  w.page(7);
  w.add(CHECKLIST, {0, 0, 1, 1});

  w.page(8);
  w.add(MAP_3D, {0, 0, 1, 0.5});
  w.engineBlock({0, 0.5, 1, 1});
  status();

  w.page(9);
  w.add(MAP_3D, {0, 0, 1, 0.25});
  w.add(MAP_2D, {0, 0.25, 1, 0.42});
  w.add(SIDE_VIEW, {0, 0.42, 1, 0.5});
  w.engineBlock({0, 0.5, 1, 1});
  status();

  w.page(10);
  w.add(MAP_3D, {0, 0, 1, 0.25});
  w.add(MAP_2D, {0, 0.25, 1, 0.5});
  w.engineBlock({0, 0.5, 1, 1});
  status();

  w.page(11);
  w.add(DETAILS, {0, 0, 1, 1});
}

// Fills the section with the empty name, which holds the keys that belong to no panel. Values are
// written as text exactly as listed. PanelCount is absent because it is known only after the pages
// are written.
void generalSettings(IniFile& ini) {
  const std::pair<const char*, const char*> settings[] = {
      {"ALTITUDE", "ft"},
      {"DISTANCE", "NM"},
      {"ForwarderCount", "0"},
      {"PRESSURE", "Hg"},
      {"SPEED", "knots"},
      {"SensorCount", "1"},
      {"TEMPERATURE", "Celcius"},
      {"VERTICAL_SPEED", "ft/min"},
      {"blacklist", "AMA, PROTECT, FIR, O, DO, OTHER, UIR, E, CTA, AOR, AOR-S, MVA, MVA-S, MRVA, ZONE"},
      {"deriveVerticalSpeedFromPressure", "1"},
      {"drawFPS", "0"},
      {"enableTrafficWarnings", "1"},
      {"font", "Heebo Medium"},
      {"fontOffset", "0"},
      {"iaqSensitivity", "low"},
      {"inputColor.A", "255"},
      {"inputColor.B", "200"},
      {"inputColor.G", "200"},
      {"inputColor.R", "200"},
      {"major", "3"},
      {"messagesDisabled", "0"},
      {"minor", "8"},
      {"optimized", ""},
      {"orientation", "landscape"},
      {"preLandingReminder", ""},
      {"screenMode", "Auto"},
      {"showPopups", "0"},
      {"skinMode", "Modern Dark"},
      {"terrainDetailLevel", "HIGH"},
      {"trackMode", "True North"},
      {"trafficWarningAlitude", "10000"},
      {"units", "ft|nm|knots"},
      {"useColoredButtons", "0"},
  };
  for (const auto& [key, value] : settings) ini.set("", key, value);
  // Writes D0 to D23.
  for (int type = 0; type < 24; ++type) ini.set("", "D" + convertToString(type), "0");
}

IniFile standardTables() {
  IniFile ini;
  generalSettings(ini);
  PageWriter writer(ini);
  landscapePages(writer);
  portraitPages(writer);
  // Has to follow both page functions, since the writer counts while they run: 155 landscape and
  // 156 portrait sections give 311.
  ini.set("", "PanelCount", convertToString(writer.count()));
  return ini;
}

}  // namespace

// The text is built on the first call and kept for the rest of the program, so the reference stays
// valid. That first call must not come from the initializer of a global in another source file:
// the option and value lists above are globals too and might not be constructed yet.
const std::string& standardConfigINI() {
  static const std::string text = standardTables().toString();
  return text;
}

IniFile buildStandardConfig() {
  IniFile ini;
  // Parses the shared text into a new IniFile, so what a caller changes in the result does not
  // reach the text or other callers.
  ini.setFromString(standardConfigINI());
  // The version is set from the constants after parsing; the text of standardConfigINI itself
  // keeps the 3 and 8 from generalSettings.
  ini.set("", "major", convertToString(configMajorVersion));
  ini.set("", "minor", convertToString(configMinorVersion));
  return ini;
}
