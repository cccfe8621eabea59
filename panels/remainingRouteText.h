#ifndef VANTREL_REMAININGROUTETEXT_H
#define VANTREL_REMAININGROUTETEXT_H

#include <string>

namespace units {
class UnitConverter;
}

// The way left to a destination as the instruments write it: the length in the user's distance
// unit (one decimal below 10, whole above) with the unit's label, then, when the time en route is
// known and at most a week, " HH:MMh" (minutes rounded up past 30 seconds, not carried into the
// hours unless carried is set: the details show 3599 s as "00:60h", the flight display as
// "01:00h"). Empty when the length is not known (negative). Without a converter, nautical miles.
std::wstring remainingRouteText(double lengthNauticalMiles, int eteSeconds, const units::UnitConverter* units,
                                bool carried = false);

#endif
