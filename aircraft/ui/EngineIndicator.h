#ifndef VANTREL_ENGINEINDICATOR_H
#define VANTREL_ENGINEINDICATOR_H

#include "EngineIndicatorDrawing.h"
#include "EngineIndicatorSettings.h"
#include "IPanel.h"

class IAircraftManager;
class AircraftManager;
class Context;

// One engine value of the current profile on a page: a fresh CAN message's value, else the
// channel's smoothed value of the sensor unit's engine record, else 0; rounded and drawn in the
// gauge's style. Without a profile or a channel it draws nothing. It takes no input: every event
// goes on to the panels below it.
class EngineIndicator : public IPanel {
 public:
  EngineIndicator(Context* context, AircraftManager* profiles, const EngineIndicatorSettings& settings);

  void OnPageChange() override {}
  void render(irr::core::rect<int> rect) override;
  bool processEvent(irr::SEvent event) override { return true; }
  std::string getName() override { return "EngineIndicator"; }

 private:
  // Timed messages keep clear of a gauge in the middle half of the screen.
  void keepMessagesClear(const irr::core::rect<int>& rect);

  Context* context;
  AircraftManager* profiles;
  EngineIndicatorSettings settings;
  EngineIndicatorDrawing drawing;
};

#endif
