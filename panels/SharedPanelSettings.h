#ifndef VANTREL_SHAREDPANELSETTINGS_H
#define VANTREL_SHAREDPANELSETTINGS_H

#include "ChartPosition.h"
#include "ISharedPanelSettings.h"

#include <string>
#include <unordered_set>

class IniFile;

// The settings the panels share, read from the general keys of each load, and the view state the
// maps hand to each other while they draw. The font is the panel manager's, which loads it.
class SharedPanelSettings final : public ISharedPanelSettings {
 public:
  // The irrelevant airspaces ("blacklist"), the frame-rate display and the terrain detail.
  void readGeneralKeys(const IniFile& ini);

  FlexibleFont* getFlexibleFont() const override { return font; }
  void setFlexibleFont(FlexibleFont* loaded) { font = loaded; }
  int getTerrainDetailLevel() const override { return terrainDetailLevel; }
  bool isDrawFPS() const override { return drawFPS; }
  bool isIrrelevantAirspace(const std::string& name) const override { return irrelevantAirspaces.count(name) != 0; }
  void setAccidentalChangeLock(bool locked) override { accidentalChangeLock = locked; }
  bool isAccidentalChangeLocked() const override { return accidentalChangeLock; }
  // Null marks the point absent; a change asks for a redraw.
  void setInterestingPoint(ChartPosition* point) override;
  ChartPosition* getInterestingPoint() override { return hasInterestingPoint ? &interestingPoint : nullptr; }
  // Marks the point absent without a redraw: the panels are being made anew.
  void forgetInterestingPoint() { hasInterestingPoint = false; }
  void setMapViewRange(double start, double end) override {
    mapViewRangeStart = start;
    mapViewRangeEnd = end;
  }
  double getMapViewRangeStart() const { return mapViewRangeStart; }
  double getMapViewRangeEnd() const { return mapViewRangeEnd; }
  void setMapNoseLength(double length) override { mapNoseLength = length; }
  double getMapNoseLength() const override { return mapNoseLength; }
  void setMap2DHasIFRElements(bool has) override { map2DHasIFRElements = has; }
  bool hasMap2DIFRElements() const { return map2DHasIFRElements; }
  void setMap3DHasIFRElements(bool has) override { map3DHasIFRElements = has; }
  bool hasMap3DIFRElements() const { return map3DHasIFRElements; }

 private:
  FlexibleFont* font = nullptr;
  bool accidentalChangeLock = false;
  std::unordered_set<std::string> irrelevantAirspaces;
  bool drawFPS = false;
  int terrainDetailLevel = LOW;
  ChartPosition interestingPoint{0, 0};
  bool hasInterestingPoint = false;
  double mapViewRangeStart = 0;
  double mapViewRangeEnd = 0;
  double mapNoseLength = 0;
  bool map2DHasIFRElements = false;
  bool map3DHasIFRElements = false;
};

#endif
