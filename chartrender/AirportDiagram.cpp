/*
 * Lays out an airport's picture once, in the constructor, and draws it later from the stored
 * parts, arrows and labels. hasNoPlan chooses between a plain symbol and a runway plan. For the
 * plan, sketch coordinates become pixels around the area's centre, and the label boxes pass
 * through the overlap solver before they are stored. Drawing changes nothing in the layout, so a
 * new area, screen or skin mode needs a new object.
 */
#include "AirportDiagram.h"

#include "AirportElement.h"
#include "AirportRenderer.h"
#include "AirportSymbolTextures.h"
#include "Drawer2D.h"
#include "OverlapPreventer.h"
#include "mathUtils.h"
#include "runwayDesignators.h"
#include "runwayThresholds.h"
#include "utf8.h"

#include <IGUIFont.h>
#include <IVideoDriver.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int LONGEST_PAD = 150;
constexpr double NORTH_SHARE = 0.0474342;
constexpr int SOLVER_PASSES = 5;
// The pivots of the pattern arrow: its tail on the runway's end, on the right or the left side.
const irr::core::vector2d<float> RIGHT_PIVOT(0.890625f, 1.0f);
// The two pivots mirror each other about the image's middle (0.109375 = 1 - 0.890625), so they
// have to change together.
const irr::core::vector2d<float> LEFT_PIVOT(0.109375f, 1.0f);

// A screen of 1920 by 1080 gives 108.
int smallerScreenTenth(irr::core::dimension2d<int> screen) {
  return static_cast<int>(0.1 * std::min(screen.Width, screen.Height));
}

// A traffic-pattern side the arrow shows: 0 or 1; others draw none.
bool hasPatternArrow(int side) { return side == 0 || side == 1; }

}  // namespace

// The index is a mode from 0 to 2, which the constructor ensures. A further mode needs an entry in
// all four tables and a wider check there.
const irr::video::SColor AirportDiagram::lightColor[3] = {0xffffff00, 0xffffff00, 0xffdcb652};
const irr::video::SColor AirportDiagram::goodColor[3] = {0xff58ff58, 0xff58ff58, 0xff3b7b56};
const irr::video::SColor AirportDiagram::lowAccuColor[3] = {0xffffff21, 0xffffff21, 0xffdcb652};
const irr::video::SColor AirportDiagram::badColor[3] = {0xffff5858, 0xffff5858, 0xffcb3f57};

// The first test also protects layOutPlan, which dereferences the sketch unchecked. A single
// runway with a negative length still gets a plan, and so do two runways of 100 ft, since the
// length only counts when there is just one.
bool AirportDiagram::hasNoPlan(const AirportElement& airport) {
  if (airport.runways.empty() || !airport.getSketch()) return true;
  return airport.runways.size() == 1 && airport.runways[0].length >= 0 && airport.runways[0].length <= LONGEST_PAD;
}

AirportDiagram::AirportDiagram(const AirportElement& airport, const irr::core::rect<int>& r,
                               irr::core::dimension2d<int> screenSize, int skinMode,
                               const AirportSymbolTextures& textures, irr::video::ITexture* northTexture,
                               const Measure& measure)
    : area(r),
      centre((r.UpperLeftCorner.X + r.LowerRightCorner.X) / 2, (r.UpperLeftCorner.Y + r.LowerRightCorner.Y) / 2),
      screen(screenSize),
      scale(std::numeric_limits<float>::quiet_NaN()) {
  symbolForm = hasNoPlan(airport);
  if (symbolForm) {
    // Scale, arrows, labels and north symbol keep their initial values in this form, which is why
    // draw stops after the parts.
    layOutSymbol(airport, textures);
    return;
  }
  layOutPlan(airport, textures, skinMode >= 0 && skinMode < 3 ? skinMode : 0, measure);
  // The side follows the geometric mean of the screen's sides: 1920 by 1080 gives 1440 *
  // 0.0474342, cut to 68 pixels.
  const double northSide = NORTH_SHARE * std::sqrt(static_cast<double>(screen.Width) * screen.Height);
  north = SymbolPart::quad(northTexture, centre, {static_cast<int>(northSide), static_cast<int>(northSide)});
}

