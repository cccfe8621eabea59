#ifndef VANTREL_CEILING_H
#define VANTREL_CEILING_H

// Cloud amounts of a cloud group; NoCloudGroup is what a reader holds before it met a cloud group.
namespace Ceiling {
enum Type { SkyClear = 0, Few = 1, Scattered = 2, Broken = 3, Overcast = 4, NoCloudGroup = 5 };
}

#endif
