#ifndef VANTREL_MAP3DOPTIONS_H
#define VANTREL_MAP3DOPTIONS_H

#include "IMap3D.h"

#include <string>

class IniFile;

// The camera flavours of the 3D view: behind or in the aircraft looking ahead, looking down from
// above, or turnable by a drag in the inside view.
enum class Map3DFlavor : int { NORMAL = 0, HOVERING = 1, TURNABLE = 2 };

// What the 3D view shows: the chart-element filter with the tunnel beside it.
struct Map3DFilter {
  IMap3D::Options elements;
  bool renderTunnel = true;
};

// The 25 options of one 3D view as its panel section stores them; the values are those of a
// factory before it reads a section.
struct Map3DOptions {
  Map3DFlavor flavor = Map3DFlavor::NORMAL;
  bool useSkyBox = false;
  bool renderSpeedBar = true;
  bool renderAltBar = true;
  bool renderVSpeedBar = true;
  bool renderTrackBar = true;
  bool renderBank = true;
  bool renderTrueMagHeading = false;
  bool renderTrueAirspeed = true;
  bool renderRadar = true;
  // The flight display's vertical bars: width over height.
  double pfdVertRatio = 0.3;
  // Knots, feet, feet per minute, degrees: the span each tape shows.
  int speedRange = 40;
  int altRange = 400;
  int vSpeedRange = 400;
  int trackRange = 40;
  Map3DFilter filter;
};

// The ranges the tapes divide by and the bar ratio are held within these, so a damaged or hand-made
// section cannot make a tape divide by zero or draw a bar wider than its panel.
struct Map3DOptionLimits {
  static constexpr int SPEED[2] = {10, 500};
  static constexpr int ALTITUDE[2] = {100, 10000};
  static constexpr int VERTICAL_SPEED[2] = {100, 10000};
  static constexpr int TRACK[2] = {10, 360};
  static constexpr double BAR_RATIO[2] = {0.05, 1.0};
};

// Every option from the section. A flag is read as a whole number (not a number: 0, off); an absent
// flag is off except renderRadar and renderTunnel; an absent range or ratio takes the value above,
// and every range and the ratio are clamped to their limits. The flavour is compared by its exact
// name ("Hovering", "Turnable"); any other text gives Normal.
Map3DOptions readMap3DOptions(const IniFile& ini, const std::string& section);
// Clamps the ranges and the ratio the section holds (as the settings form left them) into their
// limits; absent keys stay absent.
void clampStoredMap3DRanges(IniFile& ini, const std::string& section);
// Writes what the view changes at run time: the nine filter flags, the two read-out flags and the
// tunnel, each "1" or "0".
void writeMap3DRuntimeOptions(IniFile& ini, const std::string& section, const Map3DFilter& filter,
                              bool renderTrueMagHeading, bool renderTrueAirspeed);
// The settings form's descriptor of the 25 options.
const std::wstring& map3DOptionsDescriptor();
// The filter a flying profile imposes (1 to 4); false for any other profile, which imposes none.
bool map3DProfileFilter(int profile, Map3DFilter& filter);

#endif
