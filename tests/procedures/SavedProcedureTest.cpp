/*
 * Checks the text form of a single procedure in an ini file: which keys it writes, and what it
 * becomes when it is read from complete, missing or unusable ones. savedKeys() turns a procedure
 * into a map, planOf() turns a map into a file, and with() changes one key of a usable set, so
 * that a case shows only its difference. Reading happens in the constructors of CourseProcedure
 * and DirectProcedure: an unusable location is reported through getLoadProblem(), while the
 * settings fall back to defaults. The last test follows a chart element from one data set to
 * another.
 */
#include "DiagnosticsCapture.h"
#include "DirectProcedure.h"
#include "ProcedureFixture.h"
#include "navdb/ChartHome.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using Keys = std::map<std::string, std::string>;

// The keys of the saved procedure at position 3 of the plan "Plan", without their prefix.
Keys savedKeys(const IProcedure& procedure, IChartElementSource* chart = nullptr) {
  // Writes at position 3, so that a prefix fixed at 0 would show. "proc[3]." has 8 characters,
  // hence the substr(8) below: proc[3].name becomes name. A position of two digits would need 9.
  IniFile file;
  procedure.insertInIni(chart, &file, "Plan", 3);
  Keys keys;
  for (const auto& [key, value] : file.getSection("Plan")) {
    EXPECT_EQ(key.rfind("proc[3].", 0), 0u) << key;
    keys[key.substr(8)] = value;
  }
  return keys;
}

// Puts the keys at position 0 although savedKeys() takes them from position 3. No cnt is needed,
// because the procedure constructors are given the position directly.
IniFile planOf(const Keys& keys) {
  IniFile file;
  for (const auto& [key, value] : keys) file.set("Plan", "proc[0]." + key, value);
  return file;
}

// The turn rate, the ground speed and the position and speed tolerances differ from their
// defaults, such as 2.5 against 3 for the turn rate and 120 against 115 for the ground speed, so
// that a case can tell a value that was read from one that was replaced.
const Keys usable = {{"name", "Fixture"},         {"loctype", "1"},
                     {"locpos.longitude", "8.5"}, {"locpos.latitude", "47"},
                     {"targetTurnRate", "2.5"},   {"targetGroundSpeed", "120"},
                     {"targetAltitude", "auto"},  {"positionTolerance", "30"},
                     {"altitudeTolerance", "20"}, {"speedTolerance", "5"},
                     {"checkAltitude", "1"},      {"checkCourse", "0"},
                     {"checkGroundSpeed", "1"}};

// The map is taken by value, so usable stays as it is and calls can be nested. An empty value
// stands for a missing key, not for a key with an empty text.
Keys with(Keys keys, const std::string& key, const std::string& value) {
  if (value.empty()) {
    keys.erase(key);
  } else {
    keys[key] = value;
  }
  return keys;
}

}  // namespace

TEST(SavedProcedure, EveryValueIsWrittenInItsFormAndReadBack) {
  FixtureFactory factory;
  CourseProcedure procedure(CourseList(), &factory);
  procedure.place(IProcedure::FREE_LOCATION, 0, {11.1234567, -47.25});
  ProcedureSettings& s = procedure.edit();
  // Assigned by position, so a field moved within ProcedureSettings would shift these values. The
  // product 15000.0 * 0.0001 need not be exactly 1.5 in binary, yet it is written as 1.5.
  s = {2.5, 140.0, 1524.0, 30.48, 15000.0 * 0.0001, 7.5, true, false, true};
  const Keys keys = savedKeys(procedure);
  const Keys expected = {{"name", "Fixture"},
                         {"loctype", "1"},
                         {"locpos.longitude", "11.1235"},
                         {"locpos.latitude", "-47.25"},
                         {"targetTurnRate", "2.5"},
                         {"targetGroundSpeed", "140"},
                         {"targetAltitude", "1524"},
                         {"positionTolerance", "30.48"},
                         {"altitudeTolerance", "1.5"},
                         {"speedTolerance", "7.5"},
                         {"checkAltitude", "1"},
                         {"checkCourse", "0"},
                         {"checkGroundSpeed", "1"}};
  EXPECT_EQ(keys, expected);

  const IniFile file = planOf(keys);
  const CourseProcedure read(nullptr, file, "Plan", 0, &factory);
  EXPECT_EQ(read.getLoadProblem(), "");
  EXPECT_EQ(read.getLocationType(), IProcedure::FREE_LOCATION);
  // The text holds a rounded longitude, so 11.1234567 comes back as 11.1235, about 0.00004 degrees
  // away.
  EXPECT_EQ(read.getLocationPosition().longitude, 11.1235);
  EXPECT_EQ(read.getLocationPosition().latitude, -47.25);
  const ProcedureSettings& r = read.getSettings();
  EXPECT_EQ(r.targetTurnRate, 2.5);
  EXPECT_EQ(r.targetGroundSpeed, 140.0);
  EXPECT_EQ(r.targetAltitude, 1524.0);
  EXPECT_EQ(r.positionTolerance, 30.48);
  EXPECT_EQ(r.altitudeTolerance, 1.5);
  EXPECT_EQ(r.speedTolerance, 7.5);
  EXPECT_TRUE(r.checkAltitude);
  EXPECT_FALSE(r.checkCourse);
  EXPECT_TRUE(r.checkGroundSpeed);
  // Saving what was read gives the same text again, so the rounding happens once and does not add
  // up over repeated saves.
  EXPECT_EQ(savedKeys(read), expected);
  // Nothing of the guidance is known before the first update.
  EXPECT_EQ(read.getBearing(), -1.0);
  EXPECT_EQ(read.getLength(), -1.0);
  EXPECT_EQ(read.getETE(), -1);

  // An unset target altitude is the word "auto".
  s.targetAltitude = ProcedureSettings::AUTO_ALTITUDE;
  EXPECT_EQ(savedKeys(procedure).at("targetAltitude"), "auto");
  const CourseProcedure automatic(nullptr, planOf(savedKeys(procedure)), "Plan", 0, &factory);
  EXPECT_EQ(automatic.getSettings().targetAltitude, ProcedureSettings::AUTO_ALTITUDE);
}

