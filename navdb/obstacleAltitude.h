#ifndef VANTREL_OBSTACLEALTITUDE_H
#define VANTREL_OBSTACLEALTITUDE_H

// The 16-bit altitude code of obstacle summaries: -500 m to 9000 m above mean sea level in 65535
// equal steps (about 0.145 m), so that the renderers can judge an obstacle without loading it.

// Metres to the code, rounded to the nearest step; below -500 m (or not a number) gives 0, above
// 9000 m gives 65535.
unsigned short encode16BitObstacleAltitude(double metres);
// The code to metres: 0 is -500, 65535 is 9000.
double decode16BitAltitude(unsigned short code);

#endif
