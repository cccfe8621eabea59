#ifndef VANTREL_USBSENSOR_H
#define VANTREL_USBSENSOR_H

#include "ACalibratedSensor.h"
#include "Attitude_Data.h"
#include "CAN_Data.h"
#include "Engine_Data.h"
#include "FlarmSentenceReader.h"
#include "Traffic_Data.h"

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class ADSB;
class IPortTerminal;
class ISensorFusion;
class USBSensorFactory;
class USBSensorPrivate;
class USBSensorRTLSDRManager;

// The second-generation sensor unit on USB as a sensor of the hub: the unit's own fusion over its
// link supplies attitude, heading, GNSS and air data; once per frame the sensor publishes what the
// link received (engine and CAN values), assembles one traffic picture from the unit's ADS-B frames
// and the radios, warns of bad air and passes the autopilot sentences and counter channels on.
class USBSensor : public ACalibratedSensor {
 public:
  // Seconds the air must stay bad before the first warning, and between two warnings.
  static constexpr double AIR_PENDING_SECONDS = 40.0;
  static constexpr double AIR_WARNING_SECONDS = 60.0;
  // How long a FLARM status shows.
  static constexpr int FLARM_STATUS_MS = 120000;

  USBSensor(USBSensorFactory* factory, bool forceGroundtrack);
  ~USBSensor() override;
  USBSensor(const USBSensor&) = delete;
  USBSensor& operator=(const USBSensor&) = delete;

  std::string getName() override;
  bool Update() override;
  uint32_t lastTimeUpdated(ISensorData::Type type) override;
  ISensorData* getData(ISensorData::Type type) override;
  bool isDataTypeSupported(ISensorData::Type type) override;
  std::vector<ISensorData::Type> getSupportedDataTypes() override;
  WarningLevel getWarning(ISensorData::Type type) override;
  std::wstring getSensorDetails() override;
  void OnAircraftChanged(Aircraft* aircraft) override;
  bool isUsableForAutomaticLogging() override { return true; }
  void handleAutopilotPackages() override;
  // Opens the terminal of the FLARM/GNSS port behind the unit.
  void OnExtraButtonPressed() override;
  // The update the terminal starts: on a thread of its own while keepGoing draws the screen; a false
  // from keepGoing cancels it.
  std::wstring updateFlarm(const std::string& file, const std::function<bool()>& keepGoing);

  USBSensorPrivate* getLink() const { return link.get(); }
  // The air-quality state: 0 idle, 1 pending, 2 warning.
  int getAirQualityState() const { return airState; }

 private:
  void collectRadioRecords(bool& newUplink);
  void forgetRadioRecords();
  void showFusionMessage(const std::string& text, int durationMs, bool warning);
  bool publishReceived(int sensitivity, double now);
  void followAirQuality(bool bad, double now);
  void showFlarmStatus();
  void assembleTraffic(double now);

  USBSensorFactory* factory;
  std::unique_ptr<USBSensorPrivate> link;
  std::unique_ptr<ISensorFusion> fusion;
  std::unique_ptr<ADSB> adsb;
  std::unique_ptr<USBSensorRTLSDRManager> radios;
  std::array<ISensorData*, ISensorData::TYPE_COUNT> radioData{};
  std::vector<ISensorData*> radioTraffic;
  Traffic_Data traffic;
  Engine_Data engine;
  bool engineUpdated = false;
  CAN_Data can;
  bool canUpdated = false;
  Attitude_Data headingOnlyAttitude;
  int airState = 0;
  double airPendingSince = 0.0;
  double lastAirWarning;
  // Owner keys of the message area, one per kind of message.
  const char fusionMessageKey = 0;
  const char airQualityKey = 0;
  const char flarmStatusKey = 0;
  FlarmSentenceReader::Targets flarmTargets;
  FlarmSentenceReader::Status flarmStatus;
  std::set<unsigned> shownFlarmCodes;
  // What the FLARM/GNSS port said during the last frame, until the terminal fetches it.
  std::string portText;
  // Held, so that the sensor can close it when it goes first.
  std::unique_ptr<IPortTerminal> terminal;
};

#endif