// A missing or unusable value would turn the course into one of no or endless radius (a missing
// turn rate reads 0), or fly to sea level: it takes the default instead, and says so in the log.
TEST(SavedProcedure, MissingOrUnusableValuesTakeTheDefaults) {
  const double AUTO = ProcedureSettings::AUTO_ALTITUDE;
  // A missing value and an unusable one get the same default, but only the unusable one is logged:
  // without targetTurnRate the rate is 3 and nothing is told, with 0 it is 3 and told. The flags
  // are not replaced: 2 and a number beyond an int count as set, 0.5 is read as the integer 0 and
  // counts as clear, and none of these is logged.
  const struct {
    const char* name;
    Keys keys;
    double turnRate, groundSpeed, altitude, positionTolerance, speedTolerance;
    bool checkAltitude, checkGroundSpeed;
    bool told;  // the log names a replaced value
  } cases[] = {
      {"all usable", usable, 2.5, 120, AUTO, 30, 5, true, true, false},
      {"no turn rate", with(usable, "targetTurnRate", ""), 3.0, 120, AUTO, 30, 5, true, true, false},
      {"turn rate 0", with(usable, "targetTurnRate", "0"), 3.0, 120, AUTO, 30, 5, true, true, true},
      {"ground speed -5", with(usable, "targetGroundSpeed", "-5"), 2.5, 115, AUTO, 30, 5, true, true, true},
      {"ground speed 5000", with(usable, "targetGroundSpeed", "5000"), 2.5, 115, AUTO, 30, 5, true, true, true},
      {"no target altitude", with(usable, "targetAltitude", ""), 2.5, 120, AUTO, 30, 5, true, true, false},
      {"target altitude 300", with(usable, "targetAltitude", "300"), 2.5, 120, 300, 30, 5, true, true, false},
      {"target altitude beyond reach", with(usable, "targetAltitude", "1e9"), 2.5, 120, AUTO, 30, 5, true, true, true},
      {"tolerance no number", with(usable, "positionTolerance", "abc"), 2.5, 120, AUTO, 15.24, 5, true, true, true},
      {"tolerance nan", with(usable, "speedTolerance", "nan"), 2.5, 120, AUTO, 30, 10, true, true, true},
      {"flag 2 is set", with(usable, "checkAltitude", "2"), 2.5, 120, AUTO, 30, 5, true, true, false},
      {"flag beyond an int is set", with(usable, "checkAltitude", "99999999999999999999"), 2.5, 120, AUTO, 30, 5, true,
       true, false},
      {"flag read as an integer", with(usable, "checkAltitude", "0.5"), 2.5, 120, AUTO, 30, 5, false, true, false},
      {"missing flag is clear", with(usable, "checkGroundSpeed", ""), 2.5, 120, AUTO, 30, 5, true, false, false},
  };
  for (const auto& c : cases) {
    // Has to exist before the procedure is read, because the constructor does the logging.
    DiagnosticsCapture diagnostics;
    const CourseProcedure read(nullptr, planOf(c.keys), "Plan", 0, nullptr);
    const ProcedureSettings& s = read.getSettings();
    EXPECT_EQ(s.targetTurnRate, c.turnRate) << c.name;
    EXPECT_EQ(s.targetGroundSpeed, c.groundSpeed) << c.name;
    EXPECT_EQ(s.targetAltitude, c.altitude) << c.name;
    EXPECT_EQ(s.positionTolerance, c.positionTolerance) << c.name;
    EXPECT_EQ(s.speedTolerance, c.speedTolerance) << c.name;
    EXPECT_EQ(s.checkAltitude, c.checkAltitude) << c.name;
    EXPECT_EQ(s.checkGroundSpeed, c.checkGroundSpeed) << c.name;
    // A replaced setting is no load problem: the procedure stays usable.
    EXPECT_EQ(read.getLoadProblem(), "") << c.name;
    EXPECT_EQ(diagnostics.take().find("the defaults are used") != std::string::npos, c.told) << c.name;
  }
}

