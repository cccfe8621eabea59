/*
 * Receives GDL90 data over serial, UDP or, for Talos, also TCP, and keeps a sensor's records
 * current. Each Update drains the endpoints through their parsers; traffic and uplinks go straight
 * into the records, while other known messages wait in a store from which the derivation fills the
 * rest once the drain is over. Traffic lives in two maps under the same keys, the targets and the
 * times they were last heard, and has to be changed in both. A Levil device also gets autopilot
 * sentences sent back to it.
 */
#include "GDL90Sensor.h"

#include "GDL90Helpers.h"
#include "IGDL90SensorUI.h"
#include "IPanelNotices.h"
#include "IPv4TCPSocket.h"
#include "IPv4UDPSocket.h"
#include "ISensorFactory.h"
#include "SenderCheckedUDPSocket.h"
#include "SensorDriverServices.h"
#include "Serial.h"
#include "TrafficElement.h"
#include "TrafficGDL90Message.h"
#include "Traffic_Data.h"
#include "UATUplinkGDL90Message.h"
#include "UATUplink_Data.h"
#include "diagnostics.h"
#include "mathUtils.h"
#include "timing.h"
#include "units.h"
#include "utf8.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Large enough for any UDP datagram, whose length field ends at 65535, so none is cut short by
// recv.
constexpr size_t RECEIVE_BUFFER_SIZE = 65536;
// Index into endpoints. It holds because openNetwork adds two UDP receivers and then an empty
// slot, in that order.
constexpr int TALOS_TCP_SLOT = 2;
// Index into packages, used by readAutopilotConfig to enable that one sentence.
constexpr int GDL90_GPRMB = 1;

// The cast wraps round after 2^32 milliseconds, about 49.7 days, so stamps should be compared by
// unsigned difference.
uint32_t gdl90NowMs() { return static_cast<uint32_t>(getMilliSecs()); }

// A device sends a datagram per message or per burst: heartbeats, ownship and traffic reports and
// uplinks, a few hundred a second at most, each within a kilobyte. The receive buffer holds a
// second of them, so that a slow frame loses none.
constexpr unsigned DATAGRAM_BYTES = 1024;
constexpr unsigned MOST_DATAGRAMS_PER_SECOND = 200;

// The caller takes ownership of the socket. One that could not be bound is returned too, so its
// slot still exists and the indices of the later slots do not shift.
SenderCheckedUDPSocket* receiverOn(uint16_t port, const PeerAddressFilter& sender) {
  auto* socket = new SenderCheckedUDPSocket(port, sender);
  if (socket->isBound())
    socket->reserveReceiveBuffer(SenderCheckedUDPSocket::oneSecondOf(DATAGRAM_BYTES, MOST_DATAGRAMS_PER_SECOND));
  return socket;
}

// How far a target is: those with a distance from the ownship come first, nearest first; the others
// by the time since they were heard.
struct TrafficRank {
  bool withoutDistance;
  // A squared distance in degrees when withoutDistance is false, otherwise seconds since the
  // target was heard.
  double value;
  uint32_t key;
  bool operator<(const TrafficRank& other) const {
    // The flag is compared first, so the two scales of value are not mixed: a target with a
    // distance precedes one without, however far away it is.
    if (withoutDistance != other.withoutDistance) return !withoutDistance;
    return value < other.value;
  }
};

// Whole units, halves away from zero; unavailable values keep the record's marker.
int32_t rounded(double value, bool available) {
  return available ? static_cast<int32_t>(std::lround(value)) : TrafficElement::invalidInt;
}

}  // namespace

// Pairs an endpoint with its own parser, so that a message split over two reads is continued with
// bytes of the same stream. The endpoint may be null, as in the Talos TCP slot before a client has
// connected.
struct GDL90Sensor::EndpointSlot {
  explicit EndpointSlot(ICommunicationEndpoint* endpoint) : endpoint(endpoint) {}
  std::unique_ptr<ICommunicationEndpoint> endpoint;
  GDL90Parser parser;
};

