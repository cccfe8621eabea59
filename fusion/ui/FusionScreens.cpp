#include "FusionScreens.h"

#include "CMBox.h"
#include "Context.h"
#include "GpsSourceDialog.h"
#include "LambdaModalContent.h"
#include "diagnostics.h"
#include "guiUtilities.h"
#include "hostedModalLoop.h"
#include "redrawRequest.h"
#include "timing.h"
#include "utf8.h"

#include <IrrlichtDevice.h>

#include <algorithm>
#include <cstdint>

namespace {

constexpr uint64_t COUNTDOWN_SECOND_MS = 1000;

std::wstring countdownText(const std::wstring& text, uint64_t secondsLeft) {
  return text + L" starting in " + std::to_wstring(secondsLeft) + L" seconds...";
}

// The whole seconds left until the due time, counted up: the number the countdown shows.
uint64_t countdownSecondsLeft(uint64_t dueMs, uint64_t nowMs) {
  return nowMs >= dueMs ? 0 : (dueMs - nowMs + COUNTDOWN_SECOND_MS - 1) / COUNTDOWN_SECOND_MS;
}

}  // namespace

void printMessage(const std::wstring& text, irr::IrrlichtDevice* device) {
  if (!device) {
    diagText(convertWStringToUtf8String(text) + "\n");
    return;
  }
  showState(device, text.c_str());
}

bool FusionScreens::chooseGpsSource(GpsSourceChoice& choice, IConfigSaveCallback* callback) {
  return GpsSourceDialog(context, host, panels, bluetooth).run(choice, callback);
}

void FusionScreens::showMessage(const std::wstring& text) {
  irr::IrrlichtDevice* device = context ? context->getIrrlichtDevice() : nullptr;
  if (!device) {
    diagText(convertWStringToUtf8String(text) + "\n");
    return;
  }
  // The box belongs to the GUI tree and removes itself when closed.
  new CMBox(device, text, 0.75f, 0.75f, L"OK", nullptr, -1, -1, true, irr::gui::EGUIA_CENTER,
            irr::gui::EGUIA_CENTER);
}

void FusionScreens::printMessage(const std::wstring& text) {
  ::printMessage(text, context ? context->getIrrlichtDevice() : nullptr);
}

void FusionScreens::waitSeconds(const std::wstring& text, int seconds) {
  irr::IrrlichtDevice* device = context ? context->getIrrlichtDevice() : nullptr;
  if (seconds <= 0) return;
  if (!device) {
    // Nobody sees a screen to get ready by: the log says what starts, at once.
    diagText(convertWStringToUtf8String(countdownText(text, static_cast<uint64_t>(seconds))) + "\n");
    return;
  }
  const uint64_t dueMs = getMilliSecs() + static_cast<uint64_t>(seconds) * COUNTDOWN_SECOND_MS;
  LambdaModalContent countdown;
  countdown.done = [dueMs] { return getMilliSecs() >= dueMs; };
  countdown.onDraw = [device, &text, dueMs] {
    // At least 1: the clock may pass the end between the loop's question and this frame.
    const uint64_t left = std::max<uint64_t>(1, countdownSecondsLeft(dueMs, getMilliSecs()));
    drawStateText(device, countdownText(text, left).c_str());
    // The number changes at the next whole second before the end.
    requestRedrawAt(dueMs - (left - 1) * COUNTDOWN_SECOND_MS);
  };
  ModalLoop loop = hostedModalLoop(context, host, irr::video::SColor(255, 0, 0, 0));
  // Taps wait in the queue for the screen beneath, which the countdown only holds back.
  loop.events = nullptr;
  runModal(loop, countdown);
}

void FusionScreens::keepResponsive() {
  if (context && context->getIrrlichtDevice()) context->getIrrlichtDevice()->run();
}
