#ifndef VANTREL_FISBTEXTREADER_H
#define VANTREL_FISBTEXTREADER_H

#include "ISensorDataReceiver.h"

class IWeatherTextIntake;
class UATUplink_Data;

// Takes the FIS-B text products (DLAC text: METAR, TAF, winds aloft) out of the ground uplinks the
// default UAT uplink sensor delivers, after every step of the sensor hub, and hands each to the
// weather intake. The uplink providers offer each package once. Main thread only.
class FISBTextReader : public ISensorDataReceiver {
 public:
  explicit FISBTextReader(IWeatherTextIntake& intake) : intake(intake) {}

  void OnSensorUpdate(const ISensorList* hub) override;
  // Hands over the text products of the uplink packages, in order; returns how many.
  static int readTextProducts(const UATUplink_Data& uplinks, IWeatherTextIntake& intake);

 private:
  IWeatherTextIntake& intake;
};

#endif
