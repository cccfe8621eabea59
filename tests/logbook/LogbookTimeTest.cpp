#include "GPS_Data.h"
#include "logbookTime.h"

#include <gtest/gtest.h>

#include <string>

TEST(LogbookTime, TimeTexts) {
  EXPECT_EQ(createTimeString(7, 5, 9), "07:05:09");
  EXPECT_EQ(createTimeString(123, 0, 5), "123:00:05");

  struct Case {
    const char* text;
    bool parses;
    int h, m, s;
  } cases[] = {
      {"", true, 0, 0, 0},        {"01:02:03", true, 1, 2, 3}, {"12:30", false, 12, 0, 30},
      {"1::", true, 1, 0, 0},     {"1:2:3:4", false, 1, 2, 4}, {"1:-2:3", false, 1, 0, 0},
      {"10 :00:00", false, 0, 0, 0}, {"99999999999:0:0", true, 2147483647, 0, 0},
  };
  for (const Case& c : cases) {
    int h = -9, m = -9, s = -9;
    EXPECT_EQ(parseTime(c.text, h, m, s), c.parses) << c.text;
    EXPECT_EQ(h, c.h) << c.text;
    EXPECT_EQ(m, c.m) << c.text;
    EXPECT_EQ(s, c.s) << c.text;
  }

  EXPECT_EQ(convertTimeToDecimalHours("01:30:00"), "1.5");
  EXPECT_EQ(convertTimeToDecimalHours("12:30"), "0");
  EXPECT_EQ(addTimeFields("20:00:00", "05:30:30"), "25:30:30");
  EXPECT_EQ(addTimeFields("", "01:00:00"), "01:00:00");  // an empty text is a time of nothing
  EXPECT_EQ(addTimeFields("x", "01:00:00"), "01:00:00");
  EXPECT_EQ(addTimeFields("01:00:00", "x"), "01:00:00");
  EXPECT_EQ(addTimeFields("x", "y"), "00:00:00");
}

TEST(LogbookTime, TotalTimeFromDepartureAndArrival) {
  struct Case {
    const char* departure;
    const char* arrival;
    const char* total;
    const char* decimal;
  } cases[] = {
      {"14:00:00", "15:30:00", "01:30:00", "1.5"},
      {"23:30:00", "00:48:00", "01:18:00", "1.3"},  // past midnight
      {"10:00:00", "10:00:00", "00:00:00", "0.0"},
      {"12:30", "13:00:00", "00:59:30", "1.0"},  // 12:30 is read as 12 h and 30 s
      {"", "", "00:00:00", "0.0"},
  };
  for (const Case& c : cases) {
    LogbookEntry entry;
    entry[FIELD_DEPARTURE_TIME] = c.departure;
    entry[FIELD_ARRIVAL_TIME] = c.arrival;
    recalculateTotalTime(entry);
    EXPECT_EQ(entry[FIELD_TOTAL_TIME], c.total) << c.departure << " " << c.arrival;
    EXPECT_EQ(entry[FIELD_TOTAL_DECIMAL], c.decimal) << c.departure << " " << c.arrival;
  }
}

// A flight opened a few seconds after midnight must not take yesterday's date from a clock that has
// not reached the same moment: date and time come from one source.
TEST(LogbookTime, DateAndTimeFromOneSource) {
  const int64_t beforeMidnight = 1710374399;  // 2024-03-13 23:59:59 UTC
  GPS_Data gps;
  gps.timeAvailable = 1;
  gps.utcHour = 0;
  gps.utcMinute = 0;
  gps.utcSecond = 12;
  gps.dateAvailable = 1;
  gps.year = 24;
  gps.month = 3;
  gps.day = 14;
  UtcStamp stamp = utcStampOf(&gps, beforeMidnight);
  EXPECT_EQ(stamp.dateText(), "2024-03-14");
  EXPECT_EQ(stamp.hour * 3600 + stamp.minute * 60 + stamp.second, 12);

  gps.dateAvailable = 0;  // time without date: both from the clock
  stamp = utcStampOf(&gps, beforeMidnight);
  EXPECT_EQ(stamp.dateText(), "2024-03-13");
  EXPECT_EQ(stamp.hour, 23);
  EXPECT_EQ(stamp.second, 59);
  EXPECT_EQ(utcStampOf(nullptr, beforeMidnight).dateText(), "2024-03-13");
}
