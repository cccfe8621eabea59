#ifndef VANTREL_TUNNELGATES_H
#define VANTREL_TUNNELGATES_H

#include "IProcedure.h"

#include <vector3d.h>

#include <vector>

// The gates of the procedure tunnel drawn one by one around the aircraft: from the leg nearest to
// the aircraft up to 100 gates forward (with one on the last point) and 50 back along the course,
// spaced evenly along each leg and turned to the course interpolated between its ends.
struct TunnelGate {
  // In the flat frame around the aircraft: x east, y altitude, z north; metres.
  irr::core::vector3df position;
  // Degrees about the vertical.
  float course = 0;
  // The leg starts or ends at a point of the way into the procedure.
  bool entry = false;
};

struct TunnelGateSize {
  // Metres across and high: twice the tolerance the procedure checks, else 33.
  float width = 33;
  float height = 33;
};

constexpr int TUNNEL_GATES_FORWARD = 100;
constexpr int TUNNEL_GATES_BACK = 50;

// The gates for the course seen from the aircraft at the position and altitude, spacing metres
// apart; none for a course of fewer than two points.
std::vector<TunnelGate> tunnelGates(const CourseList& course, const ChartPosition& aircraft, double altitude,
                                    double spacing);
TunnelGateSize tunnelGateSize(const ProcedureSettings& settings);

#endif
