#ifndef VANTREL_HUMANREADABLETIME_H
#define VANTREL_HUMANREADABLETIME_H

#include <string>

// A duration as hours, minutes and seconds of at least two digits each, "01:02:05". With showDays
// a duration of a day or more starts with the days, "1d 01:01:01"; otherwise the hours count on
// past 23.
template <typename Char>
std::basic_string<Char> getHumanReadableTime(unsigned long seconds, bool showDays) {
  const auto twoDigits = [](unsigned long value) {
    std::basic_string<Char> text;
    if (value < 10) text += static_cast<Char>('0');
    for (const char c : std::to_string(value)) text += static_cast<Char>(c);
    return text;
  };
  std::basic_string<Char> text;
  unsigned long hours = seconds / 3600;
  if (showDays && hours >= 24) {
    for (const char c : std::to_string(hours / 24)) text += static_cast<Char>(c);
    text += static_cast<Char>('d');
    text += static_cast<Char>(' ');
    hours %= 24;
  }
  const Char colon = static_cast<Char>(':');
  return text + twoDigits(hours) + colon + twoDigits(seconds / 60 % 60) + colon + twoDigits(seconds % 60);
}

#endif
