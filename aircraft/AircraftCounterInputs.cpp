/*
 * Collects the settings of a profile's counter channels into a list in channel order, which is
 * empty for a null profile.
 */
#include "AircraftCounterInputs.h"

#include "Aircraft.h"
#include "CounterSensorIndication.h"

std::vector<CounterInput> AircraftCounterInputs::counterInputsOf(Aircraft* aircraft) {
  std::vector<CounterInput> inputs;
  if (!aircraft) return inputs;
  for (const auto& channel : aircraft->getChannels()) {
    if (!channel || channel->getType() != AEngineSensorIndication::COUNTER) continue;
    // The static_cast relies on the kind test above, which must stay ahead of it.
    const CounterSensorIndication::CounterParams params =
        static_cast<const CounterSensorIndication*>(channel.get())->getCounterParams();
    inputs.push_back({params.channel, static_cast<uint32_t>(params.minRisePeriod),
                      static_cast<uint32_t>(params.minPeakTime), params.isPositiveLogic != 0});
  }
  return inputs;
}
