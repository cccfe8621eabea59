/*
 * Runs the VOR, NDB, waypoint and mark renderers against a recording 2D map and 3D view, then
 * compares the recorded symbols, labels, texts and priorities with written-out values. The tests
 * build an element with a small helper, set the zoom and the map options, call the renderer and
 * read the recorded lists. Those lists grow from call to call, so a test must clear them before it
 * counts. Visibility is asked in several ways, by drawing, by pointing at the element and by the
 * pre-test on its summary, and the answers have to agree. Fake procedure targets, shared through
 * the fixture, lift some of the zoom limits.
 */
#include "ChartRenderTesting.h"
#include "IProcedureTargets.h"
#include "MarkElement.h"
#include "MarkRenderer.h"
#include "NDBElement.h"
#include "NDBRenderer.h"
#include "RecordingMap3D.h"
#include "VORElement.h"
#include "VORRenderer.h"
#include "WaypointElement.h"
#include "WaypointRenderer.h"
#include "mathUtils.h"

#include <set>

namespace {

// One set answers both the target and the flightplan question, so an inserted index counts as
// both, and a test cannot tell which of the two the renderer asked.
struct PointFakeTargets : IProcedureTargets {
  bool isProcedureTarget(int index) const override { return target.count(index) != 0; }
  bool isInFlightplan(int index) const override { return target.count(index) != 0; }
  bool isNextInFlightplan(int, int) const override { return false; }
  std::set<int> target;
};

// Filled by position, so the order low, high, airways matters. The layer flags do not replace the
// airway flag: {true, true, false} describes a station that the tests treat as off the airways.
struct Usage {
  bool low, high, airways;
};

// The frequency is a pair of whole numbers: {114, 200} is expected as "114.200" in the texts. The
// usage defaults to no airway, which leaves the zoom and the targets to decide visibility.
VORElement makeVOR(int type, const std::string& ident, Usage usage = {false, false, false}) {
  VORElement v;
  v.position = {8, 50};
  v.vorType = type;
  v.identifier = ident;
  v.name = "FRANKFURT";
  v.frequency = {114, 200};
  v.lowAltUsage = usage.low;
  v.highAltUsage = usage.high;
  v.usedByAirways = usage.airways;
  return v;
}

// Unlike a VOR, the frequency is one whole number, expected in the texts as "375 kHz".
NDBElement makeNDB(const std::string& ident, Usage usage = {false, false, false}) {
  NDBElement n;
  n.position = {8, 50};
  n.identifier = ident;
  n.name = "METRO";
  n.frequency = 375;
  n.lowAltUsage = usage.low;
  n.highAltUsage = usage.high;
  n.usedByAirways = usage.airways;
  return n;
}

WaypointElement makeWaypoint(bool isPublic, bool reportingPoint, Usage usage = {false, false, false}) {
  WaypointElement w;
  w.position = {8, 50};
  w.identifier = "DELTA";
  w.isPublic = isPublic;
  w.isReportingPoint = reportingPoint;
  w.lowAltUsage = usage.low;
  w.highAltUsage = usage.high;
  w.usedByAirways = usage.airways;
  return w;
}

class PointRenderersTest : public ChartRenderTest {
 protected:
  // Takes the longitude first, as ChartPosition does, and returns the pixel at the element's
  // centre, so pointer tests can count offsets from there.
  irr::core::vector2d<int> pixelOf(ChartPosition p) { return map->calcScreenCoordinates(p.longitude, p.latitude, false); }
  // Labels are drawn once per tile pass, so clearing the lists is not enough: without
  // startTilePass() a second drawing of the same element would record no label. A smaller zoom
  // value means closer in.
  void reset(double zoom) {
    map->symbols.clear();
    map->labels.clear();
    map->startTilePass();
    map->degAreaOverScreenArea = zoom;
  }
  // What render2D, the pointer test and the pre-test make of the element at the zoom.
  void expectShown(IChartElementRenderer& renderer, IChartElement& element, int index, double zoom, bool shown) {
    // The zoom set here also holds for the pointer test and the pre-test below, which is why the
    // three answers can be compared.
    reset(zoom);
    renderer.render2D(&element, map, index, false, false);
    EXPECT_EQ(!map->symbols.empty(), shown) << "drawn at " << zoom;
    EXPECT_EQ(renderer.isMouseOver2D(map, &element, index, pixelOf(element.getPosition())), shown) << zoom;
    // The pre-test gets the index and the element's summary instead of the element, so what
    // decides visibility has to be readable from those.
    EXPECT_EQ(renderer.isPotentiallyRenderable(index, map, summaryOf(element).data()), shown) << zoom;
  }

