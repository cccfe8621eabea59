// Map labels drawn in a box must read against it: WCAG's contrast ratio of text and box at least
// 4.5:1, in every chart drawing style. (Labels without a box get a halo where they are drawn.)

#include "AirportDarkStyle.h"
#include "AirportLightICAOStyle.h"
#include "ChartRenderTesting.h"
#include "MarkElement.h"
#include "MarkRenderer.h"
#include "NDBElement.h"
#include "NDBRenderer.h"
#include "VORElement.h"
#include "VORRenderer.h"
#include "WaypointElement.h"
#include "WaypointRenderer.h"
#include "colourContrast.h"

namespace {

double contrast(irr::video::SColor a, irr::video::SColor b) { return contrastRatio(a, b); }

// The fixture reads labels back from the recording map instead of looking at pixels, so text
// colour and box colour are compared as they were queued.
class LabelContrastTest : public ChartRenderTest {
 protected:
  // Every boxed label queued since the last call reads against its box.
  void expectReadable(const std::string& what) {
    for (const RecordingMap2D::Label& label : map->labels) {
      if (!label.drawBackground) continue;
      // The style number is streamed before std::hex, so it prints in decimal while both colours
      // print as hexadecimal ARGB.
      EXPECT_GE(contrast(label.colour, label.background), 4.5)
          << what << " in style " << kit.getStyle2D() << ": " << std::hex << label.colour.color << " on "
          << label.background.color;
    }
    // Emptying the list leaves only newer labels to the next call, so a failure names the element
    // that queued the label.
    map->labels.clear();
  }
};

}  // namespace

TEST_F(LabelContrastTest, BoxedLabelsReadAgainstTheirBoxInEveryStyle) {
  AirportDarkStyle dark{&context};
  AirportLightICAOStyle icao{&context};
  auto towered = makeAirport("EDDF", "FRANKFURT", {8, 50});
  towered->towered = true;
  auto untowered = makeAirport("EDFE", "EGELSBACH", {8, 50});
  for (AirportRenderer::IStyle* style : std::initializer_list<AirportRenderer::IStyle*>{&dark, &icao}) {
    // Both kinds are drawn, so a label colour that depends on the tower is covered too.
    for (AirportElement* airport : {towered.get(), untowered.get()}) {
      style->render2DIcon(map, airport, false, false, false, airport->towered, {60, 60}, true, {400, 300});
      expectReadable("the label of " + airport->ident);
    }
    for (bool raster : {false, true}) {
      // The background is dereferenced, so both styles have to provide one whether raster is false
      // or true.
      EXPECT_GE(contrast(style->getRunwayLabelColor(raster), *style->getRunwayLabelBgColor(raster)), 4.5)
          << "runway designators, raster " << raster;
    }
  }

  NDBElement ndb;
  ndb.position = {8, 50};
  ndb.identifier = "MTR";
  VORElement vor;
  vor.position = {8, 50};
  vor.identifier = "FFM";
  vor.vorType = 1;
  WaypointElement waypoint, reporting;
  waypoint.position = reporting.position = {8, 50};
  waypoint.identifier = reporting.identifier = "DELTA";
  reporting.isReportingPoint = true;
  MarkElement mark;
  mark.position = {8, 50};
  mark.name = "Field";
  for (int style = 0; style < IChartElementRenderer::STYLE_COUNT; ++style) {
    kit.setStyle2D(style);
    // The renderers are built anew after the style is set, so nothing they set up at construction
    // carries over from the style before.
    NDBRenderer ndbs(&context, render);
    VORRenderer vors(&context, render);
    WaypointRenderer waypoints(&context, render);
    map->labels.clear();
    map->startTilePass();
    map->degAreaOverScreenArea = 0.05;
    ndbs.render2D(&ndb, map, 1, false, false);
    expectReadable("an NDB");
    vors.render2D(&vor, map, 2, false, false);
    expectReadable("a VOR");
    waypoints.render2D(&waypoint, map, 3, false, false);
    // The two waypoints differ only in isReportingPoint. Both are queued before one check, which
    // goes through all their labels.
    waypoints.render2D(&reporting, map, 4, false, false);
    expectReadable("waypoints");
    MarkRenderer marks(&context, render);
    map->effectiveOptions.marks = true;
    marks.render2D(&mark, map, 5, false, false);
    expectReadable("a mark");
  }
}
