#include "traffic3D.h"

#include <cmath>

std::wstring trafficHeightText3D(double metresAbove, double metresPerUnit) {
  const long tens = std::lround(metresAbove / metresPerUnit * 0.1) * 10;
  return tens >= 0 ? L"+" + std::to_wstring(tens) : std::to_wstring(tens);
}
