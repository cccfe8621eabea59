#ifndef VANTREL_WIFISETUPDIALOG_H
#define VANTREL_WIFISETUPDIALOG_H

#include "HotspotSettings.h"
#include "IModalContent.h"
#include "WifiControl.h"

#include <IEventReceiver.h>

#include <map>
#include <string>

class Context;
class IModalScreenHost;
class IPanelNotices;
namespace irr {
namespace gui {
class IGUIButton;
class IGUIElement;
class IGUIWindow;
}  // namespace gui
}  // namespace irr

// The network dialog for UDP forwarding and reception: a first page offers to create a hotspot
// (only where hotspots are supported), to connect to an existing one (which opens the Wi-Fi
// settings) or to cancel; a second page takes the hotspot's name and key and creates it. The key
// is kept in the hotspot settings; its edit box masks it, and it is never logged.
class WifiSetupDialog : private IModalContent {
 public:
  // Element names: "page1", "page2", "text1", "bcreatehotspot", "bconnect", "bcancel1", "text2",
  // "tssid", "essid", "tkey", "ekey", "bcancel2", "bcreate".
  // panels: drawn under the dialog and given its events, none when null.
  WifiSetupDialog(Context* context, IModalScreenHost* screenHost, IPanelNotices* panels, WifiControl* control,
                  HotspotSettings* settings);
  ~WifiSetupDialog();
  WifiSetupDialog(const WifiSetupDialog&) = delete;
  WifiSetupDialog& operator=(const WifiSetupDialog&) = delete;

  // Runs until the user chose or the screen changed (CANCELLED).
  WifiControl::SetupResult run();
  irr::gui::IGUIElement* getElement(const std::string& name) const;

 private:
  enum Outcome { OPEN = -1 };

  void build();
  // Both pages at their places for the current screen, every pass.
  void update() override { placePages(); }
  void placePages();
  void processEvent(const irr::SEvent& event) override;
  bool isDone() const override { return outcome != OPEN; }
  void onScreenChange(bool) override { outcome = WifiControl::CANCELLED; }
  void draw() override;
  void showPage(int page);
  // The outcome of a click: OPEN, or the result that ends the dialog.
  int onClick(irr::gui::IGUIElement* caller);
  int createHotspot();
  void showMessage(const wchar_t* text);

  Context* context;
  IModalScreenHost* screenHost;
  IPanelNotices* panels;
  WifiControl* control;
  HotspotSettings* settings;
  std::map<std::string, irr::gui::IGUIElement*> elements;
  int outcome = OPEN;
};

#endif
