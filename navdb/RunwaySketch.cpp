/*
 * Places a runway's two ends in the flat frame around the airport's position, then passes both
 * together to a correction that needs them already converted.
 */
#include "RunwaySketch.h"

#include "AirportElement.h"
#include "mathUtils.h"
#include "runwayThresholds.h"

RunwaySketch::RunwaySketch(const AirportElement* airport, const Runway* runway) : runway(runway) {
  // These zeros remain in use wherever a select call leaves its output untouched.
  int elevation0 = 0;
  int elevation1 = 0;
  ChartPosition end0{0, 0};
  ChartPosition end1{0, 0};
  selectThreshholdElevation(airport, runway, true, elevation0);
  selectThreshholdElevation(airport, runway, false, elevation1);
  selectThreshholdPosition(airport, runway, true, end0);
  selectThreshholdPosition(airport, runway, false, end1);
  threshold0 = ChartPosition2Vector3df64(airport->position, end0, elevation0, DEFAULT_FRAME_HALF_SIZE);
  threshold1 = ChartPosition2Vector3df64(airport->position, end1, elevation1, DEFAULT_FRAME_HALF_SIZE);
  correctThreshholdPosition(runway, threshold0, threshold1);
}
