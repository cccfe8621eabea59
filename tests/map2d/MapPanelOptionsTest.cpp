/*
 * Checks how a map panel's options pass between an ini section and `MapPanelOptions`. The tests
 * fill an `IniFile` in memory and read it back, covering absent keys, malformed or out-of-range
 * texts and a full round trip through the writer. The last test takes the keys out of the settings
 * form's descriptor and holds them against those the writer stores, so an option added on one side
 * alone fails.
 */
#include "IniFile.h"
#include "MapPanelOptions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include <set>
#include <string>

namespace {

// The keys of the records of a settings-form descriptor ("key,label,default,TYPE;...").
std::set<std::string> descriptorKeys(const std::wstring& descriptor) {
  // Every record, the last included, must have a comma after its key and end in an unescaped
  // semicolon, or the searches below run off the text. In "a,A\;B,0,T;b,..." the semicolon at 4 is
  // skipped as escaped, the one at 10 ends the record, and the next key starts at 11.
  std::set<std::string> keys;
  size_t start = 0;
  while (start < descriptor.size()) {
    const size_t comma = descriptor.find(L',', start);
    // Narrows character by character, which keeps ASCII keys intact.
    keys.insert(std::string(descriptor.begin() + static_cast<long>(start), descriptor.begin() + static_cast<long>(comma)));
    // A record ends at a semicolon that no backslash escapes.
    size_t end = descriptor.find(L';', comma);
    while (descriptor[end - 1] == L'\\') end = descriptor.find(L';', end + 1);
    start = end + 1;
  }
  return keys;
}

}  // namespace

TEST(MapPanelOptions, ASectionWithoutOptionsReadsAsNearlyAllOff) {
  IniFile ini;
  ini.set("P3", "FactoryName", "2D-Map");
  const MapPanelOptions options = readMapPanelOptions(ini, "P3");
  // The values go by declaration order, so a flag inserted or moved in the struct shifts which
  // ones the two trailing trues stand for.
  const MapOptionFlags allOff{false, false, false, false, false, false, false, false, false, false, false, false,
                          false, false, false, false, false, false, false, false, false, false, true, true};
  // Comparing bytes covers all flags at once, and works as long as the struct holds only bools,
  // with no padding between them.
  EXPECT_EQ(std::memcmp(&options.flags, &allOff, sizeof allOff), 0);
  EXPECT_FALSE(options.drawNose);
  EXPECT_EQ(options.noseLength, 0);
  EXPECT_EQ(options.airspacesBelow, 0);
  EXPECT_EQ(options.trafficFilterAlt, 0);
  EXPECT_EQ(options.textSize, 1.0f);
  EXPECT_EQ(options.bgType, IMap2D::VFR);
}

