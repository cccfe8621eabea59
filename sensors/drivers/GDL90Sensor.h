#ifndef VANTREL_GDL90SENSOR_H
#define VANTREL_GDL90SENSOR_H

#include "ASensorWithAutopilot.h"
#include "GDL90Calibration.h"
#include "GDL90MessageStore.h"
#include "GDL90Parser.h"
#include "GDL90RecordDerivation.h"
#include "IGDL90SensorUI.h"
#include "PeerAddressFilter.h"
#include "SensorRecordSet.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class ICommunicationEndpoint;
class IPanelNotices;
class IPv4TCPSocket;
class ISensorFactory;
struct SensorDriverServices;
class TrafficGDL90Message;
class UATUplinkGDL90Message;

// The sensor of GDL90 devices: traffic receivers, ADS-B In boxes with attitude, the Talos avionics,
// Levil units and devices with the vendor extensions. Every update drains its endpoints without
// waiting, keeps the newest message of every kind, keeps the traffic list and the frame's UAT
// uplinks (at most the nearest MAX_TRAFFIC_TARGETS targets; how many were dropped goes to the log
// at most every ten seconds), and derives the other records from the kept messages. Levil units also get the GPRMB
// autopilot sentence. Main thread only.
class GDL90Sensor : public ASensorWithAutopilot {
 public:
  enum Flavor { GENERIC = 0, TALOS = 1, LEVIL = 2, PILOT_AWARE = 3, UAVIONIX = 4 };

  // Where the bytes come from, and the addresses the settings name.
  struct Source {
    uint16_t port = 4000;  // UDP, on every local address
    std::string deviceNode;
    int32_t baudRate = 230400;
    bool useSerial = false;
    // Talos over the network: the device's address (its datagrams and TCP client are the only
    // ones taken; "0.0.0.0" takes any), its second UDP port and its TCP port.
    std::string talosAddress = "0.0.0.0";
    uint16_t talosUdpPort = 5001;
    uint16_t talosTcpPort = 8081;
    // Levil over the network: where the autopilot frames go.
    std::string levilAddress = "192.168.1.1";
    uint16_t levilPort = 2000;
  };

  static constexpr double CONNECTION_TIMEOUT = 2.0;  // seconds without bytes
  static constexpr double TRAFFIC_TIMEOUT = 20.0;    // seconds after a target's last report
  // The most targets served: the nearest to the ownship position (without one, the last heard).
  // Any sender may fill the picture, and every target costs memory and time in every frame.
  static constexpr size_t MAX_TRAFFIC_TARGETS = 500;

  // The records are those of the factory's types, made by the hub. `ui` may be null (no screen):
  // its boxes then go to the diagnostics and calibration does nothing.
  GDL90Sensor(const Source& source, Flavor flavor, ISensorFactory* factory, const SensorDriverServices& hub,
              IAutopilotHost* autopilot, std::unique_ptr<IGDL90SensorUI> ui);
  ~GDL90Sensor() override;
  GDL90Sensor(const GDL90Sensor&) = delete;
  GDL90Sensor& operator=(const GDL90Sensor&) = delete;

  std::string getName() override;
  bool Update() override;
  // When the current update refreshed the type's record (milliseconds, never 0), else 0.
  uint32_t lastTimeUpdated(ISensorData::Type type) override { return records.refreshedTime(type); }
  ISensorData* getData(ISensorData::Type type) override { return records.get(type); }
  bool isDataTypeSupported(ISensorData::Type type) override;
  std::vector<ISensorData::Type> getSupportedDataTypes() override;
  // WRONG for every type while no bytes arrived for two seconds.
  WarningLevel getWarning(ISensorData::Type type) override;
  // The calibration dialog, or a box that says no device is connected; always true.
  bool OnCalibrate() override;
  std::wstring getSensorDetails() override;
  bool isUsableForAutomaticLogging() override { return true; }
  // Only the UDP receivers of a device that is sent nothing announce all of its input.
  bool pollsForInput() override;
  void addInputHandles(std::vector<int>& handles) override;

  void handleAutopilotPackages() override;
  // Levil units get only GPRMB, once a second, whatever the autopilot settings say.
  void readAutopilotConfig() override;

  // The kept message of the kind while it is younger than its time-out, else null.
  const IGDL90Message* getMsgIfValid(int kind, double now) const;
  // Takes one parsed message: traffic and uplinks go to their records, the others are kept (the
  // message is exchanged with the one it replaces, see GDL90MessageStore::offer).
  void processReceivedGDL90Message(std::unique_ptr<IGDL90Message>& message, double now);
  // The records but traffic and uplinks, from the messages fresh at `now`.
  void updateDataExceptTrafficAndUAT(double now);

  Flavor getFlavor() const { return flavor; }
  bool isConnected() const { return connected; }
  GDL90Calibration& getCalibration() { return calibration; }
  const GDL90RecordDerivation& getDerivation() const { return derivation; }

 private:
  struct EndpointSlot;

  void openSerial(const Source& source);
  void openNetwork(const Source& source);
  bool drainEndpoints(double now);
  bool drain(EndpointSlot& slot, double now);
  void acceptTalosClient();
  void updateTraffic(const TrafficGDL90Message& report, double now);
  void appendUplink(const UATUplinkGDL90Message& uplink);
  void expireTraffic(double now);
  // Drops the targets beyond the nearest MAX_TRAFFIC_TARGETS; a count of them is kept for the log.
  void boundTraffic(double now);
  void reportDroppedTraffic(double now);
  void showConnectionMessage(const wchar_t* text, int colour, int durationMs);
  void showMessage(const std::wstring& text);

  Flavor flavor;
  ISensorFactory* factory;
  IPanelNotices* panels;
  std::unique_ptr<IGDL90SensorUI> ui;
  std::vector<std::unique_ptr<EndpointSlot>> endpoints;
  std::unique_ptr<IPv4TCPSocket> tcpListener;
  PeerAddressFilter talosPeer;
  std::unique_ptr<ICommunicationEndpoint> levilSocket;
  ICommunicationEndpoint* sendEndpoint = nullptr;
  std::vector<char> receiveBuffer;
  double lastDataTime;
  bool connected = false;
  SensorRecordSet records;
  GDL90MessageStore messages;
  GDL90RecordDerivation derivation;
  GDL90Calibration calibration;
  std::map<uint32_t, double> trafficLastHeard;
  size_t droppedTraffic = 0;
  double lastDropReport = -1e9;
};

#endif
