#ifndef VANTREL_PHENOMENA_H
#define VANTREL_PHENOMENA_H

// Present-weather codes of METAR and TAF groups (-SHRA, +TSRA, VCFG), one record per code.
namespace Phenomena {

enum Category { IntensityProximity = 0, Descriptor = 1, Precipitation = 2, Obscuration = 3, Other = 4 };

// Rows of the categories that the sky summary and the tests name.
enum IntensityRow { Light = 0, Moderate = 1, Heavy = 2, InVicinity = 3, Recent = 4 };
enum DescriptorRow { Shallow = 0, Partial = 1, Patches = 2, LowDrifting = 3, Blowing = 4, Shower = 5,
                     Thunderstorm = 6, Freezing = 7, WindShear = 8 };
enum PrecipitationRow { Drizzle = 0, Rain = 1, Snow = 2, SnowGrains = 3, IceCrystals = 4, IcePellets = 5,
                        Hail = 6, SmallHail = 7, UnknownPrecipitation = 8 };
enum ObscurationRow { Mist = 0, Fog = 1, Smoke = 2, VolcanicAsh = 3, WidespreadDust = 4, Sand = 5, Haze = 6,
                      Spray = 7 };

struct Data {
  int index;
  int category;

  // English text of the row; empty for a category outside the tables.
  const char* getTranslation() const;
  bool operator==(const Data& other) const { return index == other.index && category == other.category; }
};

// The record of a two-letter code; false for a code not in the tables.
bool findCode(char first, char second, Data& data);

}  // namespace Phenomena

#endif
