#ifndef VANTREL_ENGINEGAUGEREADING_H
#define VANTREL_ENGINEGAUGEREADING_H

#include <string>

class Aircraft;
class CAN_Data;
class Engine_Data;

// What an engine gauge shows: a value and the label it stands under. Without a current reading
// (no fresh CAN message, no engine record) the value is no number and the gauge flags itself.
struct EngineGaugeReading {
  double value = 0.0;
  std::wstring label;
  bool current = false;
};

// The value of one gauge this frame: the named CAN message's while it is fresh (under its
// indicated name), else the channel's smoothed value of the engine record, else no current value
// under the channel's name; rounded to roundTo. False, and nothing to draw, without a profile or a channel.
// The records may be null.
bool readEngineGauge(Aircraft* aircraft, int channelIndex, const std::string& canName, const Engine_Data* engine,
                     const CAN_Data* can, double roundTo, EngineGaugeReading& reading);

// To the nearest multiple of step (halves away from zero for positive values, toward zero for
// negative ones); a step of 0.0001 or less, or a value that is not finite, is left as it is.
double roundEngineValue(double value, double step);

// The value as a gauge writes it: two decimals below 10, one below 100, none above, trailing zeros
// and a trailing point dropped.
std::wstring engineValueText(double value);

#endif
