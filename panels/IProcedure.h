#ifndef VANTREL_IPROCEDURE_H
#define VANTREL_IPROCEDURE_H

class SensorManager;

// One procedure of the flight plan as the panels see it: where it leads and the bearing to fly.
class IProcedure {
 public:
  // getLocationType of a procedure that leads to a chart element.
  static constexpr int CHART_ELEMENT_LOCATION = 2;

  virtual ~IProcedure() = default;
  virtual int getLocationType() = 0;
  // The element index of the location; meaningful for CHART_ELEMENT_LOCATION.
  virtual int getLocationChartIndex() = 0;
  // Degrees the aircraft should fly now, magnetic when the user's bearing reference is magnetic
  // and a variation is known.
  virtual double getDesiredBearing(SensorManager* sensors) = 0;
};

#endif
