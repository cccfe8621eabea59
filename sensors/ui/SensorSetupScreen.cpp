/*
 * Edits a working copy of the sensor settings in a modal loop and hands it back only when the user
 * confirms. run() prepares lists and view, then a GUI event travels from processEvent through
 * handleEvent to a handler that changes the copy and the lists together. The handlers rely on list
 * rows, section numbers and stored defaults being the same numbers, so a change to one must reach
 * the others. The element pointers belong to the current window and are looked up anew whenever a
 * screen change rebuilds it.
 */
#include "SensorSetupScreen.h"

#include "CMBox.h"
#include "Context.h"
#include "GUI.h"
#include "IModalScreenHost.h"
#include "IPanelNotices.h"
#include "ISensor.h"
#include "ISensorDataFactory.h"
#include "ISensorFactory.h"
#include "SensorManager.h"
#include "Skin.h"
#include "assetFiles.h"
#include "guiUtilities.h"
#include "hostedModalLoop.h"
#include "iniSection.h"
#include "storedCounts.h"
#include "textWrapping.h"
#include "utf8.h"

#include <IGUIButton.h>
#include <IGUIComboBox.h>
#include <IGUIEnvironment.h>
#include <IGUIListBox.h>
#include <IGUISkin.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <algorithm>

using namespace irr;

namespace {

const char* const ADVANCED[] = {"badd", "tacsens", "lacsens", "bremove", "bedit",
                                "bsetall", "tsensdata", "lsensdata", "tdefsens", "cdefsens"};
const char* const SIMPLE[] = {"beuse", "teactSens", "beedit", "beadvanced"};
// Must contain each name used in ADVANCED and SIMPLE: setVisibility dereferences the map entries
// unchecked, and a name not looked up here would yield a null pointer.
const char* const IDS[] = {"tsens",     "lsens",    "tacsens",   "lacsens", "badd",      "bremove", "bedit",
                           "bsetall",   "tsensdata", "lsensdata", "tdefsens", "cdefsens", "beuse",   "teactSens",
                           "beedit",    "beadvanced", "bok",      "bcancel", "bhelp"};

std::string section(int i) { return "S" + std::to_string(i); }
std::string defaultKey(int t) { return "D" + std::to_string(t); }

}  // namespace

SensorSetupScreen::SensorSetupScreen(Context* context, SensorManager* hub, IModalScreenHost* host,
                                     IPanelNotices* panels)
    : context(context), hub(hub), host(host), panels(panels) {
  initScreenRelated();
}

SensorSetupScreen::~SensorSetupScreen() {
  layout.reset();
  if (window) window->remove();
}

// Also rebuilds after a screen change, so all that depends on the screen size, the orientation or
// the element pointers is set here and not in the constructor.
void SensorSetupScreen::initScreenRelated() {
  IrrlichtDevice* device = context->getIrrlichtDevice();
  gui::IGUIEnvironment* environment = device->getGUIEnvironment();
  const core::dimension2du size = device->getVideoDriver()->getScreenSize();
  const core::rect<s32> area(0, 0, static_cast<s32>(size.Width) - 1, static_cast<s32>(size.Height) - 1);
  window = addFramelessWindow(environment, area, WindowDragging::FIXED);
  window->setVisible(false);
  const bool portrait = host && host->isPortrait();
  IniFile description;
  readIniWithAssetSupport(device->getFileSystem(),
                          context->getPath(portrait ? "media/GUI/sensorsetup_portrait.gui" : "media/GUI/sensorsetup.gui"),
                          description);
  layout = std::make_unique<GUI>(environment, &description, area, window, false);
  findElements();
  applyStyles();
}

// The pointers refer to elements of the current layout, so this has to follow each rebuild and
// precede applyStyles, which already uses them.
void SensorSetupScreen::findElements() {
  elements.clear();
  for (const char* id : IDS) elements[id] = layout->getElement(id);
  sensorTypes = static_cast<gui::IGUIListBox*>(elements["lsens"]);
  configuredSensors = static_cast<gui::IGUIListBox*>(elements["lacsens"]);
  dataTypes = static_cast<gui::IGUIListBox*>(elements["lsensdata"]);
  defaultSensor = static_cast<gui::IGUIComboBox*>(elements["cdefsens"]);
}

