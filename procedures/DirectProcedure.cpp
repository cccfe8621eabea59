/*
 * Builds the course for flying straight to a target and names it after that target. A chart
 * element is looked up before the object is made, a free position is taken as given, and a saved
 * plan is read by the base class. calculateCourseList then combines the aircraft's state with the
 * location and settings held in the base and hands the result to setCourse.
 */
#include "DirectProcedure.h"

#include "IChartElementSource.h"
#include "IChartElement.h"
#include "courseEntries.h"
#include "diagnostics.h"

namespace {

constexpr const char* USER_POSITION_NAME = "Direct: User Position";
constexpr double TURN_STEP = 15.0;

}  // namespace

std::unique_ptr<DirectProcedure> DirectProcedure::toElement(IChartElementSource* chart, int index,
                                                            IProcedureFactory* factory) {
  IChartElement* element = chart ? chart->getChartElement(index) : nullptr;
  if (!element) {
    diag("Direct-to refused: the chart data hold no element %d\n", index);
    return nullptr;
  }
  // The constructor is private, so std::make_unique could not reach it.
  return std::unique_ptr<DirectProcedure>(new DirectProcedure(chart, element, index, factory));
}

DirectProcedure::DirectProcedure(IChartElementSource* chart, IChartElement* element, int index,
                                 IProcedureFactory* factory)
    : AProcedure(factory) {
  placeAtElement(element, index);
  // The name is built from the location, so the element has to be placed first.
  recalculateName(chart);
}

DirectProcedure::DirectProcedure(ChartPosition position, IProcedureFactory* factory)
    : AProcedure(factory), name(USER_POSITION_NAME) {
  locationType = FREE_LOCATION;
  location = position;
}

DirectProcedure::DirectProcedure(IChartElementSource* chart, const IniFile& file, const std::string& section,
                                 unsigned index, IProcedureFactory* factory)
    : AProcedure(chart, factory, file, section, index) {
  recalculateName(chart);
}

void DirectProcedure::recalculateName(IChartElementSource* chart) {
  nameAtLocation(chart, "Direct: ", USER_POSITION_NAME, name);
}

void DirectProcedure::calculateCourseList(ChartPosition position, double altitude, double heading) {
  // With no target altitude set the present one serves for both ends: at 3000 the course runs from
  // 3000 to 3000.
  const double target = targetAltitudeOr(altitude);
  setCourse(calcDirectWithStartingTurn(position, heading, location, TURN_STEP, settings.targetGroundSpeed,
                                       settings.targetTurnRate, altitude, target, false));
}
