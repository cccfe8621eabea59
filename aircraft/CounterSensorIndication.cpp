/*
 * Turns a pulse counter's ticks into a rate and passes the profile's pulse filter settings on in
 * the form the unit needs.
 */
#include "CounterSensorIndication.h"

#include "Engine_Data.h"
#include "iniSection.h"

CounterSensorIndication::CounterSensorIndication(uint8_t input)
    : AEngineSensorIndication(input, "CounterSensor" + std::to_string(input), L"C" + std::to_wstring(input + 1)) {}

void CounterSensorIndication::loadFromIni(const IniFile& file, const std::string& section) {
  AEngineSensorIndication::loadFromIni(file, section);
  const IniFile::Section& keys = file.getSection(section);
  ticksPerRevolution = getFromIniSection(keys, "ticksPerRevolution", 1.0);
  minRisePeriod = getFromIniSection(keys, "minRisePeriod", 250);
  minPeakTime = getFromIniSection(keys, "minPeakTime", 125);
  isPositiveLogic = getFromIniSection(keys, "isPositiveLogic", true);
}

const std::wstring& CounterSensorIndication::getIniEditorDefinition() const {
  // Built on the first call and shared by all instances; the defaults in the text repeat those of
  // loadFromIni and must change with them.
  static const std::wstring definition =
      baseDefinition() +
      L"ticksPerRevolution,Ticks per Revolution:,1,DOUBLE;minRisePeriod,Minimum time between spikes "
      L"[\u00b5s]:,250,INT;minPeakTime,Minimum spike duration [\u00b5s]:,125,INT;isPositiveLogic,Positive "
      L"Logic,1,BOOLEAN;";
  return definition;
}

double CounterSensorIndication::getValue(const Engine_Data& record) const {
  if (channel >= Engine_Data::COUNTER_COUNT) return 0.0;
  // 400 ticks at 2 per revolution give 400 / 2 * 6 = 1200.
  return record.counters[channel].ticks / ticksPerRevolution * 6.0;
}

CounterSensorIndication::CounterParams CounterSensorIndication::getCounterParams() const {
  // Filled by position, so the order must follow the fields of CounterParams.
  return {minRisePeriod, minPeakTime, static_cast<uint8_t>(isPositiveLogic ? 1 : 0), channel};
}
