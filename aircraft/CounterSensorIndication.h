#ifndef VANTREL_COUNTERSENSORINDICATION_H
#define VANTREL_COUNTERSENSORINDICATION_H

#include "AEngineSensorIndication.h"

// A pulse counter input (engine speed, fuel flow): the unit counts the pulses with the filter
// parameters the profile gives it, and the value is the count per revolution times six.
class CounterSensorIndication : public AEngineSensorIndication {
 public:
  // What the unit's counter input needs, in this order.
  struct CounterParams {
    int32_t minRisePeriod;  // microseconds between two pulses at least
    int32_t minPeakTime;    // microseconds a pulse lasts at least
    uint8_t isPositiveLogic;
    uint8_t channel;
  };

  // input 0 or 1 (C1 or C2 on the unit).
  explicit CounterSensorIndication(uint8_t input);

  Kind getType() const override { return COUNTER; }
  // ticksPerRevolution (1), minRisePeriod (250), minPeakTime (125), isPositiveLogic (1).
  void loadFromIni(const IniFile& file, const std::string& section) override;
  const std::wstring& getIniEditorDefinition() const override;
  double getValue(const Engine_Data& record) const override;

  CounterParams getCounterParams() const;
  double getTicksPerRevolution() const { return ticksPerRevolution; }

 private:
  double ticksPerRevolution = 1.0;
  int32_t minRisePeriod = 250;
  int32_t minPeakTime = 125;
  bool isPositiveLogic = true;
};

#endif
