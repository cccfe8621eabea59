#ifndef VANTREL_FLIGHTSTATEIMUSETUPSCREEN_H
#define VANTREL_FLIGHTSTATEIMUSETUPSCREEN_H

#include <IEventReceiver.h>
#include <irrTypes.h>
#include <rect.h>

#include <map>
#include <string>

class Context;
class FlightStateIMUSettings;
class IModalScreenHost;
class IPanelNotices;
class IniFile;
class RotationEstimationRegistry;
namespace irr {
namespace gui {
class IGUIButton;
class IGUICheckBox;
class IGUIComboBox;
class IGUIEditBox;
class IGUIElement;
class IGUIWindow;
}  // namespace gui
}  // namespace irr

// The settings screen of the sensor over the device's own sensors: a full-screen window on a fixed
// grid computed from the screen size, with the fusion's tuning values, the GPS filter and the mode
// of the reference list, built hidden and shown only while run() runs.
class FlightStateIMUSetupScreen {
 public:
  FlightStateIMUSetupScreen(Context* context, IModalScreenHost* host, IPanelNotices* panels,
                            const RotationEstimationRegistry& registry);
  ~FlightStateIMUSetupScreen();
  FlightStateIMUSetupScreen(const FlightStateIMUSetupScreen&) = delete;
  FlightStateIMUSetupScreen& operator=(const FlightStateIMUSetupScreen&) = delete;

  // Builds the window for the current screen size, hidden.
  void initScreenRelated();
  void onScreenChanged();
  // Shows the section's values (defaults for missing keys) and lets the user edit them. On "Ok"
  // with every value in its range the fifteen keys go into the section and into `settings`, and
  // true is returned; otherwise (Cancel, the back key, a screen change, the program closing)
  // nothing is written.
  bool run(IniFile* ini, const std::string& section, FlightStateIMUSettings& settings);

  // The row height of the grid.
  int getRowHeight() const { return rowHeight; }
  irr::gui::IGUIWindow* getWindow() const { return window; }
  // The widget of a settings key ("UseGPSFilter", "lmodeSelected", the edit boxes' keys).
  irr::gui::IGUIElement* getField(const std::string& key) const;
  irr::gui::IGUIButton* getOkButton() const { return okButton; }
  irr::gui::IGUIButton* getCancelButton() const { return cancelButton; }
  irr::gui::IGUIButton* getHelpButton() const { return helpButton; }

 private:
  enum class Result { RUNNING, ACCEPTED, CANCELLED };

  void addLabel(const wchar_t* text, const irr::core::rect<irr::s32>& rect, bool centred);
  void addField(const std::string& key, const irr::core::rect<irr::s32>& rect, bool decimal);
  void addModeList(const irr::core::rect<irr::s32>& rect);
  void fill(const IniFile& ini, const std::string& section, FlightStateIMUSettings& settings);
  Result handleEvent(const irr::SEvent& event, FlightStateIMUSettings& settings);
  // The edited values; false, with the reason shown, when one lies outside its range.
  bool readFields(FlightStateIMUSettings& edited);

  Context* context;
  IModalScreenHost* host;
  IPanelNotices* panels;
  const RotationEstimationRegistry& registry;
  irr::core::rect<irr::s32> screen;
  int rowHeight = 0;
  irr::gui::IGUIWindow* window = nullptr;
  std::map<std::string, irr::gui::IGUIEditBox*> fields;
  irr::gui::IGUIComboBox* modeList = nullptr;
  irr::gui::IGUICheckBox* gpsFilter = nullptr;
  irr::gui::IGUIButton* okButton = nullptr;
  irr::gui::IGUIButton* cancelButton = nullptr;
  irr::gui::IGUIButton* helpButton = nullptr;
};

#endif
