/*
 * Runs the step shared by the program's loops, follows window size changes and opens web pages.
 * yieldAndUpdate steps the frame and continues in yieldAfterFrameStep, which compares the driver's
 * screen size with the remembered one. A difference starts a wait that a further change restarts;
 * afterwards, with no resize lock held, applyScreenChange recomputes the layout values and runs
 * the resize callbacks between the managers' begin and finish calls. Managers, path resolver and
 * notice may be null, and their part is then skipped.
 */
#include "Context.h"

#include "IContextManagers.h"
#include "IPathResolver.h"
#include "IUserNotice.h"
#include "ScreenSizes.h"
#include "diagnostics.h"
#include "redrawRequest.h"
#include "stringUtils.h"
#include "timing.h"
#include "utf8.h"

#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <cstring>

namespace {

// Only web pages leave the program; control characters have no place in an address.
bool isWebAddress(const std::string& address) {
  if (!isStringPrefixEqual(address, "http://") && !isStringPrefixEqual(address, "https://")) return false;
  for (const char c : address) {
    // Where char is signed, UTF-8 bytes above 127 would otherwise be negative and count as control
    // characters.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return false;
  }
  return true;
}

// How long the window size must stay still before a change is applied.
constexpr double screenSettleSecs = 1.0;

irr::core::dimension2du screenSizeOf(irr::IrrlichtDevice* device) {
  return device->getVideoDriver()->getScreenSize();
}

}  // namespace

Context::Context(irr::IrrlichtDevice* engineDevice) {
  device = engineDevice;
  if (!device) return;
  // Remembered here so that the first step does not take the starting size for a change.
  rememberScreenSize();
  calculateScreenDependentParams();
}

std::string Context::getPath(const std::string& relative) {
  return pathResolver ? pathResolver->getAbsolutePath(relative) : relative;
}

LaunchOutcome Context::startUrlOpener(const std::vector<std::string>& arguments) {
  return launchProgramWithin(arguments, urlOpenerWaitMs);
}

void Context::gotoURL(const std::string& address) {
  if (!isWebAddress(address)) {
    diag("gotoURL: not a web address, not opened: %s\n", address.c_str());
    return;
  }
  // The address is one argument of the opener, never text for a shell.
  const LaunchOutcome outcome = launcher({urlOpener, address});
  if (outcome.startError != 0) {
    diag("gotoURL: %s could not be started (%s): %s\n", urlOpener.c_str(), std::strerror(outcome.startError),
         address.c_str());
  } else if (outcome.failed()) {
    diag("gotoURL: %s ended with exit code %d: %s\n", urlOpener.c_str(), outcome.exitCode, address.c_str());
  } else {
    diag("gotoURL: %s opens %s\n", urlOpener.c_str(), address.c_str());
    // Success leaves here; both kinds of failure go on to the notice.
    return;
  }
  if (notice) {
    notice->showMessageBox(L"No web browser could be opened.\nThe page's address is:\n" + convertUtf8ToWString(address));
  }
}

void Context::OnMustFreeMemory() {
  if (managers) managers->freeMemory();
}

int Context::yieldAndUpdate() {
  if (managers) managers->stepFrame(false);
  return yieldAfterFrameStep();
}

int Context::yieldAfterFrameStep() {
  if (managers) managers->serveStep();
  pacer.pace();

  if (!device) return NO_SCREEN_CHANGE;
  if (screenSizeChanged()) {
    diag("screen change detected\n");
    screenChangePending = true;
    lastSizeChangeSecs = getSecs();
    // The next step compares with this size, so only a further change restarts the wait: changes
    // at 10.0 s and 10.8 s are applied in the first step after 11.8 s.
    rememberScreenSize();
  } else if (!screenChangePending) {
    return NO_SCREEN_CHANGE;
  }
  // The change stays pending under the lock, and the settling time keeps running meanwhile.
  if (isResizeLocked()) return SCREEN_CHANGE_PENDING;
  if (getSecs() - lastSizeChangeSecs <= screenSettleSecs) return SCREEN_CHANGE_PENDING;
  applyScreenChange();
  return SCREEN_CHANGED;
}

void Context::rememberScreenSize() {
  const irr::core::dimension2du size = screenSizeOf(device);
  seenWidth = size.Width;
  seenHeight = size.Height;
}

bool Context::screenSizeChanged() {
  const irr::core::dimension2du size = screenSizeOf(device);
  return size.Width != seenWidth || size.Height != seenHeight;
}

void Context::applyScreenChange() {
  // Cleared before the callbacks run, so a system step made from within one does not apply the
  // same change again.
  screenChangePending = false;
  // Comes before the managers and callbacks, which can then read the new sizes.
  calculateScreenDependentParams();
  diag("processing screen change\n");
  if (managers) managers->beginScreenChange();
  // A callback may remove itself or others, so the ids are taken first.
  std::vector<int> ids;
  for (const auto& entry : resizeCallbacks) ids.push_back(entry.first);
  for (int id : ids) {
    const auto it = resizeCallbacks.find(id);
    // Looked up again because an earlier callback may have removed this one; a callback added
    // under a new id waits for the next screen change.
    if (it != resizeCallbacks.end()) it->second();
  }
  if (managers) managers->finishScreenChange();
  requestRedraw();
}

int Context::addResizeCallback(const std::function<void()>& callback) {
  int id = nextCallbackId;
  if (freeCallbackIds.empty()) {
    ++nextCallbackId;
  } else {
    // With 0, 1 and 2 handed out and 1 then 0 freed, the next calls get 1, 0 and 3.
    id = freeCallbackIds.front();
    freeCallbackIds.pop_front();
  }
  resizeCallbacks[id] = callback;
  return id;
}

void Context::removeResizeCallback(int id) {
  // An id not in use must not reach the free list: listed twice, it would go to two callers and
  // the second callback would replace the first.
  if (resizeCallbacks.erase(id) == 0) return;
  freeCallbackIds.push_back(id);
}

void Context::calculateScreenDependentParams() {
  // Without a device the values keep what they held, zero in a bare context.
  if (!device) return;
  const irr::core::dimension2du size = screenSizeOf(device);
  layoutWidth = size.Width;
  layoutHeight = size.Height;
  screenArea = static_cast<int32_t>(size.Width * size.Height);
  const ScreenSizes sizes = ScreenSizes::of(size.Width, size.Height);
  recommendedButtonWidth = sizes.buttonWidth;
  recommendedButtonHeight = sizes.buttonHeight;
  dialogWidth = sizes.dialogWidth;
  portrait = sizes.portrait;
}
