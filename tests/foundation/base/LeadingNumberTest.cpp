/*
 * Checks how a number at the start of a text is read, as an integer and as a decimal: what follows
 * it is ignored, and a text that starts with no number gives 0. Two tables pin signs, blanks,
 * exponents and limits. A generated run then compares the decimal reader with std::from_chars for
 * exact equality.
 */
#include "DecimalCommaLocale.h"
#include "leadingNumber.h"

#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

TEST(LeadingNumber, IntegersReadAsTheCLibraryReadsThem) {
  // The limits in this table need a 64-bit long.
  const struct {
    const char* text;
    long value;
  } cases[] = {
      {"", 0},          {"12", 12},       {" \t\r\n12x", 12}, {"-7", -7},    {"+7", 7},   {"+-7", 0}, {"--7", 0},
      {"1.9", 1},       {"x12", 0},       {"-", 0},           {"007", 7},    {"9223372036854775807", LONG_MAX},
      {"9223372036854775808", LONG_MAX},  {"-9223372036854775808", LONG_MIN}, {"-99999999999999999999", LONG_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(leadingInteger(c.text), c.value) << c.text;
}

TEST(LeadingNumber, DecimalsTakeAFullStopWhateverTheLocale) {
  // A decimal out of range gives 0 (1e999), whereas an integer stops at LONG_MAX or LONG_MIN.
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"4807.038", 4807.038}, {" 0.9,M", 0.9}, {"+545.4", 545.4}, {"-46.9", -46.9}, {".5", 0.5}, {"5.", 5.0},
      {"1e3", 1000.0},        {"2.5E-1x", 0.25}, {"1,5", 1.0},    {"+-1", 0.0},    {"", 0.0},   {"N", 0.0},
      {"1e999", 0.0},         {"0x1A", 0.0},       {"1e", 1.0},     {"3E+x", 3.0},   {"-0.5e-0", -0.5},
      {"12345678901234567890", 12345678901234567890.0},
  };
  DecimalCommaLocale comma;
  for (const auto& c : cases) EXPECT_EQ(leadingDecimal(c.text), c.value) << c.text;
  EXPECT_TRUE(std::isinf(leadingDecimal("-inf")));
  EXPECT_TRUE(std::isnan(leadingDecimal("nan")));
}

// Decimals of few digits take a shorter way than the others; both give the correctly rounded value.
TEST(LeadingNumber, PlainDecimalsAreCorrectlyRounded) {
  const char* const formats[] = {"%.1f", "%.3f", "%.6f", "%.9f", "%.12f", "%.15g", "%.17g", "%.3e", "%.15E"};
  double value = 0.1;
  for (int i = 0; i < 3000; ++i) {
    // Starts at 0.1 * 7.3 + 0.37 = 1.1 and grows; the division brings it back below 10, so the
    // magnitudes keep sweeping up to 1e9.
    value = value * 7.3 + 0.37;
    if (value > 1e9) value /= 9.1e8;
    char text[64];
    std::snprintf(text, sizeof text, formats[i % 9], i % 2 ? -value : value);
    double expected = 0;
    std::from_chars(text, text + std::strlen(text), expected);
    ASSERT_EQ(leadingDecimal(text), expected) << text;
  }
}
