/*
 * Runs the main loop's side of the Flybox link. Each update collects the worker's new records,
 * lets the extrapolation work on the fix, stamps what is new and then reports a link that came or
 * went. Records in data are used without a lock, because the worker never touches this set: new
 * ones arrive by a swap under the connection's mutex. Autopilot sentences travel the other way,
 * also by a swap.
 */
#include "FlyBoxSensor.h"

#include "Altitude_Data.h"
#include "GPS_Data.h"
#include "GroundSpeed_Data.h"
#include "IAltimeterSetting.h"
#include "IPanelNotices.h"
#include "ISensorFactory.h"
#include "IniFile.h"
#include "Position_Data.h"
#include "SensorDriverServices.h"
#include "iniSection.h"
#include "timing.h"

#include <cmath>

namespace {

constexpr int GPRMB = 1;
constexpr double GOOD_FIX_PDOP = 5;
constexpr double MOVING_SPEED_KNOTS = 5;

}  // namespace

const std::vector<ISensorData::Type> FlyBoxSensor::supTypes = {
    ISensorData::ACCELERATION,  ISensorData::ATTITUDE,       ISensorData::AIR_SPEED, ISensorData::ALTITUDE,
    ISensorData::GPS,           ISensorData::GROUND_SPEED,   ISensorData::HEADING,   ISensorData::POSITION,
    ISensorData::TURN_RATE,     ISensorData::VERTICAL_SPEED, ISensorData::OUTSIDE_PRESSURE};
const char* const FlyBoxSensor::fbxName = "Flybox Autopilot + Sensors";
const char* const FlyBoxSensor::voidGPRMB = "$GPRMB,V,,,---,,,,,,,,,V*4b\n";

// Both values are rounded to whole feet: 1499.6 and -20.4 give "$ALT,1500,-20" and a line feed.
std::string createALT(double targetAltitudeFt, double deviationFt) {
  return "$ALT," + std::to_string(std::lround(targetAltitudeFt)) + "," + std::to_string(std::lround(deviationFt)) +
         "\n";
}

FlyBoxSensor::FlyBoxSensor(ISensorFactory* factory, const SensorDriverServices& hub, IAutopilotHost* autopilot,
                           const FlyBoxConnection::Peers& peers)
    : ASensorWithAutopilot(autopilot, factory->getName(), "\n", 0.25),
      altimeter(hub.altimeter),
      panels(hub.panels),
      connection(std::make_unique<FlyBoxConnection>(peers)) {
  // The base read only the shared sentence settings.
  readAutopilotConfig();
  connection->start();
  // The destructor takes this back, so the fallback is forced for as long as the sensor lives.
  if (altimeter) altimeter->setForceAltimeterFallback(true);
}

FlyBoxSensor::~FlyBoxSensor() {
  // This wakes the worker and joins it, so it can block while a connection attempt is still
  // running.
  connection.reset();
  if (altimeter) altimeter->setForceAltimeterFallback(false);
}

void FlyBoxSensor::readAutopilotConfig() {
  ASensorWithAutopilot::readAutopilotConfig();
  autopilotEnabled = getFromIniSection(host->getAutopilotConfig(), settingsSection, "apEnabled", 1) != 0;
}

// The key apEnabled and its default of 1 must match what readAutopilotConfig reads.
std::wstring FlyBoxSensor::getSettingsGUICode() {
  return L"apEnabled,Enable Autopilot,1,BOOLEAN;" + ASensorWithAutopilot::getSettingsGUICode();
}

bool FlyBoxSensor::OnCalibrate() {
  editAutopilotSettings([] {}, [] {});
  return true;
}

