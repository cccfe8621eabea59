#include "iniSection.h"

#include "DecimalCommaLocale.h"
#include "IniFile.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

using Section = std::map<std::string, std::string>;

TEST(IniSection, MissingKeysGiveTheDefault) {
  const Section section{{"present", "7"}};
  const std::string fallback = "fallback";
  EXPECT_EQ(&getFromIniSection(section, "missing", fallback), &fallback);
  EXPECT_EQ(getFromIniSection(section, "missing", std::wstring(L"w\u00E9")), L"w\u00E9");
  EXPECT_EQ(getFromIniSection(section, "missing", true), true);
  EXPECT_EQ((getFromIniSection<double, 0>(section, "missing", 2.5)), 2.5);
  EXPECT_EQ((getFromIniSection<int, 0>(section, "missing", -3)), -3);
  EXPECT_EQ(getFromIniSection(section, "present", fallback), "7");
  EXPECT_EQ(section.size(), 1u);
}

TEST(IniSection, PresentValuesConvertEvenWhenNotNumbers) {
  struct Case {
    const char* text;
    bool asBool;
    int asInt;
    double asDouble;
  } cases[] = {
      {"", false, 0, 0.0},     {"2", true, 2, 2.0},     {"-1", true, -1, -1.0},  {"true", false, 0, 0.0},
      {"yes", false, 0, 0.0},  {"0.5", false, 0, 0.5},  {"1", true, 1, 1.0},     {"12.7x", true, 12, 12.7},
  };
  for (const Case& c : cases) {
    const Section section{{"k", c.text}};
    EXPECT_EQ(getFromIniSection(section, "k", true), c.asBool) << c.text;
    EXPECT_EQ(getFromIniSection(section, "k", 99), c.asInt) << c.text;
    EXPECT_EQ(getFromIniSection(section, "k", 99.0), c.asDouble) << c.text;
  }
}

