// One aircraft profile: its section read and written, the standard engine set a section without a
// link gets, and its checklists.

#include "Aircraft.h"
#include "AnalogSensorIndication.h"
#include "DiagnosticsCapture.h"
#include "ICheckListEditor.h"
#include "storedCheckLists.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

IniFile iniOf(const std::string& text) {
  IniFile ini;
  ini.setFromString(text);
  return ini;
}

// rfind with position 0 can match at the start only, so this is a "begins with" test. Pass the
// prefix with its closing dot, as below, or the link 5 would also count the sections of a link 50.
size_t sectionsBeginningWith(const IniFile& ini, const std::string& prefix) {
  size_t count = 0;
  for (const auto& section : ini.getSections()) count += section.first.rfind(prefix, 0) == 0 ? 1 : 0;
  return count;
}

TEST(AircraftProfile, ASectionWithOnlyANameGainsTheStandardEngineSet) {
  // A named object that can change, because the constructor writes the message count and the
  // engine sections back into it.
  IniFile ini = iniOf("[A0]\nName = Piper\n");
  const Aircraft piper(ini, "A0");
  EXPECT_EQ(piper.name, "Piper");
  EXPECT_EQ(piper.vso, 0);
  EXPECT_EQ(piper.vne, 0);
  EXPECT_EQ(piper.inverseGlideRatio, 0.0);
  // A missing key reads as 0 here, while a profile made without a section starts at -1. The
  // landing pad and the rotor have defaults of their own, 14 and 7, which a value that is no
  // number does not get: it gives 0.
  EXPECT_EQ(piper.icaoAddress, 0);
  EXPECT_EQ(piper.landingPadDiameter, 14.0);
  EXPECT_EQ(piper.rotorDiameter, 7.0);
  ASSERT_FALSE(piper.engineSensorLink.empty());
  EXPECT_EQ(ini.get("A0", "canMsgCount"), "28");
  EXPECT_EQ(sectionsBeginningWith(ini, piper.engineSensorLink + "."), 52u);
  const auto& messages = piper.getCanMessages().getMessages();
  ASSERT_EQ(messages.size(), 28u);
  EXPECT_EQ(messages.front().name, "Rotax/EngineSpeed");
  EXPECT_EQ(messages.back().name, "Rotax/Lane-B-Device-Status");
  // One index runs across the kinds of channel: analog inputs come first, thermocouples start at
  // 12 and counters at 20. Index 21 is the last, so 22 gives null.
  EXPECT_EQ(piper.getChannel(0)->getName(), L"A1 [Ohm]");
  EXPECT_EQ(piper.getChannel(12)->getName(), L"CHT1");
  EXPECT_EQ(piper.getChannel(21)->getName(), L"Fuel Flow [L/h]");
  EXPECT_EQ(static_cast<AnalogSensorIndication*>(piper.getChannel(7))->getQuantity(),
            AnalogSensorIndication::SUPPLY_VOLTAGE);
  EXPECT_EQ(piper.getSectionForEngineSensorIndication(12), piper.engineSensorLink + ".ThcSensor0");
  EXPECT_EQ(piper.getSectionForEngineSensorIndication(20), piper.engineSensorLink + ".CounterSensor0");
  EXPECT_EQ(piper.getChannel(22), nullptr);
}

TEST(AircraftProfile, ANewProfileHasTheFormDefaultsAndItsOwnLink) {
  Aircraft first;
  const Aircraft second;
  EXPECT_EQ(first.name, "new aircraft");
  const VSpeeds speeds = first.getVSpeeds();
  EXPECT_EQ(speeds.vso, 55);
  EXPECT_EQ(speeds.vs, 58);
  EXPECT_EQ(speeds.vfe, 105);
  EXPECT_EQ(speeds.vno, 145);
  EXPECT_EQ(speeds.vne, 200);
  EXPECT_EQ(speeds.vsse, -1);
  EXPECT_EQ(first.getGlidePerformance().vbg, -1);
  EXPECT_EQ(first.inverseGlideRatio, -1.0);
  EXPECT_EQ(first.icaoAddress, -1);
  EXPECT_EQ(first.getCheckListCount(), 0);
  EXPECT_EQ(first.getCanMessages().size(), 0u);
  // Links are numbers in text form, handed out one after the other. The difference is exactly 1
  // only because no other profile is built between these two.
  EXPECT_EQ(std::stoll(second.engineSensorLink), std::stoll(first.engineSensorLink) + 1);

  // What the form writes has no link: reading it gives a fresh one and the standard set.
  IniFile ini = iniOf("[A3]\nName = Cub\nVso = 55kt\nlandingPadDiameter = abc\ninverseGlideRatio = 9.35\n");
  const std::string constructed = first.engineSensorLink;
  first.readFromIni(ini, "A3");
  EXPECT_NE(first.engineSensorLink, constructed);
  EXPECT_EQ(first.vso, 55);
  EXPECT_EQ(first.landingPadDiameter, 0.0);
  EXPECT_EQ(first.inverseGlideRatio, 9.35);
  EXPECT_EQ(first.getCanMessages().size(), 28u);
}