// lastDataTime starts one time-out in the past, so a sensor that hears nothing reports the lost
// connection at once instead of after a grace period. hub.records must not be null, since it is
// dereferenced here.
GDL90Sensor::GDL90Sensor(const Source& source, Flavor flavor, ISensorFactory* factory, const SensorDriverServices& hub,
                         IAutopilotHost* autopilot, std::unique_ptr<IGDL90SensorUI> ui)
    : ASensorWithAutopilot(autopilot, factory->getName(), "\r\n", -1.0),
      flavor(flavor),
      factory(factory),
      panels(hub.panels),
      ui(std::move(ui)),
      talosPeer(source.talosAddress),
      receiveBuffer(RECEIVE_BUFFER_SIZE),
      lastDataTime(getSecs() - CONNECTION_TIMEOUT),
      records(*hub.records, factory->getSupportedDataTypes()),
      derivation(flavor == TALOS, flavor == LEVIL) {
  if (source.useSerial)
    openSerial(source);
  else
    openNetwork(source);
  // The base read the shared settings before the flavour was known.
  readAutopilotConfig();
}

GDL90Sensor::~GDL90Sensor() = default;

// The slot owns the port and sendEndpoint merely points to it, so that slot has to stay for as
// long as output is sent. If opening fails the slot remains and the user is told.
void GDL90Sensor::openSerial(const Source& source) {
  auto* port = new Serial();
  endpoints.push_back(std::make_unique<EndpointSlot>(port));
  sendEndpoint = port;
  if (!port->open(source.baudRate, source.deviceNode, false, false)) showMessage(L"Error while opening the device node.");
}

void GDL90Sensor::openNetwork(const Source& source) {
  if (flavor != TALOS) {
    endpoints.push_back(std::make_unique<EndpointSlot>(receiverOn(source.port, PeerAddressFilter())));
  } else {
    endpoints.push_back(std::make_unique<EndpointSlot>(receiverOn(source.port, talosPeer)));
    endpoints.push_back(std::make_unique<EndpointSlot>(receiverOn(source.talosUdpPort, talosPeer)));
    // Holds the place for the TCP client at TALOS_TCP_SLOT; drainEndpoints passes over it while it
    // is null.
    endpoints.push_back(std::make_unique<EndpointSlot>(nullptr));
    tcpListener = std::make_unique<IPv4TCPSocket>();
    if (!tcpListener->bind(source.talosTcpPort, false) || !tcpListener->listen(10))
      diag("The Talos TCP port %u cannot listen\n", static_cast<unsigned>(source.talosTcpPort));
  }
  if (flavor != LEVIL) return;
  // An address that is no IPv4 address would send to this machine: nothing is sent then.
  if (!PeerAddressFilter::isNumericAddress(source.levilAddress, false)) {
    diag("The Levil address \"%s\" is no IPv4 address: no autopilot output\n", source.levilAddress.c_str());
    return;
  }
  auto* socket = new IPv4UDPSocket();
  socket->setUDPTarget(IPv4Address(source.levilAddress, source.levilPort));
  levilSocket.reset(socket);
  sendEndpoint = socket;
}

std::string GDL90Sensor::getName() { return flavor == TALOS ? "Talos Verovaza Device" : "GDL90 compatible device"; }

bool GDL90Sensor::isDataTypeSupported(ISensorData::Type type) { return factory->isDataTypeSupported(type); }

std::vector<ISensorData::Type> GDL90Sensor::getSupportedDataTypes() { return factory->getSupportedDataTypes(); }

// The levels in the records may still be good from before the connection was lost, so while
// disconnected they are overruled.
ISensor::WarningLevel GDL90Sensor::getWarning(ISensorData::Type type) {
  return connected ? records.getWarning(type) : WRONG;
}

std::wstring GDL90Sensor::getSensorDetails() {
  return convertUtf8ToWString(derivation.getRemoteDeviceName()) + (connected ? L" connected" : L" disconnected");
}

