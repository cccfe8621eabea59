/*
 * Keeps the device settings in an INI store, applies them to cached flags and a serial port, and
 * feeds the bytes received there to the input parsers. update passes the bytes singly to the
 * framer, which has the event parser attached. Edits and resets go through applyConfig, which
 * reopens the port and sends the brightness again.
 */
#include "HWInputManager.h"

#include "Context.h"
#include "DrawFocusGUIElement.h"
#include "IniEditor.h"
#include "IniEditorGUIElement.h"
#include "IniFile.h"
#include "NMEAEventParser.h"
#include "NMEASentenceFramer.h"
#include "Serial.h"
#include "brightnessSentence.h"
#include "diagnostics.h"
#include "iniSection.h"
#include "reportError.h"
#include "syncMaybe.h"
#include "utf8.h"

#include <IGUIEnvironment.h>
#include <IrrlichtDevice.h>

#include <algorithm>

namespace {

const char* const SETTINGS_FILE = "data/builtInConfig.ini";
const char* const NO_PORT = "None";

// The application's settings form over the store, in the GUI tree until it is answered; it goes
// without an answer after a change of the screen size.
HWInputManager::FormOpener applicationForm(Context* context) {
  return [context](IniFile* settings, const std::wstring& descriptor, std::function<void()> onConfirm) {
    auto* element = new IniEditorGUIElement(new IniEditor(context, "", descriptor, nullptr), nullptr, true);
    // The confirm callback runs while the element is still in the GUI tree; remove comes last
    // because it can release the element.
    element->edit(settings, [element, onConfirm] {
      onConfirm();
      element->remove();
    });
  };
}

}  // namespace

HWInputManager::HWInputManager(Context* owner)
    : context(owner), device(owner->device), formOpener(applicationForm(owner)) {
  settings = new IniFile(settingsPath());
  // Needs the store loaded just above, but no parser: bytes are read only in update.
  applyConfig();
  sentenceParser = new NMEASentenceFramer();
  eventParser = new NMEAEventParser(device, device->getGUIEnvironment(), this);
  sentenceParser->setAdditionalParser(eventParser);
  // Kept by this manager as well, so that a cleared GUI cannot leave it dangling.
  focusFrame = new DrawFocusGUIElement(context);
  eventParser->setFocusFrame(focusFrame);
}

HWInputManager::~HWInputManager() {
  // remove takes the frame out of the GUI tree, and drop then gives up this manager's own
  // reference.
  focusFrame->remove();
  focusFrame->drop();
  delete serial;
  delete sentenceParser;
  delete eventParser;
  delete settings;
}

std::string HWInputManager::settingsPath() const { return context->getPath(SETTINGS_FILE); }

void HWInputManager::applyConfig() {
  autoSensors = getFromIniSection(*settings, "", "autoSensors", false);
  shutdownForExit = getFromIniSection(*settings, "", "shutdownForExit", false);
  removeFullBattery = getFromIniSection(*settings, "", "removeFullBattery", false);
  openSerialPort();
  // Sends the unchanged level again, since a newly opened port has not been given it; this must
  // follow openSerialPort, which sets portOpen.
  setDesiredBrightness(desiredBrightness);
}

void HWInputManager::openSerialPort() {
  // On the first call serial is still null, which delete accepts.
  delete serial;
  serial = new Serial();
  const std::string port = settings->get("", "serialPort", NO_PORT);
  // A port that cannot be opened stays closed: it reads nothing and drops what is sent.
  portOpen = port != NO_PORT && serial->open(9600, port, false, false);
}

void HWInputManager::update() {
  // A cleared GUI leaves the frame without a parent, so it is added to the root again. Later
  // children are drawn over earlier ones, so it must also be the last child to stay on top.
  irr::gui::IGUIElement* parent = focusFrame->getParent();
  if (!parent) {
    device->getGUIEnvironment()->getRootGUIElement()->addChild(focusFrame);
  } else if (*parent->getChildren().getLast() != focusFrame) {
    parent->bringToFront(focusFrame);
  }
  const int received = serial->recv(receiveBuffer, sizeof(receiveBuffer));
  if (received <= 0) return;
  diagText(std::string(receiveBuffer, static_cast<size_t>(received)));
  for (int i = 0; i < received; ++i) sentenceParser->doStep(receiveBuffer[i]);
}

void HWInputManager::setDesiredBrightness(int percent) {
  // The level is kept even without an open port, so that applyConfig can send it once there is
  // one. 130 is stored as 100 and -5 as 0.
  desiredBrightness = std::clamp(percent, 0, 100);
  // Without the box of buttons there is nobody to tell, and nothing to log.
  if (!serial || !portOpen) return;
  const std::string sentence = createBRLED(brightnessLevel(desiredBrightness));
  serial->send(sentence.data(), static_cast<unsigned int>(sentence.size()));
  diagText(sentence);
}

void HWInputManager::setZoomHandler(std::function<void(bool)> handler) { eventParser->setZoomHandler(std::move(handler)); }

std::wstring HWInputManager::settingsDescriptor(const std::list<std::string>& serialPorts) {
  std::wstring ports = L"None";
  for (const std::string& port : serialPorts) {
    diag("found serial port: %s\n", port.c_str());
    // The escaped semicolon separates the choices inside one field, while a bare one ends the row;
    // one port "COM3" gives "None\;COM3".
    ports += L"\\;" + convertUtf8ToWString(port);
  }
  return L"serialPort,User Input Serial Port: ," + ports + L",ONE_OF;" +
         L"autoSensors,Automatically use last sensors on startup,0,BOOLEAN;" +
         L"shutdownForExit,Replace exit button by shutdown button (Linux\\, rooted Android),0,BOOLEAN;" +
         L"removeFullBattery,Remove battery indication if full or unknown,0,BOOLEAN;";
}

void HWInputManager::edit() {
  // The callback holds this manager by plain pointer, so the manager must still exist when the
  // form is confirmed.
  formOpener(settings, settingsDescriptor(findSerialPorts()), [this] {
    storeSettings();
    applyConfig();
  });
}

void HWInputManager::restoreDefaultConfig() {
  delete settings;
  // With an empty store the lookups fall back to the defaults given in the code: the three flags
  // are false and the port is "None".
  settings = new IniFile();
  applyConfig();
  storeSettings();
  applyConfig();
}

void HWInputManager::keepSensorAnswer() {
  // A choice the user made in the settings form stands.
  if (settings->isAvailable("", "autoSensors")) return;
  settings->set("", "autoSensors", "1");
  // Set directly instead of through applyConfig, which would also reopen the serial port.
  autoSensors = true;
  storeSettings();
}

void HWInputManager::storeSettings() {
  const std::string path = settingsPath();
  if (!settings->save(path))
    reportError(device, L"Error: the device settings could not be saved to " + convertUtf8ToWString(path) + L".");
  // Runs after a failed save as well; only the error report depends on the result.
  syncMaybe();
}
