#ifndef VANTREL_ISHAREDPANELSETTINGS_H
#define VANTREL_ISHAREDPANELSETTINGS_H

#include "IIrrelevantAirspaces.h"

struct ChartPosition;
class FlexibleFont;

// The settings the panels share and the view state the maps hand to each other: the font, the
// terrain detail, the frame-rate display, the lock against accidental changes, the point of
// interest, the map's view range and nose length (the profile follows them) and whether a map
// shows IFR elements.
class ISharedPanelSettings : public IIrrelevantAirspaces {
 public:
  enum TerrainDetailLevel { LOW = 0, MEDIUM = 1, HIGH = 2 };

  virtual FlexibleFont* getFlexibleFont() const = 0;
  virtual int getTerrainDetailLevel() const = 0;
  virtual bool isDrawFPS() const = 0;
  virtual void setAccidentalChangeLock(bool locked) = 0;
  virtual bool isAccidentalChangeLocked() const = 0;
  // Null marks the point absent.
  virtual void setInterestingPoint(ChartPosition* point) = 0;
  virtual ChartPosition* getInterestingPoint() = 0;
  virtual void setMapViewRange(double start, double end) = 0;
  virtual void setMapNoseLength(double length) = 0;
  virtual double getMapNoseLength() const = 0;
  virtual void setMap2DHasIFRElements(bool has) = 0;
  virtual void setMap3DHasIFRElements(bool has) = 0;
};

#endif
