#ifndef VANTREL_WIFIUNITCOMMANDLINK_H
#define VANTREL_WIFIUNITCOMMANDLINK_H

#include "ISimpleTCPCallback.h"
#include "SimpleTCPClient.h"

#include <string>

// The command link to one service of the first-generation sensor unit: a reconnecting TCP
// connection with a keep-alive every second, on which this client registers as the service's
// listener at every connect and unregisters when it goes.
class WifiUnitCommandLink : private ISimpleTCPCallback {
 public:
  WifiUnitCommandLink(const std::string& address, int port);
  ~WifiUnitCommandLink() override;
  WifiUnitCommandLink(const WifiUnitCommandLink&) = delete;
  WifiUnitCommandLink& operator=(const WifiUnitCommandLink&) = delete;

  // Connects to another address of the unit.
  void connectTo(const std::string& address);
  bool isConnected() const { return client.isConnected(); }
  // See SimpleTCPClient::waitUntilConnected.
  bool waitUntilConnected(double dueSecs, int otherHandle) { return client.waitUntilConnected(dueSecs, otherHandle); }
  // A command frame of the kind; see SimpleTCPClient::send.
  bool send(uint8_t kind, const FrameBytes& payload, bool force = false, float waitSeconds = 0.0f);
  // The services send nothing over the link that is used: what came is dropped.
  void discardReceived() { client.recv(); }

 private:
  void OnConnect() override;

  int port;
  SimpleTCPClient client;
};

#endif
