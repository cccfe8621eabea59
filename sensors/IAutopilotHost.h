#ifndef VANTREL_IAUTOPILOTHOST_H
#define VANTREL_IAUTOPILOTHOST_H

#include "ChartPosition.h"
#include "ISensorData.h"

#include <functional>
#include <string>

class IniFile;
class ISensor;

// How the active flight-plan procedure steers, as its position update left it this frame.
struct SteeringState {
  double crossTrackNM = 0;            // distance off the route, not negative
  bool steerRight = false;            // the route lies to the right of the track
  double bearingToSteeringPoint = 0;  // degrees
  double routeCourse = 0;             // degrees, at the route point nearest the aircraft
  double legCourse = 0;               // degrees, of the current route leg
  ChartPosition steeringPoint{0, 0};
  double steeringAltitudeFt = 0;       // of the steering point's leg
  double verticalDeviationFt = 0;      // from the desired profile, positive above it
  double targetGroundSpeedKnots = 115;  // planned
};

// What the autopilot output uses: the default sensors' records, the active procedure and the
// terrain below the aircraft, which the sentences read, and the shared sentence settings. The
// procedures and the terrain come from later subsystems, which the application wires in here.
class IAutopilotHost {
 public:
  virtual ~IAutopilotHost() = default;
  // The sensor chosen for the type, or null.
  virtual ISensor* getDefaultSensor(ISensorData::Type type) = 0;
  // False when the flight plan has no usable procedure.
  virtual bool getSteering(SteeringState& steering) = 0;
  // The display name of the active procedure's target ("---" without one).
  virtual std::string getTargetName() = 0;
  // False while the terrain below the aircraft is unknown (no navigation database yet).
  virtual bool getTerrainElevation(double& metres) = 0;
  // The settings of every sensor with autopilot output (data/autopilotConfig.ini), one section per
  // sensor kind.
  virtual IniFile& getAutopilotConfig() = 0;
  // Saves those settings.
  virtual void writeAutopilotConfig() = 0;
  // Opens the settings form of the setup descriptor over the section of `settings` and returns at
  // once; when the user closes it, onConfirm runs after a confirmation and onCancel otherwise.
  // False when the program offers no form.
  virtual bool openSettingsForm(const std::string& section, const std::wstring& descriptor, IniFile& settings,
                                std::function<void()> onConfirm, std::function<void()> onCancel) = 0;
};

#endif
