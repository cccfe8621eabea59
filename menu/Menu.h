#ifndef VANTREL_MENU_H
#define VANTREL_MENU_H

#include "IMainMenuPanel.h"
#include "MenuChooser.h"
#include "MenuServices.h"
#include "menuGeometry.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class AltimeterSettingWindow;
class FlightPlanWindow;
class ForwardingWindow;
class PlaybackWindow;
class RadioModeWindow;
class CMBox;
class CustomElementWindow;
class Context;
class LayoutWindow;
namespace irr {
class IrrlichtDevice;
namespace gui {
class IGUIButton;
class IGUIElement;
class IGUIEnvironment;
class IGUIWindow;
}  // namespace gui
}  // namespace irr

// The main menu: the bar of ten buttons bound to F1 to F10 along the screen's edge, with live
// previews of the next and previous page in their page buttons, and the windows those buttons open
// (menu window, set-up and help lists, altimeter setting). The panel manager makes one with every
// load, lays the pages out between its bars, offers it every event before the panels and drives it
// every frame. Its commands run modal steps inside the dispatcher; a step after which the screen or
// the settings were rebuilt ends the dispatcher at once, since this menu may be gone by then.
class Menu : public IMainMenuPanel {
 public:
  // coloredButtons: each bar button in its own colour, else the plain styles.
  Menu(Context* context, bool coloredButtons, MenuServices services);
  ~Menu() override;
  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;

  void OnPageChange() override {}
  // Brings the menu's widgets up to date; draws nothing itself.
  void render(irr::core::rect<int> rect) override;
  // False when the menu consumed the event, or when a modal step rebuilt the screen or the settings.
  bool processEvent(irr::SEvent event) override;
  std::string getName() override { return "Menu"; }
  void hideMenuWindows() override;
  void setVisible(bool visible) override;
  int getPageAreaTop() override { return geometry.panelTop; }
  int getPageAreaBottom() override { return geometry.barTop; }
  // The chosen custom element's sketch in its window.
  void renderAfterGUI() override;
  void renderInMenuPreview() override;
  void OnSensorChanged() override;
  // Refills the flight-plan window's list while it shows.
  void OnProcedureChanged() override;
  void showAltimeterSettings() override;
  void showPlaybackGUI() override;

  // The ten bar buttons' enabled state.
  void setEnabled(bool enabled);
  // Closes the menu's other windows and shows this one at r, in front unless a modal dialog is open.
  void hideGUIWindowsExcept(irr::gui::IGUIWindow* window, const irr::core::rect<int>& r);

  // What the tests and the program test look at. key: 1 for F1 to 10 for F10.
  irr::gui::IGUIButton* getBarButton(int key) const { return bar[static_cast<size_t>(key - 1)]; }
  irr::gui::IGUIWindow* getMenuWindow() const;
  const MenuChooser& getSetupChooser() const { return setupChooser; }
  const MenuChooser& getHelpChooser() const { return helpChooser; }
  CMBox* getExitBox() const { return exitBox; }
  AltimeterSettingWindow* getAltimeterWindow() const { return altimeter.get(); }
  FlightPlanWindow* getFlightPlanWindow() const { return flightPlan.get(); }
  ForwardingWindow* getForwardingWindow() const { return forwarding.get(); }
  PlaybackWindow* getPlaybackWindow() const { return playback.get(); }
  CustomElementWindow* getCustomElementWindow() const { return customElements.get(); }
  RadioModeWindow* getRadioModeWindow() const { return radio.get(); }
  CMBox* getNoRadioBox() const { return noRadioBox; }
  const menugeometry::Bar& getGeometry() const { return geometry; }
  const menugeometry::Windows& getWindowGeometry() const { return windowRects; }

 private:
  // What a command leaves the dispatcher with: true lets the event go on to the panels.
  using Command = std::function<bool()>;

  void createBar(bool coloredButtons);
  void createMenuWindow();
  void bindCommands();
  void bind(irr::gui::IGUIElement* element, Command command);
  // The usage counter of a bound command's element (see MenuServices::countCommand).
  void countCommand(const irr::gui::IGUIElement* element);
  irr::s32 style(const std::string& name) const;
  void addShortcut(irr::EKEY_CODE key, irr::gui::IGUIButton* button, bool ignoreCovering);

  bool onMouse(const irr::SEvent::SMouseInput& mouse);
  bool onKey(const irr::SEvent::SKeyInput& key);
  bool onGUI(const irr::SEvent::SGUIEvent& event);
  bool anyMenuWindowVisible() const;
  // Hides the menu, custom-element, forwarding and flight-plan windows.
  void hideSideWindows();
  void clearFocus();

  // Runs a modal step; true when the screen was rebuilt meanwhile (this menu may be gone).
  bool screenChangedDuring(const std::function<void()>& step);
  // Shows a help page and waits until it is left; false when the screen was rebuilt meanwhile.
  bool showHelpPage(const std::string& page, bool guarded);

  bool toggleMenuWindow();
  bool toggleFlightPlanWindow();
  bool openRadioModes();
  bool calibrate();
  bool switchPage(bool next);
  bool stepProcedure(int direction);
  bool newProcedure();
  bool openSetupChooser();
  bool openHelpChooser();
  bool openForwarding();
  bool openCustomElements();
  bool changeSensors();
  bool runSetupEntry(int entry);
  bool runHelpEntry(int entry);
  bool panelSetup();
  bool askExit();
  void exitOrShutDown();
  void openSensorUnitShop();
  bool shutdownForExit() const;

  Context* context;
  MenuServices services;
  irr::IrrlichtDevice* device;
  irr::gui::IGUIEnvironment* environment;
  int W;
  int H;
  menugeometry::Bar geometry;
  menugeometry::Windows windowRects;

  // Indexed by key: bar[0] is F1.
  std::array<irr::gui::IGUIButton*, menugeometry::keyCount> bar{};
  std::unique_ptr<LayoutWindow> menuWindow;
  std::unique_ptr<RadioModeWindow> radio;
  std::unique_ptr<AltimeterSettingWindow> altimeter;
  std::unique_ptr<PlaybackWindow> playback;
  std::unique_ptr<ForwardingWindow> forwarding;
  std::unique_ptr<FlightPlanWindow> flightPlan;
  std::unique_ptr<CustomElementWindow> customElements;
  // Hidden by hideMenuWindows, in this order.
  std::vector<irr::gui::IGUIWindow*> menuWindows;
  MenuChooser setupChooser;
  MenuChooser helpChooser;
  CMBox* exitBox = nullptr;
  CMBox* noRadioBox = nullptr;
  std::vector<std::pair<irr::gui::IGUIElement*, Command>> commands;
};

#endif
