#ifndef VANTREL_FUSIONDATA_H
#define VANTREL_FUSIONDATA_H

#include "Acceleration_Data.h"
#include "AirSpeed_Data.h"
#include "Altitude_Data.h"
#include "Attitude_Data.h"
#include "GPS_Data.h"
#include "GroundSpeed_Data.h"
#include "Heading_Data.h"
#include "Position_Data.h"
#include "Pressure_Data.h"
#include "Raw_Data.h"
#include "Temperature_Data.h"
#include "TurnRate_Data.h"
#include "VerticalSpeed_Data.h"

// The fifteen records a fusion publishes, copied whole from the fusion thread's set to the main
// thread's once per frame.
struct FusionData {
  FusionData() {
    outsidePressure.inside = false;
    outsideTemperature.inside = false;
  }

  Acceleration_Data acceleration;
  GPS_Data gps;
  Position_Data position;
  VerticalSpeed_Data verticalSpeed;
  GroundSpeed_Data groundSpeed;
  Altitude_Data altitude;
  Heading_Data heading;
  Attitude_Data attitude;
  TurnRate_Data turnRate;
  Raw_Data raw;
  Pressure_Data insidePressure;
  Temperature_Data insideTemperature;
  Pressure_Data outsidePressure;
  Temperature_Data outsideTemperature;
  AirSpeed_Data airSpeed;
};

#endif
