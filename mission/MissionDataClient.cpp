/*
 * Runs a state machine from SEARCHING to CONNECTED and back, or to GIVEN_UP, and feeds flight-data
 * and radar datagrams into the sensor records. The constructor tries the configured address once;
 * after that update drives everything, either pumping the RPC client or looking for replies to the
 * broadcast hello. Incoming calls arrive through callProcedure while the client is pumped. The
 * address in serverAddress ties the two halves together: the connection goes there, and datagrams
 * from other senders are dropped. Questions to the pilot are answered later, so their callbacks
 * are bound to the lifetime of self.
 */
#include "MissionDataClient.h"

#include "CommonRPCInterface.h"
#include "IMissionControlScreen.h"
#include "IPanelNotices.h"
#include "IPilotQuestion.h"
#include "IRPCValue.h"
#include "IUserNotice.h"
#include "JSONRPC2Client.h"
#include "RadarData.h"
#include "SimpleSockets.h"
#include "VideoStreamManager.h"
#include "VideoStreamSettings.h"
#include "ZSocket.h"
#include "diagnostics.h"
#include "redrawRequest.h"
#include "timing.h"
#include "utf8.h"

#include <sys/socket.h>

#include <cmath>
#include <iomanip>
#include <sstream>

namespace {

constexpr unsigned MISSION_CONNECT_TIMEOUT_MS = 1000;
constexpr unsigned MISSION_STREAM_BUFFER = 1048576;
// Three ping intervals (3 x 833 = 2499 ms) fit within this limit, so changing one of the two
// values calls for a look at the other.
constexpr unsigned MISSION_SILENCE_MS = 2500;
constexpr unsigned MISSION_PING_MS = 833;
// In seconds, as getSecs counts, unlike the millisecond constants above.
constexpr double MISSION_BROADCAST_INTERVAL = 1.0;
// Datagrams taken per port and frame: a flooding sender cannot hold the frame up.
constexpr int MISSION_DATAGRAMS_PER_UPDATE = 256;
// Diameters a helicopter's rotor or landing pad could have, in metres.
constexpr double MISSION_MAX_DIAMETER = 200;

std::vector<ISensorData::Type> allMissionTypes() {
  std::vector<ISensorData::Type> types;
  for (int t = 0; t < ISensorData::TYPE_COUNT; ++t) types.push_back(static_cast<ISensorData::Type>(t));
  return types;
}

// Asks the socket itself, because with a configured port of 0 the system picks the number. Returns
// 0 when the query fails.
unsigned short boundPortOf(const IPv4UDPSocket& socket) {
  sockaddr_in address{};
  socklen_t length = sizeof(address);
  if (getsockname(socket.getSocketHandle(), reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
  return ntohs(address.sin_port);
}

// Failures are only logged: the client goes on with its connection even if this port delivers
// nothing.
void bindToGroup(IPv4UDPSocket& socket, unsigned short port) {
  if (!socket.bind(port, true)) diag("MissionData: the port %u cannot be bound\n", static_cast<unsigned>(port));
  if (!socket.joinMulticastGroup(missiondata::MULTICAST_GROUP))
    diag("MissionData: the group %s cannot be joined on port %u\n", missiondata::MULTICAST_GROUP,
         static_cast<unsigned>(port));
}

std::string addressText(const IIPAddress& address) {
  return address.getAddressAsString() + ":" + std::to_string(address.getPort());
}

}  // namespace

// The records are built from the services member, not from the moved-from parameter, so services
// must stay declared before records in the class.
MissionDataClient::MissionDataClient(MissionDataServices services_, const std::string& ipAddress, bool requestUnicast)
    : services(std::move(services_)),
      requestUnicast(requestUnicast),
      records(*services.records, allMissionTypes()),
      replyBuffer(2048),
      datagramBuffer(65536),
      self(std::make_shared<MissionDataClient*>(this)) {
  if (!services.discoveryTargets) services.discoveryTargets = queryIPv4BroadcastAdresses;
  // Each type starts as WRONG, so nothing counts as valid before a datagram has filled it.
  for (ISensorData::Type type : allMissionTypes()) records.setWarning(type, ISensor::WRONG);
  lastBroadcastTime = getSecs();
  if (!ipAddress.empty()) {
    showState(L"Query server hostname...");
    // The loop owns the returned addresses: the first IPv4 one is copied, and each is deleted
    // whether it was used or not.
    for (IIPAddress* address : queryIPAddressesForHostName(ipAddress, services.ports.rpc)) {
      if (!serverAddress && address->getIPVersion() == 0)
        serverAddress = std::make_unique<IPv4Address>(*static_cast<IPv4Address*>(address));
      delete address;
    }
  }
  if (serverAddress) {
    // An address from the configuration needs no consent from the pilot. If the name gave no IPv4
    // address, the search starts instead.
    serverTrusted = true;
    diag("Server found: %s\n", addressText(*serverAddress).c_str());
    tryConnect();
  } else {
    state = SEARCHING;
    sendBroadcast();
  }
  setMessage();
  bindToGroup(flightDataSocket, services.ports.flightData);
  bindToGroup(radarSocket, services.ports.radar);
}

MissionDataClient::~MissionDataClient() {
  // Goes first, so that an answer arriving from now on finds its weak pointer expired. The control
  // screen is closed while the members are still alive, and the caller is deregistered before the
  // RPC client is destroyed.
  self.reset();
  if (controlScreen) controlScreen->close();
  if (client) client->removeProcedureCaller(this);
  client.reset();
  if (services.panels) services.panels->removeMessage(this);
}

// Connecting counts: the client's network thread reports the connection only once it runs, and the
// connection must not count as lost before then.
bool MissionDataClient::isConnected() const { return client && client->isConnected(); }

std::string MissionDataClient::getServerAddress() const {
  return serverAddress ? addressText(*serverAddress) : std::string();
}

unsigned short MissionDataClient::getFlightDataPort() const { return boundPortOf(flightDataSocket); }

unsigned short MissionDataClient::getRadarPort() const { return boundPortOf(radarSocket); }

// Connection -------------------------------------------------------------------------------------

void MissionDataClient::tryConnect() {
  // From here until the new connection stands, client is null and isConnected is false. A failure
  // leaves it so but keeps serverAddress, which lets the search reconnect to the same host without
  // asking.
  client.reset();
  showState(L"Connecting...");
  ISocket* socket = connectSocketForAddressList({serverAddress.get()}, MISSION_CONNECT_TIMEOUT_MS);
  auto rpc = std::make_unique<JSONRPC2Client>(false, false);
  if (!socket ||
      !rpc->useSocket(new ZSocket(socket, MISSION_STREAM_BUFFER, MISSION_STREAM_BUFFER, 9, true), MISSION_SILENCE_MS,
                      MISSION_PING_MS)) {
    diagError("TCP connection error.\n");
    state = SEARCHING;
    setMessage();
    return;
  }
  client = std::move(rpc);
  // These names must match the ones callProcedure compares with; a method missing from either list
  // has no effect.
  for (const char* method : {"setResources", "setVideoStreamParameters", "setHeliParameters", "setLightInState"})
    client->registerCallReceiver(method, this);
  client->callRemoteProcedure("setUnicastRequest", {new BoolValue(requestUnicast)}, nullptr, 0, true);
  state = CONNECTED;
  setMessage();
}

void MissionDataClient::sendBroadcast() {
  for (const IPv4Address& target : services.discoveryTargets(services.ports.discovery)) {
    broadcastSocket.setUDPTarget(target);
    broadcastSocket.send(missiondata::HELLO.data(), static_cast<unsigned>(missiondata::HELLO.size()));
  }
}

// Reads past datagrams that are not the exact expected reply, so one stray answer does not hide a
// right one behind it. Returns false once the socket has nothing left.
bool MissionDataClient::checkBroadcastReply(IPv4Address& sender) {
  for (;;) {
    const int length = broadcastSocket.recv(replyBuffer.data(), static_cast<unsigned>(replyBuffer.size()), false);
    if (length <= 0) return false;
    if (std::string(replyBuffer.data(), static_cast<size_t>(length)) == missiondata::SERVER_REPLY) {
      sender = broadcastSocket.getLastDatagramAddress();
      // The reply carries the port it was sent from; the connection needs the RPC port.
      sender.setPort(services.ports.rpc);
      return true;
    }
    // Set once and not cleared, so the pilot sees this message a single time per client, however
    // many wrong replies come in.
    if (incompatibleReported) continue;
    incompatibleReported = true;
    showMessageBox(L"Error: Incompatible MissionData Server found. Please update Server and/or Client.");
  }
}

void MissionDataClient::search(double now) {
  // While the pilot decides on a server, nothing else is tried.
  if (questionOpen) return;
  // After five tries from discovery the next call ends here, and nothing leads out of GIVEN_UP
  // again. The try in the constructor is not counted.
  if (attempts >= MAX_ATTEMPTS) {
    showMessageBox(L"Unable to connect to:\n" + convertUtf8ToWString(getServerAddress()) + L"\n");
    state = GIVEN_UP;
    return;
  }
  IPv4Address sender;
  // Waiting replies are looked at before another hello is due, so an answer is used in the frame
  // that finds it.
  if (checkBroadcastReply(sender)) return useDiscoveredServer(sender);
  if (now - lastBroadcastTime > MISSION_BROADCAST_INTERVAL) {
    lastBroadcastTime = now;
    sendBroadcast();
  }
}

void MissionDataClient::useDiscoveredServer(const IPv4Address& sender) {
  const std::string host = sender.getAddressAsString();
  // Copied into the question's callback below, since the answer comes after this method has
  // returned. It counts the attempt whether or not the connection succeeds.
  auto connectTo = [this](const IPv4Address& address) {
    serverAddress = std::make_unique<IPv4Address>(address);
    serverTrusted = true;
    diag("Server found: %s\n", addressText(address).c_str());
    tryConnect();
    ++attempts;
  };
  // The host alone is compared, without the port. A server already vouched for is reconnected
  // without a question, which is how a lost connection comes back.
  if (serverTrusted && serverAddress && serverAddress->getAddressAsString() == host) return connectTo(sender);
  // Without a question service an unknown server is ignored, as is one the pilot has declined.
  if (declinedServers.count(host) || !services.questions) return;
  std::wstring text = L"A mission computer answers at " + convertUtf8ToWString(host) + L".";
  if (serverAddress) text += L"\nThe configured one is " + convertUtf8ToWString(serverAddress->getAddressAsString()) + L".";
  text += L"\nConnect to it?";
  // Keeps search idle until the answer; otherwise further replies would raise the same question
  // again.
  questionOpen = true;
  ask(text, L"Connect", L"Ignore", [this, sender, host, connectTo](bool yes) {
    questionOpen = false;
    if (!yes) {
      declinedServers.insert(host);
      return;
    }
    if (state == SEARCHING) connectTo(sender);
  });
}

void MissionDataClient::setMessage() {
  if (!services.panels) return;
  // The message is filed under this, the same key the destructor uses to remove it.
  if (state != CONNECTED) services.panels->setMessage(this, L"Not Connected", IPanelNotices::ALERT, -1);
  else services.panels->setMessage(this, L"Connected", IPanelNotices::NORMAL, 2000);
}

void MissionDataClient::showMessageBox(const std::wstring& text) {
  if (services.notice) services.notice->showMessageBox(text);
  else diag("MissionData: %s\n", convertWStringToUtf8String(text).c_str());
}

void MissionDataClient::showState(const std::wstring& text) {
  if (services.notice) services.notice->showState(text);
}

void MissionDataClient::ask(const std::wstring& text, const std::wstring& yes, const std::wstring& no,
                            std::function<void(bool)> answer) {
  // The callback holds only a weak pointer, so an open question does not prolong anything.
  // Checking it before the call is enough because client and answers share the main thread: the
  // client cannot vanish between the two.
  std::weak_ptr<MissionDataClient*> alive = self;
  services.questions->ask(text, yes, no, [alive, answer](bool accepted) {
    if (alive.lock()) answer(accepted);
  });
}

bool MissionDataClient::update() {
  records.beginUpdate();
  const double now = getSecs();
  if (state == CONNECTED) {
    // The RPC client delivers calls and results here, so callProcedure and OnProcedureResult run
    // inside this line. In state CONNECTED client is not null, because tryConnect sets the state
    // only after storing it.
    client->update();
    if (!isConnected() && state == CONNECTED) {
      // Starts a fresh count, so a connection that was made on the fifth attempt can still be
      // searched for again after its loss.
      attempts = 0;
      state = SEARCHING;
      setMessage();
    }
  } else if (state == SEARCHING) {
    search(now);
  }
  // Read into two variables on purpose: joining the calls with || would skip the radar port
  // whenever flight data came in.
  const bool flight = readFlightData();
  const bool radar = readRadarData();
  return flight || radar;
}

// Datagrams --------------------------------------------------------------------------------------

bool MissionDataClient::readDatagrams(IPv4UDPSocket& socket, const std::function<bool(const char*, size_t)>& take) {
  bool taken = false;
  for (int i = 0; i < MISSION_DATAGRAMS_PER_UPDATE; ++i) {
    // One byte is held back for the terminating zero written below.
    const int length = socket.recv(datagramBuffer.data(), static_cast<unsigned>(datagramBuffer.size() - 1), false);
    if (length <= 0) break;
    // Anyone on the network can send to the group: only the server in use counts.
    if (!serverTrusted || !serverAddress ||
        socket.getLastDatagramAddress().getAddressAsString() != serverAddress->getAddressAsString())
      continue;
    datagramBuffer[static_cast<size_t>(length)] = 0;
    // take stands on the left so that it runs for each accepted datagram, even after an earlier
    // one has returned true.
    taken = take(datagramBuffer.data(), static_cast<size_t>(length)) || taken;
  }
  return taken;
}

bool MissionDataClient::readFlightData() {
  return readDatagrams(flightDataSocket, [this](const char* bytes, size_t length) {
    const std::unique_ptr<IRPCValue> value = missiondata::parseDatagram(parser, bytes, length);
    if (!value || value->getType() != IRPCValue::TYPE_OBJECT) return false;
    return takeFlightData(value.get());
  });
}

// An object with a member of the wrong type is skipped: its defaults would put the aircraft at 0/0
// on the ground in place of the last good values.
bool MissionDataClient::takeFlightData(const IRPCValue* object) {
  // Read into a local object first, so a refusal leaves both the records and the overall warning
  // as they were.
  CommonRPCInterface::FlightData data;
  if (!data.read(object)) {
    refusedFlightData.refuse("flight data with members of the wrong type");
    return false;
  }
  overallWarning = SensorRecordSet::levelOf(data.warningLevel);
  applyFlightData(records, data, static_cast<uint32_t>(getMilliSecs()));
  return true;
}

bool MissionDataClient::readRadarData() {
  return readDatagrams(radarSocket, [this](const char* bytes, size_t length) {
    const std::unique_ptr<IRPCValue> value = missiondata::parseDatagram(parser, bytes, length);
    // Parsed into a local list and swapped in only on success; a refused datagram leaves the last
    // radars and their time stamp in place.
    std::vector<RadarData::Radar> radars;
    if (!value || !missiondata::readRadars(value.get(), radars)) return false;
    auto* radar = records.get<RadarData>(ISensorData::RADAR_DATA);
    const auto timeStamp = static_cast<uint32_t>(getMilliSecs());
    radar->version = 0;
    radar->timeStamp = timeStamp;
    radar->radars.swap(radars);
    records.stamp(ISensorData::RADAR_DATA, ISensor::GOOD, timeStamp);
    return true;
  });
}

// Calls ------------------------------------------------------------------------------------------

IRPCValue* MissionDataClient::callProcedure(const std::string& method, const std::vector<IRPCValue*>& params) {
  // Null for a call without parameters, and handed on as such to the first two handlers.
  const IRPCValue* first = params.empty() ? nullptr : params[0];
  if (method == "setResources") setResources(first);
  else if (method == "setVideoStreamParameters") setVideoStreamParameters(first);
  else if (method == "setHeliParameters") offerHeliParameters(params);
  else if (method == "setLightInState") setLightInState(params);
  return nullptr;
}

void MissionDataClient::setResources(const IRPCValue* list) {
  if (!missiondata::readResources(list, resources)) return diag("MissionData: setResources refused\n");
  // The server is addressed by list position: three resources lead to subscriptions 0, 1 and 2.
  // client is valid here because this runs from within its own update.
  for (size_t i = 0; i < resources.size(); ++i)
    client->callRemoteProcedure("subscribe", {new IntegerValue(static_cast<long>(i))}, this, SUBSCRIBE_ANSWER, true);
}

void MissionDataClient::setVideoStreamParameters(const IRPCValue* value) {
  missiondata::VideoStreamParameters parameters;
  if (!missiondata::readVideoStreamParameters(value, parameters))
    return diag("MissionData: setVideoStreamParameters refused\n");
  if (!services.videos) return;
  const std::string id = missiondata::videoStreamIdOf(parameters);
  const VideoStreamSettings settings(parameters.hfov, parameters.pitch, parameters.yaw, parameters.roll, parameters.name);
  // A stream already known under this id gets the new settings; only when that fails is it added,
  // so repeated announcements do not pile up.
  if (!services.videos->setVideoStreamSettings(id, settings)) services.videos->addVideoStream(id, settings, false, true);
}

void MissionDataClient::offerHeliParameters(const std::vector<IRPCValue*>& params) {
  double pad = 0;
  double rotor = 0;
  // Both diameters must lie within 0 to 200 m. Excluding negative values also means that the
  // initial -1/-1 can never equal an offer.
  if (params.size() < 2 || !missiondata::readNumber(params[0], pad) || !missiondata::readNumber(params[1], rotor) ||
      pad < 0 || rotor < 0 || pad > MISSION_MAX_DIAMETER || rotor > MISSION_MAX_DIAMETER)
    return diag("MissionData: setHeliParameters refused\n");
  // After 20 and 15 were accepted, the same pair passes silently, while 20 and 16 ask again. A
  // declined pair is not remembered.
  if ((pad == acceptedPad && rotor == acceptedRotor) || !services.applyHeliDimensions || !services.questions) return;
  std::wostringstream text;
  text << L"The mission computer sets every aircraft profile to a helicopter with a landing pad of " << pad
       << L" m and a rotor of " << rotor << L" m.\nAccept?";
  ask(text.str(), L"Accept", L"Ignore", [this, pad, rotor](bool yes) {
    if (!yes) return;
    acceptedPad = pad;
    acceptedRotor = rotor;
    services.applyHeliDimensions(pad, rotor);
  });
}

void MissionDataClient::setLightInState(const std::vector<IRPCValue*>& params) {
  // The type must be checked before the cast below, which does not verify it.
  if (params.empty() || params[0]->getType() != IRPCValue::TYPE_INTEGER) return;
  // Stored even with no screen open, so a screen opened later can fetch it through
  // getLightInState.
  lightInState = static_cast<unsigned>(static_cast<const IntegerValue*>(params[0])->value);
  if (controlScreen) controlScreen->applyLightInState(lightInState);
  requestRedraw();
}

void MissionDataClient::setLightOutState(int bit, bool value) {
  // This also covers a null client, as isConnected tests the pointer first.
  if (!isConnected()) return;
  client->callRemoteProcedure("setLightOutState", {new IntegerValue(bit), new BoolValue(value)}, this,
                              LIGHT_OUT_ANSWER, true);
}

void MissionDataClient::OnProcedureResult(IRPCValue* value, unsigned userValue) {
  // Takes ownership at once, so the value is freed on each path, including the subscribe answers
  // that are otherwise ignored.
  const std::unique_ptr<IRPCValue> result(value);
  if (userValue != LIGHT_OUT_ANSWER || !value || value->getType() != IRPCValue::TYPE_INTEGER) return;
  const long answer = static_cast<IntegerValue*>(value)->value;
  // Anything but 0 is only logged; lightInState changes solely through the server's own
  // setLightInState call.
  if (answer != 0) diagError("ERROR setLightOutState returns %ld\n", answer);
}