bool FlyBoxSensor::Update() {
  // Kept before collect overwrites connected, so the notices below appear only when the link
  // changes.
  const bool wasConnected = connected;
  double seaLevelPressure = 0;
  // The flags describe one update only, so the old ones must go before collect sets new ones.
  data.clearNew();
  const bool taken = connection->collect(data, connected, seaLevelPressure);
  // Read before extrapolated records are flagged too, so it means a fix from the box itself.
  const bool newFix = data.isNew(ISensorData::GPS);
  // Until the box has sent a sample, this is the standard pressure the connection starts with.
  if (altimeter) altimeter->setFallbackSeaLevelPressure(seaLevelPressure);
  const bool extrapolated = extrapolation.update(newFix, &data.record<GPS_Data>(ISensorData::GPS),
                                                 &data.record<Position_Data>(ISensorData::POSITION),
                                                 &data.record<GroundSpeed_Data>(ISensorData::GROUND_SPEED),
                                                 &data.record<Altitude_Data>(ISensorData::ALTITUDE));
  // Extrapolated records count as new: they are stamped below and make the update return true.
  if (extrapolated) {
    for (ISensorData::Type type :
         {ISensorData::GPS, ISensorData::POSITION, ISensorData::GROUND_SPEED, ISensorData::ALTITUDE})
      data.markNew(type);
  }
  stampNewRecords(static_cast<uint32_t>(getMilliSecs()));
  updateAutopilotPackages();
  if (panels && wasConnected && !connected)
    panels->setMessage(this, L"\nWarning: FlyBox Sensors/Autopilot disconnected\n", IPanelNotices::ALERT, 60000);
  if (panels && !wasConnected && connected)
    panels->setMessage(this, L"\nFlyBox Sensors/Autopilot connected\n", IPanelNotices::NORMAL, 10000);
  return taken || extrapolated;
}

// A time of 0 is what lastTimeUpdated answers for a type out of range, so a clock reading of
// exactly 0, which 32-bit milliseconds reach again after about 49.7 days, is stored as 1.
void FlyBoxSensor::stampNewRecords(uint32_t now) {
  for (ISensorData::Type type : supTypes)
    if (data.isNew(type)) updateTimes[static_cast<size_t>(type)] = now != 0 ? now : 1;
}

void FlyBoxSensor::addInputHandles(std::vector<int>& handles) {
  if (connection->announcementHandle() >= 0) handles.push_back(connection->announcementHandle());
}

uint32_t FlyBoxSensor::lastTimeUpdated(ISensorData::Type type) {
  return type >= 0 && type < ISensorData::TYPE_COUNT ? updateTimes[static_cast<size_t>(type)] : 0;
}

// Every condition must hold, with at least four satellites. A missing ground track is accepted
// only above the moving speed: 6 knots passes, 5 does not.
bool FlyBoxSensor::hasGoodFix() const {
  const GPS_Data& fix = data.record<GPS_Data>(ISensorData::GPS);
  return fix.pdop < GOOD_FIX_PDOP && fix.fixQuality != 0 && fix.satelliteCount > 3 && fix.pvtStatus != 0 &&
         fix.positionAvailable && fix.altitudeAvailable &&
         (fix.groundTrackAvailable || fix.groundSpeed > MOVING_SPEED_KNOTS);
}

ISensor::WarningLevel FlyBoxSensor::getWarning(ISensorData::Type) {
  // The link comes first, since the last fix stays in data and could still look good after the box
  // is gone.
  if (!connected) return WRONG;
  return hasGoodFix() ? GOOD : MAYBE_WRONG;
}

// With the autopilot disabled, a waiting GPRMB is replaced by the void one, so the box receives a
// sentence without steering instead of the real one. Otherwise the altitude sentence joins the
// GPRMB in one package, so the two are sent, or come back unsent, together.
void FlyBoxSensor::handleAutopilotPackages() {
  std::string& gprmb = pendingSentences[GPRMB];
  SteeringState steering;
  if (!gprmb.empty() && !autopilotEnabled)
    gprmb = voidGPRMB;
  else if (!gprmb.empty() && host->getSteering(steering))
    gprmb += createALT(steering.steeringAltitudeFt, steering.verticalDeviationFt);
  connection->exchangePackages(pendingSentences);
}