void SensorSetupScreen::applyStyles() {
  gui::IGUIEnvironment* environment = context->getIrrlichtDevice()->getGUIEnvironment();
  gui::IGUIElement* setAll = elements["bsetall"];
  // Wrapping at nine tenths of the button's width leaves a margin beside the text; the lower bound
  // of 1 below keeps the width positive for a tiny button.
  const s32 width = static_cast<s32>(0.9f * static_cast<f32>(setAll->getRelativePosition().getWidth()));
  gui::IGUIFont* font = environment->getSkin()->getFont();
  setAll->setText(makeWordWrappedText(setAll->getText(), static_cast<unsigned>(std::max(width, 1)), font, false, true).c_str());
  if (context->skin) {
    // The ID selects the skin's button style. Clicks are matched by element pointer in
    // handleButton, so changing the ID does not affect them.
    elements["bcancel"]->setID(context->skin->getButtonStyle("cancellation"));
    elements["bok"]->setID(context->skin->getButtonStyle("confirmation"));
  }
  const s32 rowHeight =
      std::max(elements["bok"]->getRelativePosition().getHeight(), context->getRecommendedButtonHeight());
  for (gui::IGUIListBox* list : {sensorTypes, configuredSensors, dataTypes}) list->setItemHeight(rowHeight);
  defaultSensor->setMaxSelectionRows(std::max(1, rowHeight));
}

void SensorSetupScreen::onScreenChanged() {
  // The layout was built inside the window, so it is released first, as in the destructor.
  layout.reset();
  window->remove();
  window = nullptr;
  initScreenRelated();
}

gui::IGUIElement* SensorSetupScreen::getElement(const std::string& id) const {
  // A lookup with find leaves the map unchanged for an unknown id, where the index operator would
  // add a null entry.
  const auto found = elements.find(id);
  return found != elements.end() ? found->second : nullptr;
}

void SensorSetupScreen::setVisibility(bool simple, ISensorFactory* current) {
  for (const char* id : ADVANCED) elements[id]->setVisible(!simple);
  for (const char* id : SIMPLE) elements[id]->setVisible(simple);
  std::wstring source = L"Actual Sensor Data Source:\n";
  source += current ? convertUtf8ToWString(current->getName()) : L"see Advanced Setup";
  elements["teactSens"]->setText(source.c_str());
  // Has to follow the loop over SIMPLE, which would show the button again. Without a current
  // factory there is no single sensor to edit.
  if (!current) elements["beedit"]->setVisible(false);
}

ISensorFactory* SensorSetupScreen::factoryOfSection(const IniFile& config, int sectionNumber) const {
  // A section without an index falls back to 0, the first factory. An index outside the factory
  // list, such as one stored when more factories existed, gives null.
  const int index = getFromIniSection(config, section(sectionNumber), "FactoryIndex", 0);
  const auto& factories = hub->getSensorFactories();
  return index >= 0 && index < static_cast<int>(factories.size()) ? factories[index] : nullptr;
}

ISensorFactory* SensorSetupScreen::currentFactory(const IniFile& config) const {
  const int used = SensorManager::findUsedSensorFactory(&config);
  return used >= 1 ? factoryOfSection(config, used) : nullptr;
}

void SensorSetupScreen::resetSensorRows() {
  configuredSensors->clear();
  defaultSensor->clear();
  // Row 0 stands for no sensor. It makes row i match section S<i> and lets a stored default of 0
  // select this entry.
  addSensorRow(L"NullSensor");
}

// Both lists grow together, because one row number addresses the same sensor in each.
void SensorSetupScreen::addSensorRow(const std::wstring& name) {
  configuredSensors->addItem(name.c_str());
  defaultSensor->addItem(name.c_str());
}

void SensorSetupScreen::fillLists(const IniFile& config) {
  sensorTypes->clear();
  for (ISensorFactory* factory : hub->getSensorFactories())
    sensorTypes->addItem(convertUtf8ToWString(factory->getName()).c_str());
  dataTypes->clear();
  for (int t = 0; t < ISensorData::TYPE_COUNT; ++t) {
    ISensorDataFactory* factory = hub->getSensorDataFactory(static_cast<ISensorData::Type>(t));
    // A type without a factory still gets a row, with an empty name, so that the row number
    // remains the data type's number.
    dataTypes->addItem(convertUtf8ToWString(factory ? factory->getName() : std::string()).c_str());
  }
  resetSensorRows();
  const int count = storedSensorCount(config);
  // The stored count includes the NullSensor row, so a count of 3 means sections S1 and S2.
  for (int i = 1; i < count; ++i) addSensorRow(convertUtf8ToWString(config.get(section(i), "FactoryName")));
}

void SensorSetupScreen::showWindow() {
  window->setVisible(true);
  if (host) host->setBackButton(static_cast<gui::IGUIButton*>(elements["bcancel"]));
}

