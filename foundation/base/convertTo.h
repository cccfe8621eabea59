#ifndef VANTREL_CONVERTTO_H
#define VANTREL_CONVERTTO_H

// Every number that reaches or leaves text goes through these templates, so files and labels share
// one notation: the streams' general form with six significant digits, or fixed form on request.
// Reading starts from 0: text that is not a number reads as 0 (or the type's range limit).
// Every stream uses the classic locale (a full stop, no digit grouping), whatever locale the program
// runs in, so a file written under one locale reads back under any other.

#include <locale>
#include <sstream>
#include <string>

template <typename T, typename Char>
T convertTextTo(const std::basic_string<Char>& text) {
  std::basic_stringstream<Char> stream(text, std::ios_base::in | std::ios_base::out);
  stream.imbue(std::locale::classic());
  T value = 0;
  stream >> value;
  return value;
}

template <typename Char, typename T>
std::basic_string<Char> convertToText(T value) {
  std::basic_ostringstream<Char> stream;
  stream.imbue(std::locale::classic());
  stream << value;
  return stream.str();
}

template <typename T>
T convertStringTo(const std::string& text) {
  return convertTextTo<T>(text);
}

template <typename T>
T convertWStringTo(const std::wstring& text) {
  return convertTextTo<T>(text);
}

template <typename T>
std::string convertToString(T value) {
  return convertToText<char>(value);
}

template <typename T>
std::wstring convertToWString(T value) {
  return convertToText<wchar_t>(value);
}

template <typename Char>
std::basic_string<Char> roundToString(double value, int decimals) {
  std::basic_ostringstream<Char> stream;
  stream.imbue(std::locale::classic());
  stream.precision(decimals);
  stream.setf(std::ios_base::fixed, std::ios_base::floatfield);
  stream << value;
  return stream.str();
}

#endif
