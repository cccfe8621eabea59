/*
 * Runs holdToForm on one stored text at a time, against a form with fields of several kinds. Each
 * case checks the returned count, the text left in the section, an untouched second section and
 * whether a message was logged. A section without values must yield 0 and gain none.
 */
#include "DiagnosticsCapture.h"
#include "IniFile.h"
#include "settingsFormRange.h"

#include <gtest/gtest.h>

#include <string>

TEST(SettingsFormRange, StoredNumbersAreHeldToTheirFormsRange) {
  const std::wstring form =
      L"size,Size: ,-8\\;-4\\;0\\;4\\;8,ONE_OF;mode,Mode: ,LOW\\;HIGH,ONE_OF;count,Count: ,10,INT;"
      L"factor,Factor: ,1.5,DOUBLE;on,On,0,BOOLEAN;tint,Tint,0\\,0\\,0\\,0,COLOR_RGBA;name,Name: ,,STRING;";
  // Numbers outside the range move to the nearest permitted one: size 200 becomes 8, -3 becomes
  // -4. 1e999 overflows a double and gives way to the form's 1.5. Where held equals stored the
  // text must survive unaltered, so "04" does not become "4".
  struct Case {
    const char* key;
    const char* stored;
    const char* held;
  } cases[] = {
      {"size", "200", "8"},          {"size", "-3", "-4"},        {"size", "4", "4"},
      {"size", "04", "04"},          {"size", "abc", "abc"},      {"mode", "7", "7"},  // choices that are no numbers
      {"count", "99999999999", "2147483647"}, {"count", "-12", "-12"}, {"count", "12.5", "12.5"},
      {"factor", "1e999", "1.5"},    {"factor", "-0.25", "-0.25"}, {"on", "5", "1"},
      {"on", "1", "1"},              {"on", "0", "0"},            {"tint.R", "300", "255"},
      {"tint.A", "-1", "0"},         {"tint.G", "128", "128"},    {"name", "99999999999", "99999999999"},
  };
  for (const Case& c : cases) {
    IniFile ini;
    ini.set("P1", c.key, c.stored);
    ini.set("P2", c.key, c.stored);
    DiagnosticsCapture log;
    const bool changed = std::string(c.stored) != c.held;
    EXPECT_EQ(holdToForm(ini, "P1", form), changed ? 1 : 0) << c.key << " = " << c.stored;
    EXPECT_EQ(ini.get("P1", c.key), c.held) << c.key << " = " << c.stored;
    EXPECT_EQ(ini.get("P2", c.key), c.stored);  // other sections are not touched
    EXPECT_EQ(log.take().find("lies outside its form's range") != std::string::npos, changed) << c.key;
  }
  IniFile missing;
  EXPECT_EQ(holdToForm(missing, "P1", form), 0);
  EXPECT_FALSE(missing.isAvailable("P1", "size"));  // a missing value stays missing
}
