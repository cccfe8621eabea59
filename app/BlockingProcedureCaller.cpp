/*
 * Runs a modal loop that updates the RPC client in its passes. The answer comes back through
 * OnProcedureResult or OnProcedureError, which run the stored handler, keep what it returned and
 * clear the waiting flag on which the loop ends. The handlers are stored for one wait only, so
 * outside a wait there is none to call and the received data is deleted here.
 */
#include "BlockingProcedureCaller.h"

#include "CMBox.h"
#include "Drawer2D.h"
#include "IRPC.h"
#include "IRPCValue.h"
#include "LambdaModalContent.h"
#include "ScreenSizes.h"
#include "redrawRequest.h"
#include "runModal.h"
#include "timing.h"
#include "utf8.h"

#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <cmath>

using namespace irr;

namespace {

// The spinner's turn rate.
constexpr double kSpinnerDegreesPerSecond = 72.0;

}  // namespace

BlockingProcedureCaller::BlockingProcedureCaller(IRPC* client, IrrlichtDevice* device, Drawer2D* drawer,
                                                 video::ITexture* spinner)
    : client(client), device(device), driver(device->getVideoDriver()), drawer(drawer), spinner(spinner) {
  // Returning false makes blockForResult report failure once the message box has been created. The
  // handler deletes the data itself, as each ErrorHandler must.
  defaultErrorHandler = [this](int, const std::string& message, IRPCValue* data, unsigned) {
    // The GUI root owns the box.
    new CMBox(this->device, convertUtf8ToWString(message), 0.75f, 0.75f, L"OK", nullptr, -1, -1, true,
              gui::EGUIA_CENTER, gui::EGUIA_CENTER);
    delete data;
    return false;
  };
}

BlockingProcedureCaller::~BlockingProcedureCaller() {
  if (client) client->removeProcedureCaller(this);
}

int BlockingProcedureCaller::spinnerSide(core::dimension2du screen) {
  // As high as a button, so it keeps a finger's size whatever the screen.
  return ScreenSizes::of(screen.Width, screen.Height).buttonHeight;
}

float BlockingProcedureCaller::spinnerAngle(double seconds) {
  // At 72 degrees a second a full turn takes 5 seconds: 1.5 s gives -108, and 6 s gives 432 % 360
  // = 72, hence -72. The remainder is taken in whole numbers before the conversion to float, so a
  // large clock value costs no precision.
  return -static_cast<float>(static_cast<long long>(std::llround(seconds * kSpinnerDegreesPerSecond)) % 360);
}

bool BlockingProcedureCaller::blockForResult(unsigned userValue, const ResultHandler& onResult,
                                             const std::function<void()>& perFrame) {
  return blockForResult(userValue, onResult, defaultErrorHandler, perFrame);
}

bool BlockingProcedureCaller::blockForResult(unsigned userValue, const ResultHandler& onResult,
                                             const ErrorHandler& onError, const std::function<void()>& perFrame) {
  IEventReceiver* receiver = device->getEventReceiver();
  device->setEventReceiver(nullptr);
  // The answer must not be delivered before this point: the flag is set here whatever came
  // earlier, and the loop would then wait for an answer that has already been used up.
  awaitedUserValue = userValue;
  waiting = true;
  result = false;
  currentResultHandler = onResult;
  currentErrorHandler = onError;
  LambdaModalContent wait;
  wait.done = [this] { return !waiting; };
  wait.onUpdate = [this] {
    if (client) client->update();
    // The spinner turns: a frame each pass while the window shows it.
    if (waiting && device->isWindowActive()) requestRedraw();
  };
  // The reference to perFrame stays valid because the loop ends before this function returns.
  wait.onDraw = [this, &perFrame] {
    drawSpinner();
    if (perFrame) perFrame();
  };
  // The receiver is detached: the wait takes no input and has no system step of its own.
  ModalLoop loop;
  loop.device = device;
  runModal(loop, wait);
  device->setEventReceiver(receiver);
  // A late answer must not reach handlers whose caller has moved on; it is deleted instead.
  currentResultHandler = nullptr;
  currentErrorHandler = nullptr;
  // The flag is still set when the loop ended without the awaited answer, for instance because the
  // window closed; the handler's result does not count then.
  return !waiting && result;
}

void BlockingProcedureCaller::drawSpinner() {
  if (!spinner || !drawer) return;
  const core::dimension2du screen = driver->getScreenSize();
  const float side = static_cast<float>(spinnerSide(screen));
  drawer->draw(spinner, core::vector2d<float>(screen.Width / 2.0f, screen.Height / 2.0f),
               core::dimension2d<float>(side, side), spinnerAngle(getSecs()), core::vector2d<float>(0.5f, 0.5f));
}

void BlockingProcedureCaller::OnProcedureResult(IRPCValue* value, unsigned userValue) {
  result = currentResultHandler ? currentResultHandler(value, userValue) : false;
  if (!currentResultHandler) delete value;
  // With 7 awaited, an answer carrying 7 ends the wait, while one carrying 5 leaves the loop
  // running.
  waiting = userValue != awaitedUserValue;
}

void BlockingProcedureCaller::OnProcedureError(int code, const std::string& message, IRPCValue* data,
                                               unsigned userValue) {
  result = currentErrorHandler ? currentErrorHandler(code, message, data, userValue) : false;
  if (!currentErrorHandler) delete data;
  waiting = userValue != awaitedUserValue;
}
