/*
 * Asks for a recording's file name in a modal dialog and turns the answer into what a recorder
 * needs: a path and a map of sensors. setup runs RecordingNameScreen, whose answer comes from
 * answerOf; on ACCEPT it passes the text to choose, which builds the path and looks up the
 * sensors. Create uses what the last choose stored, so setup or choose must come first. A
 * cancelled setup leaves the earlier values in place.
 */
#include "LogFileForwarderFactory.h"

#include "Context.h"
#include "IModalContent.h"
#include "IModalScreenHost.h"
#include "ISensorList.h"
#include "LogFileForwarder.h"
#include "StandardDialogs.h"
#include "hostedModalLoop.h"
#include "utf8.h"

#include <irrlicht.h>

using namespace irr;

namespace {

enum DialogIds { EDIT_BOX = 1000, OK_BUTTON = 1001, CANCEL_BUTTON = 1002 };
// The text-input system offers its destination keyboard for edit boxes of this id.
constexpr s32 DESTINATION_EDIT = -6;

enum class Answer { NONE, ACCEPT, CANCEL };

Answer answerOf(const SEvent& event) {
  if (event.EventType != EET_GUI_EVENT) return Answer::NONE;
  const SEvent::SGUIEvent& gui = event.GUIEvent;
  if (gui.EventType == gui::EGET_EDITBOX_ENTER) return Answer::ACCEPT;
  // The id is read from the caller, so a click without one has to be dropped first.
  if (gui.EventType != gui::EGET_BUTTON_CLICKED || gui.Caller == nullptr) return Answer::NONE;
  if (gui.Caller->getID() == OK_BUTTON) return Answer::ACCEPT;
  return gui.Caller->getID() == CANCEL_BUTTON ? Answer::CANCEL : Answer::NONE;
}

// The name dialog: the sensors keep running under it; OK, Enter, Cancel or a change of the screen
// ends it.
class RecordingNameScreen : public IModalContent {
 public:
  RecordingNameScreen(gui::IGUIEnvironment* environment, IModalScreenHost* screenHost)
      : environment(environment), screenHost(screenHost) {}

  void processEvent(const SEvent& event) override { answer = answerOf(event); }
  bool isDone() const override { return answer != Answer::NONE || screenChanged; }
  void onScreenChange(bool) override { screenChanged = true; }
  void draw() override {
    environment->drawAll();
    if (screenHost != nullptr) screenHost->renderInput();
  }

  Answer answer = Answer::NONE;

 private:
  gui::IGUIEnvironment* environment;
  IModalScreenHost* screenHost;
  bool screenChanged = false;
};

}  // namespace

LogFileForwarderFactory::LogFileForwarderFactory(Context* context, const ISensorList* hub, IModalScreenHost* screenHost)
    : context(context), hub(hub), screenHost(screenHost) {}

std::string safeRecordingName(const std::wstring& typedName) {
  std::string name = convertWStringToUtf8String(typedName);
  // Works on UTF-8 bytes, so a letter outside ASCII gives several underscores: "ü" is two bytes,
  // and "Süd 1" becomes "S__d_1". Slashes and dots are replaced too, so the typed text adds no
  // folder or extension.
  for (char& c : name) {
    const bool safe = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_';
    if (!safe) c = '_';
  }
  return name;
}

void LogFileForwarderFactory::choose(const std::wstring& typedName) {
  // The sensors are fixed at this moment; a default sensor chosen later enters the map only at the
  // next call.
  sensors.clear();
  for (int t = 0; t < ISensorData::TYPE_COUNT; ++t) {
    const auto type = static_cast<ISensorData::Type>(t);
    sensors[type] = hub->getDefaultSensor(type);
  }
  fileName = context->getPath("Logs/") + safeRecordingName(typedName) + ".dat";
}

ISensorForwarder* LogFileForwarderFactory::Create() { return new LogFileForwarder(fileName, sensors); }

bool LogFileForwarderFactory::setup() {
  IrrlichtDevice* device = context->device;
  if (device == nullptr || context->eventHub == nullptr) return false;
  gui::IGUIEnvironment* environment = device->getGUIEnvironment();
  const std::wstring prompt = L"Please enter the new logfile name (characters: 0-9,A-Z,a-z,-,_):\n(Folder: " +
                              convertUtf8ToWString(context->getPath("Logs/")) + L")";
  gui::IGUIWindow* dialog =
      addInputDialog(environment, L"", prompt.c_str(), L"Logfile", true, true, EDIT_BOX, OK_BUTTON, CANCEL_BUTTON);
  dialog->setDraggable(false);
  gui::IGUIElement* editBox = dialog->getElementFromId(EDIT_BOX, true);
  // The lookup above needs the old id, so the change comes after it.
  editBox->setID(DESTINATION_EDIT);
  RecordingNameScreen screen(environment, screenHost);
  runModal(hostedModalLoop(context, screenHost, video::SColor(0xFF7F7F7F)), screen);
  // A stopped device leaves the dialog to the closing GUI.
  if (!screen.isDone()) return false;
  // The text is read before remove(), because the edit box is a child of the dialog and goes with
  // it.
  if (screen.answer == Answer::ACCEPT) choose(editBox->getText());
  dialog->remove();
  return screen.answer == Answer::ACCEPT;
}