TEST(MapPanelOptions, HowStoredTextsRead) {
  struct Case {
    const char* key;
    const char* text;
    bool MapOptionFlags::*flag;
    bool on;
  };
  // The leading number decides: any nonzero value is on, leading blanks and trailing letters are
  // ignored, and a text without a number is off, even "yes" or "true".
  const Case flags[] = {{"terrainEnable", "-1", &MapOptionFlags::terrainEnable, true},
                        {"airspaces", "2", &MapOptionFlags::airspaces, true},
                        {"airways", "yes", &MapOptionFlags::airways, false},
                        {"highways", "true", &MapOptionFlags::highways, false},
                        {"water", " 1", &MapOptionFlags::water, true},
                        {"marks", "1abc", &MapOptionFlags::marks, true},
                        {"cities", "0", &MapOptionFlags::cities, false},
                        {"peaks", "", &MapOptionFlags::peaks, false}};
  for (const Case& c : flags) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.text);
    // A fresh file per case keeps keys of earlier cases out.
    IniFile ini;
    ini.set("P", c.key, c.text);
    EXPECT_EQ(readMapPanelOptions(ini, "P").flags.*c.flag, c.on);
  }
  IniFile nose;
  nose.set("P", "drawNose", "2");
  EXPECT_TRUE(readMapPanelOptions(nose, "P").drawNose);
  // One tick per unit is drawn every frame: the length is cut to what can be drawn.
  const struct {
    const char* text;
    int length;
  } lengths[] = {{"100000000", maxNoseLength}, {"2147483647", maxNoseLength}, {"1000", 1000}, {"-3", 0}, {"25", 25}};
  for (const auto& c : lengths) {
    nose.set("P", "noseLength", c.text);
    EXPECT_EQ(readMapPanelOptions(nose, "P").noseLength, c.length) << c.text;
  }
  // Parsing stops at the first character that does not fit, so "1,5" gives 1. An empty text gives
  // 0, unlike an absent key, which gives 1. Values beyond the float range, such as 1e39, are
  // clamped to its ends.
  const struct {
    const char* text;
    float size;
  } sizes[] = {{"1,5", 1.0f}, {"x1", 0.0f}, {"1.25", 1.25f}, {"", 0.0f},
               {"1e39", std::numeric_limits<float>::max()}, {"-1e300", -std::numeric_limits<float>::max()}};
  for (const auto& c : sizes) {
    SCOPED_TRACE(c.text);
    IniFile ini;
    ini.set("P", "textSize", c.text);
    EXPECT_EQ(readMapPanelOptions(ini, "P").textSize, c.size);
  }
  // Names must match exactly, in case and trailing blanks too; anything else falls back to VFR.
  const struct {
    const char* text;
    IMap2D::BgType kind;
  } kinds[] = {{"none", IMap2D::NONE},         {"low ifr", IMap2D::LOW_IFR}, {"high ifr", IMap2D::HIGH_IFR},
               {"auto", IMap2D::AUTO},         {"Auto", IMap2D::VFR},        {"vfr", IMap2D::VFR},
               {"high ifr ", IMap2D::VFR}};
  for (const auto& c : kinds) {
    SCOPED_TRACE(c.text);
    IniFile ini;
    ini.set("P", "bgType", c.text);
    EXPECT_EQ(readMapPanelOptions(ini, "P").bgType, c.kind);
  }
}

TEST(MapPanelOptions, WrittenOptionsReadBackAsTheyWere) {
  MapPanelOptions options;
  options.flags.lowIFR = false;
  options.flags.marks = true;
  options.flags.cities = false;
  options.bgType = IMap2D::HIGH_IFR;
  options.noseLength = 12;
  options.airspacesBelow = 9999;
  options.trafficFilterAlt = 2000;
  options.textSize = 1.25f;
  IniFile ini;
  writeMapPanelOptions(ini, "P1", options);
  EXPECT_EQ(ini.get("P1", "textSize"), "1.25");
  EXPECT_EQ(ini.get("P1", "bgType"), "high ifr");
  EXPECT_EQ(ini.get("P1", "marks"), "1");
  EXPECT_EQ(ini.get("P1", "cities"), "0");
  const MapPanelOptions back = readMapPanelOptions(ini, "P1");
  EXPECT_EQ(std::memcmp(&back.flags, &options.flags, sizeof options.flags), 0);
  EXPECT_EQ(back.bgType, options.bgType);
  EXPECT_EQ(back.noseLength, 12);
  EXPECT_EQ(back.airspacesBelow, 9999);
  EXPECT_EQ(back.trafficFilterAlt, 2000);
  EXPECT_EQ(back.textSize, 1.25f);
  // Writing again into the same section must replace the old text, and a whole number is stored
  // without decimals.
  options.textSize = 1.0f;
  writeMapPanelOptions(ini, "P1", options);
  EXPECT_EQ(ini.get("P1", "textSize"), "1");
}

// The settings form edits exactly the keys the panels store.
TEST(MapPanelOptions, TheFormEditsTheStoredKeys) {
  IniFile ini;
  writeMapPanelOptions(ini, "P", MapPanelOptions());
  std::set<std::string> stored;
  for (const auto& entry : ini.getSection("P")) stored.insert(entry.first);
  // The 24 flags listed in the first test and the six other options checked there make 30 keys.
  EXPECT_EQ(stored.size(), 30u);
  // Sets compare without regard to the order of the form's records.
  EXPECT_EQ(descriptorKeys(mapPanelOptionsDescriptor()), stored);
}
