#ifndef VANTREL_CEILING_H
#define VANTREL_CEILING_H

// Cloud amounts of a cloud group; NoCloudGroup is what a reader holds before it met a cloud group,
// AmountUnknown a layer whose amount the station could not measure (///015, //////CB).
namespace Ceiling {
enum Type { SkyClear = 0, Few = 1, Scattered = 2, Broken = 3, Overcast = 4, NoCloudGroup = 5, AmountUnknown = 6 };
// The convective cloud a layer is made of, when the station names one.
enum Convection { NoConvection, Cumulonimbus, ToweringCumulus };
}  // namespace Ceiling

#endif
