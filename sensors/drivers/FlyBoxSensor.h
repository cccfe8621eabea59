#ifndef VANTREL_FLYBOXSENSOR_H
#define VANTREL_FLYBOXSENSOR_H

#include "ASensorWithAutopilot.h"
#include "FlyBoxConnection.h"
#include "FlyBoxData.h"
#include "GPSExtrapolation.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class IAltimeterSetting;
class IPanelNotices;
class ISensorFactory;
struct SensorDriverServices;

// The "$ALT" sentence of the Flybox: the target altitude and the aircraft's deviation from it
// (aircraft minus target), in feet, rounded half away from zero, without checksum.
std::string createALT(double targetAltitudeFt, double deviationFt);

// The Flybox autopilot box: attitude, heading, air data and GPS fixes from the box over TCP, and
// the autopilot sentences to it, with the target altitude of the active procedure added to GPRMB
// while the autopilot may steer. A worker thread keeps the link (FlyBoxConnection); the sensor
// takes its records once per update and extrapolates the position between fixes; the worker's
// announcements wake the main loop, which need not poll. While it lives the altimeter uses the
// sea-level pressure the box names.
class FlyBoxSensor : public ASensorWithAutopilot {
 public:
  static const std::vector<ISensorData::Type> supTypes;
  static const char* const fbxName;
  // Sent instead of GPRMB while the autopilot may not steer.
  static const char* const voidGPRMB;

  // The worker starts at once. `factory` names the autopilot settings' section.
  FlyBoxSensor(ISensorFactory* factory, const SensorDriverServices& hub, IAutopilotHost* autopilot,
               const FlyBoxConnection::Peers& peers);
  ~FlyBoxSensor() override;
  FlyBoxSensor(const FlyBoxSensor&) = delete;
  FlyBoxSensor& operator=(const FlyBoxSensor&) = delete;

  std::string getName() override { return fbxName; }
  bool Update() override;
  // When the type's newest record was taken (milliseconds, never 0); 0 before the first.
  uint32_t lastTimeUpdated(ISensorData::Type type) override;
  ISensorData* getData(ISensorData::Type type) override { return data.get(type); }
  bool isDataTypeSupported(ISensorData::Type type) override { return data.get(type) != nullptr; }
  std::vector<ISensorData::Type> getSupportedDataTypes() override { return supTypes; }
  // The same for every type: GOOD with a good fix, MAYBE_WRONG without, WRONG while no box is
  // connected.
  WarningLevel getWarning(ISensorData::Type type) override;
  // Opens the autopilot settings; always true.
  bool OnCalibrate() override;
  std::wstring getSensorDetails() override { return connected ? L"Connected" : L"Disconnected"; }
  std::wstring getCalibLabelOverride() override { return L"A/P"; }
  bool isUsableForAutomaticLogging() override { return true; }
  bool pollsForInput() override { return false; }
  void addInputHandles(std::vector<int>& handles) override;

  void handleAutopilotPackages() override;
  // The shared sentence settings, then "apEnabled" (default on).
  void readAutopilotConfig() override;
  std::wstring getSettingsGUICode() override;

  bool isConnected() const { return connected; }
  bool isAutopilotEnabled() const { return autopilotEnabled; }

 private:
  bool hasGoodFix() const;
  void stampNewRecords(uint32_t now);

  IAltimeterSetting* altimeter;
  IPanelNotices* panels;
  GPSExtrapolation extrapolation;
  FlyBoxData data;
  std::array<uint32_t, ISensorData::TYPE_COUNT> updateTimes{};
  // True at first, so that the first update without a box says so.
  bool connected = true;
  bool autopilotEnabled = true;
  // Last, so that the worker stops before anything it reaches goes.
  std::unique_ptr<FlyBoxConnection> connection;
};

#endif
