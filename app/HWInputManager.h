#ifndef VANTREL_HWINPUTMANAGER_H
#define VANTREL_HWINPUTMANAGER_H

#include <functional>
#include <list>
#include <string>

class Context;
class DrawFocusGUIElement;
class IniFile;
class NMEAEventParser;
class NMEASentenceFramer;
class Serial;
namespace irr {
class IrrlichtDevice;
}

// The settings of the device the program runs on ("data/builtInConfig.ini", keys in the section
// with the empty name) and the link to an optional box of hardware buttons and knobs on a serial
// port, whose sentences become input events and whose lights follow the desired brightness.
class HWInputManager {
 public:
  // Opens the settings form on the settings store; the callback runs when the user confirms.
  using FormOpener = std::function<void(IniFile* settings, const std::wstring& descriptor, std::function<void()> onConfirm)>;

  explicit HWInputManager(Context* context);
  ~HWInputManager();
  HWInputManager(const HWInputManager&) = delete;
  HWInputManager& operator=(const HWInputManager&) = delete;

  // Polls the input box once per system step and keeps the focus frame on top.
  void update();
  // Takes every setting from the store and reopens the serial port.
  void applyConfig();
  // Lets the user edit the settings; a confirmed form is saved and applied.
  void edit();
  // Empties the settings file: every setting takes its default.
  void restoreDefaultConfig();
  // The sensor question of the start was answered: unless the user has set autoSensors, it is
  // switched on and stored, so that later starts use the answer without asking again.
  void keepSensorAnswer();

  bool shouldAutoSelectPreviousSensors() const { return autoSensors; }
  bool replaceExitByShutdown() const { return shutdownForExit; }
  bool shallRemoveBatteryIndicationIfFullOrUnknown() const { return removeFullBattery; }

  int getDesiredBrightness() const { return desiredBrightness; }
  // Clamps to 0..100 percent and sends the light level to the box.
  void setDesiredBrightness(int percent);

  // The settings form's descriptor, offering "None" and then the given serial devices.
  static std::wstring settingsDescriptor(const std::list<std::string>& serialPorts);

  // How the settings form is opened; the application's form unless replaced.
  void setFormOpener(FormOpener opener) { formOpener = std::move(opener); }
  // What knob 0 does where no edit box or list box has the focus (the panels' zoom).
  void setZoomHandler(std::function<void(bool forward)> handler);

  NMEAEventParser* getEventParser() const { return eventParser; }
  DrawFocusGUIElement* getFocusFrame() const { return focusFrame; }

 private:
  std::string settingsPath() const;
  // Saves the settings file; a failure is reported to the user.
  void storeSettings();
  void openSerialPort();

  Context* context;
  irr::IrrlichtDevice* device;
  Serial* serial = nullptr;
  // Whether the serial port named in the settings is open; brightness sentences go nowhere else.
  bool portOpen = false;
  NMEASentenceFramer* sentenceParser = nullptr;
  NMEAEventParser* eventParser = nullptr;
  DrawFocusGUIElement* focusFrame = nullptr;
  IniFile* settings = nullptr;
  bool autoSensors = false;
  bool shutdownForExit = false;
  bool removeFullBattery = false;
  int desiredBrightness = 50;
  FormOpener formOpener;
  char receiveBuffer[512];
};

#endif