bool SensorSetupScreen::run(IniFile* config) {
  // The screen edits a copy, so that anything but an accepted end leaves the settings untouched.
  IniFile working = *config;
  if (host) host->grabResizeLock();
  for (int i = 0; i < hub->getSensorInterfaceCount(); ++i) hub->getSensorInterface(i)->OnSetup();
  showWindow();
  context->getIrrlichtDevice()->getGUIEnvironment()->setFocus(window);
  fillLists(working);
  simpleView = true;
  setVisibility(true, currentFactory(working));
  editedSensor = SensorManager::findUsedSensorFactory(&working);
  // isDone() reads this, so it must be reset before the loop; the result left by an earlier run
  // would end the new one at once.
  result = Result::RUNNING;
  loop(working);
  window->setVisible(false);
  // Reached on cancel as well as on accept, so each OnSetup and the resize lock get their
  // counterpart before the result is looked at.
  for (int i = 0; i < hub->getSensorInterfaceCount(); ++i) hub->getSensorInterface(i)->OnSetupExit();
  if (host) host->dropResizeLock();
  if (result != Result::ACCEPTED) return false;
  *config = working;
  return true;
}

void SensorSetupScreen::loop(IniFile& config) {
  // Set only while the modal loop runs, since processEvent dereferences it for GUI events and the
  // settings belong to run().
  edited = &config;
  runModal(hostedModalLoop(context, host, video::SColor(255, 128, 128, 128)), *this);
  edited = nullptr;
}

void SensorSetupScreen::processEvent(const SEvent& event) {
  if (panels) panels->processEvent(event);
  if (event.EventType == EET_GUI_EVENT) handleEvent(event.GUIEvent, *edited);
}

void SensorSetupScreen::draw() {
  context->getIrrlichtDevice()->getGUIEnvironment()->drawAll();
  if (host) host->renderInput();
}

void SensorSetupScreen::handleEvent(const SEvent::SGUIEvent& event, IniFile& config) {
  if (event.EventType == gui::EGET_COMBO_BOX_CHANGED && event.Caller == defaultSensor) onDefaultChosen(config);
  // Selecting the same row again counts too and brings the chooser back to the stored value.
  const bool typeSelected =
      event.EventType == gui::EGET_LISTBOX_CHANGED || event.EventType == gui::EGET_LISTBOX_SELECTED_AGAIN;
  if (typeSelected && event.Caller == dataTypes) onDataTypeSelected(config);
  if (event.EventType == gui::EGET_BUTTON_CLICKED) handleButton(event.Caller, config);
}

void SensorSetupScreen::onDefaultChosen(IniFile& config) {
  const int type = dataTypes->getSelected();
  if (type < 0) return;
  const int chosen = defaultSensor->getSelected();
  ISensorFactory* factory = chosen > 0 ? factoryOfSection(config, chosen) : nullptr;
  // Row 0 suits every data type. Otherwise the sensor's factory must support it: choosing row 2
  // for type 3 stores D3=2, while an unsupported choice falls through and resets both chooser and
  // setting to 0.
  if (chosen == 0 || (factory && factory->isDataTypeSupported(static_cast<ISensorData::Type>(type)))) {
    config.set("", defaultKey(type), std::to_string(chosen));
    return;
  }
  defaultSensor->setSelected(0);
  config.set("", defaultKey(type), "0");
  new CMBox(context->getIrrlichtDevice(), L"Data Type not supported by selected sensor.", 0.75f, 0.75f, L"OK",
            nullptr, -1, -1, true, gui::EGUIA_CENTER, gui::EGUIA_CENTER);
}

void SensorSetupScreen::onDataTypeSelected(const IniFile& config) { showStoredDefault(config); }

void SensorSetupScreen::showStoredDefault(const IniFile& config) {
  const int type = dataTypes ? dataTypes->getSelected() : -1;
  if (type >= 0) defaultSensor->setSelected(getFromIniSection(config, "", defaultKey(type), 0));
}

void SensorSetupScreen::handleButton(gui::IGUIElement* button, IniFile& config) {
  const auto is = [this, button](const char* id) { return button == elements[id]; };
  if (is("bcancel")) result = Result::CANCELLED;
  if (is("bhelp")) showHelp();
  if (is("badd")) addSensor(config);
  if (is("bedit")) editSensor(config, configuredSensors->getSelected());
  if (is("bsetall")) hub->setAllPossibleDefaults(&config, configuredSensors->getSelected());
  if (is("bremove")) removeSensor(config);
  if (is("beadvanced")) {
    simpleView = false;
    setVisibility(false, currentFactory(config));
  }
  if (is("beedit") && SensorManager::findUsedSensorFactory(&config) >= 1) editSensor(config, editedSensor);
  if (is("beuse")) useSensorAlone(config);
  if (!is("bok")) return;
  showState(context->getIrrlichtDevice(), L"Please wait...");
  // The row count includes NullSensor, so two sensors store 3. addSensor leaves the count alone,
  // so it has to be written here before accepting.
  config.set("", "SensorCount", std::to_string(configuredSensors->getItemCount()));
  result = Result::ACCEPTED;
}

