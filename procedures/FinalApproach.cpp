/*
 * Joins an entry from the aircraft to the final and sets both as one course. make checks the
 * runway and the fix against the chart before an object is built. Recalculation then works from
 * the approach data held in the base class.
 */
#include "FinalApproach.h"

#include "courseEntries.h"

const std::string FinalApproach::appId = "FinalApproach";

std::unique_ptr<FinalApproach> FinalApproach::make(const ApproachServices& services, const AppRunway& runway,
                                                   const FinalApproachFix& fix, IProcedureFactory* factory) {
  if (!findsRunway(services.chart, runway) || !fixExists(services.chart, fix)) return nullptr;
  return std::unique_ptr<FinalApproach>(new FinalApproach(services, runway, fix, factory));
}

void FinalApproach::calculateCourseList(ChartPosition position, double altitude, double heading) {
  CourseList final = buildFinal();
  // Without a final, setCourse is not reached and the course set earlier stays in place.
  if (final.empty()) return;
  CourseList course = calcPerfectEntry(position, altitude, heading, fafPosition, fafAltitude,
                                       finalCourse(), settings.targetGroundSpeed,
                                       settings.targetTurnRate);
  course.splice(course.end(), final);
  setCourse(std::move(course));
}