// The derivation runs after the drain, so it sees everything that arrived, and is skipped when
// nothing did. A TCP client accepted here is read from the next Update on. Expiry goes before
// bounding so that silent targets do not take places from live ones.
bool GDL90Sensor::Update() {
  const double now = getSecs();
  records.beginUpdate();
  // The uplink record holds the uplinks of this frame only.
  if (auto* uplinks = records.get<UATUplink_Data>(ISensorData::UAT_UPLINK)) uplinks->deletePackages();
  const bool received = drainEndpoints(now);
  if (tcpListener) acceptTalosClient();
  if (received) updateDataExceptTrafficAndUAT(now);
  if (now - lastDataTime > CONNECTION_TIMEOUT) {
    connected = false;
    showConnectionMessage(L"Connection lost.", IPanelNotices::ALERT, -1);
  }
  updateAutopilotPackages();
  expireTraffic(now);
  boundTraffic(now);
  reportDroppedTraffic(now);
  return received;
}

// True asks for regular calls of Update. It is false when nothing has to be accepted or sent and
// all endpoints are sockets whose handles addInputHandles can supply for waiting.
bool GDL90Sensor::pollsForInput() {
  // The Talos TCP port is looked at for clients, and output to the device goes out in each pass.
  if (tcpListener || sendEndpoint) return true;
  return std::any_of(endpoints.begin(), endpoints.end(), [](const std::unique_ptr<EndpointSlot>& slot) {
    return !dynamic_cast<SenderCheckedUDPSocket*>(slot->endpoint.get());
  });
}

void GDL90Sensor::addInputHandles(std::vector<int>& handles) {
  for (const auto& slot : endpoints) {
    if (auto* receiver = dynamic_cast<SenderCheckedUDPSocket*>(slot->endpoint.get())) receiver->addHandleTo(handles);
  }
}

// Goes through all endpoints even after one has delivered, so that a busy one does not hold up the
// others.
bool GDL90Sensor::drainEndpoints(double now) {
  bool received = false;
  for (auto& slot : endpoints)
    if (slot->endpoint && drain(*slot, now)) received = true;
  return received;
}

// Reads until recv has nothing more or fails, both of which end the loop with a count of zero or
// less. Any bytes count as a sign of life, whether or not they complete a message.
bool GDL90Sensor::drain(EndpointSlot& slot, double now) {
  bool received = false;
  int count;
  while ((count = slot.endpoint->recv(receiveBuffer.data(), RECEIVE_BUFFER_SIZE)) > 0) {
    received = true;
    if (!connected) showConnectionMessage(L"Connection established.", IPanelNotices::NORMAL, 10000);
    connected = true;
    lastDataTime = now;
    const auto* bytes = reinterpret_cast<const unsigned char*>(receiveBuffer.data());
    const unsigned char* end = bytes + count;
    // parse advances bytes itself and reports a complete message, so one read can yield several
    // messages or none; an unfinished one stays in the slot's parser.
    while (bytes < end)
      if (slot.parser.parse(bytes, end)) processReceivedGDL90Message(slot.parser.decode(), now);
  }
  return received;
}

// Takes at most one waiting client per Update. The unique_ptr closes a refused one by destroying
// it on return.
void GDL90Sensor::acceptTalosClient() {
  IPv4Address peer;
  std::unique_ptr<IPv4TCPSocket> client(tcpListener->accept(0, &peer));
  if (!client) return;
  if (!talosPeer.accepts(peer.getInternalRepresentation())) {
    diag("TCP connection from %s refused: only %s is accepted\n", peer.getAddressAsString().c_str(),
         talosPeer.getText().c_str());
    return;
  }
  // The newest client replaces the previous one, with a parser of its own.
  endpoints[TALOS_TCP_SLOT] = std::make_unique<EndpointSlot>(client.release());
}

const IGDL90Message* GDL90Sensor::getMsgIfValid(int kind, double now) const {
  return messages.getMsgIfValid(static_cast<IGDL90Message::Type>(kind), now);
}

// Sorts a decoded message by type; a null one, where decoding gave nothing, is ignored. Reports
// about many targets would overwrite each other in a store kept by message type, so they are
// applied right away.
void GDL90Sensor::processReceivedGDL90Message(std::unique_ptr<IGDL90Message>& message, double now) {
  if (!message) return;
  switch (message->getType()) {
    case IGDL90Message::UNKNOWN:
      return;
    case IGDL90Message::TRAFFIC:
      return updateTraffic(static_cast<const TrafficGDL90Message&>(*message), now);
    case IGDL90Message::UAT_UPLINK:
      return appendUplink(static_cast<const UATUplinkGDL90Message&>(*message));
    default:
      messages.offer(message, now);
  }
}

