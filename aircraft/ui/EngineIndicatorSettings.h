#ifndef VANTREL_ENGINEINDICATORSETTINGS_H
#define VANTREL_ENGINEINDICATORSETTINGS_H

#include "IniFile.h"

#include <SColor.h>

#include <array>
#include <string>

class Aircraft;

// The options of one engine gauge as its section of the panel layout keeps them: the style, the
// channel of the current profile (by its input name, "input"), the CAN message preferred to it
// ("canName"), the rounding step, the scale and five limit arcs (green, two yellow, two red).
struct EngineIndicatorSettings {
  enum Style { ROUND = 0, HORIZONTAL = 1, VERTICAL = 2, TEXT = 3 };
  enum LimitType { GREEN = 0, FIRST_YELLOW = 1, SECOND_YELLOW = 2, FIRST_RED = 3, SECOND_RED = 4, LIMIT_COUNT = 5 };
  struct Arc {
    double start = 0;
    double end = 0;
    bool used = false;
  };

  static const char* const styleNames[4];
  static const char* const limitKeys[LIMIT_COUNT];
  static const wchar_t* const limitNames[LIMIT_COUNT];
  static const irr::video::SColor arcColors[LIMIT_COUNT];
  static const irr::video::SColor greyColor;

  // From the section; the channel resolved against the profile (none without one). Numbers are
  // read from their leading digits; the scale is 0 to 4 without keys.
  void load(const IniFile& ini, const std::string& section, const Aircraft* aircraft);
  // The options form's rows for the profile's channels and CAN messages.
  static std::wstring descriptor(const Aircraft* aircraft);

  double minimum = 0;
  double maximum = 4;
  std::array<Arc, LIMIT_COUNT> arcs;
  Style style = ROUND;
  // Index into the profile's channels; -1 for none.
  int channelIndex = -1;
  double roundTo = 0;
  std::string canName;
};

#endif
