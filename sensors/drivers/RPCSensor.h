#ifndef VANTREL_RPCSENSOR_H
#define VANTREL_RPCSENSOR_H

#include "IPv4Address.h"
#include "ISensor.h"
#include "JSONRPC2Client.h"
#include "RPCSensorCallReceiver.h"
#include "SensorRecordSet.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class ITerrainManager;
struct SensorDriverServices;

// A sensor fed by another computer on the aircraft over JSON-RPC 2.0: the program connects to the
// configured peer (zlib-compressed from the first byte), keeps the connection alive and reconnects,
// and the peer pushes flight data, traffic, display overrides and named values by calling this
// program (RPCSensorCallReceiver). The sensor tells the peer the height above the terrain every
// 33 ms and a tap on the warning lamp. Main thread only; the client's network thread only swaps
// messages with it.
class RPCSensor : public ISensor {
 public:
  enum Flavor { ELEKTRA_SOLAR = 0, GENERIC = 1 };
  static const std::map<std::string, Flavor> name2flavor;
  static const std::vector<ISensorData::Type> supTypes;
  // The terrain under the aircraft, when there is a navigation database with terrain.
  using TerrainSource = std::function<ITerrainManager*()>;

  static constexpr double RECONNECT_INTERVAL = 0.5;  // seconds
  static constexpr double HEIGHT_INTERVAL = 0.033;   // seconds
  static constexpr unsigned PING_INTERVAL_MS = 1000;
  static constexpr unsigned SILENCE_TIMEOUT_MS = 4000;
  static constexpr unsigned CONNECT_TIMEOUT_MS = 4000;

  // The flavour of a stored name; names not in the table are flavour 0.
  static Flavor flavorOf(const std::string& name);
  static bool supports(ISensorData::Type type);

  // Connects at the first update. An address text that is no IPv4 address is reported and never
  // connected to (it would stand for this machine).
  RPCSensor(const SensorDriverServices& hub, TerrainSource terrain, Flavor flavor, const std::string& address,
            uint16_t port);
  ~RPCSensor() override;
  RPCSensor(const RPCSensor&) = delete;
  RPCSensor& operator=(const RPCSensor&) = delete;

  std::string getName() override { return "RPCSensor"; }
  // Takes the peer's calls; true when one of them brought new data. A connection made or lost asks
  // for a redraw.
  bool Update() override;
  // When a call of this update refreshed the type's record (milliseconds, never 0), else 0.
  uint32_t lastTimeUpdated(ISensorData::Type type) override { return records.refreshedTime(type); }
  ISensorData* getData(ISensorData::Type type) override { return records.get(type); }
  bool isDataTypeSupported(ISensorData::Type type) override { return supports(type); }
  std::vector<ISensorData::Type> getSupportedDataTypes() override { return supTypes; }
  // WRONG while not connected; else the worse of the type's level and the peer's overall level.
  WarningLevel getWarning(ISensorData::Type type) override;
  bool isUsableForAutomaticLogging() override { return true; }
  // Tells the peer ("updateEvent" with 0).
  bool OnWarningLampClick() override;

  Flavor getFlavor() const { return flavor; }
  int getConnectionState() const { return client.getState(); }
  RPCSensorCallReceiver& getReceiver() { return receiver; }

 private:
  void connectWhenDue(double now);
  void notifyHeightWhenDue(double now);
  // The height above the terrain, or -100000 when there is no terrain elevation.
  double heightAboveTerrain() const;

  TerrainSource terrain;
  Flavor flavor;
  IPv4Address peerAddress;
  bool addressValid;
  SensorRecordSet records;
  RPCSensorCallReceiver receiver;
  JSONRPC2Client client;
  double lastConnectionAttempt = 0;
  double lastHeightNotification = 0;
  // Whether the previous update found the peer connected.
  bool connected = false;
};

#endif
