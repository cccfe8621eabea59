#ifndef VANTREL_TEST_FAKEWIFIUNIT_H
#define VANTREL_TEST_FAKEWIFIUNIT_H

// The first-generation sensor unit as its clients see it, on the loopback interface: the two
// command services (TCP listeners), the two data streams (UDP datagrams to the clients' ports, from
// 127.0.0.1, or from any other loopback address as a stranger) and the announcement.

#include "WifiUnitServices.h"
#include "foundation/LoopbackHelpers.h"
#include "sensors/drivers/LoopbackBox.h"
#include "sensors/drivers/LoopbackPeer.h"
#include "wifiUnitFrames.h"

#include <sys/socket.h>

#include <string>

class FakeWifiUnit {
 public:
  FakeWifiUnit()
      : fusionData(loopback::freePort(SOCK_DGRAM)),
        radioData(loopback::freePort(SOCK_DGRAM)),
        discovery(loopback::freePort(SOCK_DGRAM)) {}

  // The clients' ports: the unit's services and datagram targets. The fusion's data port is given
  // above 65535, as the unit's own is, so that only its low 16 bits count.
  WifiUnitServices ports(WifiUnitServices services) const {
    services.fusionCommandPort = fusionService.port();
    services.fusionDataPort = fusionData + 65536;
    services.discoveryPort = discovery;
    services.radioCommandPort = radioService.port();
    services.radioDataPort = radioData;
    return services;
  }

  void announce(const char* from = "127.0.0.1", const std::string& text = "Hello from Vantrel-Brimolith v1") const {
    LoopbackPeer(SOCK_DGRAM, from).sendTo(discovery, FrameBytes(text.begin(), text.end()));
  }
  void sendFusion(const FrameBytes& frame, const char* from = "127.0.0.1") const {
    sender(from).sendTo(fusionData, frame);
  }
  void sendRadio(const FrameBytes& frame, const char* from = "127.0.0.1") const { sender(from).sendTo(radioData, frame); }

  LoopbackBox fusionService, radioService;

 private:
  const LoopbackPeer& sender(const char* from) const {
    return std::string(from) == "127.0.0.1" ? unitSender : strangerSender;
  }

  unsigned short fusionData, radioData, discovery;
  LoopbackPeer unitSender{SOCK_DGRAM, "127.0.0.1"};
  LoopbackPeer strangerSender{SOCK_DGRAM, "127.0.0.2"};
};

#endif
