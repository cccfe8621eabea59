#ifndef VANTREL_COURSELEGS_H
#define VANTREL_COURSELEGS_H

// The builders of straight legs and constant-rate turns and the edits of whole course lists. Ground
// speeds are knots, turn rates degrees per second, distances of legs by bearing nautical miles,
// altitudes metres, angles degrees. No state; every point one call makes carries the isEntry passed.

#include "IProcedure.h"

// The turn step that replaces one that is not a positive number, and the finest step taken, so that
// every turn has a bounded number of points.
constexpr double FALLBACK_TURN_STEP = 15.0;
constexpr double FINEST_TURN_STEP = 0.1;
// Subdivision passes beyond this are not made (2^16 + 1 points on one leg).
constexpr int MOST_SUBDIVISION_PASSES = 16;

// The subdivision count of a leg of the arc angle (degrees): about four points per doubling.
int subdivisionCountForArc(double arcDegrees);

// A great-circle leg of 2^(subdivisions + 1) + 1 points (a negative count acts as 0); without a
// count it is chosen from the arc between the two positions.
CourseList calcLine(const ChartPosition& from, const ChartPosition& to, double fromAltitude, double toAltitude,
                    int subdivisions, bool isEntry);
CourseList calcLine(const ChartPosition& from, const ChartPosition& to, double fromAltitude, double toAltitude,
                    bool isEntry);
// A leg from the position along the bearing for the distance in nautical miles (the end point in
// the flat frame of from).
CourseList calcLine(const ChartPosition& from, double bearing, double distance, double fromAltitude, double toAltitude,
                    int subdivisions, bool isEntry);
CourseList calcLine(const ChartPosition& from, double bearing, double distance, double fromAltitude, double toAltitude,
                    bool isEntry);

// A turn at the turn rate (at least one degree per second) from the start heading to the end
// heading the shorter way round (a reversal turns left when leftOnReversal), sampled every
// stepAngle degrees: ceil(T / step) + 1 points for a turn of T degrees, two for none.
CourseList calcTurn(const ChartPosition& start, double startHeading, double endHeading, double turnRate,
                    double groundSpeed, float startAltitude, float endAltitude, bool isEntry, double stepAngle,
                    bool leftOnReversal);

// The position the metres along the point's bearing (back for a negative distance), in the
// point's flat frame.
ChartPosition positionAlong(const CourseElement& point, double metres);
// Each pass puts the great-circle midpoint between every two neighbours. At least one pass.
CourseList subdivideCourseList(CourseList list, int passes);
// Removes both points of every neighbouring pair whose bearings disagree with each other or with
// the way between them by more than maxAngle, then checks the point before against the one after.
void courseListCleansing(CourseList& list, double maxAngle);
// Spreads the altitude change along the list by distance (the last point gains all of it); a
// change of threshold or less, or a list shorter than 1 m, is left alone.
void applyAltitudeChange(CourseList& list, double altitudeChange, double threshold);
// The points in reverse order, each flown the other way.
CourseList reverseCourseList(const CourseList& list);
// The distance from one position to the other plus the weighted arc of a 3 degrees-per-second turn
// at the speed from the heading onto the way there: the cost of joining a course at to.
double calcDistanceMetric(const ChartPosition& from, const ChartPosition& to, double heading, double speed,
                          double weight);

// The turn step to sample with: the given one when it is a positive number, else the fallback,
// never finer than the finest.
double usableTurnStep(double stepAngle);

#endif