void GDL90Sensor::updateTraffic(const TrafficGDL90Message& report, double now) {
  auto* traffic = records.get<Traffic_Data>(ISensorData::TRAFFIC);
  if (traffic == nullptr) return;
  // The address type fills the top byte above a 24-bit address: type 1 with address 0xABCDEF gives
  // 0x01ABCDEF. The same address under two types therefore makes two targets.
  const uint32_t key = (static_cast<uint32_t>(report.addressType) << 24) | report.address;
  // Within one drain the picture may grow to twice its bound, so that the nearest are chosen
  // seldom rather than at every report.
  if (trafficLastHeard.size() >= 2 * MAX_TRAFFIC_TARGETS) boundTraffic(now);
  trafficLastHeard[key] = now;
  std::unique_ptr<TrafficElement>& target = traffic->traffic[key];
  if (!target) target = std::make_unique<TrafficElement>();
  target->icaoAddress = report.address;
  // Without a position both coordinates become -360, which no real value takes after wrapping.
  target->longitude = report.posAvail ? wrap360(report.longitude) : -360;
  target->latitude = report.posAvail ? Latitudinize(report.latitude) : -360;
  // Metres to feet: 3048 becomes 10000.
  target->altitude =
      report.altitudeValid ? std::round(report.pressureAltitude / units::METRES_PER_FOOT) : TrafficElement::invalidInt;
  target->velocity = rounded(report.velocity, report.velocityAvailable);
  // Metres per second to feet per minute: 5.08 becomes 1000.
  target->climbRate = rounded(60 * report.verticalSpeed / units::METRES_PER_FOOT, report.verticalSpeedAvailable);
  target->squawk = 0;
  const int accuracy = report.navigationAccuracyCategoryPosition;
  target->capabilityIndex = accuracy >= 13 ? accuracy - 5 : 100000;
  target->groundTrack = static_cast<float>(report.track);
  target->name = report.callSign;
  records.stamp(ISensorData::TRAFFIC, GOOD, gdl90NowMs());
}

void GDL90Sensor::appendUplink(const UATUplinkGDL90Message& uplink) {
  auto* uplinks = records.get<UATUplink_Data>(ISensorData::UAT_UPLINK);
  if (uplinks == nullptr) return;
  UATUplinkPackage package;
  // A copy: the parser decodes the next uplink into the same buffer.
  package.data = uplink.payload;
  package.isDownlink = false;
  uplinks->packages.push_back(std::move(package));
  records.stamp(ISensorData::UAT_UPLINK, GOOD, gdl90NowMs());
}

// Removes targets not heard for longer than TRAFFIC_TIMEOUT from both maps. The stamp afterwards
// renews the time but passes the present warning level back in, so a removal does not make the
// traffic look better or worse.
void GDL90Sensor::expireTraffic(double now) {
  auto* traffic = records.get<Traffic_Data>(ISensorData::TRAFFIC);
  bool removed = false;
  for (auto heard = trafficLastHeard.begin(); heard != trafficLastHeard.end();) {
    if (!(now - heard->second > TRAFFIC_TIMEOUT)) {
      ++heard;
      continue;
    }
    if (traffic) traffic->traffic.erase(heard->first);
    heard = trafficLastHeard.erase(heard);
    removed = true;
  }
  // A vanished target is news for whoever records or forwards the picture.
  if (removed) records.stamp(ISensorData::TRAFFIC, records.getWarning(ISensorData::TRAFFIC), gdl90NowMs());
}

