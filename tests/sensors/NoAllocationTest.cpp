#include "Acceleration_Data.h"
#include "AllocationCounter.h"
#include "AirSpeed_Data.h"
#include "Altitude_Data.h"
#include "AngleOfAttack_Data.h"
#include "Attitude_Data.h"
#include "Engine_Data.h"
#include "ExtendedHeading_Data.h"
#include "GPS_Data.h"
#include "GroundSpeed_Data.h"
#include "Heading_Data.h"
#include "LocGs_Data.h"
#include "Position_Data.h"
#include "Pressure_Data.h"
#include "Temperature_Data.h"
#include "TurnRate_Data.h"
#include "VerticalSpeed_Data.h"
#include "WMMCoefficients.h"
#include "WorldMagneticModel.h"
#include "geoid.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Without this, a counter that is not linked in would let every check below pass.
TEST(NoAllocation, TheCounterSeesAllocations) {
  EXPECT_EQ(1, allocationsOf([] { delete new std::vector<int>(); }));
}

TEST(NoAllocation, FixedRecordsSerialiseAndDeserialiseWithoutAllocating) {
  Attitude_Data attitude;
  Heading_Data heading;
  Acceleration_Data acceleration;
  Position_Data position;
  Altitude_Data altitude;
  GroundSpeed_Data groundSpeed;
  VerticalSpeed_Data verticalSpeed;
  TurnRate_Data turnRate;
  AirSpeed_Data airSpeed;
  Pressure_Data pressure;
  Temperature_Data temperature;
  GPS_Data gps;
  LocGs_Data localizer(true);
  AngleOfAttack_Data angleOfAttack;
  ExtendedHeading_Data headings;
  Engine_Data engine;
  const std::vector<ISensorData*> records = {
      &attitude, &heading,  &acceleration, &position, &altitude,  &groundSpeed,   &verticalSpeed, &turnRate,
      &airSpeed, &pressure, &temperature,  &gps,      &localizer, &angleOfAttack, &headings,      &engine};
  for (ISensorData* record : records) {
    SCOPED_TRACE(record->getType());
    EXPECT_EQ(0, allocationsOf([record] {
                int size = 0;
                const void* body = record->serialize(&size);
                EXPECT_TRUE(record->deserialize(body, size));
              }));
  }
}

TEST(NoAllocation, MagneticFieldAndGeoidLookupsDoNotAllocate) {
  WorldMagneticModel model(wmmCofFile);
  double sink = 0;
  EXPECT_EQ(0, allocationsOf([&] {
              const GeomagneticVector field = model.field(8.5, 47.25, 1.0);
              sink += field.north + getInterpolatedUndulation(8.5, 47.25);
            }));
  EXPECT_NE(0.0, sink);
}

}  // namespace
