#ifndef VANTREL_ENGINEINDICATOR_H
#define VANTREL_ENGINEINDICATOR_H

#include "EngineIndicatorDrawing.h"
#include "EngineIndicatorSettings.h"
#include "IPanel.h"

class AircraftManager;
class CAN_Data;
class Context;
class FlightData;
class IModalForms;
class IPanelMessages;
class ISensorList;

// What the gauges read; each may be null. The flight data's engine records feed the channels; the
// CAN stream is not in the flight data and is read from the hub.
struct EngineIndicatorServices {
  AircraftManager* profiles = nullptr;
  const FlightData* flight = nullptr;
  const ISensorList* hub = nullptr;
  // Runs the set-up form; messages keep clear of a gauge in the screen's middle.
  IModalForms* forms = nullptr;
  IPanelMessages* messages = nullptr;
};

// One engine value of the current profile on a page: a fresh CAN message's value, else the
// channel's smoothed value of the sensor unit's engine record, else 0; rounded and drawn in the
// gauge's style. Without a profile or a channel it draws nothing. It takes no input: every event
// goes on to the panels below it.
class EngineIndicator : public IPanel {
 public:
  EngineIndicator(Context* context, const EngineIndicatorServices& services, const EngineIndicatorSettings& settings);

  void OnPageChange() override {}
  void render(irr::core::rect<int> rect) override;
  bool processEvent(irr::SEvent event) override { return true; }
  std::string getName() override { return "EngineIndicator"; }

 private:
  // Timed messages keep clear of a gauge in the middle half of the screen.
  void keepMessagesClear(const irr::core::rect<int>& rect);
  // The default CAN sensor's current record when it delivers CAN messages.
  const CAN_Data* canStream() const;

  Context* context;
  EngineIndicatorServices services;
  EngineIndicatorSettings settings;
  EngineIndicatorDrawing drawing;
};

#endif
