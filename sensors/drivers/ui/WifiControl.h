#ifndef VANTREL_WIFICONTROL_H
#define VANTREL_WIFICONTROL_H

#include <memory>
#include <string>

class Context;
class IModalScreenHost;
class IPanelNotices;

// The device's wireless network: whether a hotspot runs or can be made, whether Wi-Fi is connected,
// the broadcast address for UDP datagrams, the system's Wi-Fi settings, and the dialog that asks
// how the network for UDP forwarding and reception is to be set up. This platform offers no
// hotspot and no Wi-Fi control: the queries give fixed answers.
class WifiControl {
 public:
  // What the user chose in the dialog.
  enum SetupResult { CANCELLED = 0, HOTSPOT_CREATED = 1, CONNECT_TO_HOTSPOT = 2 };

  // Without a screen host the dialog runs without the screens' step (tests); panels: what the
  // dialog draws over and hands events to, none when null.
  WifiControl(Context* context, IModalScreenHost* screenHost, IPanelNotices* panels);

  bool isHotspotEnabled() const { return false; }
  bool isHotspotSupported() const { return false; }
  // Starts or stops a WPA hotspot; true when it did. Nothing on this platform.
  bool setWPAHotspot(const std::string& ssid, const std::string& key, bool enable) { return false; }
  bool isWifiConnected() const { return false; }
  std::string getIpv4WifiBroadcastAddress() const { return "255.255.255.255"; }
  // Opens the system's Wi-Fi settings; here a message says to open them by hand. Does not wait.
  void gotoWifiSettings();
  // The network dialog (data/hotspot.ini keeps the hotspot's name and key); runs until the user
  // chose or the screen changed (CANCELLED).
  SetupResult setup();

 private:
  Context* context;
  IModalScreenHost* screenHost;
  IPanelNotices* panels;
};

#endif