// Counts, indices and flags read straight from a store: what strtol would make of the leading
// number, 0 for none, the default only when the section or key is missing; a number too large
// for the type stops at its limit.
TEST(IniSection, KeysOfAStoreReadAsNumbers) {
  IniFile ini;
  ini.setFromString("top=5\n[s]\nblank= 12\nsign=+5\ntail=12abc\nhex=0x10\nword=abc\nempty=\nhuge=99999999999\n");
  struct Case {
    const char* section;
    const char* key;
    int asInt;
    bool asBool;
    unsigned asUnsigned;
  } cases[] = {
      {"", "top", 5, true, 5u},        {"s", "blank", 12, true, 12u}, {"s", "sign", 5, true, 5u},
      {"s", "tail", 12, true, 12u},    {"s", "hex", 0, false, 0u},    {"s", "word", 0, false, 0u},
      {"s", "empty", 0, false, 0u},    {"s", "missing", -7, true, 9u}, {"nosuch", "top", -7, true, 9u},
      {"s", "huge", INT_MAX, true, UINT_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_EQ(getFromIniSection(ini, c.section, c.key, -7), c.asInt);
    EXPECT_EQ(getFromIniSection(ini, c.section, c.key, true), c.asBool);
    EXPECT_EQ(getFromIniSection(ini, c.section, c.key, 9u), c.asUnsigned);
  }
  EXPECT_FALSE(ini.isSectionAvailable("nosuch"));
}

// Versions and counts of a downloaded description and the points of a calibration take a value
// only when it is wholly a number; anything else is no value, not its leading digits.
TEST(IniSection, StrictReadingsRefuseWhatIsNotWhollyANumber) {
  IniFile ini;
  ini.setFromString("[s]\nwhole=42\nminus=-5\nplus=+5\ntail=12abc\nempty=\ndecimal=2.5\n"
                    "exponent=1e3\nhuge=99999999999999999999\n");
  // The file's reader drops the blank after "=": set it as a caller would.
  ini.set("s", "blank", " 12");
  const struct {
    const char* key;
    int64_t whole;
    std::optional<double> number;
  } cases[] = {
      {"whole", 42, 42.0},     {"minus", 0, -5.0},          {"plus", 0, std::nullopt},
      {"tail", 0, std::nullopt}, {"blank", 0, std::nullopt}, {"empty", 0, std::nullopt},
      {"decimal", 0, 2.5},     {"exponent", 0, std::nullopt}, {"huge", INT64_MAX, 1e20},
      {"missing", 0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(getWholeNumberFromIni(ini, "s", c.key), c.whole);
    EXPECT_EQ(findDoubleInIni(ini, "s", c.key), c.number);
  }
}

// Counters read as far as their digits go and stop at the limits of their type rather than wrap.
TEST(IniSection, CountersReadTheirLeadingNumberHeldToTheType) {
  IniFile ini;
  ini.setFromString("[s]\nwhole=42\ntail=12abc\njunk=abc\nempty=\nminus=-5\nbeyond32=4294967296\n"
                    "deepMinus=-99999999999\nhuge=99999999999999999999\n");
  const struct {
    const char* key;
    uint32_t asUnsigned32;
    int32_t asSigned32;
    int64_t asSigned64;
    uint64_t asUnsigned64;
  } cases[] = {
      {"whole", 42, 42, 42, 42},
      {"tail", 12, 12, 12, 12},
      {"junk", 0, 0, 0, 0},
      {"empty", 0, 0, 0, 0},
      {"missing", 0, 0, 0, 0},
      {"minus", 0, -5, -5, 0},
      {"beyond32", UINT32_MAX, INT32_MAX, 4294967296, 4294967296},
      {"deepMinus", 0, INT32_MIN, -99999999999, 0},
      {"huge", UINT32_MAX, INT32_MAX, INT64_MAX, INT64_MAX},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(getCounterFromIni<uint32_t>(ini, "s", c.key), c.asUnsigned32);
    EXPECT_EQ(getCounterFromIni<int32_t>(ini, "s", c.key), c.asSigned32);
    EXPECT_EQ(getCounterFromIni<int64_t>(ini, "s", c.key), c.asSigned64);
    EXPECT_EQ(getCounterFromIni<uint64_t>(ini, "s", c.key), c.asUnsigned64);
  }
}

TEST(IniSection, WritesAndReadsBack) {
  Section section{{"flag", "old"}};
  setToIniSection(section, "flag", true);
  setToIniSection(section, "off", false);
  setToIniSection<double, 0>(section, "lat", 47.123456789);
  setToIniSection(section, "ratio", 0.1f);
  setToIniSection(section, "count", 18446744073709551615ul);
  setToIniSection(section, "name", std::string("Left [A]"));
  setToIniSection(section, "literal", "text");
  setToIniSection(section, "wide", std::wstring(L"Z\u00FCrich \u20AC \U0001F600"));
  EXPECT_EQ(section, (Section{{"flag", "1"},
                              {"off", "0"},
                              {"lat", "47.1235"},
                              {"ratio", "0.1"},
                              {"count", "18446744073709551615"},
                              {"name", "Left [A]"},
                              {"literal", "text"},
                              {"wide", "Z\xC3\xBCrich \xE2\x82\xAC \xF0\x9F\x98\x80"}}));
  EXPECT_TRUE(getFromIniSection(section, "flag", false));
  EXPECT_FALSE(getFromIniSection(section, "off", true));
  EXPECT_EQ(getFromIniSection(section, "lat", 0.0), 47.1235);
  EXPECT_EQ(getFromIniSection(section, "wide", std::wstring()), L"Z\u00FCrich \u20AC \U0001F600");
  // A literal default picks the text form, not bool.
  EXPECT_EQ(std::string(getFromIniSection(section, "name", "")), "Left [A]");
}

// A settings file keeps the classic notation whatever the user's locale, so it reads back the same
// under any locale.
TEST(IniSection, NumbersKeepTheClassicNotationUnderADecimalComma) {
  const TempDir dir;
  const DecimalCommaLocale comma;
  Section written;
  setToIniSection<double, 0>(written, "lat", 47.123456789);
  setToIniSection(written, "ratio", 0.25f);
  setToIniSection(written, "count", 1234567ul);
  IniFile file;
  file.setSection("Position", written);
  const std::string path = dir.file("position.ini");
  ASSERT_TRUE(file.save(path));
  EXPECT_EQ(TempDir::read(path), "[Position]\ncount = 1234567\nlat = 47.1235\nratio = 0.25\n\n");

  const IniFile read(path);
  const Section& section = read.getSection("Position");
  EXPECT_EQ(getFromIniSection(section, "lat", 0.0), 47.1235);
  EXPECT_EQ((getFromIniSection<int, 0>(section, "count", 0)), 1234567);
}
