#ifndef VANTREL_IFISDATAMANAGER_H
#define VANTREL_IFISDATAMANAGER_H

#include <IEventReceiver.h>

#include <string>

// The weather data manager as the panel manager drives it; the panel manager owns it.
class IFISDataManager {
 public:
  virtual ~IFISDataManager() = default;
  // The per-frame step: takes in finished requests and received reports.
  virtual void update() = 0;
  // Drops the cached reports and pending requests, which are keyed by chart elements.
  virtual void OnChartChanged() = 0;
  // Removes the weather dialog so that it is rebuilt for the new screen.
  virtual void OnScreenChanged() = 0;
  // Input for the weather dialog.
  virtual void processEvent(const irr::SEvent& event) = 0;
  // The cached METAR and TAF reports of a chart element as the body of a markup page, captions in
  // the colour attribute; empty when none are cached or they give no text.
  virtual std::string getWeatherAML(int elementIndex, const std::string& colourAttribute) = 0;
};

#endif
