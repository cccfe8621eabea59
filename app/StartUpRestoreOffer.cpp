#include "StartUpRestoreOffer.h"

#include "ConfigVersion.h"
#include "Context.h"
#include "FrameGate.h"
#include "IniFile.h"
#include "iniLastGoodCopy.h"
#include "IrrCompat.h"
#include "RestoreConfigElement.h"
#include "Skin.h"
#include "StepPacer.h"
#include "SystemManager.h"
#include "diagnostics.h"
#include "reportError.h"
#include "syncMaybe.h"
#include "utf8.h"

#include <IGUIEnvironment.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <string>

namespace {

// Answer bits of the offer.
constexpr int restoreAircraftBit = 1;
constexpr int restoreConfigBit = 2;
constexpr int remindLaterBit = 4;

}  // namespace

StartUpRestoreOffer::Outcome StartUpRestoreOffer::run(const std::function<void()>& frame) {
  outcome = Outcome();
  waiting = true;
  element = new RestoreConfigElement(context, true, [this](int bits) { answer(bits); });
  element->setClosedCallback([this] {
    waiting = false;
    element = nullptr;
  });
  irr::IrrlichtDevice* device = context->getIrrlichtDevice();
  FrameGate frames(device);
  StepPacer pacer;
  while (waiting && device->run()) {
    device->yield();
    if (frame) {
      frame();
    } else if (frames.shallDraw()) {
      drawFrame();
    }
    pacer.pace();
  }
  if (waiting && element) element->remove();
  waiting = false;
  return outcome;
}

void StartUpRestoreOffer::drawFrame() {
  irr::video::IVideoDriver* driver = context->getIrrlichtDevice()->getVideoDriver();
  const irr::video::SColor background = context->skin ? context->skin->getBackgroundColor() : irr::video::SColor(255, 0, 0, 0);
  irrcompat::beginScene(driver, background);
  context->getIrrlichtDevice()->getGUIEnvironment()->drawAll();
  driver->endScene();
}

void StartUpRestoreOffer::answer(int bits) {
  waiting = false;
  if (bits & restoreAircraftBit) outcome.restoreAircraft = true;
  if (bits & restoreConfigBit) {
    if (context->systemManager) context->systemManager->writeStandardConfig();
    outcome.configReplaced = true;
  }
  // "Remind me later" alone leaves the question open for the next start.
  if (!(bits & restoreAircraftBit) && (bits & remindLaterBit)) return;
  const std::string path = context->getPath("data/config.ini");
  IniFile config(path);
  config.set("", "dontAskMajor", std::to_string(configMajorVersion));
  config.set("", "dontAskMinor", std::to_string(configMinorVersion));
  if (!saveKeepingCopy(config, path))
    reportError(context->getIrrlichtDevice(), L"Error: the answer to the restore offer could not be stored in " +
                                                  convertUtf8ToWString(path) + L"; it is asked again at the next start.");
  syncMaybe();
}