TEST(AircraftProfile, WritingThenReadingGivesEveryValueBack) {
  IniFile ini = iniOf("[A0]\nName = Heli\n");
  Aircraft written(ini, "A0");
  written.vso = 40;
  written.vbg = 65;
  written.inverseGlideRatio = 9.35;
  written.isHeli = true;
  written.icaoAddress = 4000001;
  written.callsign = "D-HXYZ";
  written.rotorDiameter = 10.2;
  written.checkLists = {{"Start", {"Fuel | on", "Mags \\ both", ""}}, {"Empty", {}}};
  written.getCanMessages().remove("Rotax/EngineSpeed");
  // The ini already holds the 28 messages the constructor put there, so the count has to drop to
  // 27 here, or reading would go on past the shortened list.
  written.writeToIni(ini, "A0");
  EXPECT_EQ(ini.get("A0", "inverseGlideRatio"), "9.35");
  EXPECT_EQ(ini.get("A0", "canMsgCount"), "27");

  const Aircraft read(ini, "A0");
  EXPECT_EQ(read.vso, 40);
  EXPECT_EQ(read.vbg, 65);
  EXPECT_EQ(read.inverseGlideRatio, 9.35);
  EXPECT_TRUE(read.isHeli);
  EXPECT_EQ(read.icaoAddress, 4000001);
  EXPECT_EQ(read.callsign, "D-HXYZ");
  EXPECT_EQ(read.rotorDiameter, 10.2);
  EXPECT_EQ(read.engineSensorLink, written.engineSensorLink);
  ASSERT_EQ(read.checkLists.size(), 2u);
  // An item with "|" or a backslash comes back whole; a list without items as one empty item.
  EXPECT_EQ(read.checkLists[0].items, (std::vector<std::string>{"Fuel | on", "Mags \\ both", ""}));
  EXPECT_EQ(read.checkLists[1].items, (std::vector<std::string>{""}));
  EXPECT_EQ(read.getCanMessages().size(), 27u);
  EXPECT_EQ(read.getCanMessages().getMessages().front().name, "Rotax/Fuel-Flow");
}

TEST(AircraftProfile, ACanMessageCountBeyondReasonIsBoundedAndSaid) {
  DiagnosticsCapture diagnostics;
  IniFile ini = iniOf("[A0]\nName = X\nengineSensorLink = 5\ncanMsgCount = -1\n");
  const Aircraft profile(ini, "A0");
  // A count of -1 is taken as too large, not as none, and is cut to the limit instead of the
  // section being refused. The link given in the section keeps the standard set out, so the size
  // comes from this count alone.
  EXPECT_EQ(profile.getCanMessages().size(), Aircraft::MAX_CAN_MESSAGES);
  EXPECT_NE(diagnostics.take().find("canMsgCount -1 is more than 256"), std::string::npos);
}

TEST(StoredCheckLists, ItemsAreCutAtEveryBarAndTheCountIsBoundedByTheSection) {
  // The count decides how many lists are read; stored lists without one give none. With a count of
  // 2 and only L0 stored, the second list has no name and one empty item. In the last case the
  // section has two keys, ListCount and L0, and the huge count ends at two lists.
  const struct {
    const char* name;
    const char* text;
    std::vector<CheckList> lists;
  } cases[] = {
      {"a count beyond the stored lists", "ListCount = 2\nL0 = a|b|c\nL0.Name = Start\n",
       {{"Start", {"a", "b", "c"}}, {"", {""}}}},
      {"a bar at the end", "ListCount = 1\nL0 = a|\n", {{"", {"a", ""}}}},
      {"no count", "L0 = a\n", {}},
      {"a negative count", "ListCount = -3\nL0 = a\n", {}},
      {"a count no section holds", "ListCount = 999999999999\nL0 = x\n", {{"", {"x"}}, {"", {""}}}},
  };
  for (const auto& c : cases) {
    const std::vector<CheckList> read = readCheckLists(iniOf(std::string("[A0]\n") + c.text).getSection("A0"));
    ASSERT_EQ(read.size(), c.lists.size()) << c.name;
    for (size_t i = 0; i < read.size(); ++i) {
      EXPECT_EQ(read[i].name, c.lists[i].name) << c.name;
      EXPECT_EQ(read[i].items, c.lists[i].items) << c.name;
    }
  }
  // Within the stored value (after the file's own escapes) a backslash takes the next character.
  EXPECT_EQ(splitCheckListItems("a\\|b|c\\\\"), (std::vector<std::string>{"a|b", "c\\"}));
  EXPECT_EQ(splitCheckListItems("a\\"), std::vector<std::string>{"a\\"});
}

struct ScriptedEditor : ICheckListEditor {
  bool edit(CheckList& list) override {
    list.items = typed;
    return true;
  }
  std::vector<std::string> typed;
};

