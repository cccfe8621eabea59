/*
 * Keeps a JSON-RPC client connected to one peer and offers what the peer pushes as sensor records.
 * Update drives the work: it opens a new pass on the records, lets the client hand waiting calls
 * to the receiver, which fills the records, and then connects or sends the height when either is
 * due. The receiver and the sensor share the one record set, and the receiver also keeps the
 * flight data from which the height is computed.
 */
#include "RPCSensor.h"

#include "IRPCValue.h"
#include "ITerrainManager.h"
#include "PeerAddressFilter.h"
#include "RPCSensorProtocolNegotiation.h"
#include "SensorDriverServices.h"
#include "diagnostics.h"
#include "redrawRequest.h"
#include "timing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The one negotiation of every network sensor's connections.
RPCSensorProtocolNegotiation protocolHandler;

// Counts up to TYPE_COUNT instead of naming the types, so the record set and the starting warning
// levels follow the enum.
std::vector<ISensorData::Type> allTypes() {
  std::vector<ISensorData::Type> types;
  for (int t = 0; t < ISensorData::TYPE_COUNT; ++t) types.push_back(static_cast<ISensorData::Type>(t));
  return types;
}

}  // namespace

const std::map<std::string, RPCSensor::Flavor> RPCSensor::name2flavor = {{"Elektra Solar", ELEKTRA_SOLAR},
                                                                         {"Generic", GENERIC}};

const std::vector<ISensorData::Type> RPCSensor::supTypes = {ISensorData::GPS,
                                                            ISensorData::ATTITUDE,
                                                            ISensorData::HEADING,
                                                            ISensorData::ACCELERATION,
                                                            ISensorData::POSITION,
                                                            ISensorData::ALTITUDE,
                                                            ISensorData::GROUND_SPEED,
                                                            ISensorData::VERTICAL_SPEED,
                                                            ISensorData::TURN_RATE,
                                                            ISensorData::AIR_SPEED,
                                                            ISensorData::INSIDE_PRESSURE,
                                                            ISensorData::OUTSIDE_PRESSURE,
                                                            ISensorData::INSIDE_TEMPERATURE,
                                                            ISensorData::OUTSIDE_TEMPERATURE,
                                                            ISensorData::TRAFFIC,
                                                            ISensorData::LOCALIZER,
                                                            ISensorData::GLIDESLOPE,
                                                            ISensorData::ANGLE_OF_ATTACK,
                                                            ISensorData::TRUE_AND_MAGNETIC_HEADING};

RPCSensor::Flavor RPCSensor::flavorOf(const std::string& name) {
  const auto entry = name2flavor.find(name);
  return entry != name2flavor.end() ? entry->second : ELEKTRA_SOLAR;
}

// The receiver is given the address of records, so records must be declared before it and outlive
// it. hub.records is dereferenced here and must not be null.
RPCSensor::RPCSensor(const SensorDriverServices& hub, TerrainSource terrain, Flavor flavor, const std::string& address,
                     uint16_t port)
    : terrain(std::move(terrain)),
      flavor(flavor),
      addressValid(PeerAddressFilter::isNumericAddress(address, false)),
      records(*hub.records, allTypes()),
      receiver(hub.pushed, &records),
      client(true, true) {
  if (addressValid)
    peerAddress = IPv4Address(address, port);
  else
    diag("RPCSensor: the peer address \"%s\" is no IPv4 address: no connection is made\n", address.c_str());
  // This level applies to a type until a call stamps its record with another.
  for (ISensorData::Type type : allTypes()) records.setWarning(type, MAYBE_WRONG);
  // The receiver refuses a call whose delivering peer is not this client, so without this line the
  // pushed data would be dropped.
  receiver.setPeer(&client);
  for (const std::string& method : RPCSensorCallReceiver::methods) client.registerCallReceiver(method, &receiver);
}

// Disconnects while the receiver and the records still exist; the members are destroyed only after
// this body.
RPCSensor::~RPCSensor() { client.disconnect(); }

bool RPCSensor::supports(ISensorData::Type type) {
  return std::find(supTypes.begin(), supTypes.end(), type) != supTypes.end();
}

bool RPCSensor::Update() {
  // Has to come before client.update(), so that the refreshes asked about in the loop below are
  // those made by the calls of this pass.
  records.beginUpdate();
  client.update();
  // Both timers use this one reading of the clock.
  const double now = getSecs();
  connectWhenDue(now);
  notifyHeightWhenDue(now);
  // The warning levels follow the connection, and no record tells when it comes or goes.
  const bool nowConnected = client.getState() == IRPCClient::STATE_CONNECTED;
  if (nowConnected != connected) requestRedraw();
  connected = nowConnected;
  // The first refreshed type settles the answer; lastTimeUpdated tells a caller which types were
  // refreshed.
  for (int t = 0; t < ISensorData::TYPE_COUNT; ++t)
    if (records.refreshed(static_cast<ISensorData::Type>(t))) return true;
  return false;
}

void RPCSensor::connectWhenDue(double now) {
  const int state = client.getState();
  // Only an idle or failed client starts a connection, so an attempt under way or a live
  // connection is left alone.
  if (!addressValid || (state != IRPCClient::STATE_IDLE && state != IRPCClient::STATE_FAILED)) return;
  // With the last attempt at 10.0 seconds, 10.5 is still too early and 10.6 connects.
  if (!(now - lastConnectionAttempt > RECONNECT_INTERVAL)) return;
  // Noted before the attempt, so one that fails at once also waits for the full interval before
  // the next.
  lastConnectionAttempt = now;
  client.connect(peerAddress, PING_INTERVAL_MS, SILENCE_TIMEOUT_MS, CONNECT_TIMEOUT_MS, &protocolHandler);
}

void RPCSensor::notifyHeightWhenDue(double now) {
  if (!(now - lastHeightNotification > HEIGHT_INTERVAL)) return;
  // Moves on even when nothing is sent, so the connection is looked at once per interval and not
  // at each update.
  lastHeightNotification = now;
  // Without a connection (being made) the client would only report the dropped notification.
  if (!client.isConnected()) return;
  client.callRemoteProcedure("updateAltitudeAGL", {new DoubleValue(heightAboveTerrain())}, nullptr, 0, true);
}

double RPCSensor::heightAboveTerrain() const {
  ITerrainManager* manager = terrain ? terrain() : nullptr;
  if (manager == nullptr) return CommonRPCInterface::NOT_PROVIDED;
  const double elevation = manager->getCurrentElevation(false);
  // The negated comparison also catches NaN, for which <= is false, besides infinities and values
  // beyond the range of a float.
  if (!(std::fabs(elevation) <= std::numeric_limits<float>::max())) return CommonRPCInterface::NOT_PROVIDED;
  // The altitude is the one of the last well-formed updateSensorData call: 1000 over an elevation
  // of 300 gives 700.
  return receiver.getFlightData().altitude - elevation;
}

ISensor::WarningLevel RPCSensor::getWarning(ISensorData::Type type) {
  if (client.getState() != IRPCClient::STATE_CONNECTED) return WRONG;
  // Taking the larger value as the worse one relies on the enum rising from good to wrong. A type
  // at GOOD under an overall MAYBE_WRONG is reported as MAYBE_WRONG.
  return std::max(records.getWarning(type), receiver.getOverallWarningLevel());
}

bool RPCSensor::OnWarningLampClick() {
  // The event is handed to the client without a look at the connection, and the click counts as
  // handled either way.
  client.callRemoteProcedure("updateEvent", {new IntegerValue(0)}, nullptr, 0, true);
  return true;
}
