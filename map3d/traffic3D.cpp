/*
 * Turns a height in metres into a traffic target's signed label.
 */
#include "traffic3D.h"

#include <cmath>
#include <cwchar>

void trafficHeightText3D(double metresAbove, double metresPerUnit, std::wstring& text) {
  // 300 m in feet is 984.25, giving 98 tens: "+980".
  const long tens = std::lround(metresAbove / metresPerUnit * 0.1) * 10;
  wchar_t digits[24];
  std::swprintf(digits, sizeof digits / sizeof digits[0], L"%+ld", tens);
  text.assign(digits);
}