// Cuts the picture down to MAX_TRAFFIC_TARGETS, keeping the nearest. Without a valid own position
// all targets are ranked by age, and those heard longest ago go first.
void GDL90Sensor::boundTraffic(double now) {
  if (trafficLastHeard.size() <= MAX_TRAFFIC_TARGETS) return;
  auto* traffic = records.get<Traffic_Data>(ISensorData::TRAFFIC);
  const auto* own = static_cast<const TrafficGDL90Message*>(messages.getMsgIfValid(IGDL90Message::OWNSHIP, now));
  const bool ownKnown = own && own->posAvail;
  // Degrees of longitude shrink towards the poles; at latitude 60 one is half as long as a degree
  // of latitude.
  const double lonScale = ownKnown ? std::cos(own->latitude / DEGREES_PER_RADIAN) : 1.0;
  std::vector<TrafficRank> ranked;
  ranked.reserve(trafficLastHeard.size());
  for (const auto& [key, heard] : trafficLastHeard) {
    const TrafficElement* target = nullptr;
    if (traffic) {
      const auto found = traffic->traffic.find(key);
      if (found != traffic->traffic.end()) target = found->second.get();
    }
    if (ownKnown && target && target->hasPosition()) {
      const double north = target->latitude - own->latitude;
      const double east = fold180(target->longitude - own->longitude) * lonScale;
      // The square root is left out because only the order counts. At latitude 60, 0.3 degrees
      // north and 0.8 east give 0.09 + 0.16 = 0.25. Folding the difference keeps targets across
      // the zero meridian near.
      ranked.push_back({false, north * north + east * east, key});
    } else {
      ranked.push_back({true, now - heard, key});
    }
  }
  const auto kept = ranked.begin() + static_cast<long>(MAX_TRAFFIC_TARGETS);
  // Separates the targets to keep from the rest without sorting either part. The early return
  // above guarantees more entries than the bound, so kept points at a real element.
  std::nth_element(ranked.begin(), kept, ranked.end());
  for (auto dropped = kept; dropped != ranked.end(); ++dropped) {
    trafficLastHeard.erase(dropped->key);
    if (traffic) traffic->traffic.erase(dropped->key);
  }
  droppedTraffic += static_cast<size_t>(ranked.end() - kept);
}

// Writes at most one line in 10 seconds; drops in between add up in the counter until then.
void GDL90Sensor::reportDroppedTraffic(double now) {
  if (droppedTraffic == 0 || now - lastDropReport < 10) return;
  diag("GDL90: %zu traffic targets beyond the nearest %zu were dropped\n", droppedTraffic, MAX_TRAFFIC_TARGETS);
  droppedTraffic = 0;
  lastDropReport = now;
}

void GDL90Sensor::updateDataExceptTrafficAndUAT(double now) {
  derivation.derive(messages, records, calibration, now, gdl90NowMs());
}

bool GDL90Sensor::OnCalibrate() {
  if (!connected) {
    showMessage(L"Error: GDL90 interface in use but no GDL90 device connected.");
    return true;
  }
  if (ui) ui->calibrate(calibration);
  return true;
}

// For Levil the shared settings are not used: the GPRMB sentence alone is enabled, with a period
// of 1.0, and lastSent is reset.
void GDL90Sensor::readAutopilotConfig() {
  if (flavor != LEVIL) return ASensorWithAutopilot::readAutopilotConfig();
  for (size_t i = 0; i < packages.size(); ++i) {
    packages[i].enabled = i == GDL90_GPRMB;
    packages[i].sendPeriod = 1.0;
    packages[i].lastSent = 0;
  }
}

// The sentences are collected before the flavour is checked, so this happens for the other
// flavours too. An empty frame means that no message could be built, and nothing is sent.
void GDL90Sensor::handleAutopilotPackages() {
  const std::string sentences = accumulateData();
  if (flavor != LEVIL || sendEndpoint == nullptr || sentences.empty()) return;
  const std::vector<unsigned char> frame = createLevilGDL90GPRMBMessage(0, sentences);
  if (!frame.empty())
    sendEndpoint->send(reinterpret_cast<const char*>(frame.data()), static_cast<unsigned>(frame.size()));
}

// The key is an address used for its identity and not read through. The 1 added sets it apart from
// a key made of the object's own address.
void GDL90Sensor::showConnectionMessage(const wchar_t* text, int colour, int durationMs) {
  // One owner key for both connection messages, so that each replaces the other.
  if (panels) panels->setMessage(reinterpret_cast<const char*>(this) + 1, text, colour, durationMs);
}

void GDL90Sensor::showMessage(const std::wstring& text) {
  if (ui)
    ui->showMessage(text);
  else
    diag("%s\n", convertWStringToUtf8String(text).c_str());
}