TEST(AircraftProfile, ChecklistsAreCreatedEditedAndRemovedByIndex) {
  Aircraft profile;
  profile.checkLists = {{"a", {}}, {"b", {}}, {"c", {}}};
  EXPECT_EQ(profile.createCheckList(), 3);
  EXPECT_EQ(profile.getCheckList(3).name, "");
  EXPECT_FALSE(profile.editCheckList(3));  // no editor
  ScriptedEditor editor;
  editor.typed = {"Flaps"};
  // The profile holds on to this pointer, so the editor has to stay alive for as long as lists are
  // edited.
  profile.setCheckListEditor(&editor);
  EXPECT_TRUE(profile.editCheckList(3));
  EXPECT_EQ(profile.getCheckList(3).items, std::vector<std::string>{"Flaps"});
  EXPECT_FALSE(profile.editCheckList(4));
  // With four lists the valid indexes are 0 to 3; removing -1 or 4 does nothing, just as editing 4
  // is refused.
  profile.removeCheckList(-1);
  profile.removeCheckList(4);
  EXPECT_EQ(profile.getCheckListCount(), 4);
  // The later lists move down by one, so an index kept from before a removal then means another
  // list.
  profile.removeCheckList(0);
  EXPECT_EQ(profile.getCheckList(0).name, "b");
}

}  // namespace

#include "Engine_Data.h"
#include "engineGaugeReading.h"

namespace {

TEST(EngineGauge, RoundsAndWritesTheValue) {
  // Above zero a half goes up: 12.4 is 2.4 past 10, less than half the step, and gives 10, while
  // 12.5 gives 15. Below zero the result goes toward zero, so -7 and -8 both give -5. A step of 0
  // returns the value unchanged.
  const struct {
    double value;
    double step;
    double rounded;
  } rounding[] = {{12.4, 5, 10}, {12.5, 5, 15}, {-7, 5, -5}, {-8, 5, -5}, {12.4, 0, 12.4}, {12.4, 0.0001, 12.4}};
  for (const auto& c : rounding) EXPECT_EQ(roundEngineValue(c.value, c.step), c.rounded) << c.value << " " << c.step;
  // An open resistance input reads as infinity, which has to pass through; taking infinity from
  // infinity on the way would turn it into NaN.
  EXPECT_TRUE(std::isinf(roundEngineValue(std::numeric_limits<double>::infinity(), 5)));
  const struct {
    double value;
    const wchar_t* text;
  } texts[] = {{5.5, L"5.5"}, {5.0, L"5"}, {12.0, L"12"}, {150.4, L"150"}, {-0.001, L"-0"}, {0.25, L"0.25"}};
  for (const auto& c : texts) EXPECT_EQ(engineValueText(c.value), c.text) << c.value;
}

TEST(EngineGauge, AFreshCanValueWinsOverTheChannel) {
  IniFile ini = iniOf("[A0]\nName = X\n");
  Aircraft profile(ini, "A0");
  Engine_Data engine;
  // In tenths of a degree: 1234 is 123.4, which the step of 1 passed further down rounds to 123.
  engine.thermocouple[0] = 1234;
  CAN_Data can;
  EngineGaugeReading reading;
  EXPECT_FALSE(readEngineGauge(nullptr, 12, "", &engine, &can, 0, reading));
  EXPECT_FALSE(readEngineGauge(&profile, -1, "Rotax/Oil-Temperature", &engine, &can, 0, reading));
  // There is no CAN frame yet, so the named message has no value and channel 12, the first
  // thermocouple, supplies both the value and the label.
  ASSERT_TRUE(readEngineGauge(&profile, 12, "Rotax/Oil-Temperature", &engine, &can, 1, reading));
  EXPECT_EQ(reading.value, 123.0);
  EXPECT_EQ(reading.label, L"CHT1");
  CAN_Data::Data frame;
  frame.length = 8;
  const float kelvin = 363.15f;
  uint32_t bits;
  std::memcpy(&bits, &kelvin, 4);
  // Highest byte first, from byte 4 on: i = 0 shifts by 24, i = 3 by 0. The 363.15 kelvin less
  // 273.15 are the 90.0 expected below.
  for (int i = 0; i < 4; ++i) frame.data[4 + i] = static_cast<uint8_t>(bits >> (24 - 8 * i));
  can.frames[536] = frame;
  ASSERT_TRUE(readEngineGauge(&profile, 12, "Rotax/Oil-Temperature", &engine, &can, 0, reading));
  EXPECT_NEAR(reading.value, 90.0, 1e-3);
  EXPECT_EQ(reading.label, L"Oil Temp");
  EXPECT_TRUE(reading.current);
  // Without an engine record the channel has no value to show, not a converted 0.
  ASSERT_TRUE(readEngineGauge(&profile, 12, "None", nullptr, &can, 0, reading));
  // The call still succeeds, so a caller has to look at this flag or test for NaN before showing
  // the value.
  EXPECT_FALSE(reading.current);
  EXPECT_TRUE(std::isnan(reading.value));
  EXPECT_EQ(reading.label, L"CHT1");
}

}  // namespace
