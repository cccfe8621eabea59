#ifndef VANTREL_WEATHERSCREENSERVICES_H
#define VANTREL_WEATHERSCREENSERVICES_H

#include <functional>
#include <list>

class FlexibleFont;
class IChart;
class IPanelDisplay;
class IPanelMessages;
class ISensorList;
namespace units {
class UnitConverter;
}

// What the weather's dialog, reports and map symbols reach of the program. Each may be empty.
struct WeatherScreenServices {
  // The airports within metres of the route, in route order; none while no route exists.
  std::function<std::list<int>(double metres)> routeAirports;
  // The database in which reports find their airports; null while none is open.
  std::function<IChart*()> chart;
  // Told that weather data arrived, newKind when of a kind the panels held none of.
  std::function<void(bool newKind)> weatherChanged;
  // The map's font, which exists only once the panels have loaded it; null draws no texts.
  std::function<FlexibleFont*()> font;
  // The sensor hub whose radios bring uplinked text products, asked at every update (the hub comes
  // after the weather); none when empty or null.
  std::function<const ISensorList*()> sensors;
  // The panels whose menu bar the open dialog hides and the message area whose messages wait
  // meanwhile, asked when the dialog opens or closes (they are made after the weather); none when
  // empty or null.
  std::function<IPanelDisplay*()> display;
  std::function<IPanelMessages*()> messages;
  // The user's units for airport labels and wind speeds; the chart's labels and knots without.
  units::UnitConverter* units = nullptr;
};

#endif
