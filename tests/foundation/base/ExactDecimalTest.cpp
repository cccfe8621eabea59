#include "exactDecimal.h"

#include <gtest/gtest.h>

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
