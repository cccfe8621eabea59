/*
 * Picks the source, label and rounding of an engine gauge's number and formats it as text.
 */
#include "engineGaugeReading.h"

#include "Aircraft.h"
#include "convertTo.h"

#include <cmath>

double roundEngineValue(double value, double step) {
  if (!std::isfinite(value) || step <= 0.0001) return value;
  const double remainder = std::fmod(value, step);
  // With step 10, 2437 leaves 7 and becomes 2440, while 2434 leaves 4 and becomes 2430.
  return value - remainder + (remainder >= step / 2 ? step : 0.0);
}

bool readEngineGauge(Aircraft* aircraft, int channelIndex, const std::string& canName, const Engine_Data* engine,
                     const CAN_Data* can, double roundTo, EngineGaugeReading& reading) {
  AEngineSensorIndication* channel = aircraft ? aircraft->getChannel(channelIndex) : nullptr;
  // The channel is required even when a CAN message would supply the value; reading is left
  // untouched on this return.
  if (!channel) return false;
  const std::wstring* indicatedName = nullptr;
  const double canValue = aircraft->getCANValue(can, canName, &indicatedName);
  if (!std::isnan(canValue) && indicatedName) {
    reading.value = canValue;
    reading.label = *indicatedName;
  } else {
    // Without a record a converted zero would look like a reading (-31 A on a current sensor).
    reading.value = engine ? channel->getFilteredValue(*engine) : std::nan("");
    reading.label = channel->getName();
  }
  reading.current = !std::isnan(reading.value);
  reading.value = roundEngineValue(reading.value, roundTo);
  return true;
}

std::wstring engineValueText(double value) {
  const double magnitude = std::fabs(value);
  const int decimals = magnitude < 10 ? 2 : magnitude < 100 ? 1 : 0;
  std::wstring text = roundToString<wchar_t>(value, decimals);
  // Stripping zeros is only right behind a decimal point: 250 would become 25. With decimals, 3.50
  // becomes 3.5 and 3.00 becomes 3.
  if (decimals == 0) return text;
  while (!text.empty() && text.back() == L'0') text.pop_back();
  if (!text.empty() && text.back() == L'.') text.pop_back();
  return text;
}
