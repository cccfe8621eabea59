/*
 * Receives the device's events and leads them along a fixed path. Joystick reports are kept as
 * state and go no further; other events update the key states, are offered to the sub-receivers in
 * the order they were added and, if nobody takes them, wait in a bounded queue for popEvent.
 * Returning true from OnEvent tells the engine that the event is used up, so its GUI does not get
 * it. Releasing the Insert key also saves a screenshot.
 */
#include "EventReceiver.h"

#include "Context.h"
#include "FrameGate.h"
#include "IrrCompat.h"
#include "guiUtilities.h"
#include "redrawRequest.h"
#include "timing.h"

#include <IFileList.h>
#include <IFileSystem.h>
#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <ITimer.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <algorithm>
#include <cstring>

using namespace irr;

namespace {

bool isMouseEvent(const SEvent& event) { return event.EventType == EET_MOUSE_INPUT_EVENT; }

}  // namespace

EventReceiver::EventReceiver(Context* owner, int limit)
    : context(owner),
      device(owner->getIrrlichtDevice()),
      queueLimit(static_cast<size_t>(std::max(limit, 1))),
      keyDown(keyCount, false) {
  activateJoysticks();
}

EventReceiver::~EventReceiver() = default;

void EventReceiver::activateJoysticks() {
  if (!device || !device->activateJoysticks(joystickInfos)) {
    // With an empty list the loop below and the one in storeJoystickEvent have nothing to visit.
    // Otherwise one state and one change time are added per joystick, so the same index fits all
    // three arrays.
    joystickInfos.clear();
    return;
  }
  const uint32_t now = device->getTimer()->getRealTime();
  for (u32 i = 0; i < joystickInfos.size(); ++i) {
    SEvent::SJoystickEvent state;
    std::memset(&state, 0, sizeof(state));
    joystickStates.push_back(state);
    joystickChangeTimes.push_back(now);
  }
}

bool EventReceiver::OnEvent(const SEvent& event) {
  if (event.EventType == EET_JOYSTICK_INPUT_EVENT) return storeJoystickEvent(event.JoystickEvent);
  FrameGate::requestRedrawFor(event);
  if (irrcompat::isMemoryWarningEvent(event)) context->OnMustFreeMemory();
  if (event.EventType == EET_KEY_INPUT_EVENT && handleKey(event.KeyInput)) return true;
  if (offerToSubReceivers(event)) return true;
  enqueue(event);
  // The event is already queued here, so a mouse event over the overlay still reaches whoever
  // drains the queue; only the GUI beneath is kept from it.
  return coveredByMessageOverlay(event);
}

bool EventReceiver::storeJoystickEvent(const SEvent::SJoystickEvent& joystick) {
  for (u32 i = 0; i < joystickInfos.size(); ++i) {
    if (joystickInfos[i].Joystick != joystick.Joystick) continue;
    // The engine reports every joystick at every pass; only a change is news for the screen.
    if (!hlp_JoystickEventEquality(&joystick, &joystickStates[i])) {
      joystickChangeTimes[i] = static_cast<uint32_t>(getMilliSecs());
      requestRedraw();
    }
    joystickStates[i] = joystick;
    break;
  }
  return true;
}

bool EventReceiver::handleKey(const SEvent::SKeyInput& key) {
  // The code is used as an index into keyDown, so values outside the table are turned away first.
  if (key.Key < 0 || key.Key >= keyCount) return false;
  keyDown[key.Key] = key.PressedDown;
  // The actions below run on release, so a held key that repeats its press does not repeat them.
  if (key.PressedDown) return false;
  if (key.Key == KEY_INSERT) {
    saveScreenshot(context->getPath("Screenshots") + "/", device->getFileSystem(), device->getVideoDriver());
    return false;
  }
  if (key.Key == irrcompat::KEY_BROWSER_BACK) return handleBackKey();
  return false;
}

