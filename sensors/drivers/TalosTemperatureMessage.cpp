/*
 * Decodes one temperature and accepts it only strictly between -273.15 and 1000; NaN fails.
 */
#include "TalosTemperatureMessage.h"

bool TalosTemperatureMessage::readValues(const unsigned char* m) {
  temperature = value(m, 17);
  return temperature > -273.15 && temperature < 1000;
}

void TalosTemperatureMessage::print() const { printValues("TalosTemperatureMessage", {{"temperature", temperature}}); }
