/*
 * Checks how a number of seconds is written as hours, minutes and seconds, with a day count in
 * front once a full day is reached and days are wanted.
 */
#include "humanReadableTime.h"

#include <gtest/gtest.h>

namespace {

TEST(HumanReadableTimeTest, HoursMinutesSecondsAndDays) {
  struct Case {
    unsigned long seconds;
    bool showDays;
    const wchar_t* text;
  };
  for (const Case& c : {Case{0, true, L"00:00:00"}, Case{3725, true, L"01:02:05"}, Case{60, true, L"00:01:00"},
                        Case{86399, true, L"23:59:59"}, Case{86400, true, L"1d 00:00:00"},
                        Case{90061, true, L"1d 01:01:01"}, Case{90061, false, L"25:01:01"},
                        Case{1000 * 3600, false, L"1000:00:00"}, Case{12 * 86400 + 5, true, L"12d 00:00:05"}}) {
    // 90061 is 86400 + 3600 + 60 + 1. Without days the first part goes into the hours, 24 + 1 =
    // 25.
    EXPECT_EQ(getHumanReadableTime<wchar_t>(c.seconds, c.showDays), c.text) << c.seconds;
  }
  EXPECT_EQ(getHumanReadableTime<char>(3725, false), "01:02:05");
}

}  // namespace
