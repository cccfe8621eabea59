/*
 * Checks the rules that choose which airports the map draws and which it labels. The tests
 * describe an airport by a few flags and its runways, build the record from that, and ask the rule
 * functions with a zoom, a target flag and the map options. A larger zoom value means farther out.
 * One test also writes the record's summary bytes and requires the rule that reads them to agree
 * with the rule that reads the whole record.
 */
#include "ChartRenderTesting.h"
#include "airportRules.h"

namespace {

struct Kind {
  bool towered = false, privateUse = false, heliport = false, glider = false, closed = false;
  // Runways and the length of the first.
  int runways = 1;
  int length = 3000;
};

// Only the first runway takes the length from the description and the others are 3000 long, so a
// short pad can be tested alone. With no runways the length has no effect.
std::unique_ptr<AirportElement> airportOf(const Kind& k) {
  std::vector<Runway> runways;
  for (int i = 0; i < k.runways; ++i) runways.push_back(makeRunway(Runway::SOLID, 90, i == 0 ? k.length : 3000));
  auto a = makeAirport("EDXX", "TEST", {8, 50}, runways);
  a->towered = k.towered;
  a->privateUse = k.privateUse;
  a->heliport = k.heliport;
  a->glider = k.glider;
  a->closed = k.closed;
  return a;
}

}  // namespace

TEST(AirportRules, WhichAirportsTheMapShows) {
  struct Case {
    const char* name;
    Kind kind;
    double zoom;
    bool target;
    bool shown;
  };
  Kind towered;
  towered.towered = true;
  Kind privateField;
  privateField.privateUse = true;
  Kind pad;
  pad.heliport = true;
  pad.length = 150;
  // Copied after the heliport flag and length are set, so the two pads differ by one foot only:
  // 150 is still too short, 151 is enough.
  Kind longPad = pad;
  longPad.length = 151;
  Kind helipad;
  helipad.heliport = true;
  helipad.runways = 0;
  Kind gliderSite;
  gliderSite.glider = true;
  Kind toweredGliderSite = gliderSite;
  toweredGliderSite.towered = true;
  Kind closedField;
  closedField.closed = true;
  // The two zoom limits behave differently at their exact value: an untowered airport is still
  // shown at 55, a private one is already hidden at 0.4845. Being a target lifts the private, pad,
  // heliport and closed limits, but not the far-out one: an untowered target at 60 stays hidden.
  const Case cases[] = {
      {"towered, far out", towered, 60, false, true},
      {"untowered, far out", Kind(), 60, false, false},
      {"untowered target, far out", Kind(), 60, true, false},
      {"untowered at the limit", Kind(), 55, false, true},
      {"private, close in", privateField, 0.3, false, true},
      {"private, out", privateField, 0.5, false, false},
      {"private target, out", privateField, 0.5, true, true},
      {"private at the limit", privateField, 0.4845, false, false},
      {"pad of 150 ft", pad, 0.3, false, false},
      {"pad of 151 ft", longPad, 0.3, false, true},
      {"pad of 150 ft as target", pad, 0.3, true, true},
      {"runway-less heliport, out", helipad, 1, false, false},
      {"runway-less heliport target, out", helipad, 1, true, true},
      {"runway-less heliport, close in", helipad, 0.3, false, true},
      {"glider site, out", gliderSite, 1, false, false},
      {"towered glider site, out", toweredGliderSite, 1, false, true},
      {"closed, out", closedField, 1, false, false},
      {"closed target, out", closedField, 1, true, true},
  };
  const MapOptionFlags options;  // heliports, private, glider and closed all off
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(shallDrawAirport(c.target, c.zoom, options, *airportOf(c.kind)), c.shown);
  }
  // With the options on, airports refused in the table above are drawn without being targets: the
  // helipad at 1, the 150 ft pad at 0.3 and the private field at 1.
  MapOptionFlags all;
  all.heliports = all.privateAirports = all.glider = all.closed = true;
  EXPECT_TRUE(shallDrawAirport(false, 1, all, *airportOf(helipad)));
  EXPECT_TRUE(shallDrawAirport(false, 0.3, all, *airportOf(pad)));
  EXPECT_TRUE(shallDrawAirport(false, 1, all, *airportOf(privateField)));
}

// The summary decides as the record does for every kind, option and zoom, except the heliport
// with one short runway, which needs the record.
TEST(AirportRules, TheSummaryDecidesAsTheRecord) {
  // Six bits give the five flags and the runway choice, and four bits the options. Bits 37, for
  // example, is 32 + 4 + 1: a closed private airport without runways.
  for (int bits = 0; bits < 64; ++bits) {
    for (int options = 0; options < 16; ++options) {
      // 0.4845 and 55 lie exactly on the limits, where two separate implementations would most
      // easily differ.
      for (const double zoom : {0.1, 0.4845, 1.0, 55.0, 56.0}) {
        for (const bool target : {false, true}) {
          Kind k;
          k.closed = bits & 1;
          k.heliport = bits & 2;
          k.privateUse = bits & 4;
          k.glider = bits & 8;
          k.towered = bits & 16;
          // Two runways instead of one keep the heliport with a single short runway, which the
          // summary cannot tell, out of the comparison.
          k.runways = bits & 32 ? 0 : 2;
          MapOptionFlags o;
          o.closed = options & 1;
          o.heliports = options & 2;
          o.privateAirports = options & 4;
          o.glider = options & 8;
          auto airport = airportOf(k);
          char summary[3] = {};
          airport->writeStaticData(summary);
          // Plain char may be signed, so without the cast a byte of 128 or more would reach the
          // rule as a negative number. The assertion ends the test at the first difference, so the
          // message names one combination instead of thousands.
          ASSERT_EQ(shallDrawAirportSummary(target, zoom, o, static_cast<unsigned char>(summary[1])),
                    shallDrawAirport(target, zoom, o, *airport))
              << "bits " << bits << " options " << options << " zoom " << zoom << " target " << target;
        }
      }
    }
  }
}

TEST(AirportRules, WhichAirportsAreLabelled) {
  struct Case {
    const char* name;
    Kind kind;
    MapOptionFlags options;
    double zoom;
    bool labelled;
  };
  Kind privateField;
  privateField.privateUse = true;
  MapOptionFlags privateShown;
  privateShown.privateAirports = true;
  Kind helipad;
  helipad.heliport = true;
  helipad.runways = 0;
  Kind privateHeliport = helipad;
  privateHeliport.privateUse = true;
  Kind gliderSite;
  gliderSite.glider = true;
  Kind gliderHeliport = gliderSite;
  gliderHeliport.heliport = true;
  // Labelling does not follow the drawing options for a glider site: it is labelled at 0.1
  // although its option is off. Heliports without runways go the other way from the usual zoom
  // rule, with no label at 0.1 and one at 0.3.
  const Case cases[] = {
      {"private, shown, 0.8", privateField, privateShown, 0.8, true},
      {"private, shown, 0.829", privateField, privateShown, 0.829, false},
      {"runway-less heliport, 0.1", helipad, MapOptionFlags(), 0.1, false},
      {"runway-less heliport, 0.3", helipad, MapOptionFlags(), 0.3, true},
      {"private runway-less heliport, 1", privateHeliport, MapOptionFlags(), 1, false},
      {"glider site hidden by its option, close in", gliderSite, MapOptionFlags(), 0.1, true},
      {"glider heliport hidden by its option, close in", gliderHeliport, MapOptionFlags(), 0.1, false},
      {"plain, far out", Kind(), MapOptionFlags(), 30, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(shallLabelAirport(c.zoom, c.options, *airportOf(c.kind)), c.labelled);
  }
}
