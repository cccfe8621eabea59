/*
 * Leads the aircraft onto a fix and once round a racetrack back to it. calculateCourseList grows a
 * single point list piece by piece: entry, two quarter turns, outbound leg, two quarter turns,
 * inbound leg. takeLast joins the pieces, so their order in the code is the order flown. The shape
 * comes from course, legLength and rightTurns, which insertInIni saves and the saved-plan
 * constructor reads back under the same keys.
 */
#include "HoldingProcedure.h"

#include "IChartElement.h"
#include "IChartElementSource.h"
#include "IniFile.h"
#include "convertTo.h"
#include "iniSection.h"
#include "courseEntries.h"
#include "courseLegs.h"
#include "diagnostics.h"
#include "mathUtils.h"

#include <cmath>

namespace {

constexpr const char* HOLDING_USER_POSITION_NAME = "Holding at: User Position";
constexpr double HOLDING_TURN_STEP = 15.0;
// Each leg of the circuit has five points.
constexpr int LEG_SUBDIVISIONS = 1;

// Takes the last point off the course as the start of the next piece.
ChartPosition takeLast(CourseList& course, const ChartPosition& otherwise) {
  // The course is empty when a holding without a location starts its first turn; the fallback is
  // then the stored position.
  if (course.empty()) return otherwise;
  const ChartPosition last = course.back().position;
  course.pop_back();
  return last;
}

}  // namespace

std::unique_ptr<HoldingProcedure> HoldingProcedure::atElement(IChartElementSource* chart, int index, double course,
                                                               double legLength, bool rightTurns,
                                                               IProcedureFactory* factory) {
  IChartElement* element = chart ? chart->getChartElement(index) : nullptr;
  if (!element) {
    diag("Holding refused: the chart data hold no element %d\n", index);
    return nullptr;
  }
  return std::unique_ptr<HoldingProcedure>(
      new HoldingProcedure(chart, element, index, course, legLength, rightTurns, factory));
}

HoldingProcedure::HoldingProcedure(IChartElementSource* chart, IChartElement* element, int index, double course,
                                   double legLength, bool rightTurns, IProcedureFactory* factory)
    : AProcedure(factory), course(course), legLength(legLength), rightTurns(rightTurns) {
  placeAtElement(element, index);
  recalculateName(chart);
}

HoldingProcedure::HoldingProcedure(ChartPosition position, double course, double legLength, bool rightTurns,
                                   IProcedureFactory* factory)
    : AProcedure(factory), name(HOLDING_USER_POSITION_NAME), course(course), legLength(legLength), rightTurns(rightTurns) {
  locationType = FREE_LOCATION;
  location = position;
}

HoldingProcedure::HoldingProcedure(IChartElementSource* chart, const IniFile& file, const std::string& section,
                                   unsigned index, IProcedureFactory* factory)
    : AProcedure(chart, factory, file, section, index) {
  recalculateName(chart);
  const std::string prefix = keyPrefix(index);
  course = savedNumber(file, section, prefix + "course");
  // The check below limits the magnitude: 1000 is kept, while 1200 and -1200 read as 0.
  legLength = savedNumber(file, section, prefix + "dmedistance");
  // A leg beyond any holding's reads as 0, as an unreadable one.
  if (std::fabs(legLength) > LONGEST_LEG_NM) legLength = 0.0;
  rightTurns = getFromIniSection(file, section, prefix + "rightturns", false);
}

// Course, leg length and turn side stay as they are. The position is still stored, because
// calculateCourseList begins and ends the circuit there.
void HoldingProcedure::placeAtOwnPosition(const ChartPosition& position) {
  locationType = NO_LOCATION;
  location = position;
  name = HOLDING_USER_POSITION_NAME;
}

void HoldingProcedure::recalculateName(IChartElementSource* chart) {
  nameAtLocation(chart, "Holding: ", HOLDING_USER_POSITION_NAME, name);
}

void HoldingProcedure::calculateCourseList(ChartPosition position, double altitude, double heading) {
  const double holdingAltitude = targetAltitudeOr(altitude);
  const double speed = settings.targetGroundSpeed;
  const double rate = settings.targetTurnRate;
  CourseList circuit;
  if (locationType != NO_LOCATION) {
    circuit = calcPerfectEntry(position, altitude, heading, location, holdingAltitude, course, speed, rate);
  }
  // The sign picks the turn direction. Inbound course 90 with right turns gives 90 to 180 and 180
  // to 270, outbound 270, then 270 to 360 and 360 to 450. With left turns it gives 90 to 0 and 0
  // to -90, and outbound is 270 again.
  const double side = rightTurns ? 90.0 : -90.0;
  // The turns and legs of the circuit start and end at this one altitude, so a climb or descent is
  // left to the entry.
  const float level = static_cast<float>(holdingAltitude);
  const auto turn = [&](double from, double to) {
    const ChartPosition start = takeLast(circuit, location);
    circuit.splice(circuit.end(), calcTurn(start, from, to, rate, speed, level, level, false, HOLDING_TURN_STEP, true));
  };
  turn(course, course + side);
  turn(course + side, course + 2 * side);
  const double outbound = wrap360(course + 2 * side);
  const ChartPosition outboundStart = takeLast(circuit, location);
  circuit.splice(circuit.end(), calcLine(outboundStart, outbound, legLength, holdingAltitude, holdingAltitude,
                                         LEG_SUBDIVISIONS, false));
  turn(outbound, outbound + side);
  turn(outbound + side, outbound + 2 * side);
  const ChartPosition inboundStart = takeLast(circuit, location);
  // The inbound leg is drawn to the fix itself and not by course and length, so the circuit closes
  // there wherever the last turn ended.
  circuit.splice(circuit.end(),
                 calcLine(inboundStart, location, holdingAltitude, holdingAltitude, LEG_SUBDIVISIONS, false));
  setCourse(std::move(circuit));
}

void HoldingProcedure::insertInIni(IChartElementSource* chart, IniFile* file, const std::string& section,
                                   unsigned index) const {
  // The base class writes the common keys first. The three below must match what the constructor
  // reads; dmedistance holds the leg length.
  AProcedure::insertInIni(chart, file, section, index);
  const std::string prefix = keyPrefix(index);
  file->set(section, prefix + "course", convertToString<double>(course));
  file->set(section, prefix + "dmedistance", convertToString<double>(legLength));
  file->set(section, prefix + "rightturns", rightTurns ? "1" : "0");
}
