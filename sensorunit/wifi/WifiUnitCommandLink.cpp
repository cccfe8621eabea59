#include "WifiUnitCommandLink.h"

namespace {

// Seconds: a connect attempt, the pause between attempts, the silence that counts as a lost link.
constexpr float CONNECT_TIMEOUT = 1.0f, RECONNECT_WAIT = 1.0f, RECEIVE_TIMEOUT = 2.0f;
constexpr float KEEP_ALIVE_PERIOD = 1.0f;
constexpr float UNREGISTER_WAIT = 1.0f;

}  // namespace

WifiUnitCommandLink::WifiUnitCommandLink(const std::string& address, int port) : port(port) {
  client.addCallback(this);
  client.setKeepAlive(wififrame::keepAlive(), KEEP_ALIVE_PERIOD);
  connectTo(address);
}

WifiUnitCommandLink::~WifiUnitCommandLink() {
  // Waiting for the thread to take the frame makes sense only while a connection can carry it.
  send(wififrame::REMOVE_LISTENER, {}, true, isConnected() ? UNREGISTER_WAIT : 0.0f);
  client.removeCallback(this);
}

void WifiUnitCommandLink::connectTo(const std::string& address) {
  client.tryConnect(address, port, CONNECT_TIMEOUT, RECONNECT_WAIT, RECEIVE_TIMEOUT);
}

bool WifiUnitCommandLink::send(uint8_t kind, const FrameBytes& payload, bool force, float waitSeconds) {
  return client.send(wififrame::make(kind, payload), force, waitSeconds);
}

void WifiUnitCommandLink::OnConnect() { send(wififrame::ADD_LISTENER, {}, true); }
