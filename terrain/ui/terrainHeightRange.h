#ifndef VANTREL_TERRAINHEIGHTRANGE_H
#define VANTREL_TERRAINHEIGHTRANGE_H

// Widens the height range the terrain colours are spread over to at least 1000 m: flat terrain
// (a span below 1 m) reaches from its height up 1000 m, a narrow range is stretched about the point
// halfway between its minimum and its mean. The values are put in order first, so a reversed range
// cannot turn inside out.
void correctHeightLimitsForTerrainGradient(float& minimum, float& mean, float& maximum);

#endif