void AirportDiagram::layOutSymbol(const AirportElement& airport, const AirportSymbolTextures& textures) {
  // The area's sides cap the symbol: on a 1920 by 1080 screen an area of 300 by 90 gives 90
  // instead of 108.
  const int s = std::min({smallerScreenTenth(screen), area.getWidth(), area.getHeight()});
  const irr::core::dimension2d<int> size(s, s);
  parts.push_back(SymbolPart::quad(airport.towered ? textures.softSurfaceTowered : textures.softSurface, centre, size));
  textures.addCategoryMarks(parts, centre, size, airport.privateUse, airport.heliport);
  if (airport.glider) parts.push_back(SymbolPart::quad(textures.gliderLabel, centre, size));
  if (airport.closed) parts.push_back(SymbolPart::quad(textures.closedLabel, centre, size));
}

void AirportDiagram::layOutPlan(const AirportElement& airport, const AirportSymbolTextures& textures, int mode,
                                const Measure& measure) {
  const AirportSketch& sketch = *airport.getSketch();
  // The sketch's origin falls on the area's centre. Z is negated because screen Y grows downwards:
  // at a scale of 0.1 a point at X 500, Z 300 lies 50 pixels right of the centre and 30 above it.
  scale = sketch.calculatePositionFactor(area);
  const auto onScreen = [&](const irr::core::vector3d<double>& v) {
    return irr::core::vector2d<int>(centre.X + static_cast<int>(v.X * scale),
                                    centre.Y + static_cast<int>(-v.Z * scale));
  };
  // All widths of the plan derive from this base. An area of 400 by 300 on a 1920 by 1080 screen
  // gives min(280, 210, 108) = 108, hence underlays of 36, runways of 21 and arrows of 54 pixels.
  const int base = std::min({static_cast<int>(0.7 * area.getWidth()), static_cast<int>(0.7 * area.getHeight()),
                             smallerScreenTenth(screen)});
  const int count = sketch.getRunwaySketchCount();
  // The underlays have a loop of their own so that they all precede the runways; in a shared loop
  // a later underlay would cover an earlier runway where the two cross.
  for (int i = 0; i < count; ++i) {
    const RunwaySketch& runway = *sketch.getRunwaySketch(i);
    if (!runway.runway->lights) continue;
    parts.push_back(SymbolPart::stroke(textures.line, onScreen(runway.threshold0), onScreen(runway.threshold1),
                                       base / 3, lightColor[mode]));
  }
  OverlapPreventer overlaps;
  // The overlap records keep pointers to the labels, so the vector must not reallocate while it
  // fills. Two labels per runway is exactly what the loop adds; adding more needs a larger
  // reserve.
  labels.reserve(2 * static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const RunwaySketch& sketched = *sketch.getRunwaySketch(i);
    const Runway& runway = *sketched.runway;
    const irr::core::vector2d<int> a = onScreen(sketched.threshold0), b = onScreen(sketched.threshold1);
    parts.push_back(
        SymbolPart::stroke(textures.line, a, b, base / 5, AirportRenderer::runwaySurfaceColor(runway.surface)));
    // Low accuracy of either the airport or the runway is enough for the low-accuracy colour, but
    // an end whose threshold is unknown gets the bad colour in any case.
    const bool lowAccuracy = airport.accuracy <= 1 || runway.accuracy <= 1;
    const auto boxColour = [&](bool known) {
      if (!known) return badColor[mode];
      return lowAccuracy ? lowAccuColor[mode] : goodColor[mode];
    };
    // A missing name is derived from the direction, the other end's from the direction plus 180.
    // The sum isn't reduced here: 270 reaches dir2Label as 450.
    const std::string name0 = runway.name0.empty() ? dir2Label(static_cast<float>(runway.direction)) : runway.name0;
    const std::string name1 =
        runway.name1.empty() ? dir2Label(static_cast<float>(runway.direction + 180)) : runway.name1;
    for (int end = 0; end < 2; ++end) {
      Label label;
      label.text = convertUtf8ToWString(end == 0 ? name0 : name1);
      label.boxColour = boxColour(end == 0 ? runway.threshold0Known : runway.threshold1Known);
      const irr::core::dimension2d<irr::u32> size = measure(label.text);
      const irr::core::vector2d<int> p = end == 0 ? a : b;
      const int w = static_cast<int>(size.Width) / 2, h = static_cast<int>(size.Height) / 2;
      labels.push_back(label);
      overlaps.push_back(OverlapRecord(toRectf64({p.X - w, p.Y - h, p.X + w, p.Y + h}), &labels.back(), end, 1.0));
    }
  }
  for (int i = 0; i < count; ++i) {
    const RunwaySketch& runway = *sketch.getRunwaySketch(i);
    addArrows(airport, *runway.runway, onScreen(runway.threshold0), onScreen(runway.threshold1),
              static_cast<int>(base * 0.5));
  }
  // The labels' boxes are filled only here, from the solved rectangles, so the solver has to run
  // after the last label is added and before the records are copied back.
  overlaps.overlapSolver(SOLVER_PASSES);
  for (const OverlapRecord& record : overlaps) static_cast<Label*>(record.user)->box = toRects32(record.rectangle);
}

