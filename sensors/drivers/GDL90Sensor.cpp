#include "GDL90Sensor.h"

#include "GDL90Helpers.h"
#include "IGDL90SensorUI.h"
#include "IPanelNotices.h"
#include "IPv4TCPSocket.h"
#include "IPv4UDPSocket.h"
#include "ISensorFactory.h"
#include "SenderCheckedUDPSocket.h"
#include "Serial.h"
#include "SensorManager.h"
#include "TrafficElement.h"
#include "TrafficGDL90Message.h"
#include "Traffic_Data.h"
#include "UATUplinkGDL90Message.h"
#include "UATUplink_Data.h"
#include "diagnostics.h"
#include "mathUtils.h"
#include "timing.h"
#include "utf8.h"

#include <cmath>

namespace {

constexpr size_t RECEIVE_BUFFER_SIZE = 65536;
constexpr int TALOS_TCP_SLOT = 2;
constexpr int GPRMB = 1;

uint32_t nowMs() { return static_cast<uint32_t>(getMilliSecs()); }

// Whole units, halves away from zero; unavailable values keep the record's marker.
int32_t rounded(double value, bool available) {
  return available ? static_cast<int32_t>(std::lround(value)) : TrafficElement::invalidInt;
}

}  // namespace

struct GDL90Sensor::EndpointSlot {
  explicit EndpointSlot(ICommunicationEndpoint* endpoint) : endpoint(endpoint) {}
  std::unique_ptr<ICommunicationEndpoint> endpoint;
  GDL90Parser parser;
};

GDL90Sensor::GDL90Sensor(const Source& source, Flavor flavor, ISensorFactory* factory, SensorManager* hub,
                         IAutopilotHost* autopilot, std::unique_ptr<IGDL90SensorUI> ui)
    : ASensorWithAutopilot(autopilot, factory->getName(), "\r\n", -1.0),
      flavor(flavor),
      factory(factory),
      panels(hub->getServices().panels),
      ui(std::move(ui)),
      talosPeer(source.talosAddress),
      receiveBuffer(RECEIVE_BUFFER_SIZE),
      lastDataTime(getSecs() - CONNECTION_TIMEOUT),
      records(*hub, factory->getSupportedDataTypes()),
      derivation(flavor == TALOS, flavor == LEVIL) {
  if (source.useSerial)
    openSerial(source);
  else
    openNetwork(source);
  // The base read the shared settings before the flavour was known.
  readAutopilotConfig();
}

GDL90Sensor::~GDL90Sensor() = default;

void GDL90Sensor::openSerial(const Source& source) {
  auto* port = new Serial();
  endpoints.push_back(std::make_unique<EndpointSlot>(port));
  sendEndpoint = port;
  if (!port->open(source.baudRate, source.deviceNode, false, false)) showMessage(L"Error while opening the device node.");
}

