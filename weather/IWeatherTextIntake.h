#ifndef VANTREL_IWEATHERTEXTINTAKE_H
#define VANTREL_IWEATHERTEXTINTAKE_H

#include <string>

// Where received weather text products go: the DLAC text of a FIS-B uplink frame ("METAR EDDF
// 121150Z ...", "TAF ...", "WINDS ..."). The radio's uplink reader hands each product over on the
// main thread.
class IWeatherTextIntake {
 public:
  virtual ~IWeatherTextIntake() = default;
  virtual void addTextFISData(const std::string& text) = 0;
};

#endif
