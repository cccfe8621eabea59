/*
 * Checks the conversions between numbers and narrow or wide text, in both directions. Reading
 * takes the number at the start of the text and gives zero where there is none; writing gives six
 * significant digits, or a fixed count of decimals through roundToString. The last test repeats a
 * selection while the global locale uses a decimal comma, and expects the same notation as before.
 */
#include "convertTo.h"

#include "DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>

TEST(ConvertTo, ParsesLikeStreamExtractionFromZero) {
  struct IntCase {
    const char* text;
    int expected;
  } ints[] = {{"12abc", 12}, {"abc", 0}, {" 7", 7}, {"12.7", 12}, {"", 0}, {"0x1A", 0}, {"-42", -42},
              {"99999999999", std::numeric_limits<int>::max()}, {"-99999999999", std::numeric_limits<int>::min()}};
  // Integers are read as decimal, so 0x1A ends at the x and gives 0. Values out of range end at
  // the nearest limit instead of wrapping: 99999999999 becomes the largest int.
  for (const IntCase& c : ints) {
    EXPECT_EQ(convertStringTo<int>(c.text), c.expected) << c.text;
    // The texts are plain ASCII, so widening them character by character gives the same text.
    EXPECT_EQ(convertWStringTo<int>(std::wstring(c.text, c.text + std::char_traits<char>::length(c.text))),
              c.expected)
        << c.text;
  }
  struct DoubleCase {
    const char* text;
    double expected;
  } doubles[] = {{"1,5", 1.0}, {"1e3", 1000.0}, {"-0.25", -0.25}, {"\t47.1235 m", 47.1235}, {"x1", 0.0}};
  // Exact comparison is meant: the parsed text and the literal must give the same double.
  for (const DoubleCase& c : doubles) EXPECT_EQ(convertStringTo<double>(c.text), c.expected) << c.text;
  EXPECT_EQ(convertWStringTo<double>(L"2.5e-1"), 0.25);
  EXPECT_EQ(convertStringTo<float>("0.1"), 0.1f);
  // This value needs more than 32 bits, so the test relies on a 64-bit long.
  EXPECT_EQ(convertStringTo<long>("-9000000000"), -9000000000L);
  EXPECT_EQ(convertStringTo<unsigned int>("4294967295"), 4294967295u);
}

TEST(ConvertTo, WritesSixSignificantDigits) {
  struct Case {
    double value;
    const char* expected;
  } cases[] = {{0.1, "0.1"},           {47.123456789, "47.1235"}, {1234567.0, "1.23457e+06"},
               {123456.0, "123456"},   {0.00001, "1e-05"},        {100.0, "100"},
               {-0.0, "-0"},           {0.0001, "0.0001"}};
  // 123456 just fits six digits and stays plain, while 1234567 needs seven and turns into
  // 1.23457e+06. At the small end 0.0001 is still plain and 0.00001 becomes 1e-05.
  for (const Case& c : cases) {
    EXPECT_EQ(convertToString<double>(c.value), c.expected);
    EXPECT_EQ(convertToWString<double>(c.value),
              std::wstring(c.expected, c.expected + std::char_traits<char>::length(c.expected)));
  }
  // The float nearest to 0.1 is about 0.1000000015, which six digits round back to 0.1.
  EXPECT_EQ(convertToString<float>(0.1f), "0.1");
  EXPECT_EQ(convertToWString<float>(0.1f), L"0.1");
  EXPECT_EQ(convertToString<int>(-17), "-17");
  EXPECT_EQ(convertToWString<int>(1000000), L"1000000");
  EXPECT_EQ(convertToString<long>(-9000000000L), "-9000000000");
  EXPECT_EQ(convertToString<unsigned int>(4294967295u), "4294967295");
  EXPECT_EQ(convertToString<unsigned long>(18446744073709551615ul), "18446744073709551615");
  // Written and read back, a double keeps six significant digits only.
  EXPECT_EQ(convertStringTo<double>(convertToString<double>(47.123456789)), 47.1235);
}

TEST(ConvertTo, RoundsInFixedNotation) {
  struct Case {
    double value;
    int decimals;
    const char* expected;
  } cases[] = {{3.14159, 2, "3.14"}, {2.0, 3, "2.000"}, {-0.04, 1, "-0.0"}, {1234567.0, 0, "1234567"},
               {0.5, 0, "0"},        {2.5, 0, "2"}};
  // 0.5 and 2.5 are exact ties and go to the even neighbour, 0 and 2. A negative value that rounds
  // to zero keeps its sign, so -0.04 gives -0.0.
  for (const Case& c : cases) {
    EXPECT_EQ(roundToString<char>(c.value, c.decimals), c.expected);
    EXPECT_EQ(roundToString<wchar_t>(c.value, c.decimals),
              std::wstring(c.expected, c.expected + std::char_traits<char>::length(c.expected)));
  }
}

// A program running in a German locale still writes and reads files in the classic notation.
class ConvertToUnderDecimalComma : public ::testing::Test {
 protected:
  // How a stream that follows the global locale writes the number: shows that the switch took hold.
  static std::string localNotation(double value) {
    std::ostringstream stream;
    stream << value;
    return stream.str();
  }

  // The fixture is built anew for each test, so this object lives for one test only.
  DecimalCommaLocale comma;
};

TEST_F(ConvertToUnderDecimalComma, NumbersKeepTheClassicNotation) {
  // Stops the test if the switch had no effect, since the checks below would then prove nothing.
  ASSERT_EQ(localNotation(1234.5), "1.234,5");
  EXPECT_EQ(convertToString<double>(47.123456789), "47.1235");
  EXPECT_EQ(convertToString<double>(123456.0), "123456");
  EXPECT_EQ(convertToString<float>(0.1f), "0.1");
  EXPECT_EQ(convertToString<int>(-1234567), "-1234567");
  EXPECT_EQ(convertToString<unsigned long>(18446744073709551615ul), "18446744073709551615");
  EXPECT_EQ(convertToWString<double>(2.5), L"2.5");
  EXPECT_EQ(convertToWString<int>(1000000), L"1000000");
  EXPECT_EQ(roundToString<char>(1234.5678, 2), "1234.57");
  EXPECT_EQ(roundToString<wchar_t>(-0.04, 1), L"-0.0");

  EXPECT_EQ(convertStringTo<double>("47.1235"), 47.1235);
  // By the rules of the switched locale 1,5 would read as 1.5, and the dot in 1.234 would group
  // thousands and give 1234. In the classic notation the number ends or loses its fraction there,
  // which leaves 1 in both cases.
  EXPECT_EQ(convertStringTo<double>("1,5"), 1.0);
  EXPECT_EQ(convertStringTo<int>("1.234"), 1);
  EXPECT_EQ(convertStringTo<float>("0.25"), 0.25f);
  EXPECT_EQ(convertWStringTo<double>(L"2.5e-1"), 0.25);
  EXPECT_EQ(convertWStringTo<int>(L"1.000"), 1);
}
