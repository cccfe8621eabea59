#ifndef VANTREL_LOGBOOKTIME_H
#define VANTREL_LOGBOOKTIME_H

#include "logbookFields.h"

#include <cstdint>
#include <string>

class GPS_Data;

// Times of day and durations as the logbook writes them: "HH:MM:SS", each part at least two digits.
std::string createTimeString(long long hours, int minutes, int seconds);
// Reads "H:M:S"; true only with exactly two colons. Parts read before a failure stay set (12:30
// fails with 12 hours and 30 seconds); an empty text is 00:00:00.
bool parseTime(const std::string& text, int& hours, int& minutes, int& seconds);
// Decimal hours with one decimal ("1.5"), or "0" for a text that is no time.
std::string convertTimeToDecimalHours(const std::string& text);
// The sum of two durations, hours not wrapped; a text that is no time counts as absent.
std::string addTimeFields(const std::string& a, const std::string& b);
// Total Time and its decimal hours from departure and arrival; an arrival before the departure is
// on the next day.
void recalculateTotalTime(LogbookEntry& entry);

// A moment in UTC with its calendar date.
struct UtcStamp {
  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;

  // "2024-03-07".
  std::string dateText() const;
};

// Date and time from one source, so that a flight near midnight gets the date of its time: the
// receiver's when it reports both its date and its time, else the system clock's (epoch seconds).
UtcStamp utcStampOf(const GPS_Data* gps, int64_t epochSecs);

#endif
