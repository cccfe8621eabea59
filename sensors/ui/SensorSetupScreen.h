#ifndef VANTREL_SENSORSETUPSCREEN_H
#define VANTREL_SENSORSETUPSCREEN_H

#include "IModalContent.h"
#include "IniFile.h"

#include <IEventReceiver.h>

#include <map>
#include <memory>
#include <string>

class Context;
class GUI;
class IModalScreenHost;
class IPanelNotices;
class ISensorFactory;
class SensorManager;
namespace irr {
namespace gui {
class IGUIButton;
class IGUIComboBox;
class IGUIElement;
class IGUIListBox;
class IGUIWindow;
}  // namespace gui
}  // namespace irr

// The screen that edits the sensor part of the settings in detail: which sensors exist (S<i>),
// how each is set up (its factory's own dialog) and which sensor serves each data type (D<t>).
// Row i of the configured-sensor list and of the default chooser stands for section S<i>. The
// simple view offers one list of sensor types to use alone; the advanced view the rest. The
// window is built hidden and shown only while run() is running.
class SensorSetupScreen : private IModalContent {
 public:
  SensorSetupScreen(Context* context, SensorManager* hub, IModalScreenHost* host, IPanelNotices* panels);
  ~SensorSetupScreen();
  SensorSetupScreen(const SensorSetupScreen&) = delete;
  SensorSetupScreen& operator=(const SensorSetupScreen&) = delete;

  // Builds window and layout for the current screen, hidden.
  void initScreenRelated();
  void onScreenChanged();
  // Runs the screen over the settings. True when the user accepted; the settings then hold the
  // edited set-up (the caller saves). On any other end they are left exactly as they were.
  bool run(IniFile* config);
  // The default chooser shows the value now stored for the selected data type.
  void showStoredDefault(const IniFile& config);
  void setVisibility(bool simple, ISensorFactory* current);

  irr::gui::IGUIWindow* getWindow() const { return window; }
  irr::gui::IGUIElement* getElement(const std::string& id) const;

 private:
  enum class Result { RUNNING, ACCEPTED, CANCELLED };

  void findElements();
  void applyStyles();
  ISensorFactory* factoryOfSection(const IniFile& config, int section) const;
  ISensorFactory* currentFactory(const IniFile& config) const;
  void fillLists(const IniFile& config);
  void resetSensorRows();
  void addSensorRow(const std::wstring& name);
  void handleEvent(const irr::SEvent::SGUIEvent& event, IniFile& config);
  void handleButton(irr::gui::IGUIElement* button, IniFile& config);
  void onDefaultChosen(IniFile& config);
  void onDataTypeSelected(const IniFile& config);
  // Runs the factory's dialog over the section with the window hidden.
  bool runFactorySetup(ISensorFactory* factory, IniFile& config, int section);
  // Sets up a sensor of the chosen type in the section and names its factory there; its factory,
  // or null when no type is chosen or its dialog was cancelled.
  ISensorFactory* setUpChosenSensor(IniFile& config, int section);
  void addSensor(IniFile& config);
  void editSensor(IniFile& config, int section);
  void removeSensor(IniFile& config);
  void useSensorAlone(IniFile& config);
  void showHelp();
  void loop(IniFile& config);
  void processEvent(const irr::SEvent& event) override;
  bool isDone() const override { return result != Result::RUNNING; }
  void onScreenChange(bool) override { result = Result::CANCELLED; }
  void draw() override;
  void showWindow();

  Context* context;
  SensorManager* hub;
  IModalScreenHost* host;
  IPanelNotices* panels;
  std::unique_ptr<GUI> layout;
  irr::gui::IGUIWindow* window = nullptr;
  std::map<std::string, irr::gui::IGUIElement*> elements;
  irr::gui::IGUIListBox* sensorTypes = nullptr;
  irr::gui::IGUIListBox* configuredSensors = nullptr;
  irr::gui::IGUIListBox* dataTypes = nullptr;
  irr::gui::IGUIComboBox* defaultSensor = nullptr;
  bool simpleView = true;
  int editedSensor = 0;
  Result result = Result::RUNNING;
  // The settings the running screen edits.
  IniFile* edited = nullptr;
};

#endif
