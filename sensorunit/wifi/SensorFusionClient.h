#ifndef VANTREL_SENSORFUSIONCLIENT_H
#define VANTREL_SENSORFUSIONCLIENT_H

#include "IWifiFusionClient.h"
#include "WifiUnitCommandLink.h"
#include "WifiUnitDataReceiver.h"
#include "WifiUnitServices.h"
#include "wifiUnitPackets.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class IFusionScreens;

// The first-generation sensor unit, which computes attitude and heading itself, as one more fusion:
// it finds the unit by its announcement, keeps a command link to the unit's fusion service, takes the
// unit's records, warnings, details and messages from its data datagrams (from the unit's address
// only), passes calibration events, the fallback speed and the autopilot output on, and tells the
// pilot when the unit goes silent for 2 seconds and when it comes back. Main thread only.
class SensorFusionClient : public IWifiFusionClient {
 public:
  static constexpr double SILENCE_SECONDS = 2.0;
  static constexpr const char* DISCONNECTED_TEXT = "Warning: External Brimolith disconnected.";

  // Listens for the unit's announcement for services.discoverySeconds first (not with a discovery
  // port above 65535). The screens may be null.
  SensorFusionClient(const WifiUnitServices& services, IFusionScreens* screens, const std::string& address);
  ~SensorFusionClient() override;
  SensorFusionClient(const SensorFusionClient&) = delete;
  SensorFusionClient& operator=(const SensorFusionClient&) = delete;

  void setFallbackSpeed(double speed) override;
  ISensorData* getData(ISensorData::Type type) override;
  bool isDataTypeSupported(ISensorData::Type type) override { return getData(type) != nullptr; }
  std::vector<ISensorData::Type> getSupportedDataTypes() override { return supported; }
  ISensor::WarningLevel getWarning(ISensorData::Type type) override;
  std::string getSensorDetails() override { return details; }
  int getCalibrationVersion() override { return calibrationVersion; }
  irr::core::vector3d<double> getInstallationCalibration() override { return installation; }
  void OnCalibrationEvent(CALIBRATION_EVENT event, double* values, unsigned int count) override;
  bool Update(std::string& message, int& duration, bool& warning) override;
  bool manualGyroCalibrationDone() override { return gyroCalibrationDone; }
  // 0: autopilot output set-up (a 32-bit baud rate and a flag byte at the argument); 1: autopilot
  // sentences (the std::string at the argument); 2: shut the unit down. 0 when sent, -1 for others.
  int doGenericOp(unsigned int op, void* data) override;

  std::string getIPAddress() const override { return address; }
  bool isLinkConnected() const override { return link.isConnected(); }
  bool waitForLink(double dueSecs, int otherHandle) override { return link.waitUntilConnected(dueSecs, otherHandle); }
  bool dataReceived() const { return anyRecord; }
  bool isDisconnected() const { return disconnected; }
  unsigned long droppedFrames() const { return data.droppedFrames(); }

 private:
  // The announcing unit's address, else the known one.
  std::string discover(const std::string& knownAddress);
  // Whether a record was taken.
  bool handlePacket(const FrameBytes& packet, std::string& message, int& duration, bool& warning);
  bool takeRecord(const FrameBytes& packet);
  void takeStatus(const wifipacket::FusionStatus& status);
  void noticeSilence();
  void tell(const void* owner, const std::string& text, int colour, int durationMs);
  void runGyroCountdown();

  WifiUnitServices services;
  IFusionScreens* screens;
  double fallbackSpeed = 120.0;
  std::string address;
  double lastPacket = 0.0;
  bool disconnected = false;
  std::array<std::unique_ptr<ISensorData>, ISensorData::TYPE_COUNT> records;
  std::array<int, ISensorData::TYPE_COUNT> warnings;
  std::vector<ISensorData::Type> supported;
  std::string details = "Details not received yet.\n";
  irr::core::vector3d<double> installation;
  int calibrationVersion = 0;
  bool gyroCalibrationDone = false;
  bool anyRecord = false;
  // The owner key of the address hint, apart from the connection messages (owned by the client).
  const char hintKey = 0;
  WifiUnitDataReceiver data;
  WifiUnitCommandLink link;
};

#endif