// The back key first leaves an edit box, then clicks the registered back button, and otherwise
// only drops the focus and reports the key as unused.
bool EventReceiver::handleBackKey() {
  gui::IGUIEnvironment* gui = device->getGUIEnvironment();
  gui::IGUIElement* focus = gui->getFocus();
  if (focus && focus->getType() == gui::EGUIET_EDIT_BOX) {
    gui->removeFocus(focus);
    return true;
  }
  gui::IGUIButton* button = backButton;
  // One press uses up the registration, even if the button turns out to be gone or hidden. The
  // tree test stands before the visibility test, so that one is asked only about a button still in
  // the GUI.
  backButton = nullptr;
  if (button && isInElementTree(gui->getRootGUIElement(), button) && irrcompat::isTrulyVisible(button)) {
    SEvent click;
    click.EventType = EET_GUI_EVENT;
    click.GUIEvent.EventType = gui::EGET_BUTTON_CLICKED;
    click.GUIEvent.Caller = button;
    click.GUIEvent.Element = nullptr;
    device->postEventFromUser(click);
    return true;
  }
  if (focus) gui->removeFocus(focus);
  return false;
}

bool EventReceiver::offerToSubReceivers(const SEvent& event) {
  // A receiver must not add or remove receivers from within its OnEvent, as that could invalidate
  // this iteration.
  for (IEventReceiver* receiver : subReceivers) {
    if (receiver->OnEvent(event)) return true;
  }
  return false;
}

void EventReceiver::enqueue(const SEvent& event) {
  // A queue nobody drains must not grow without end: the oldest backlog goes as a whole.
  if (queue.size() >= queueLimit) queue.clear();
  queue.push_back(event);
}

bool EventReceiver::coveredByMessageOverlay(const SEvent& event) const {
  if (!overlayVisible || !overlayBoxSet || !isMouseEvent(event)) return false;
  const s32 x = event.MouseInput.X;
  const s32 y = event.MouseInput.Y;
  // The edges belong to the box: one from 10 to 20 covers both x = 10 and x = 20.
  return overlayBox.UpperLeftCorner.X <= x && x <= overlayBox.LowerRightCorner.X &&
         overlayBox.UpperLeftCorner.Y <= y && y <= overlayBox.LowerRightCorner.Y;
}

void EventReceiver::addSubEventReceiver(IEventReceiver* receiver) { subReceivers.push_back(receiver); }

void EventReceiver::removeSubEventReceiver(IEventReceiver* receiver) {
  // Removes one entry only, so a receiver added twice must be removed twice; an unknown one is
  // ignored.
  const auto it = std::find(subReceivers.begin(), subReceivers.end(), receiver);
  if (it != subReceivers.end()) subReceivers.erase(it);
}

SEvent EventReceiver::popEvent() {
  // The queue must not be empty, since front() on an empty container is undefined.
  const SEvent event = queue.front();
  queue.pop_front();
  return event;
}

void EventReceiver::setMessageOverlayBox(const core::rect<int>* box) {
  overlayBoxSet = box != nullptr;
  if (box) overlayBox = *box;
}

void saveScreenshot(const std::string& directory, io::IFileSystem* fs, video::IVideoDriver* driver) {
  if (!fs || !driver) return;
  // The picture is written under a bare file name, so the working directory is changed for the
  // whole process and has to be restored at the end.
  const io::path previous = fs->getWorkingDirectory();
  if (!fs->changeWorkingDirectoryTo(directory.c_str())) return;
  video::IImage* image = driver->createScreenShot(video::ECF_UNKNOWN, video::ERT_STEREO_RIGHT_BUFFER);
  if (image) {
    io::IFileList* list = fs->createFileList();
    // The file count is only a starting point: with a count of 5 the search begins at 5.png and
    // moves up past names already taken, so no existing picture is overwritten.
    unsigned number = list ? list->getFileCount() : 0;
    if (list) list->drop();
    while (fs->existFile((std::to_string(number) + ".png").c_str())) ++number;
    driver->writeImageToFile(image, (std::to_string(number) + ".png").c_str());
    image->drop();
  }
  fs->changeWorkingDirectoryTo(previous);
}

bool hlp_JoystickEventEquality(const SEvent::SJoystickEvent* a, const SEvent::SJoystickEvent* b) {
  if (a->Joystick != b->Joystick || a->POV != b->POV || a->ButtonStates != b->ButtonStates) return false;
  // The axes are compared exactly, so the smallest movement counts as a change.
  return std::equal(std::begin(a->Axis), std::end(a->Axis), std::begin(b->Axis));
}
