#include "EngineIndicator.h"

#include "AircraftManager.h"
#include "CAN_Data.h"
#include "Context.h"
#include "Engine_Data.h"
#include "PanelManager.h"
#include "defaultRecord.h"
#include "engineGaugeReading.h"

#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

EngineIndicator::EngineIndicator(Context* context, AircraftManager* profiles, const EngineIndicatorSettings& settings)
    : context(context), profiles(profiles), settings(settings), drawing(context, settings) {}

void EngineIndicator::render(irr::core::rect<int> rect) {
  Aircraft* aircraft = profiles ? profiles->getCurrentAircraft() : nullptr;
  if (!aircraft || settings.channelIndex < 0) return;
  keepMessagesClear(rect);
  const auto* engine = suppliedRecord<Engine_Data>(context->sensorManager, ISensorData::ENGINE_DATA);
  const auto* can = suppliedRecord<CAN_Data>(context->sensorManager, ISensorData::CAN_DATA);
  EngineGaugeReading reading;
  if (!readEngineGauge(aircraft, settings.channelIndex, settings.canName, engine, can, settings.roundTo, reading)) return;
  drawing.draw(reading.value, reading.label, rect);
}

void EngineIndicator::keepMessagesClear(const irr::core::rect<int>& rect) {
  if (!context->panelManager) return;
  const int w = static_cast<int>(context->getIrrlichtDevice()->getVideoDriver()->getScreenSize().Width);
  const int left = rect.UpperLeftCorner.X;
  const int right = rect.LowerRightCorner.X;
  const auto inMiddle = [w](int x) { return x >= w / 4 && x <= 3 * w / 4; };
  if (inMiddle(left) || inMiddle(right) || (left <= w / 4 && right >= 3 * w / 4))
    context->panelManager->updateNonMessageYArea(rect.UpperLeftCorner.Y, rect.LowerRightCorner.Y);
}
