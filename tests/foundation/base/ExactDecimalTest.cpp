#include "exactDecimal.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <string>

// Runs of every length up to twenty digits end at the first other byte, whichever it is and
// whether eight bytes or fewer follow the run's start; the value is that of the digits.
TEST(ExactDecimal, DigitRunsOfEveryLengthEndAtTheirFirstOtherByte) {
  const std::string digits = "98765432109876543210";
  const char stops[] = {'\0', ' ', '/', ':', '.', 'e', '\x7F', '\x80', '\xB9', '\xBA', '\xFF'};
  for (size_t length = 0; length <= digits.size(); ++length) {
    for (const char stop : stops) {
      for (const std::string& after : {std::string(1, stop) + "12345678", std::string(1, stop), std::string()}) {
        const std::string text = digits.substr(0, length) + after;
        uint64_t value = 0;
        const char* end = readDigitRun(text.data(), text.data() + text.size(), value);
        ASSERT_EQ(end - text.data(), static_cast<long>(length)) << text;
        if (length > 0 && length < 20) {
          EXPECT_EQ(value, std::stoull(digits.substr(0, length))) << text;
        }
      }
    }
  }
}

TEST(ExactDecimal, DigitRunContinuesTheValueItIsGiven) {
  const std::string text = "123456789,";
  uint64_t value = 42;
  EXPECT_EQ(readDigitRun(text.data(), text.data() + text.size(), value), text.data() + 9);
  EXPECT_EQ(value, 42123456789u);
}

// Mantissas beyond 2^53 are read in integer arithmetic: the value must be the correctly rounded one,
// ties to even included, which the general conversion gives. The last two lie just above a tie, by
// less than the top 64 bits of their product and quotient show.
TEST(ExactDecimal, WideMantissasReadAsTheGeneralConversionReadsThem) {
  const char* const texts[] = {"9007199254740993",      "9007199254740995",       "-9007199254740993e3",
                               "9999999999999999999",   "1234567890123456789e-19", "18014398509481985e-1",
                               "595.7043460911749",     "-0.012345678901234567",   "178.63594666650252",
                               "9.007199254740993e+18", "4611686018427387905e1",   "72057594037927937e-17",
                               "760853665463569751e11", "18387782534417743e-19"};
  for (const char* text : texts) {
    const std::string s = text;
    double read = 0, expected = 0;
    ASSERT_EQ(readExactDecimal(s.data(), s.data() + s.size(), read), s.data() + s.size()) << s;
    std::from_chars(s.data(), s.data() + s.size(), expected);
    EXPECT_EQ(read, expected) << s;
  }
  // And a sweep of 17 to 19 digits, with points and exponents across the range read this way.
  uint64_t state = 1;
  for (int i = 0; i < 20000; ++i) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    const int digits = 17 + static_cast<int>(state >> 62) % 3;
    const std::string mantissa = std::to_string(state >> 1).substr(0, static_cast<size_t>(digits));
    const size_t point = (state >> 20) % (mantissa.size() + 1);
    const int exponent = static_cast<int>((state >> 30) % 21) - 10;
    const std::string s =
        mantissa.substr(0, point) + "." + mantissa.substr(point) + "e" + std::to_string(exponent);
    double read = 0, expected = 0;
    std::from_chars(s.data(), s.data() + s.size(), expected);
    if (readExactDecimal(s.data(), s.data() + s.size(), read)) {
      ASSERT_EQ(read, expected) << s;
    }
  }
}
