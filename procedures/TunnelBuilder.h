#ifndef VANTREL_TUNNELBUILDER_H
#define VANTREL_TUNNELBUILDER_H

#include "IProcedure.h"
#include "TunnelMesh.h"

// Builds the tunnel: copies of a template rectangle every 800 m along the course, from the point of
// the course's nearest leg closest to the aircraft forward to the course's end and back to its start,
// turned to the course, light blue on entry legs and magenta elsewhere. Each part holds at most the
// copy limit and one more; the course's last point carries one rectangle. Any thread.
class TunnelBuilder {
 public:
  static constexpr float SPACING_M = 800.0f;
  // Depth of every rectangle along the course, metres.
  static constexpr float DEPTH_M = 66.0f;
  static constexpr int MOST_COPIES = 500;
  static constexpr float MAXIMUM_LENGTH_M = 40000.0f;

  // The template: one rectangle of unit size standing across a northbound course.
  explicit TunnelBuilder(TunnelMeshPart ring);

  // Copies one part may hold: as many as keep its indices far below 16 bits, at most 500.
  int copyLimit() const { return limit; }
  // How far the tunnel reaches; the aircraft may fly half of it before it is built again.
  float length() const;
  // Builds the course's tunnel around the aircraft at origin and altitude (metres) into mesh;
  // false, the mesh as it was, for a course of fewer than two points or a nearest leg without length.
  bool build(const CourseList& course, const ChartPosition& origin, double altitude, float positionTolerance,
             float altitudeTolerance, TunnelMesh& mesh) const;

 private:
  TunnelMeshPart ring;
  int limit = 0;
};

#endif