// trafficPattern1 belongs to end a and trafficPattern0 to end b. The arrow at b is turned half a
// circle further: a bearing of 90 gives 90 at a and 270 at b.
void AirportDiagram::addArrows(const AirportElement& airport, const Runway& runway, irr::core::vector2d<int> a,
                               irr::core::vector2d<int> b, int side) {
  ChartPosition t0, t1;
  selectThreshholdPosition(&airport, &runway, true, t0);
  selectThreshholdPosition(&airport, &runway, false, t1);
  const float angle = static_cast<float>(180 - calcBearing2(t0, t1));
  const auto arrow = [&](int pattern, irr::core::vector2d<int> at, float rotation) {
    if (!hasPatternArrow(pattern)) return;
    const bool right = pattern == 1;
    arrows.push_back({at, side, rotation, right ? RIGHT_PIVOT : LEFT_PIVOT, right});
  };
  arrow(runway.trafficPattern1, a, angle);
  arrow(runway.trafficPattern0, b, angle + 180);
}

void AirportDiagram::draw(Drawer2D* drawer, irr::video::IVideoDriver* driver, irr::gui::IGUIFont* font,
                          irr::video::ITexture* arrowTexture) const {
  drawSymbolParts(drawer, parts);
  if (symbolForm) return;
  // Clamping keeps the arrow image from bleeding in from its opposite edge. The drawer is shared,
  // so repeat is set again after the arrows.
  drawer->setTextureWrap(irr::video::ETC_CLAMP_TO_EDGE, irr::video::ETC_CLAMP_TO_EDGE);
  for (const Arrow& arrow : arrows) {
    if (arrow.mirrored) drawer->setMirroring(true, false);
    drawer->draw(arrowTexture, arrow.at, irr::core::dimension2d<int>(arrow.side, arrow.side), arrow.rotation,
                 arrow.pivot);
    if (arrow.mirrored) drawer->setMirroring(true, false);
  }
  drawer->setTextureWrap(irr::video::ETC_REPEAT, irr::video::ETC_REPEAT);
  // Boxes come after the arrows and so stay readable where they overlap. Without a font the
  // coloured boxes are still drawn, only without text.
  for (const Label& label : labels) {
    driver->draw2DRectangle(label.boxColour, label.box, &area);
    if (font) font->draw(label.text.c_str(), label.box, irr::video::SColor(0xff000000), true, true, &area);
  }
  drawSymbolParts(drawer, {north});
}
