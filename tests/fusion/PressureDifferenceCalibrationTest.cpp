/*
 * Checks the slowly learned offset between total and static pressure, which should be equal while
 * the aircraft stands still. Each step takes a time, a fix or null, and the two pressures; it
 * moves the offset towards their difference only with a slow fix and a small difference. The
 * offset is loaded from an ini file, written back about once a minute, and split over both
 * pressures by correct.
 */
#include "DiagnosticsCapture.h"
#include "GPS_Data.h"
#include "IniFile.h"
#include "ManualClock.h"
#include "PressureDifferenceCalibration.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

GPS_Data standingFix(double speedKt = 0) {
  GPS_Data gps;
  gps.groundSpeed = speedKt;
  return gps;
}

// Reads the file anew on each call. A missing key gives NaN, which differs from every number and
// so cannot pass for a stored offset.
double stored(const std::string& file) { return std::stod(IniFile(file).get("", "pressureDifference", "nan")); }

}  // namespace

TEST_F(TempDirTest, PressureOffsetSettlesWithinAnHourAndIsSavedEachMinute) {
  ManualClock clock(100);
  const std::string file = tmp.write("calibration-pdc.ini", "pressureDifference=0.2\nkept=1\n");
  EXPECT_EQ(PressureDifferenceCalibration::fileNameFor(tmp.file("calibration.ini")), file);
  PressureDifferenceCalibration calibration(file);
  EXPECT_DOUBLE_EQ(calibration.getPressureDifference(), 0.2);
  const GPS_Data fix = standingFix();
  int saves = 0;
  double lastStored = 0.2;
  // These 3600 steps of 1 s make up one time constant, so the offset ends near 0.2 + 0.8 * 0.632 =
  // 0.706.
  for (double t = 101; t <= 100 + 3600; t += 1) {
    calibration.step(t, &fix, 1001.0, 1000.0);
    // A save is seen as a changed number in the file. This works because the offset keeps rising,
    // so no two saves store the same value.
    if (stored(file) != lastStored) ++saves, lastStored = stored(file);
  }
  // One hour of a steady 1.0 hPa: about 63 % of the way from 0.2.
  EXPECT_NEAR(calibration.getPressureDifference(), 0.2 + 0.8 * (1 - std::exp(-1.0)), 0.001);
  EXPECT_EQ(saves, 59);  // at most once a minute, and not in the first one
  // Saving changes its own key and keeps foreign ones.
  EXPECT_EQ(IniFile(file).get("", "kept"), "1");
}

TEST_F(TempDirTest, PressureOffsetMovesOnlyWhileStandingWithAGoodFix) {
  struct Case {
    const char* what;
    bool usable;
    double speedKt, difference;
  } cases[] = {
      {"no usable fix", false, 0, 1.0},
      {"taxiing at 1.6 kt", true, 1.6, 1.0},
      {"flow of 3 hPa", true, 0, 3.0},
  };
  for (const Case& c : cases) {
    ManualClock clock(100);
    const std::string file = tmp.write("pdc.ini", "");
    PressureDifferenceCalibration calibration(file);
    const GPS_Data fix = standingFix(c.speedKt);
    // The 199 s would be long enough for saves, so the empty file checked below shows that an
    // unmoved offset is not written.
    for (double t = 101; t < 300; t += 1) calibration.step(t, c.usable ? &fix : nullptr, 1000 + c.difference, 1000);
    EXPECT_EQ(calibration.getPressureDifference(), 0) << c.what;
    EXPECT_EQ(IniFile(file).getSections().size(), 0u) << c.what;
  }
  // Standing at 1.5 kt still counts; the time without estimates is not counted afterwards.
  ManualClock clock(100);
  PressureDifferenceCalibration calibration(tmp.file("pdc2.ini"));
  const GPS_Data slow = standingFix(1.5);
  calibration.step(1000, nullptr, 1002, 1000);
  calibration.step(1001, &slow, 1002, 1000);
  // The step without a fix still moves the time mark, so just 1 s counts: 2.0 * 1 / (3600 + 1).
  // Counting all 901 s since the start would give about 0.4.
  EXPECT_NEAR(calibration.getPressureDifference(), 2.0 / 3601, 1e-12);
}

TEST_F(TempDirTest, PressurePairLosesTheOffset) {
  const std::string file = tmp.write("pdc.ini", "pressureDifference=0.4\n");
  PressureDifferenceCalibration calibration(file);
  double staticPressure = 1000.0, totalPressure = 1000.4;
  // Each pressure takes half the offset, 0.2 here, so the difference falls to 0 while the mean
  // stays at 1000.2.
  calibration.correct(staticPressure, totalPressure);
  EXPECT_DOUBLE_EQ(staticPressure, 1000.2);
  EXPECT_DOUBLE_EQ(totalPressure, 1000.2);
}

TEST_F(TempDirTest, FailedPressureOffsetSaveIsReportedAndRetried) {
  ManualClock clock(100);
  DiagnosticsCapture capture;
  const std::string folder = tmp.file("later");
  const std::string file = folder + "/calibration-pdc.ini";
  PressureDifferenceCalibration calibration(file);
  const GPS_Data fix = standingFix();
  // These 70 s pass the first minute, so a save is tried while the folder does not exist yet.
  for (double t = 101; t <= 170; t += 1) calibration.step(t, &fix, 1001.0, 1000.0);
  EXPECT_EQ(capture.take(), "The pressure calibration could not be saved to " + file + "\n");
  // Writing any file there creates the folder the save was lacking.
  tmp.write("later/other.ini", "");
  // Without a fix the offset stands still, yet the unsaved value must still reach the file.
  for (double t = 171; t <= 240; t += 1) calibration.step(t, nullptr, 1001.0, 1000.0);
  EXPECT_EQ(capture.take(), "");
  EXPECT_NEAR(stored(file), calibration.getPressureDifference(), 1e-6);
}

// A damaged file gives any number: one no working pair can show is reported and 0 is used.
TEST_F(TempDirTest, StoredPressureOffsetsOutsideTheirRangeAreNotUsed) {
  // 1e400 is too large for a double but is reported like 1e308, whereas a written inf or nan gives
  // 0 without a message.
  const struct {
    const char* text;
    double used;
    bool reported;
  } cases[] = {{"2.5", 2.5, false},  {"-12", -12, false}, {"1e308", 0, true}, {"1e400", 0, true},
               {"-60", 0, true},     {"3.5", 0, true},    {"inf", 0, false}, {"nan", 0, false}};
  for (const auto& c : cases) {
    // A new capture for each case keeps an earlier message from counting for a later one.
    DiagnosticsCapture capture;
    const std::string file = tmp.write("pdc.ini", std::string("pressureDifference=") + c.text + "\n");
    EXPECT_EQ(PressureDifferenceCalibration(file).getPressureDifference(), c.used) << c.text;
    EXPECT_EQ(capture.take().find("lies outside -50 to 3; 0 is used") != std::string::npos, c.reported) << c.text;
  }
}
