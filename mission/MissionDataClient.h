#ifndef VANTREL_MISSIONDATACLIENT_H
#define VANTREL_MISSIONDATACLIENT_H

#include "IPv4Address.h"
#include "IPv4UDPSocket.h"
#include "IRemoteProcedureCallReceiver.h"
#include "IRemoteProcedureCaller.h"
#include "ISensor.h"
#include "JSONParser.h"
#include "RefusedInputReport.h"
#include "SensorRecordSet.h"
#include "missionMessages.h"

#include <functional>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <vector>

class IMissionControlScreen;
class IPanelNotices;
class IPilotQuestion;
class ISensorRecordFactory;
class IUserNotice;
class JSONRPC2Client;
class VideoStreamManager;

// Where the client finds and hears the mission computer: the fixed ports by default; 0 for a
// datagram port binds any free one (tests).
struct MissionDataPorts {
  unsigned short discovery = missiondata::DISCOVERY_PORT;
  unsigned short rpc = missiondata::RPC_PORT;
  unsigned short flightData = missiondata::FLIGHT_DATA_PORT;
  unsigned short radar = missiondata::RADAR_PORT;
};

// What the client uses of the program; each pointer may be null.
struct MissionDataServices {
  // Makes the records (the hub's record factories).
  const ISensorRecordFactory* records = nullptr;
  // The connection state in the panel message area.
  IPanelNotices* panels = nullptr;
  // Message boxes and the one-frame state text before a blocking step.
  IUserNotice* notice = nullptr;
  // Whether to use a server that is not the configured one, and to take its helicopter dimensions.
  IPilotQuestion* questions = nullptr;
  // Where the announced cameras are registered.
  VideoStreamManager* videos = nullptr;
  // Makes every aircraft profile a helicopter of these diameters (metres) and stores the profiles.
  std::function<void(double padDiameter, double rotorDiameter)> applyHeliDimensions;
  MissionDataPorts ports;
  // Where the discovery hello goes: the interfaces' broadcast addresses with the port.
  std::function<std::list<IPv4Address>(unsigned short port)> discoveryTargets;
};

// The client of a helicopter mission computer. It resolves the configured address or finds the
// computer by a broadcast hello, keeps one compressed JSON-RPC 2.0 connection to it (the computer
// announces resources, cameras, helicopter dimensions and the searchlight state; the client
// subscribes and sets the searchlight's controls) and turns the flight-data and radar datagrams
// of the multicast group into records. A discovered server other than the configured one is used
// only when the pilot accepts it, datagrams count only from the server in use, and helicopter
// dimensions are applied only when the pilot accepts them. Main thread only; the JSON-RPC client's
// network thread hands over its calls and answers inside update.
class MissionDataClient : public IRemoteProcedureCallReceiver, public IRemoteProcedureCaller {
 public:
  enum State { CONNECTED = 0, SEARCHING = 1, GIVEN_UP = 2 };
  static constexpr int MAX_ATTEMPTS = 5;
  static constexpr unsigned LIGHT_OUT_ANSWER = 19;
  static constexpr unsigned SUBSCRIBE_ANSWER = 6;

  MissionDataClient(MissionDataServices services, const std::string& ipAddress, bool requestUnicast);
  ~MissionDataClient() override;
  MissionDataClient(const MissionDataClient&) = delete;
  MissionDataClient& operator=(const MissionDataClient&) = delete;

  // Once per frame: the connection's state machine, then every waiting datagram. True when a
  // flight-data or radar datagram was taken.
  bool update();

  // IRemoteProcedureCallReceiver: the mission computer's calls, each answered with null.
  IRPCValue* callProcedure(const std::string& method, const std::vector<IRPCValue*>& params) override;
  // IRemoteProcedureCaller.
  void OnProcedureResult(IRPCValue* value, unsigned userValue) override;

  // Sets one control bit of the searchlight; nothing without a connection.
  void setLightOutState(int bit, bool value);

  State getState() const { return state; }
  // Connections tried from discovery since the last one was lost.
  int getAttempts() const { return attempts; }
  bool isConnected() const;
  unsigned getLightInState() const { return lightInState; }
  const std::vector<missiondata::ResourceDefinition>& getResources() const { return resources; }
  const SensorRecordSet& getRecords() const { return records; }
  ISensor::WarningLevel getOverallWarning() const { return overallWarning; }
  // The address (with the RPC port) of the server in use, empty without one.
  std::string getServerAddress() const;
  // The bound datagram ports (for tests that bind free ones).
  unsigned short getFlightDataPort() const;
  unsigned short getRadarPort() const;

  // The open control screen, which tells when it closes (null).
  IMissionControlScreen* getControlScreen() const { return controlScreen; }
  void setControlScreen(IMissionControlScreen* screen) { controlScreen = screen; }

 private:
  void tryConnect();
  void sendBroadcast();
  // The sender of the first right reply waiting, or false.
  bool checkBroadcastReply(IPv4Address& sender);
  void search(double now);
  void useDiscoveredServer(const IPv4Address& sender);
  void setMessage();
  void showMessageBox(const std::wstring& text);
  void showState(const std::wstring& text);
  bool readFlightData();
  bool readRadarData();
  // Every waiting datagram of the socket from the server in use, zero-terminated, to the reader.
  bool readDatagrams(IPv4UDPSocket& socket, const std::function<bool(const char*, size_t)>& take);
  // False (and nothing taken) for an object the flight-data reader refuses.
  bool takeFlightData(const IRPCValue* object);
  void setResources(const IRPCValue* list);
  void setVideoStreamParameters(const IRPCValue* parameters);
  void offerHeliParameters(const std::vector<IRPCValue*>& params);
  void setLightInState(const std::vector<IRPCValue*>& params);
  // A question whose answer runs only while this client exists.
  void ask(const std::wstring& text, const std::wstring& yes, const std::wstring& no, std::function<void(bool)> answer);

  MissionDataServices services;
  bool requestUnicast;
  ISensor::WarningLevel overallWarning = ISensor::WRONG;
  SensorRecordSet records;
  IPv4UDPSocket broadcastSocket;
  std::vector<char> replyBuffer;
  // The server in use, and whether the configuration or the pilot vouched for it.
  std::unique_ptr<IPv4Address> serverAddress;
  bool serverTrusted = false;
  // Servers the pilot declined; they are not offered again.
  std::set<std::string> declinedServers;
  bool questionOpen = false;
  bool incompatibleReported = false;
  RefusedInputReport refusedFlightData{"MissionData"};
  State state = SEARCHING;
  double lastBroadcastTime = 0;
  int attempts = 0;
  std::unique_ptr<JSONRPC2Client> client;
  IPv4UDPSocket flightDataSocket;
  IPv4UDPSocket radarSocket;
  std::vector<char> datagramBuffer;
  JSONParser parser;
  std::vector<missiondata::ResourceDefinition> resources;
  IMissionControlScreen* controlScreen = nullptr;
  unsigned lightInState = 0;
  // The helicopter dimensions last accepted (pad, rotor), so that the same ones are not asked again.
  double acceptedPad = -1;
  double acceptedRotor = -1;
  // Ends the answers of questions still open when the client goes.
  std::shared_ptr<MissionDataClient*> self;
};

#endif
