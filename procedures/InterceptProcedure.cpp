/*
 * Flies the aircraft onto a straight line through a chart element and saves that line as a course,
 * an offset and a direction flag. An instance comes from atElement, which refuses a missing
 * element, or from a saved plan; both ways fill the line's values before the name is built from
 * them. calculateCourseList has calculateInterception lay out the points, then adjusts the
 * altitude, adds the run-out and hands the list to setCourse.
 */
#include "InterceptProcedure.h"

#include "IChartElement.h"
#include "IChartElementSource.h"
#include "IniFile.h"
#include "convertTo.h"
#include "courseEntries.h"
#include "courseLegs.h"
#include "diagnostics.h"
#include "iniSection.h"
#include "mathUtils.h"

#include <cmath>

namespace {

constexpr double INTERCEPT_TURN_STEP = 15.0;
// The interception stays at the aircraft's altitude; a target altitude is spread along it from this
// change on (metres).
constexpr double ALTITUDE_CHANGE_THRESHOLD = 5.0;
// The course goes on this far past the join, so that the line's course is flown at its end.
constexpr double RUN_OUT_METRES = 100.0;

}  // namespace

std::unique_ptr<InterceptProcedure> InterceptProcedure::atElement(IChartElementSource* chart, int index,
                                                                   double courseToElement, double interceptOffset,
                                                                   bool to, IProcedureFactory* factory) {
  IChartElement* element = chart ? chart->getChartElement(index) : nullptr;
  if (!element) {
    diag("Intercept refused: the chart data hold no element %d\n", index);
    return nullptr;
  }
  // The constructor used here is private, out of reach of std::make_unique, hence the plain new.
  return std::unique_ptr<InterceptProcedure>(
      new InterceptProcedure(chart, element, index, courseToElement, interceptOffset, to, factory));
}

InterceptProcedure::InterceptProcedure(IChartElementSource* chart, IChartElement* element, int index,
                                       double courseToElement, double interceptOffset, bool to,
                                       IProcedureFactory* factory)
    : AProcedure(factory), courseToElement(courseToElement), interceptOffset(interceptOffset), to(to) {
  // The name is made from the location, so the element must be placed first.
  placeAtElement(element, index);
  recalculateName(chart);
}

InterceptProcedure::InterceptProcedure(IChartElementSource* chart, const IniFile& file, const std::string& section,
                                       unsigned index, IProcedureFactory* factory)
    : AProcedure(chart, factory, file, section, index) {
  const std::string prefix = keyPrefix(index);
  courseToElement = savedNumber(file, section, prefix + "courseToElement");
  interceptOffset = savedNumber(file, section, prefix + "interceptOffset");
  to = getFromIniSection(file, section, prefix + "to", false);
  recalculateName(chart);
}

// nameAtLocation leaves one of three results in atElement: UNPLACED_NAME, taken over alone; an
// empty text, which keeps the present name; or the label, completed with the direction. A
// courseToElement of 90 is shown as 270, and "to" decides only the suffix.
void InterceptProcedure::recalculateName(IChartElementSource* chart) {
  std::string atElement;
  nameAtLocation(chart, "Intercept: ", UNPLACED_NAME, atElement);
  if (atElement == UNPLACED_NAME) {
    name = UNPLACED_NAME;
    return;
  }
  if (atElement.empty()) return;
  // The radial, or the course outbound along the airway; 359.5 and above show as 360.
  const long shown = static_cast<long>(std::floor(wrap360(180.0 + courseToElement) + 0.5));
  name = atElement + " " + std::to_string(shown) + (to ? " (to)" : " (from)");
}

void InterceptProcedure::calculateCourseList(ChartPosition position, double altitude, double heading) {
  CourseList course = calculateInterception(position, heading, altitude, location, courseToElement, altitude,
                                            settings.targetTurnRate, settings.targetGroundSpeed, to, interceptOffset,
                                            INTERCEPT_TURN_STEP, false, false);
  // AUTO_ALTITUDE is the largest double and must stay out of the subtraction. An aircraft at 900 m
  // with a target of 1200 m gives a change of 300 m; a change of 3 m lies below the threshold.
  if (settings.targetAltitude != ProcedureSettings::AUTO_ALTITUDE) {
    applyAltitudeChange(course, settings.targetAltitude - altitude, ALTITUDE_CHANGE_THRESHOLD);
  }
  // back() needs a point, so an empty course stays empty. The run-out copies the last point after
  // the altitude change and so keeps its altitude, bearing and entry mark.
  if (!course.empty()) {
    CourseElement runOut = course.back();
    runOut.position = positionAlong(runOut, RUN_OUT_METRES);
    course.push_back(runOut);
  }
  setCourse(std::move(course));
}

void InterceptProcedure::insertInIni(IChartElementSource* chart, IniFile* file, const std::string& section,
                                     unsigned index) const {
  AProcedure::insertInIni(chart, file, section, index);
  // Prefix and key names must match those the loading constructor reads.
  const std::string prefix = keyPrefix(index);
  file->set(section, prefix + "courseToElement", convertToString<double>(courseToElement));
  file->set(section, prefix + "interceptOffset", convertToString<double>(interceptOffset));
  file->set(section, prefix + "to", to ? "1" : "0");
}
