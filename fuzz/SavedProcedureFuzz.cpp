// A procedure of a saved flight plan ("proc[0].*" keys of the section "Plan") read as a direct-to,
// a holding and an intercept, each then flown: its course built from a start the text gives ("start.longitude",
// "start.latitude", "start.heading") and one frame's guidance there. Whatever the text, the settings
// lie in their ranges, the course is built in bounded time and is finite, and the saved form read
// back writes the same text.
#include "DirectProcedure.h"
#include "HoldingProcedure.h"
#include "InterceptProcedure.h"
#include "FuzzSupport.h"
#include "IniFile.h"
#include "iniSection.h"
#include "procedureSettingsRanges.h"

#include <cmath>
#include <string>

namespace {

void checkSettings(const ProcedureSettings& s) {
  const struct {
    const char* name;
    double value;
    SettingRange range;
  } values[] = {{"turn rate", s.targetTurnRate, TURN_RATE_RANGE},
                {"ground speed", s.targetGroundSpeed, GROUND_SPEED_RANGE},
                {"position tolerance", s.positionTolerance, POSITION_TOLERANCE_RANGE},
                {"altitude tolerance", s.altitudeTolerance, ALTITUDE_TOLERANCE_RANGE},
                {"speed tolerance", s.speedTolerance, SPEED_TOLERANCE_RANGE}};
  for (const auto& v : values) {
    if (!v.range.holds(v.value)) fuzzFailure(std::string(v.name) + " outside its range: " + std::to_string(v.value));
  }
  if (s.targetAltitude != ProcedureSettings::AUTO_ALTITUDE && !TARGET_ALTITUDE_RANGE.holds(s.targetAltitude))
    fuzzFailure("target altitude " + std::to_string(s.targetAltitude));
}

template <typename Procedure>
void readWriteAndFly(const IniFile& ini) {
  Procedure procedure(nullptr, ini, "Plan", 0, nullptr);
  checkSettings(procedure.getSettings());
  if (!procedure.getLoadProblem().empty()) return;

  IniFile written;
  procedure.insertInIni(nullptr, &written, "Plan", 0);
  const Procedure again(nullptr, written, "Plan", 0, nullptr);
  IniFile writtenAgain;
  again.insertInIni(nullptr, &writtenAgain, "Plan", 0);
  if (writtenAgain.toString() != written.toString())
    fuzzFailure("the saved procedure read back differently:\n" + written.toString());

  const IniFile::Section& start = ini.getSection("start");
  const ChartPosition from{std::fmod(getFromIniSection(start, "longitude", 0.0), 360.0),
                           std::fmod(getFromIniSection(start, "latitude", 0.0), 90.0)};
  if (!std::isfinite(from.longitude) || !std::isfinite(from.latitude)) return;
  procedure.calculateCourseList(from, 500.0, getFromIniSection(start, "heading", 0.0));
  for (const CourseElement& point : procedure.getCourse()) {
    if (!std::isfinite(point.position.longitude) || !std::isfinite(point.position.latitude) ||
        !std::isfinite(point.altitude))
      fuzzFailure("a course point is not finite");
  }
  if (!procedure.getCourse().empty()) procedure.updatePosRelated(from, 500.0, 100.0, 0.0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  IniFile ini;
  ini.setFromString(reinterpret_cast<const char*>(data), size);
  readWriteAndFly<DirectProcedure>(ini);
  readWriteAndFly<HoldingProcedure>(ini);
  readWriteAndFly<InterceptProcedure>(ini);
  return 0;
}
