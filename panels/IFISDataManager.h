#ifndef VANTREL_IFISDATAMANAGER_H
#define VANTREL_IFISDATAMANAGER_H

#include <IEventReceiver.h>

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
};

#endif