void SensorSetupScreen::showHelp() {
  if (panels) panels->showHelpPage("CustomSensorSetup.hti");
}

bool SensorSetupScreen::runFactorySetup(ISensorFactory* factory, IniFile& config, int sectionNumber) {
  window->setVisible(false);
  const bool accepted = factory && factory->setup(&config, section(sectionNumber));
  // Shows the window after a cancelled dialog too, and makes the cancel button the back button
  // again.
  showWindow();
  return accepted;
}

ISensorFactory* SensorSetupScreen::setUpChosenSensor(IniFile& config, int sectionNumber) {
  const int type = sensorTypes->getSelected();
  if (type < 0) return nullptr;
  // fillLists adds the types in factory order, so the selected row is the factory's index, and is
  // stored as such below.
  ISensorFactory* factory = hub->getSensorFactories()[type];
  if (!runFactorySetup(factory, config, sectionNumber)) return nullptr;
  config.set(section(sectionNumber), "FactoryName", factory->getName());
  config.set(section(sectionNumber), "FactoryIndex", std::to_string(type));
  return factory;
}

void SensorSetupScreen::addSensor(IniFile& config) {
  // The row count is the first free section: with NullSensor and two sensors it is 3, so the new
  // one goes to S3. The row is added only on success, which keeps rows and sections aligned.
  ISensorFactory* factory = setUpChosenSensor(config, static_cast<int>(configuredSensors->getItemCount()));
  if (factory) addSensorRow(convertUtf8ToWString(factory->getName()));
}

void SensorSetupScreen::editSensor(IniFile& config, int sectionNumber) {
  // Rejects both no selection (-1) and the NullSensor row (0), which has no set-up.
  if (sectionNumber < 1) return;
  runFactorySetup(factoryOfSection(config, sectionNumber), config, sectionNumber);
}

void SensorSetupScreen::removeSensor(IniFile& config) {
  const int removed = configuredSensors->getSelected();
  if (removed < 1) return;
  const int count = static_cast<int>(configuredSensors->getItemCount());
  config.removeSection(section(removed));
  // Ascending order moves each section into the slot just vacated. Removing 1 of rows 0 to 3 moves
  // S2 to S1, then S3 to S2, and stores a count of 3.
  for (int j = removed + 1; j < count; ++j) config.moveSection(section(j), section(j - 1));
  config.set("", "SensorCount", std::to_string(count - 1));
  for (int t = 0; t < ISensorData::TYPE_COUNT; ++t) {
    // Defaults follow the moved sections. With sensor 1 removed, a default of 1 becomes 0 and a
    // default of 3 becomes 2.
    const int value = getFromIniSection(config, "", defaultKey(t), 0);
    if (value == removed) config.set("", defaultKey(t), "0");
    if (value > removed) config.set("", defaultKey(t), std::to_string(value - 1));
  }
  defaultSensor->removeItem(static_cast<u32>(removed));
  configuredSensors->removeItem(static_cast<u32>(removed));
  // Comes last because removing a row and renumbering the defaults can leave the chooser on the
  // wrong entry.
  showStoredDefault(config);
}

void SensorSetupScreen::useSensorAlone(IniFile& config) {
  // The new sensor is set up in a free section first, so a cancelled dialog keeps the existing
  // sensors.
  const int sectionNumber = static_cast<int>(configuredSensors->getItemCount());
  ISensorFactory* factory = setUpChosenSensor(config, sectionNumber);
  if (!factory) return;
  resetSensorRows();
  // With three rows the new sensor sits in S3: S0 to S2 are removed and S3 becomes S1. If it
  // already is S1, nothing needs to move.
  if (sectionNumber != 1) {
    for (int i = 0; i < sectionNumber; ++i) config.removeSection(section(i));
    config.moveSection(section(sectionNumber), section(1));
  }
  addSensorRow(convertUtf8ToWString(factory->getName()));
  // Clears each default first, so that no data type still refers to a removed section.
  for (int t = 0; t < ISensorData::TYPE_COUNT; ++t) config.set("", defaultKey(t), "0");
  hub->setAllPossibleDefaults(&config, 1);
  setVisibility(simpleView, factory);
  // Two rows: NullSensor and the one sensor, now in S1.
  config.set("", "SensorCount", "2");
  editedSensor = 1;
}