  // Renderers get its address once, and the tests then change the set between cases, expecting the
  // change to take effect. As a fixture member it outlives the renderers, which are locals of the
  // test bodies.
  PointFakeTargets targets;
  RecordingMap3D view;
};

}  // namespace

// Three zoom bands for a VOR: up to 13.5 it shows without further conditions, up to 30 it needs an
// airway on a layer that is switched on, and beyond that it has to be a procedure target.
TEST_F(PointRenderersTest, VORsByZoomAirwaysAndTargets) {
  VORRenderer renderer(&context, render);
  renderer.setProcedureTargets(&targets);
  map->effectiveOptions.lowIFR = true;
  map->effectiveOptions.highIFR = true;
  struct Case {
    const char* name;
    Usage usage;
    bool lowIFR;
    double zoom;
    bool target;
    bool shown;
  };
  // Two cases at zoom 30 show what the airway flag does. With {true, false, true} and the low
  // layer on, the station is shown; with {true, true, false} both layers match, yet it stays
  // hidden because it is on no airway.
  const Case cases[] = {
      {"target far out", {false, false, false}, true, 40, true, true},
      {"beyond 30", {true, true, true}, true, 30.01, false, false},
      {"at 13.5", {false, false, false}, true, 13.5, false, true},
      {"on a low airway, low layer", {true, false, true}, true, 20, false, true},
      {"on a low airway, only the high layer", {true, false, true}, false, 20, false, false},
      {"at 30 on a low airway", {true, false, true}, true, 30, false, true},
      {"at 30 off the airways", {true, true, false}, true, 30, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    map->effectiveOptions.lowIFR = c.lowIFR;
    VORElement vor = makeVOR(VORElement::VORDME, "FFM", c.usage);
    targets.target.clear();
    // The index must be the one handed to expectShown, since the fake looks targets up by index
    // and not by element.
    if (c.target) targets.target.insert(7);
    expectShown(renderer, vor, 7, c.zoom, c.shown);
  }
}

TEST_F(PointRenderersTest, VORSymbolAndLabelInEachStyle) {
  VORRenderer renderer(&context, render);
  VORElement vor = makeVOR(VORElement::VORTAC, "FFM");
  // Expected label clearance: the drawn symbol scale times 56 pixels, twice the half symbol of the
  // pointer test. That gives 0.9 * 56 = 50.4 for style 0 and 0.9 * 0.7 * 56 = 35.28 for the other
  // two.
  const double clearance[] = {0.9 * 56, 0.9 * 0.7 * 56, 0.9 * 0.7 * 56};
  for (int style = 0; style < 3; ++style) {
    SCOPED_TRACE(style);
    kit.setStyle2D(style);
    reset(1);
    renderer.render2D(&vor, map, 3, false, false);
    // An assertion that stops the test, because the next line takes element 0 and would read past
    // the end of an empty list.
    ASSERT_EQ(map->symbols.size(), 1u);
    const RecordingMap2D::Symbol& symbol = map->symbols[0];
    EXPECT_EQ(textureName(symbol.texture), "vortac.png");
    EXPECT_TRUE(symbol.hasSize);
    EXPECT_EQ(symbol.size, irr::core::dimension2d<int>(74, 64));
    // Scale, tint and label colour are compared with the renderer's own style table, so these
    // lines check that the table is applied, not which values it holds. The clearance is written
    // out in numbers and does notice a changed scale.
    EXPECT_FLOAT_EQ(symbol.scale, 0.9f * VORRenderer::vstyle[style].symbolScale);
    EXPECT_EQ(symbol.tint, VORRenderer::vstyle[style].symbolTint);
    ASSERT_EQ(map->labels.size(), 1u);
    const RecordingMap2D::Label& label = map->labels[0];
    EXPECT_EQ(label.text, L"FFM");
    EXPECT_EQ(label.direction, 0);
    EXPECT_EQ(label.colour, VORRenderer::vstyle[style].labelColor);
    // Needs a tolerance because the scale is single precision: 0.9f is not exactly the double 0.9.
    EXPECT_NEAR(label.anchorWidth, clearance[style], 1e-4);
    EXPECT_EQ(label.hasBackground, style == 0);
    EXPECT_EQ(label.drawBackground, style == 0);
    EXPECT_FALSE(label.always);
    // Once per tile pass.
    renderer.render2D(&vor, map, 3, false, false);
    EXPECT_EQ(map->labels.size(), 1u);
  }
  // Opaque white: the tint of the last style must not remain set in the drawer.
  EXPECT_EQ(drawer->getColor(0).color, 0xffffffffu);
  // A selected station: halo and symbol, no label from that drawing.
  reset(1);
  // Both primitives belong to the halo: a selected waypoint without a symbol gives the same count.
  // The symbol goes to the recording map and is counted there.
  EXPECT_EQ(primitivesDrawnBy([&] { renderer.render2D(&vor, map, 3, false, true); }), 2u);
  EXPECT_EQ(map->symbols.size(), 1u);
  EXPECT_TRUE(map->labels.empty());
  // Same tile pass as the selected drawing. The label still appears, which shows that drawing a
  // selected station does not use up its one label for the pass.
  renderer.render2D(&vor, map, 3, false, false);
  EXPECT_EQ(map->labels.size(), 1u);
}

TEST_F(PointRenderersTest, VORTexts) {
  VORRenderer renderer(&context, render);
  struct Case {
    int type;
    const char* channel;
    const char* label;
    const char* details;
    const wchar_t* subtitle;
    const char* texture;
  };
  // The list label writes "VOR/DME" where the subtitle writes "VORDME". Details join frequency and
  // channel with " / ", but a TACAN leaves its frequency out even though makeVOR sets one, so with
  // no channel its details are an empty string.
  const Case cases[] = {
      {VORElement::PLAIN_VOR, "", "VOR: ABC", "114.200", L"VOR: 114.200", "vor.png"},
      {VORElement::VORDME, "", "VOR/DME: ABC", "114.200", L"VORDME: 114.200", "vordme.png"},
      {VORElement::VORTAC, "89X", "VORTAC: ABC", "114.200 / 89X", L"VORTAC: 114.200 / 89X", "vortac.png"},
      {VORElement::TACAN, "89X", "TACAN: ABC", "89X", L"TACAN: 89X", "tacan.png"},
      {VORElement::TACAN, "", "TACAN: ABC", "", L"TACAN: ", "tacan.png"},
      // A type outside the table is a plain VOR.
      {7, "", "VOR: ABC", "114.200", L"VOR: 114.200", "vor.png"},
      {-2, "", "VOR: ABC", "114.200", L"VOR: 114.200", "vor.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    VORElement vor = makeVOR(c.type, "ABC");
    vor.tacanChannel = c.channel;
    EXPECT_EQ(renderer.getSelectionListLabel(&vor, nullptr), c.label);
    // The result is a list with one entry, also when the text is empty, as for the TACAN without a
    // channel.
    EXPECT_EQ(renderer.getSelectionListDetails(&vor, nullptr, true), std::vector<std::string>{c.details});
    std::wstring title, subtitle;
    renderer.getTitles(title, subtitle, &vor, nullptr);
    EXPECT_EQ(title, L"ABC FRANKFURT");
    EXPECT_EQ(subtitle, c.subtitle);
    EXPECT_EQ(textureName(renderer.getTypeTexture(c.type)), c.texture);
  }
  // With no identifier the title is the bare name, without a leading space.
  VORElement unnamed = makeVOR(VORElement::PLAIN_VOR, "");
  std::wstring title, subtitle;
  renderer.getTitles(title, subtitle, &unnamed, nullptr);
  EXPECT_EQ(title, L"FRANKFURT");
  VORElement frequency = makeVOR(VORElement::PLAIN_VOR, "ABC");
  // The fraction is padded to three digits: 50 has to become "050", or 117.050 would read as
  // 117.50.
  frequency.frequency = {117, 50};
  EXPECT_EQ(renderer.getSelectionListDetails(&frequency, nullptr, false)[0], "117.050");
  EXPECT_EQ(renderer.getPriority(&frequency), 1000);
  // The select priorities rank differently from the plain ones. A reporting point (102310) comes
  // above an NDB (102210) here, although its plain priority of 800 is below the NDB's 900.
  EXPECT_EQ(renderer.getSelectPriority(&frequency), 102410);
}

TEST_F(PointRenderersTest, NavaidLabelsIn3D) {
  VORRenderer vors(&context, render);
  NDBRenderer ndbs(&context, render);
  vors.setProcedureTargets(&targets);
  struct Case {
    const char* name;
    Usage usage;
    bool standAlone, target;
    double metres;
    bool labelled;
  };
  // No layer option of the view is set in this test, so the first two cases rest on its initial
  // state: low airways on, high airways off.
  const Case cases[] = {
      {"on a low airway", {true, false, true}, false, false, 5000, true},
      {"on a high airway, high layer off", {false, true, true}, false, false, 5000, false},
      {"stand-alone view", {false, false, false}, true, false, 5000, true},
      {"target", {false, false, false}, false, true, 5000, true},
      {"beyond sight", {true, false, true}, false, false, 25100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view.options.standAlone = c.standAlone;
    targets.target.clear();
    if (c.target) targets.target.insert(2);
    VORElement vor = makeVOR(VORElement::PLAIN_VOR, "ABC", c.usage);
    // Places the station the given number of metres from the viewer along the third axis, so the
    // distance follows from the case and not from fixed coordinates.
    vor.position = Vector3df642ChartPosition(view.position, {0, 0, c.metres});
    view.labelDetails.clear();
    vors.render3D(&vor, &view, 2);
    EXPECT_EQ(view.labelDetails.size(), c.labelled ? 1u : 0u);
    // The pre-test is compared within 25000 m only. For the case at 25100 m the label must be
    // missing, but nothing is demanded of the pre-test.
    if (c.metres < 25000) {
      EXPECT_EQ(vors.isPotentiallyRenderable3D(2, &view, summaryOf(vor).data()), c.labelled);
    }
  }
  // Stand-alone view labels navaids that are on no airway, so both stations below get a label
  // without usage flags or targets.
  view.options.standAlone = true;
  view.labelDetails.clear();
  VORElement vor = makeVOR(VORElement::PLAIN_VOR, "ABC");
  vor.position = Vector3df642ChartPosition(view.position, {3000, 0, 0});
  NDBElement ndb = makeNDB("MTR");
  ndb.position = vor.position;
  vors.render3D(&vor, &view, 2);
  ndbs.render3D(&ndb, &view, 2);
  ASSERT_EQ(view.labelDetails.size(), 2u);
  EXPECT_EQ(view.labelDetails[0].text, L"ABC");
  EXPECT_EQ(view.labelDetails[0].boxColour.color, 0xff0076ecu);
  EXPECT_EQ(view.labelDetails[1].boxColour.color, 0xffc900d0u);
  EXPECT_EQ(view.labelDetails[0].altitude, 1000);
  // The label is placed one unit above the altitude recorded for its element.
  EXPECT_EQ(view.labelDetails[0].labelAltitude, 1001);
  EXPECT_FALSE(view.labelDetails[0].line);
  // One metre of tolerance, since the 3000 m offset has been converted to longitude and latitude
  // on the way.
  EXPECT_NEAR(view.labelDetails[0].distance, 3000, 1);
}

// No procedure targets are set here, so this also covers an NDB renderer that was never given a
// targets object.
TEST_F(PointRenderersTest, NDBsByZoomStyleAndTexts) {
  NDBRenderer renderer(&context, render);
  map->effectiveOptions.lowIFR = true;
  NDBElement offAirways = makeNDB("MTR");
  NDBElement onAirway = makeNDB("MTR", {true, false, true});
  // Off the airways an NDB disappears beyond 2.5, far earlier than a VOR with its 13.5. At 2.6 the
  // airway on the low layer is what keeps the second beacon visible.
  expectShown(renderer, offAirways, 4, 2.5, true);
  expectShown(renderer, offAirways, 4, 2.6, false);
  expectShown(renderer, onAirway, 4, 2.6, true);
  for (int style = 0; style < 3; ++style) {
    SCOPED_TRACE(style);
    kit.setStyle2D(style);
    reset(1);
    renderer.render2D(&offAirways, map, 4, false, false);
    ASSERT_EQ(map->symbols.size(), 1u);
    EXPECT_EQ(textureName(map->symbols[0].texture), style == 0 ? "ndb.png" : "icaoNDB.png");
    // NDB symbols are recorded without an explicit size, while VOR symbols come with 74 by 64.
    EXPECT_FALSE(map->symbols[0].hasSize);
    EXPECT_FLOAT_EQ(map->symbols[0].scale, style == 0 ? 0.9f : 0.99f);
    EXPECT_EQ(map->symbols[0].tint.color, 0xffffffffu);
    ASSERT_EQ(map->labels.size(), 1u);
    EXPECT_EQ(map->labels[0].colour.color, style == 0 ? 0xff7a1a80u : 0xff0012b4u);
    EXPECT_EQ(map->labels[0].hasBackground, style == 0);
    EXPECT_FLOAT_EQ(map->labels[0].scale, style == 0 ? 1.0f : 0.8f);
  }
  NDBElement noIdent = makeNDB("");
  reset(1);
  renderer.render2D(&noIdent, map, 5, false, false);
  EXPECT_EQ(map->symbols.size(), 1u);
  // Accepts both outcomes, no label or a label with empty text. What matters is that a beacon
  // without an identifier keeps its symbol and shows no text.
  for (const auto& label : map->labels) EXPECT_TRUE(label.text.empty());
  reset(1);
  EXPECT_EQ(primitivesDrawnBy([&] { renderer.render2D(&offAirways, map, 4, false, true); }), 2u);
  EXPECT_TRUE(map->labels.empty());

  EXPECT_EQ(renderer.getSelectionListLabel(&offAirways, nullptr), "NDB: MTR");
  EXPECT_EQ(renderer.getSelectionListDetails(&offAirways, nullptr, true), std::vector<std::string>{"375 kHz"});
  std::wstring title, subtitle;
  renderer.getTitles(title, subtitle, &offAirways, nullptr);
  EXPECT_EQ(title, L"MTR METRO");
  // The trailing space is part of the expected subtitle.
  EXPECT_EQ(subtitle, L"NDB: 375 kHz ");
  EXPECT_EQ(renderer.getPriority(&offAirways), 900);
  EXPECT_EQ(renderer.getSelectPriority(&offAirways), 102210);
}

// Being visible, having a symbol and having a label are three separate answers for a waypoint, so
// this test compares them one by one. expectShown would not do: it demands a symbol wherever the
// pointer finds the element.
TEST_F(PointRenderersTest, WaypointsByKindAndZoom) {
  WaypointRenderer renderer(&context, render);
  renderer.setProcedureTargets(&targets);
  map->effectiveOptions.lowIFR = true;
  struct Case {
    const char* name;
    bool isPublic, reportingPoint;
    Usage usage;
    int index;
    double zoom;
    bool target;
    bool visible, symbol, label;
  };
  const Usage none{false, false, false};
  const Usage lowAirway{true, false, true};
  // A negative index marks a user's own waypoint, shown even at zoom 100. A plain public one shows
  // its symbol at 0.3 and its label at 0.075; a reporting point has to be strictly below 1. Being
  // a target lifts that limit at 1.0, but not the one of 15: at 15.1 the target is hidden too.
  const Case cases[] = {
      {"own waypoint far out", true, false, none, -3, 100, false, true, true, false},
      {"public, close in", true, false, none, 2, 0.3, false, true, true, false},
      {"public, very close in", true, false, none, 2, 0.075, false, true, true, true},
      {"public, out", true, false, none, 2, 0.31, false, false, false, false},
      {"reporting point below 1", true, true, none, 2, 0.99, false, true, true, true},
      {"reporting point at 1", true, true, none, 2, 1.0, false, false, false, false},
      {"reporting point target at 1", true, true, none, 2, 1.0, true, true, true, true},
      {"public on a shown airway", true, false, lowAirway, 2, 10, false, true, true, true},
      {"non-public on an airway", false, false, lowAirway, 2, 10, false, true, false, false},
      {"anything beyond 15", true, true, lowAirway, 2, 15.1, false, false, false, false},
      {"target beyond 15", true, true, lowAirway, 2, 15.1, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    targets.target.clear();
    if (c.target) targets.target.insert(c.index);
    WaypointElement w = makeWaypoint(c.isPublic, c.reportingPoint, c.usage);
    reset(c.zoom);
    renderer.render2D(&w, map, c.index, false, false);
    // The zoom from reset() still applies. A non-public waypoint on an airway is found by the
    // pointer and passes the pre-test although nothing was drawn for it.
    EXPECT_EQ(renderer.isMouseOver2D(map, &w, c.index, pixelOf(w.position)), c.visible);
    EXPECT_EQ(renderer.isPotentiallyRenderable(c.index, map, summaryOf(w).data()), c.visible);
    EXPECT_EQ(map->symbols.size(), c.symbol ? 1u : 0u);
    EXPECT_EQ(map->labels.size(), c.label ? 1u : 0u);
  }
  // Selected, a non-public waypoint shows only the halo.
  WaypointElement hidden = makeWaypoint(false, false, lowAirway);
  reset(10);
  EXPECT_EQ(primitivesDrawnBy([&] { renderer.render2D(&hidden, map, 2, false, true); }), 2u);
  EXPECT_TRUE(map->symbols.empty());
}

TEST_F(PointRenderersTest, WaypointLooksAndTexts) {
  WaypointRenderer renderer(&context, render);
  WaypointElement rp = makeWaypoint(true, true);
  WaypointElement wpt = makeWaypoint(true, false, {true, false, true});
  for (int style = 0; style < 3; ++style) {
    SCOPED_TRACE(style);
    kit.setStyle2D(style);
    // Close enough in for both labels, since 0.05 is below the 0.075 at which a plain public
    // waypoint is labelled. The indices differ and the symbols are recorded in drawing order, so
    // entry 0 is the reporting point.
    reset(0.05);
    renderer.render2D(&rp, map, 2, false, false);
    renderer.render2D(&wpt, map, 3, false, false);
    ASSERT_EQ(map->symbols.size(), 2u);
    ASSERT_EQ(map->labels.size(), 2u);
    EXPECT_EQ(textureName(map->symbols[0].texture), style == 0 ? "reppoint.png" : "icaoRP.png");
    EXPECT_EQ(textureName(map->symbols[1].texture), "waypoint.png");
    // The two later styles draw the waypoint at 0.85 of the first: 0.75 * 0.85 = 0.6375.
    EXPECT_FLOAT_EQ(map->symbols[1].scale, style == 0 ? 0.75f : 0.6375f);
    EXPECT_EQ(map->labels[0].colour.color, style == 0 ? 0xff00545au : 0xff0012b4u);
    EXPECT_EQ(map->labels[1].colour.color, style == 0 ? 0xff000000u : 0xff000102u);
  }
  EXPECT_EQ(renderer.getSelectionListLabel(&rp, nullptr), "WPT: DELTA");
  std::wstring title, subtitle;
  renderer.getTitles(title, subtitle, &rp, nullptr);
  EXPECT_EQ(title, L"DELTA");
  EXPECT_EQ(subtitle, L"Waypoint");
  WaypointElement nonPublic = makeWaypoint(false, false);
  EXPECT_EQ(renderer.getSelectPriority(&rp), 102310);
  EXPECT_EQ(renderer.getSelectPriority(&nonPublic), 101910);
  EXPECT_EQ(renderer.getPriority(&rp), 800);
}

TEST_F(PointRenderersTest, WaypointLabelsIn3D) {
  WaypointRenderer renderer(&context, render);
  renderer.setProcedureTargets(&targets);
  // Both layers are on and the waypoints below are used by both, so neither can be the reason for
  // a missing label.
  view.options.lowIFR = view.options.highIFR = true;
  struct Case {
    const char* name;
    bool isPublic;
    bool target;
    bool labelled;
  };
  // For a non-public waypoint the airway does not count in 3D and being a target decides. A public
  // one gets its label through the airway alone.
  const Case cases[] = {{"non-public target", false, true, true},
                        {"non-public on an airway", false, false, false},
                        {"public on an airway", true, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    targets.target.clear();
    if (c.target) targets.target.insert(2);
    WaypointElement w = makeWaypoint(c.isPublic, false, {true, true, true});
    w.position = Vector3df642ChartPosition(view.position, {2000, 0, 0});
    view.labelDetails.clear();
    renderer.render3D(&w, &view, 2);
    EXPECT_EQ(view.labelDetails.size(), c.labelled ? 1u : 0u);
    EXPECT_EQ(renderer.isPotentiallyRenderable3D(2, &view, summaryOf(w).data()), c.labelled);
    // Guards the access to entry 0, which does not exist in the case without a label.
    if (c.labelled) {
      EXPECT_EQ(view.labelDetails[0].boxColour.color, 0xff646464u);
    }
  }
}

// For marks the option decides and the zoom does not: hidden at 0.1 with the option off, shown at
// 100 with it on. Zoom matters for the name alone, which needs a value below 0.3.
TEST_F(PointRenderersTest, MarksOnlyWithTheirOptionAndNeverIn3D) {
  MarkRenderer renderer(&context, render);
  MarkElement mark;
  mark.position = {8, 50};
  mark.name = "HOME";
  map->effectiveOptions.marks = false;
  expectShown(renderer, mark, -1, 0.1, false);
  map->effectiveOptions.marks = true;
  expectShown(renderer, mark, -1, 100, true);
  // Looks at what expectShown left behind at zoom 100: a symbol, but no name that far out.
  EXPECT_TRUE(map->labels.empty());
  reset(0.29);
  renderer.render2D(&mark, map, -1, false, false);
  ASSERT_EQ(map->symbols.size(), 1u);
  EXPECT_EQ(textureName(map->symbols[0].texture), "flag.png");
  EXPECT_EQ(map->symbols[0].size, irr::core::dimension2d<int>(71, 64));
  EXPECT_FLOAT_EQ(map->symbols[0].scale, 0.75f);
  ASSERT_EQ(map->labels.size(), 1u);
  EXPECT_EQ(map->labels[0].text, L"HOME");
  EXPECT_EQ(map->labels[0].colour.color, 0xff8f009cu);
  EXPECT_EQ(map->labels[0].background.color, 0xffc8c8c8u);
  // An exact comparison works here because 0.75 has an exact binary form, so the product is
  // exactly 42.
  EXPECT_EQ(map->labels[0].anchorWidth, 0.75 * 56);
  reset(0.3);
  renderer.render2D(&mark, map, -1, false, false);
  EXPECT_TRUE(map->labels.empty());
  reset(0.1);
  EXPECT_EQ(primitivesDrawnBy([&] { renderer.render2D(&mark, map, -1, false, true); }), 2u);
  EXPECT_EQ(map->symbols.size(), 1u);
  EXPECT_TRUE(map->labels.empty());
  EXPECT_FALSE(renderer.isPotentiallyRenderable3D(-1, &view, summaryOf(mark).data()));
  // Calls render3D even though the pre-test has said no, so the drawing itself has to leave marks
  // out as well.
  renderer.render3D(&mark, &view, -1);
  EXPECT_TRUE(view.labels.empty());
  EXPECT_EQ(renderer.getPriority(&mark), 600);
  EXPECT_EQ(renderer.getSelectPriority(&mark), 102010);
}

// Every point renderer's pointer square: half a symbol (28 pixels) around the element, strictly
// inside the panel.
TEST_F(PointRenderersTest, PointerSquaresStayInsideThePanel) {
  VORRenderer vors(&context, render);
  map->effectiveOptions.marks = true;
  map->degAreaOverScreenArea = 1;
  VORElement vor = makeVOR(VORElement::PLAIN_VOR, "ABC");
  const irr::core::vector2d<int> p = pixelOf(vor.position);
  // The square includes its border: 28 pixels off on both axes still hits, 29 on one axis misses.
  EXPECT_TRUE(vors.isMouseOver2D(map, &vor, 1, p + irr::core::vector2d<int>(28, -28)));
  EXPECT_FALSE(vors.isMouseOver2D(map, &vor, 1, p + irr::core::vector2d<int>(29, 0)));
  // On the western edge half of the square lies outside the panel. Column 0 is within 28 pixels of
  // the station and still misses, because the panel's border pixels do not count; column 1 hits.
  vor.position = {map->viewWest, 50};
  const irr::core::vector2d<int> edge = pixelOf(vor.position);
  EXPECT_FALSE(vors.isMouseOver2D(map, &vor, 1, {0, edge.Y}));
  EXPECT_TRUE(vors.isMouseOver2D(map, &vor, 1, {1, edge.Y}));
  vor.position = {8, map->viewNorth};
  EXPECT_FALSE(vors.isMouseOver2D(map, &vor, 1, {pixelOf(vor.position).X, 0}));
}

// Navaids and waypoints share the pointer test: half a symbol around a shown element, whether it
// shows a symbol or not (a non-public waypoint), and nothing where the element is hidden.
TEST_F(PointRenderersTest, NavaidPointerSquaresOfEveryKind) {
  VORRenderer vors(&context, render);
  NDBRenderer ndbs(&context, render);
  WaypointRenderer waypoints(&context, render);
  map->effectiveOptions.lowIFR = true;
  VORElement vor = makeVOR(VORElement::PLAIN_VOR, "ABC");
  NDBElement ndb = makeNDB("MTR");
  WaypointElement wpt = makeWaypoint(true, false);
  WaypointElement nonPublic = makeWaypoint(false, false, {true, false, true});
  struct Case {
    const char* name;
    IChartElementRenderer* renderer;
    IChartElement* element;
    // Two zooms on either side of the element's limit, for example 13.5 and 13.6 for the VOR.
    double shownAt, hiddenAt;
  };
  // The non-public waypoint is on a low airway with that layer on, which is why its limit is 15
  // and not the 0.3 of the public one.
  const Case cases[] = {{"VOR", &vors, &vor, 13.5, 13.6},
                        {"NDB", &ndbs, &ndb, 2.5, 2.6},
                        {"waypoint", &waypoints, &wpt, 0.3, 0.31},
                        {"non-public waypoint", &waypoints, &nonPublic, 15, 15.1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const irr::core::vector2d<int> p = pixelOf(c.element->getPosition());
    map->degAreaOverScreenArea = c.shownAt;
    EXPECT_TRUE(c.renderer->isMouseOver2D(map, c.element, 1, p + irr::core::vector2d<int>(-28, 28)));
    EXPECT_FALSE(c.renderer->isMouseOver2D(map, c.element, 1, p + irr::core::vector2d<int>(0, 29)));
    map->degAreaOverScreenArea = c.hiddenAt;
    // The pointer is exactly on the element, so a miss can only come from the element being hidden
    // at this zoom.
    EXPECT_FALSE(c.renderer->isMouseOver2D(map, c.element, 1, p));
  }
}

// The mark has neither name nor position set, so a sketch must come from the renderer and the
// rectangle alone.
TEST_F(PointRenderersTest, SketchesAreCentredSymbols) {
  VORRenderer vors(&context, render);
  NDBRenderer ndbs(&context, render);
  WaypointRenderer waypoints(&context, render);
  MarkRenderer marks(&context, render);
  VORElement vor = makeVOR(VORElement::PLAIN_VOR, "ABC");
  NDBElement ndb = makeNDB("MTR");
  WaypointElement wpt = makeWaypoint(true, false);
  MarkElement mark;
  const std::pair<IChartElementRenderer*, IChartElement*> pairs[] = {
      {&vors, &vor}, {&ndbs, &ndb}, {&waypoints, &wpt}, {&marks, &mark}};
  for (const auto& [renderer, element] : pairs) {
    float scale = 0;
    // Two primitives, the two triangles of one textured rectangle. The returned scale starts at 0
    // so that the expected 1.0 must come from the call.
    EXPECT_EQ(primitivesDrawnBy([&] { scale = renderer->renderSketch(element, irr::core::rect<int>(0, 0, 300, 200)); }),
              2u);
    EXPECT_EQ(scale, 1.0f);
    EXPECT_TRUE(renderer->hasSketch());
  }
}
