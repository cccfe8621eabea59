#include "FusionScreens.h"

#include "CMBox.h"
#include "Context.h"
#include "GpsSourceDialog.h"
#include "diagnostics.h"
#include "guiUtilities.h"
#include "timing.h"
#include "utf8.h"

#include <IrrlichtDevice.h>

namespace {

constexpr int STEPS_PER_SECOND = 25;
constexpr unsigned int STEP_MS = 40;

}  // namespace

void printMessage(const std::wstring& text, irr::IrrlichtDevice* device) {
  if (!device) {
    diagText(convertWStringToUtf8String(text) + "\n");
    return;
  }
  showState(device, text.c_str());
}

void waitSeconds(const std::wstring& text, int seconds, irr::IrrlichtDevice* device) {
  for (int n = seconds; n >= 1; --n) {
    printMessage(text + L" starting in " + std::to_wstring(n) + L" seconds...", device);
    for (int i = 0; i < STEPS_PER_SECOND; ++i) {
      delay(STEP_MS);
      if (device) device->run();
    }
  }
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
  ::waitSeconds(text, seconds, context ? context->getIrrlichtDevice() : nullptr);
}

void FusionScreens::keepResponsive() {
  if (context && context->getIrrlichtDevice()) context->getIrrlichtDevice()->run();
}
