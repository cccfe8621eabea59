/*
 * Draws one engine gauge from what its services hold at that moment. render takes the current
 * profile, leaves out an engine record that is too old, and lets readEngineGauge combine the
 * record with the CAN stream into a reading for the drawing. When no reading comes about, nothing
 * is drawn.
 */
#include "EngineIndicator.h"

#include "AircraftManager.h"
#include "CAN_Data.h"
#include "Context.h"
#include "FlightData.h"
#include "IPanelMessages.h"
#include "ISensorList.h"
#include "engineGaugeReading.h"
#include "instrumentValues.h"
#include "timing.h"

#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

EngineIndicator::EngineIndicator(Context* context, const EngineIndicatorServices& services,
                                 const EngineIndicatorSettings& settings)
    : context(context), services(services), settings(settings), drawing(context, settings) {}

void EngineIndicator::render(irr::core::rect<int> rect) {
  Aircraft* aircraft = services.profiles ? services.profiles->getCurrentAircraft() : nullptr;
  if (!aircraft || settings.channelIndex < 0) return;
  // Done before the value is read, so that messages keep clear of the gauge's place even when
  // there is no reading to draw.
  keepMessagesClear(rect);
  const FlightData* flight = services.flight;
  // A record past the instruments' age rule is as good as none.
  const Engine_Data* engine =
      flight && showsValue(flight, ISensorData::ENGINE_DATA, getMilliSecs()) ? flight->engine() : nullptr;
  EngineGaugeReading reading;
  if (!readEngineGauge(aircraft, settings.channelIndex, settings.canName, engine, canStream(), settings.roundTo,
                       reading))
    return;
  drawing.draw(reading, rect);
}

const CAN_Data* EngineIndicator::canStream() const {
  ISensor* sensor = services.hub ? services.hub->getDefaultSensor(ISensorData::CAN_DATA) : nullptr;
  if (!sensor || !sensor->isDataTypeSupported(ISensorData::CAN_DATA)) return nullptr;
  // A null record and one of another class both give null here, which counts as having no CAN
  // stream.
  return dynamic_cast<const CAN_Data*>(sensor->getData(ISensorData::CAN_DATA));
}

void EngineIndicator::keepMessagesClear(const irr::core::rect<int>& rect) {
  if (!services.messages) return;
  const int w = static_cast<int>(context->getIrrlichtDevice()->getVideoDriver()->getScreenSize().Width);
  const int left = rect.UpperLeftCorner.X;
  const int right = rect.LowerRightCorner.X;
  const auto inMiddle = [w](int x) { return x >= w / 4 && x <= 3 * w / 4; };
  // With w 1000 the middle runs from 250 to 750. A gauge from 100 to 300 counts by its right edge,
  // one from 200 to 800 only by the last test, and one from 0 to 240 not at all.
  if (inMiddle(left) || inMiddle(right) || (left <= w / 4 && right >= 3 * w / 4))
    services.messages->updateNonMessageYArea(rect.UpperLeftCorner.Y, rect.LowerRightCorner.Y);
}