void GDL90Sensor::openNetwork(const Source& source) {
  if (flavor != TALOS) {
    endpoints.push_back(std::make_unique<EndpointSlot>(new SenderCheckedUDPSocket(source.port, PeerAddressFilter())));
  } else {
    endpoints.push_back(std::make_unique<EndpointSlot>(new SenderCheckedUDPSocket(source.port, talosPeer)));
    endpoints.push_back(std::make_unique<EndpointSlot>(new SenderCheckedUDPSocket(source.talosUdpPort, talosPeer)));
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

ISensor::WarningLevel GDL90Sensor::getWarning(ISensorData::Type type) {
  return connected ? records.getWarning(type) : WRONG;
}

std::wstring GDL90Sensor::getSensorDetails() {
  return convertUtf8ToWString(derivation.getRemoteDeviceName()) + (connected ? L" connected" : L" disconnected");
}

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
  return received;
}

bool GDL90Sensor::drainEndpoints(double now) {
  bool received = false;
  for (auto& slot : endpoints)
    if (slot->endpoint && drain(*slot, now)) received = true;
  return received;
}

bool GDL90Sensor::drain(EndpointSlot& slot, double now) {
  bool received = false;
  int count;
  while ((count = slot.endpoint->recv(receiveBuffer.data(), RECEIVE_BUFFER_SIZE)) > 0) {
    received = true;
    if (!connected) showConnectionMessage(L"Connection established.", IPanelNotices::NORMAL, 10000);
    connected = true;
    lastDataTime = now;
    for (int i = 0; i < count; ++i)
      if (slot.parser.parse(static_cast<unsigned char>(receiveBuffer[static_cast<size_t>(i)])))
        processReceivedGDL90Message(slot.parser.createParsedMessage(), now);
  }
  return received;
}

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

void GDL90Sensor::processReceivedGDL90Message(std::unique_ptr<IGDL90Message> message, double now) {
  if (!message) return;
  switch (message->getType()) {
    case IGDL90Message::UNKNOWN:
      return;
    case IGDL90Message::TRAFFIC:
      return updateTraffic(static_cast<const TrafficGDL90Message&>(*message), now);
    case IGDL90Message::UAT_UPLINK:
      return appendUplink(static_cast<UATUplinkGDL90Message&>(*message));
    default:
      messages.offer(std::move(message), now);
  }
}

void GDL90Sensor::updateTraffic(const TrafficGDL90Message& report, double now) {
  auto* traffic = records.get<Traffic_Data>(ISensorData::TRAFFIC);
  if (traffic == nullptr) return;
  const uint32_t key = (static_cast<uint32_t>(report.addressType) << 24) | report.address;
  trafficLastHeard[key] = now;
  std::unique_ptr<TrafficElement>& target = traffic->traffic[key];
  if (!target) target = std::make_unique<TrafficElement>();
  target->icaoAddress = report.address;
  target->longitude = report.posAvail ? wrap360(report.longitude) : -360;
  target->latitude = report.posAvail ? Latitudinize(report.latitude) : -360;
  target->altitude = report.altitudeValid ? std::round(report.pressureAltitude / 0.3048) : TrafficElement::invalidInt;
  target->velocity = rounded(report.velocity, report.velocityAvailable);
  target->climbRate = rounded(60 * report.verticalSpeed / 0.3048, report.verticalSpeedAvailable);
  target->squawk = 0;
  const int accuracy = report.navigationAccuracyCategoryPosition;
  target->capabilityIndex = accuracy >= 13 ? accuracy - 5 : 100000;
  target->groundTrack = static_cast<float>(report.track);
  target->name = report.callSign;
  records.stamp(ISensorData::TRAFFIC, GOOD, nowMs());
}

void GDL90Sensor::appendUplink(UATUplinkGDL90Message& uplink) {
  auto* uplinks = records.get<UATUplink_Data>(ISensorData::UAT_UPLINK);
  if (uplinks == nullptr) return;
  UATUplinkPackage package;
  package.data = std::move(uplink.payload);
  package.isDownlink = false;
  uplinks->packages.push_back(std::move(package));
  records.stamp(ISensorData::UAT_UPLINK, GOOD, nowMs());
}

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
  if (removed) records.stamp(ISensorData::TRAFFIC, records.getWarning(ISensorData::TRAFFIC), nowMs());
}

void GDL90Sensor::updateDataExceptTrafficAndUAT(double now) {
  derivation.derive(messages, records, calibration, now, nowMs());
}

bool GDL90Sensor::OnCalibrate() {
  if (!connected) {
    showMessage(L"Error: GDL90 interface in use but no GDL90 device connected.");
    return true;
  }
  if (ui) ui->calibrate(calibration);
  return true;
}

void GDL90Sensor::readAutopilotConfig() {
  if (flavor != LEVIL) return ASensorWithAutopilot::readAutopilotConfig();
  for (size_t i = 0; i < packages.size(); ++i) {
    packages[i].enabled = i == GPRMB;
    packages[i].sendPeriod = 1.0;
    packages[i].lastSent = 0;
  }
}

void GDL90Sensor::handleAutopilotPackages() {
  const std::string sentences = accumulateData();
  if (flavor != LEVIL || sendEndpoint == nullptr || sentences.empty()) return;
  const std::vector<unsigned char> frame = createLevilGDL90GPRMBMessage(0, sentences);
  if (!frame.empty())
    sendEndpoint->send(reinterpret_cast<const char*>(frame.data()), static_cast<unsigned>(frame.size()));
}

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
