/*
 * Converts between the logbook's time texts and seconds, works out durations, and picks the UTC
 * moment to log. Texts pass through parseTime into one count of seconds, and durationText turns
 * such a count back into text. utcStampOf stands apart: it fills a stamp wholly from the receiver
 * or wholly from the system clock.
 */
#include "logbookTime.h"

#include "GPS_Data.h"

#include <climits>
#include <cstdio>
#include <ctime>

namespace {

constexpr long long kLogbookDaySecs = 86400;

// Widened before multiplying, because parseTime can return INT_MAX hours, which times 3600 would
// overflow an int.
long long logbookSecondsOf(int hours, int minutes, int seconds) {
  return static_cast<long long>(hours) * 3600 + static_cast<long long>(minutes) * 60 + seconds;
}

std::string oneDecimal(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

std::string durationText(long long totalSecs) {
  // Hours are not wrapped at a day: 363661 seconds become 101:01:01.
  return createTimeString(totalSecs / 3600, static_cast<int>(totalSecs % 3600 / 60), static_cast<int>(totalSecs % 60));
}

}  // namespace

std::string createTimeString(long long hours, int minutes, int seconds) {
  char text[64];
  std::snprintf(text, sizeof text, "%02lld:%02d:%02d", hours, minutes, seconds);
  return text;
}

bool parseTime(const std::string& text, int& hours, int& minutes, int& seconds) {
  hours = minutes = seconds = 0;
  if (text.empty()) return true;
  int colons = 0;
  int number = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      // A part too long for a time stays at its largest value instead of overflowing.
      number = number > (INT_MAX - 9) / 10 ? INT_MAX : number * 10 + (c - '0');
      continue;
    }
    if (c != ':') return false;
    // A colon stores the part before it, and the last part is stored after the loop. A part
    // without digits is 0, so "1::5" reads as 1 hour and 5 seconds.
    if (colons == 0) hours = number;
    else if (colons == 1) minutes = number;
    else seconds = number;
    ++colons;
    number = 0;
  }
  if (colons > 0) seconds = number;
  return colons == 2;
}

std::string convertTimeToDecimalHours(const std::string& text) {
  int h, m, s;
  if (!parseTime(text, h, m, s)) return "0";
  return oneDecimal(static_cast<double>(logbookSecondsOf(h, m, s)) / 3600.0);
}

std::string addTimeFields(const std::string& a, const std::string& b) {
  int ha, ma, sa, hb, mb, sb;
  const bool aParses = parseTime(a, ha, ma, sa);
  const bool bParses = parseTime(b, hb, mb, sb);
  // 23:30:00 and 01:45:00 give 25:15:00.
  if (aParses && bParses) return durationText(logbookSecondsOf(ha, ma, sa) + logbookSecondsOf(hb, mb, sb));
  // The one readable text is returned as written, not brought into the two-digit form.
  if (aParses) return a;
  if (bParses) return b;
  return "00:00:00";
}

void recalculateTotalTime(LogbookEntry& entry) {
  int h, m, s;
  // The result is ignored on purpose of the fallback: parts that could not be read count as 0. The
  // remainder then brings the time into one day, so 25:00:00 counts as 01:00:00.
  parseTime(entry[FIELD_DEPARTURE_TIME], h, m, s);
  const long long departure = logbookSecondsOf(h, m, s) % kLogbookDaySecs;
  parseTime(entry[FIELD_ARRIVAL_TIME], h, m, s);
  const long long arrival = logbookSecondsOf(h, m, s) % kLogbookDaySecs;
  long long total = arrival - departure;
  // From 23:30:00 to 01:00:00 the difference is -81000 seconds; a day more makes 5400, that is
  // 01:30:00 and 1.5. Equal times give zero, not a full day.
  if (arrival < departure) total += kLogbookDaySecs;
  entry[FIELD_TOTAL_TIME] = durationText(total);
  entry[FIELD_TOTAL_DECIMAL] = oneDecimal(static_cast<double>(total) / 3600.0);
}

std::string UtcStamp::dateText() const {
  char text[48];
  std::snprintf(text, sizeof text, "%d-%02d-%02d", year, month, day);
  return text;
}

UtcStamp utcStampOf(const GPS_Data* gps, int64_t epochSecs) {
  UtcStamp stamp;
  // A month, day or year out of range counts as no date, and then the receiver's time is not used
  // either.
  if (gps && gps->timeAvailable && gps->dateAvailable && gps->month >= 1 && gps->month <= 12 && gps->day >= 1 &&
      gps->day <= 31 && gps->year >= 0) {
    // Receivers that give a two-digit year mean this century.
    stamp.year = gps->year < 100 ? 2000 + gps->year : gps->year;
    stamp.month = gps->month;
    stamp.day = gps->day;
    stamp.hour = gps->utcHour;
    stamp.minute = gps->utcMinute;
    stamp.second = gps->utcSecond;
    return stamp;
  }
  const std::time_t now = static_cast<std::time_t>(epochSecs);
  std::tm utc{};
  gmtime_r(&now, &utc);
  // The C library counts years from 1900 and months from 0.
  stamp.year = utc.tm_year + 1900;
  stamp.month = utc.tm_mon + 1;
  stamp.day = utc.tm_mday;
  stamp.hour = utc.tm_hour;
  stamp.minute = utc.tm_min;
  stamp.second = utc.tm_sec;
  return stamp;
}
