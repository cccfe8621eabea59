/*
 * Checks the text of the seven autopilot sentences, from the checksum and single field writers up
 * to whole sentences and the heading to steer. Most sentence tests prepare a FakeAutopilotHost
 * with giveFix and giveProcedure, change some of its values and call build, which picks a builder
 * from createAutopilotPackage by index. Without valid data a builder returns a fixed void sentence
 * or an empty string.
 */
#include "ASensorWithAutopilot.h"
#include "AutopilotSentences.h"
#include "FakeAutopilotHost.h"
#include "geoid.h"
#include "mathUtils.h"
#include "nmeaChecksum.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace autopilot;

namespace {

// The values index createAutopilotPackage, and loops below run from the first to the last, so the
// order must stay that of the table.
enum Sentence { GPRMC, GPRMB, GPXTE, GPGGA, GPAPB, PGRMZ, PGRMH };

std::string build(FakeAutopilotHost& host, Sentence sentence, bool gpsValid = true, bool nonIntegerCourses = true) {
  return createAutopilotPackage[sentence](host, "\r\n", gpsValid, nonIntegerCourses);
}

TEST(NMEAChecksumTest, XorsTheTextBetweenDollarAndFinalStar) {
  struct Case {
    const char* text;
    unsigned sum;
  };
  // One leading dollar and the last star are left out of the sum, so the GPXTE text gives 0x57
  // with or without them, while "$$*" still has a dollar to count.
  const Case cases[] = {
      {"", 0},
      {"$", 0},
      {"*", 0},
      {"$GPXTE,V,A,0,L,N*", 0x57},
      {"GPXTE,V,A,0,L,N", 0x57},
      {"$A*B*", 'A' ^ '*' ^ 'B'},  // a star inside counts
      {"$$*", '$'},
  };
  for (const Case& c : cases) EXPECT_EQ(c.sum, calculateNMEAChecksum(c.text)) << c.text;
  EXPECT_EQ("$J*4A", appendNMEAChecksum("$J*"));  // upper-case digits
  EXPECT_EQ("$\x01*01", appendNMEAChecksum("$\x01*"));  // a leading zero below 16
}

TEST(AutopilotSentencesTest, TableOfIdentifiersPeriodsAndVoidSentences) {
  const auto& names = ASensorWithAutopilot::autopilotPackageNames;
  EXPECT_EQ((std::array<std::string, 7>{"GPRMC", "GPRMB", "GPXTE", "GPGGA", "GPAPB", "PGRMZ", "PGRMH"}),
            (std::array<std::string, 7>{names[0], names[1], names[2], names[3], names[4], names[5], names[6]}));
  for (double period : ASensorWithAutopilot::defaultSendPeriods) EXPECT_EQ(1.0, period);
  // Written out as literals because the other tests compare with these same constants and would
  // not notice a change in them.
  EXPECT_EQ("$GPRMC,000000,V,0000.00,N,00000.00,E,000.0,000.0,010100,,*0A", voidGPRMC);
  EXPECT_EQ("$GPRMB,V,0,L,-,-,0000.00,N,00000.00,E,000.0,000.0,000.0,V*0F", voidGPRMB);
  EXPECT_EQ("$GPXTE,V,A,0,L,N*57", voidGPXTE);
  EXPECT_EQ("$GPAPB,V,V,0,R,N,A,A,0,T,---,0,T,0,T*21", voidGPAPB);
  EXPECT_EQ("$PGRMH,V,0,0,0,0,0,0,0*26", voidPGRMH);
}

TEST(AutopilotSentencesTest, FieldWriters) {
  const auto field = [](auto write) {
    std::string out;
    write(out);
    return out;
  };
  // Milliseconds are cut to hundredths, not rounded: 789 gives .78. A value of 1005 wraps to .00
  // without a carry into the seconds.
  EXPECT_EQ("123456.78,", field([](std::string& o) { fillUTC(o, 12, 34, 56, 789); }));
  EXPECT_EQ("010203.00,", field([](std::string& o) { fillUTC(o, 1, 2, 3, 1005); }));
  struct Number {
    double x;
    const char* text;
  };
  for (const Number& n : {Number{5.3, "005.3,"}, Number{45.2, "045.2,"}, Number{123.4, "123.4,"}, Number{-5.3, "-005.3,"},
                          Number{0, "000.0,"}}) {
    EXPECT_EQ(n.text, field([&](std::string& o) { fill3Digits1Prec(o, n.x); }));
  }
  struct Course {
    double c;
    const char* whole;
    const char* decimal;
  };
  // Rounding comes after the course is brought into one turn, so 725 reads 005 but 359.7 as a
  // whole number reads 360, not 000.
  for (const Course& c : {Course{359.7, "360,", "359.7,"}, Course{5.2, "005,", "005.2,"}, Course{-90, "270,", "270.0,"},
                          Course{725, "005,", "005.0,"}, Course{99.6, "100,", "099.6,"}}) {
    EXPECT_EQ(c.whole, field([&](std::string& o) { fillCourse(o, c.c, false); })) << c.c;
    EXPECT_EQ(c.decimal, field([&](std::string& o) { fillCourse(o, c.c, true); })) << c.c;
  }
  // Positions go in as longitude, latitude and come out as latitude, longitude in degrees and
  // minutes: 48.5 is 48 degrees 30 minutes. The sign survives only in the letter, as for -0.5,
  // whose degrees read 000.
  EXPECT_EQ("4830.0000,N,01115.0000,E,", field([](std::string& o) { fillPos(o, {11.25, 48.5}); }));
  EXPECT_EQ("3354.0000,S,15112.0000,E,", field([](std::string& o) { fillPos(o, {151.2, -33.9}); }));
  EXPECT_EQ("0006.0000,N,00030.0000,W,", field([](std::string& o) { fillPos(o, {-0.5, 0.1}); }));
}

TEST(AutopilotSentencesTest, SentencesOfAValidFixAndProcedure) {
  FakeAutopilotHost host;
  host.giveFix();
  host.giveProcedure();
  EXPECT_EQ("$GPRMC,123456.78,A,4830.0000,N,01115.0000,E,105.3,045.2,051124,,*37\r\n", build(host, GPRMC));
  EXPECT_EQ("$GPRMB,A,0.50,R,---,EDDM,4830.0000,N,01115.0000,E,000.0,095.0,110.0,V*0F\r\n", build(host, GPRMB));
  EXPECT_EQ("$GPXTE,A,A,0.50,R,N*75\r\n", build(host, GPXTE));
  EXPECT_EQ("$PGRMZ,1640,f,3*28\r\n", build(host, PGRMZ));
  EXPECT_EQ("$PGRMH,A,500,150,-1000,0,1300,110,91*26\r\n", build(host, PGRMH));
  EXPECT_EQ("$GPAPB,A,A,0.50,R,N,V,V,090.0,T,EDDM,095.0,T,110.0,T*34\r\n", build(host, GPAPB));
  EXPECT_EQ("$GPAPB,A,A,0.50,R,N,V,V,090,T,EDDM,095,T,110,T*2A\r\n", build(host, GPAPB, true, false));

  // 20 satellites and an HDOP of 0.6 read 20 and 1.0.
  char undulation[32];
  std::snprintf(undulation, sizeof undulation, "%.1f", getInterpolatedUndulation(11.25, 48.5));
  const std::string gga = build(host, GPGGA);
  const std::string body = std::string("$GPGGA,123456.78,4830.0000,N,01115.0000,E,1,20,1.0,500.0,M,") + undulation + ",M,,*";
  EXPECT_EQ(appendNMEAChecksum(body) + "\r\n", gga);
}

TEST(AutopilotSentencesTest, WithoutValidDataFiveSentencesAreVoidAndTwoSayNothing) {
  FakeAutopilotHost host;
  host.giveProcedure();
  // Indexed by Sentence; an empty entry marks a sentence without a void form, for which not even
  // the line end may be written.
  const std::string voids[] = {voidGPRMC, voidGPRMB, voidGPXTE, "", voidGPAPB, "", voidPGRMH};
  for (int s = GPRMC; s <= PGRMH; ++s) {
    const std::string expected = voids[s].empty() ? "" : voids[s] + "\r\n";
    EXPECT_EQ(expected, build(host, static_cast<Sentence>(s), false)) << "no fix, sentence " << s;
  }
  // Now the fix is there and only the flag denies it. The other line end shows that a builder uses
  // the one it is given.
  host.giveFix();
  for (int s = GPRMC; s <= PGRMH; ++s) {
    const std::string expected = voids[s].empty() ? "" : voids[s] + "\n";
    EXPECT_EQ(expected, createAutopilotPackage[s](host, "\n", false, true)) << "fix not valid, sentence " << s;
  }
  host.hasProcedure = false;
  for (Sentence s : {GPRMB, GPXTE, GPAPB, PGRMH}) EXPECT_EQ(voids[s] + "\r\n", build(host, s)) << "no procedure " << s;
  EXPECT_EQ(0u, build(host, GPRMC).find("$GPRMC,123456.78,A,"));

  // PGRMH also needs trusted vertical speed and altitude.
  host.hasProcedure = true;
  host.sensor.levels[ISensorData::VERTICAL_SPEED] = ISensor::WRONG;
  EXPECT_EQ(voidPGRMH + "\r\n", build(host, PGRMH));
  host.sensor.levels[ISensorData::VERTICAL_SPEED] = ISensor::MAYBE_WRONG;
  EXPECT_EQ(0u, build(host, PGRMH).find("$PGRMH,A,"));
}

TEST(AutopilotSentencesTest, FieldsAreLimitedAndNamesMadeSafe) {
  FakeAutopilotHost host;
  host.giveFix();
  host.giveProcedure();
  host.steering.crossTrackNM = 12;
  host.steering.steeringPoint = {11.25, 78.5};  // 1800 nautical miles north
  // A comma would start a new field, a star the checksum, and a line break would end the sentence,
  // so each such character becomes a dash. GPRMB then cuts the name to 15 characters; GPAPB writes
  // all 23.
  host.target = "A,B*C$D\r\nEFGHIJKLMNOPQR";
  EXPECT_EQ(0u, build(host, GPXTE).find("$GPXTE,A,A,9.99,R,"));
  const std::string rmb = build(host, GPRMB);
  EXPECT_EQ(0u, rmb.find("$GPRMB,A,9.99,R,---,A-B-C-D--EFGHIJ,7830.0000,N,01115.0000,E,999.9,")) << rmb;
  EXPECT_NE(std::string::npos, build(host, GPAPB).find(",T,A-B-C-D--EFGHIJKLMNOPQR,"));
}

TEST(AutopilotSentencesTest, VerticalNavigationFields) {
  struct Case {
    double deviationFt;
    double terrainMetres;
    const char* fields;  // profile error, vertical speed to the profile, to the waypoint, height above terrain
  };
  // A positive deviation is above the profile and asks for a descent. 50 ft low gives 600 ft/min;
  // at that ratio 150 ft high would give -1800, so the limit of 1000 applies. Height above terrain
  // is cut to hundreds toward zero: 1290 reads 1200 and -150 reads -100. The speed to the waypoint
  // is 0 because the steering point lies at the fix.
  const Case cases[] = {
      {150, 200, ",150,-1000,0,1300,"},
      {-50, 200, ",-50,600,0,1300,"},
      {2000, 206.808, ",999,-1000,0,1200,"},  // 1290 ft above terrain
      {-2000, 645.72, ",-999,1000,0,-100,"},  // 150 ft below terrain
  };
  for (const Case& c : cases) {
    FakeAutopilotHost host;
    host.giveFix();
    host.giveProcedure();
    host.steering.verticalDeviationFt = c.deviationFt;
    host.terrainMetres = c.terrainMetres;
    const std::string expected = std::string("$PGRMH,A,500") + c.fields + "110,91*";
    EXPECT_EQ(expected, build(host, PGRMH).substr(0, expected.size()));
  }
}

TEST(AutopilotSentencesTest, VerticalSpeedToTheWaypointAndUnknownTerrain) {
  FakeAutopilotHost host;
  host.giveFix();
  host.giveProcedure();
  host.steering.steeringPoint = {11.25, 48.6};
  host.terrainKnown = false;
  // 3000 ft to reach from 600 m over the distance at 110 knots.
  const double seconds = calcDistance2({11.25, 48.5}, {11.25, 48.6}) / (110 * 0.514444444);
  // About 1031 ft over some 11 km comes to a little over 300 ft/min.
  const long expected = std::lround((3000 - 600 / 0.3048) / seconds * 60);
  EXPECT_NE(std::string::npos, build(host, PGRMH).find("," + std::to_string(expected) + ",0,110,"));
  // At a standstill there is no time to the waypoint, so that speed is 0; the profile correction
  // of -1000 stays.
  host.sensor.record<GroundSpeed_Data>(ISensorData::GROUND_SPEED).groundSpeed = 0;
  EXPECT_NE(std::string::npos, build(host, PGRMH).find(",-1000,0,0,"));
}

TEST(AutopilotSentencesTest, HeadingToSteer) {
  struct Case {
    double crossTrack, speed, bearing, course;
    bool right;
    double heading;
  };
  // The angle toward the route and the steering point's offset from the course add up, held within
  // 30 degrees of the course. For 0.5 miles and bearing 95 on course 90, 15 + 5 gives 110; for
  // bearing 200 the offset alone passes the limit, which gives 120.
  const Case cases[] = {
      {0, 120, 90, 90, false, 90},      // on the route
      {1, 120, 90, 90, true, 120},      // the full 30 degrees at 120 knots and one mile
      {0.5, 120, 90, 90, false, 75},    // half of it on the other side
      {0.5, 120, 95, 90, true, 110},    // the steering point within reach
      {0.2, 120, 200, 90, true, 120},   // far off the course: at most 30 degrees
      {0.2, 120, 20, 90, false, 60},
      {2, 120, 250, 90, true, 120},     // the angle at its ceiling
      {1, 120, 350, 350, true, 20},     // past north
      {0.3, 0, 10, 10, true, 40},       // no planned speed: the full angle off the route
      {0, 0, 10, 10, true, 10},         // and none on it
  };
  for (const Case& c : cases) {
    SteeringState s;
    s.crossTrackNM = c.crossTrack;
    s.targetGroundSpeedKnots = c.speed;
    s.bearingToSteeringPoint = c.bearing;
    s.routeCourse = c.course;
    s.steerRight = c.right;
    EXPECT_NEAR(c.heading, calcHeadingToSteer(s), 1e-9) << c.crossTrack << " " << c.bearing << " " << c.course;
  }
}

}  // namespace
