#ifndef VANTREL_TUNNELRING_H
#define VANTREL_TUNNELRING_H

#include "TunnelMesh.h"

// The rectangle the procedure tunnel is built of: a square frame of round tube (12 points around the
// tube, 4 segments around the ring, tube radius 0.005, ring of unit height), opaque white, standing
// across a northbound course.
TunnelMeshPart makeTunnelRing();

#endif
