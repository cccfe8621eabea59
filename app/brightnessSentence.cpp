/*
 * Turns a brightness percentage into a light level and wraps a level into a checksummed sentence.
 */
#include "brightnessSentence.h"

#include "nmeaChecksum.h"

#include <algorithm>

std::string createBRLED(unsigned char level) {
  const std::string body = "$BRLED," + std::to_string(level) + "*";
  return appendNMEAChecksum(body) + "\r\n";
}

unsigned char brightnessLevel(int percent) {
  const int clamped = std::clamp(percent, 0, 100);
  if (clamped == 0) return 0;
  const float p = static_cast<float>(clamped) / 100.0f;
  // 50 gives 0.25 * 254 + 0.5 = 64, plus 1 makes 65; 100 gives 255, the most the byte holds.
  return static_cast<unsigned char>(static_cast<int>(p * p * 254.0f + 0.5f) + 1);
}