// Unlike the settings, a location has no default to fall back on. The constructor still returns an
// object, so getLoadProblem() has to be asked before the procedure is used. Latitude 91 is refused
// because it lies beyond 90, while location type 0 asks for no position and so does not miss its
// latitude.
TEST(SavedProcedure, APositionedProcedureWithoutAPositionIsNoProcedure) {
  const struct {
    const char* name;
    Keys keys;
    bool usable;
  } cases[] = {
      {"whole", usable, true},
      {"no longitude", with(usable, "locpos.longitude", ""), false},
      {"latitude beyond the pole", with(usable, "locpos.latitude", "91"), false},
      {"no kind of location", with(usable, "loctype", ""), false},
      {"an unknown kind of location", with(usable, "loctype", "7"), false},
      {"no location needs no position", with(with(usable, "loctype", "0"), "locpos.latitude", ""), true},
  };
  for (const auto& c : cases) {
    const CourseProcedure read(nullptr, planOf(c.keys), "Plan", 0, nullptr);
    EXPECT_EQ(read.getLoadProblem().empty(), c.usable) << c.name << ": " << read.getLoadProblem();
  }
}

TEST(SavedProcedure, AChartElementIsFoundAgainByTypeAndPositionAfterTheDataChanged) {
  ChartHome home;
  const SamplePointElement vor(IChartElement::VOR, "KLO", {{8.55, 47.45}});
  // 0.001 degrees from the VOR in both directions, roughly 130 m, so the type has to tell the two
  // apart. TRA below has the right type but stands 0.1 degrees of longitude away, about 4 NM at
  // this latitude.
  const SamplePointElement ndb(IChartElement::NDB, "ZH", {{8.551, 47.451}});
  const SamplePointElement farVor(IChartElement::VOR, "TRA", {{8.65, 47.45}});
  home.installDataSet("old", "V", {vor, ndb});
  IniFile file;
  {
    // The chart lives only in this block, so the cases below have just the ini file to find the
    // element by.
    const std::unique_ptr<ExtendedChart> chart = home.open();
    const std::unique_ptr<DirectProcedure> direct = DirectProcedure::toElement(chart.get(), 0, nullptr);
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->getName(), "Direct: KLO");
    direct->insertInIni(chart.get(), &file, "Plan", 0);
    EXPECT_EQ(file.get("Plan", "proc[0].ownType"), "6");
    EXPECT_EQ(file.get("Plan", "proc[0].loctype"), "2");
  }
  const struct {
    const char* name;
    std::vector<SamplePointElement> records;
    // The VOR had index 0 when it was saved. In the first case index 0 is the NDB and the expected
    // 2 is the VOR, so a saved index could not have led there.
    int index;  // -1: not found, a free position
  } cases[] = {
      {"the VOR moved to a new index, with another VOR 4 NM away", {ndb, farVor, vor}, 2},
      {"the VOR moved by 100 m", {SamplePointElement(IChartElement::VOR, "KLO", {{8.551, 47.45}})}, 0},
      {"only an NDB is left there", {ndb}, -1},
      {"the VOR is gone", {farVor}, -1},
  };
  for (const auto& c : cases) {
    ChartHome updated;
    updated.installDataSet("new", "V", c.records);
    const std::unique_ptr<ExtendedChart> chart = updated.open();
    const DirectProcedure read(chart.get(), file, "Plan", 0, nullptr);
    if (c.index < 0) {
      EXPECT_EQ(read.getLocationType(), IProcedure::FREE_LOCATION) << c.name;
      // 0 is a valid index too, as in the second case, so the index has a meaning only while the
      // location type is CHART_ELEMENT_LOCATION.
      EXPECT_EQ(read.getLocationChartIndex(), 0) << c.name;
      EXPECT_EQ(read.getName(), "Direct: User Position") << c.name;
      // The saved position is kept, so the procedure still leads to where KLO stood.
      EXPECT_EQ(read.getLocationPosition().longitude, 8.55) << c.name;
    } else {
      EXPECT_EQ(read.getLocationType(), IProcedure::CHART_ELEMENT_LOCATION) << c.name;
      EXPECT_EQ(read.getLocationChartIndex(), c.index) << c.name;
      EXPECT_EQ(read.getName(), "Direct: KLO") << c.name;
    }
  }
  // Without a chart nothing can be found again.
  const DirectProcedure unconnected(nullptr, file, "Plan", 0, nullptr);
  EXPECT_EQ(unconnected.getLocationType(), IProcedure::FREE_LOCATION);
  EXPECT_EQ(unconnected.getName(), "Direct: User Position");
}
