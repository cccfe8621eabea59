/*
 * Checks settings in which a count promises numbered sections, such as PanelCount for P0, P1 and
 * so on. unheldCount names the first promised section that is absent, and holdCounts lowers the
 * counts and drops sections until the promise is true.
 */
#include "IniFile.h"
#include "iniCountedSections.h"

#include <gtest/gtest.h>

namespace {

// The last field is the first number that needs a section. A count is one past the last number, so
// SensorCount = 2 promises S1 only.
const std::vector<CountedSections> counts = {{"PanelCount", 'P', 0}, {"SensorCount", 'S', 1}};

IniFile store(const char* text) {
  IniFile ini;
  ini.setFromString(text);
  return ini;
}

// 2147483647 is the largest int, and one more is refused rather than wrapped. Leading zeros, signs
// and another letter or case give -1.
TEST(IniCountedSections, SectionNamesAreTheLetterAndADecimalNumber) {
  const struct {
    const char* name;
    int number;
  } cases[] = {{"P0", 0},           {"P12", 12},  {"P2147483647", 2147483647}, {"P2147483648", -1}, {"P", -1},
               {"P01", -1},         {"S1", -1},   {"P1a", -1},                 {"p1", -1},         {"P-1", -1},
               {"P99999999999", -1}};
  for (const auto& c : cases) EXPECT_EQ(countedSectionNumber(c.name, 'P'), c.number) << c.name;
}

TEST(IniCountedSections, ACountIsHeldWhenEverySectionItPromisesIsThere) {
  const char* held[] = {
      "PanelCount = 2\nSensorCount = 2\n[P0]\na = 1\n[P1]\na = 1\n[S1]\na = 1\n",
      // The null sensor has no section; a count below the first promises nothing.
      "PanelCount = 0\nSensorCount = 1\n",
      "PanelCount = -4\nSensorCount = 0\n",
      "PanelCount = many\n",
      "",
      // Sections beyond the count are not counted.
      "PanelCount = 1\n[P0]\na = 1\n[P5]\na = 1\n",
  };
  for (const char* text : held) EXPECT_EQ(unheldCount(store(text), counts), "") << text;

  const struct {
    const char* text;
    const char* why;
  } unheld[] = {
      {"PanelCount = 3\n[P0]\na = 1\n[P2]\na = 1\n", "PanelCount 3 counts the section P1, which the file lacks"},
      {"PanelCount = 2147483647\n", "PanelCount 2147483647 counts the section P0, which the file lacks"},
      {"PanelCount = 1\nSensorCount = 3\n[P0]\na = 1\n[S0]\na = 1\n[S2]\na = 1\n", "SensorCount 3 counts the section S1, which the file lacks"},
  };
  for (const auto& c : unheld) EXPECT_EQ(unheldCount(store(c.text), counts), c.why) << c.text;
}

// P2 is the first gap, so PanelCount falls from 311 to 2, and P3 and P10 go. S1 is absent, so
// SensorCount becomes 1, while S0 stays because it lies below the first counted number.
TEST(IniCountedSections, HoldingACountKeepsTheSectionsBeforeTheFirstGap) {
  IniFile ini = store(
      "PanelCount = 311\nSensorCount = 2\nfont = x\n[P0]\nA = 1\n[P1]\nA = 2\n[P10]\nB = 2\n[P3]\nC = 3\n[S0]\nD = 4\n");
  holdCounts(ini, counts);
  EXPECT_EQ(ini.toString(), "PanelCount = 2\nSensorCount = 1\nfont = x\n\n[P0]\nA = 1\n\n[P1]\nA = 2\n\n[S0]\nD = 4\n\n");
  EXPECT_EQ(unheldCount(ini, counts), "");
}

}  // namespace
