#ifndef VANTREL_COURSEENTRIES_H
#define VANTREL_COURSEENTRIES_H

// The ways from the aircraft's position and heading onto a procedure: a direct course with a
// starting turn, the shortest turn-straight-turn entry onto a position and course, and the
// interception of a course line through a target. Units as in courseLegs.h; no state.

#include "IProcedure.h"

// Five seconds along the heading, a turn of the turn rate towards the target sampled every
// stepAngle degrees, then the leg to it; the altitude change (more than 5 m) spread by distance.
// A target closer than two turn radii, or one inside the turning circle (which no turn can face),
// gets the straight leg from the start instead.
CourseList calcDirectWithStartingTurn(const ChartPosition& from, double heading, const ChartPosition& to,
                                      double stepAngle, double groundSpeed, double turnRate, double fromAltitude,
                                      double toAltitude, bool isEntry);

// The shortest turn-straight-turn path that arrives at the position on the course, every point an
// entry point. From more than 50 NM away it first flies direct to the point 25 NM before the target
// (saying so in the log).
CourseList calcPerfectEntry(const ChartPosition& from, double fromAltitude, double fromHeading, const ChartPosition& to,
                            double toAltitude, double toCourse, double groundSpeed, double turnRate);

// Joins the course line through the target at the intercept angle: inbound flies the reciprocal of
// the course towards the target, otherwise the course itself. With endAtTarget the course ends at
// the target. From more than 35 NM away it first turns towards the target and flies to 35 NM.
CourseList calculateInterception(const ChartPosition& from, double heading, double altitude,
                                 const ChartPosition& target, double course, double targetAltitude, double turnRate,
                                 double groundSpeed, bool inbound, double interceptAngle, double stepAngle,
                                 bool endAtTarget, bool isEntry);

#endif
