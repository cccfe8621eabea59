#ifndef VANTREL_TEST_COLORNEAR_H
#define VANTREL_TEST_COLORNEAR_H

#include <SColor.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ios>

// Whether every colour channel of a pixel read back is within the tolerance of the expected one
// (alpha aside); a failure shows both colours.
inline ::testing::AssertionResult near(irr::video::SColor actual, irr::video::SColor expected, int tolerance = 2) {
  const int d[3] = {static_cast<int>(actual.getRed()) - static_cast<int>(expected.getRed()),
                    static_cast<int>(actual.getGreen()) - static_cast<int>(expected.getGreen()),
                    static_cast<int>(actual.getBlue()) - static_cast<int>(expected.getBlue())};
  for (int v : d) {
    if (std::abs(v) > tolerance) {
      return ::testing::AssertionFailure() << std::hex << "got 0x" << actual.color << ", expected about 0x"
                                           << expected.color;
    }
  }
  return ::testing::AssertionSuccess();
}

#endif
