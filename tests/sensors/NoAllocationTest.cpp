/*
 * Proves that steady-state work on sensor records, the magnetic model, the geoid and the NMEA
 * parser makes no heap allocation. Each check hands a lambda to allocationsOf, which runs it and
 * returns the number of allocations it saw. Objects, strings and lists the lambda needs are
 * therefore built before the call, so that their own allocations stay out of the count. The parser
 * tests also feed some input beforehand, since the first sentences may still size buffers.
 */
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
#include "IAdditionalParser.h"
#include "LocGs_Data.h"
#include "NMEATestSentences.h"
#include "NMEAParser.h"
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
  // An empty vector holds no elements, so the one allocation counted is the vector object itself
  // made by new.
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
  // Built outside the counted lambda, because filling this vector allocates.
  const std::vector<ISensorData*> records = {
      &attitude, &heading,  &acceleration, &position, &altitude,  &groundSpeed,   &verticalSpeed, &turnRate,
      &airSpeed, &pressure, &temperature,  &gps,      &localizer, &angleOfAttack, &headings,      &engine};
  for (ISensorData* record : records) {
    SCOPED_TRACE(record->getType());
    // The body a record wrote goes straight back into the same record, so one pass covers both
    // directions. The lambda captures a single pointer.
    EXPECT_EQ(0, allocationsOf([record] {
                int size = 0;
                const void* body = record->serialize(&size);
                EXPECT_TRUE(record->deserialize(body, size));
              }));
  }
}

TEST(NoAllocation, MagneticFieldAndGeoidLookupsDoNotAllocate) {
  WorldMagneticModel model(wmmCofFile);
  // Collecting the results here and testing the sum afterwards gives both lookups a visible use,
  // so the compiler cannot drop them as dead code.
  double sink = 0;
  EXPECT_EQ(0, allocationsOf([&] {
              const GeomagneticVector field = model.field(8.5, 47.25, 1.0);
              sink += field.north + getInterpolatedUndulation(8.5, 47.25);
            }));
  EXPECT_NE(0.0, sink);
}

// A receiver's stream and a vendor's sentence for the hook, after the first sentences have sized
// the buffers.
TEST(NoAllocation, NMEASentencesAreReadWithoutAllocating) {
  struct Hook : IAdditionalParser {
    bool parse(const std::vector<std::string_view>& fields, bool) override { return fields[0] == "PVND"; }
  } hook;
  const std::string second = nmeaSentence("GNGGA,123519.50,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,") +
                             nmeaSentence("GNGSA,A,3,04,05,09,12,24,25,29,31,,,,,1.8,0.9,1.5,1") +
                             nmeaSentence("GNRMC,123519.50,A,4807.038,N,01131.000,E,022.4,084.4,070324,,,A,V") +
                             nmeaSentence("GPGSV,3,1,12,04,77,046,44,05,14,231,39,09,62,283,46,12,21,097,41") +
                             nmeaSentence("PVND,1,2,3");
  NMEAParser parser(NMEAParser::NMEA_ANY_TALKER, 5000);
  parser.setAdditionalParser(&hook);
  int accepted = 0;
  for (char c : second) accepted += parser.doStep(c);
  // Five sentences go in but doStep adds up to four, so one of them is read without being counted.
  // The second pass must add the same four again.
  EXPECT_EQ(4, accepted);
  EXPECT_EQ(0, allocationsOf([&] {
              for (char c : second) accepted += parser.doStep(c);
            }));
  EXPECT_EQ(8, accepted);
  // Eight is both the count field of the GGA sentence and the number of satellites listed in the
  // GSA sentence.
  EXPECT_EQ(parser.getGPSData().satelliteCount, 8);
}

// Satellites rising into the list cost nothing either, up to the most the parser remembers.
TEST(NoAllocation, ChangingSatelliteListsAreReadWithoutAllocating) {
  NMEAParser parser(NMEAParser::NMEA_ANY_TALKER, 5000);
  // Builds one GSA sentence with twelve consecutive satellite numbers, which fills its twelve
  // slots: listing(13) names 13 to 24.
  const auto listing = [](int first) {
    std::string numbers;
    for (int n = first; n < first + 12; ++n) numbers += "," + std::to_string(n);
    return nmeaSentence("GPGSA,A,3" + numbers + ",1.8,0.9,1.5");
  };
  int accepted = 0;
  for (char c : listing(1)) accepted += parser.doStep(c);
  std::string rising;
  // Starts at 13, 25 and so on up to 289, which makes 24 sentences whose last names satellites 289
  // to 300.
  for (int first = 13; first < 300; first += 12) rising += listing(first);
  EXPECT_EQ(0, allocationsOf([&] {
              for (char c : rising) accepted += parser.doStep(c);
            }));
  // One sentence before the counted run and 24 within it. They name 300 different satellites, of
  // which the parser keeps 256.
  EXPECT_EQ(25, accepted);
  EXPECT_EQ(parser.getGPSData().satelliteCount, 256);
}

}  // namespace
