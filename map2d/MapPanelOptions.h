#ifndef VANTREL_MAPPANELOPTIONS_H
#define VANTREL_MAPPANELOPTIONS_H

#include "IMap2D.h"

#include <string>

class IniFile;

// The 30 options of one moving-map panel as its section of the configuration stores them. The
// values are those a factory holds before it reads a section.
struct MapPanelOptions {
  MapOptionFlags flags;
  IMap2D::BgType bgType = IMap2D::AUTO;
  bool drawNose = true;
  // In the user's distance unit, 0 (no nose) to maxNoseLength.
  int noseLength = 10;
  // Feet.
  int airspacesBelow = 10000;
  // Feet; 0 or less draws all traffic.
  int trafficFilterAlt = 0;
  float textSize = 1.0f;
};

// The longest nose, in distance units: longer than the widest map view on a large screen (some
// 800 nautical miles over 1080 pixels), and few enough ticks to draw every frame.
constexpr int maxNoseLength = 1000;
// The length within 0 to maxNoseLength.
int drawableNoseLength(int length);

// Every option from the section. A missing key reads as 0 (false), except cities and peaks (true)
// and textSize (1); a number is read from the start of its text, so "2" and "-1" are true and
// "yes" is false; a background text other than the four known ones means VFR charts; the nose
// length is made drawable.
MapPanelOptions readMapPanelOptions(const IniFile& ini, const std::string& section);
// Writes every option into the section: flags as "1" or "0", textSize with six significant digits,
// the background kind by its name.
void writeMapPanelOptions(IniFile& ini, const std::string& section, const MapPanelOptions& options);
// The settings form's descriptor of the 30 options.
const std::wstring& mapPanelOptionsDescriptor();

// The stored name of a background kind ("vfr", "low ifr", "high ifr", "none", "auto").
const char* backgroundName(IMap2D::BgType kind);
// The kind of a stored name, compared exactly; VFR for any other text.
IMap2D::BgType backgroundOfName(const std::string& name);

#endif
