/*
 * Shows the restore offer in a modal loop of its own and handles the answer before returning. run
 * creates the element and loops until waiting turns false, which both an answer and the element's
 * closing bring about. answer works from inside that loop: it writes the standard configuration if
 * asked, passes the aircraft choice on in outcome, and stores the configuration version.
 */
#include "StartUpRestoreOffer.h"

#include "ConfigVersion.h"
#include "Context.h"
#include "IniFile.h"
#include "iniLastGoodCopy.h"
#include "LambdaModalContent.h"
#include "RestoreConfigElement.h"
#include "Skin.h"
#include "SystemManager.h"
#include "diagnostics.h"
#include "reportError.h"
#include "runModal.h"
#include "syncMaybe.h"
#include "utf8.h"

#include <IGUIEnvironment.h>
#include <IrrlichtDevice.h>

#include <string>

namespace {

// Answer bits of the offer.
constexpr int restoreAircraftBit = 1;
constexpr int restoreConfigBit = 2;
constexpr int remindLaterBit = 4;

}  // namespace

StartUpRestoreOffer::Outcome StartUpRestoreOffer::run(const std::function<void()>& eachPass) {
  outcome = Outcome();
  waiting = true;
  element = new RestoreConfigElement(context, true, [this](int bits) { answer(bits); });
  // Closing without an answer must end the loop too, and the pointer is cleared because the
  // element is gone.
  element->setClosedCallback([this] {
    waiting = false;
    element = nullptr;
  });
  LambdaModalContent offer;
  offer.done = [this] { return !waiting; };
  offer.onUpdate = eachPass;
  offer.onDraw = [this] { context->getIrrlichtDevice()->getGUIEnvironment()->drawAll(); };
  // Before the program's event queue and system step exist: the offer's buttons act through the GUI,
  // and the loop paces itself.
  ModalLoop loop;
  loop.device = context->getIrrlichtDevice();
  loop.clear = context->skin ? context->skin->getBackgroundColor() : irr::video::SColor(255, 0, 0, 0);
  runModal(loop, offer);
  // The loop can end with the offer still open; removing it runs the closed callback, and outcome
  // keeps its defaults.
  if (waiting && element) element->remove();
  waiting = false;
  return outcome;
}

// 3 sets both outcomes, 0 (cancel) sets none but still stores the version, and 4 returns before
// the file is touched.
void StartUpRestoreOffer::answer(int bits) {
  waiting = false;
  if (bits & restoreAircraftBit) outcome.restoreAircraft = true;
  if (bits & restoreConfigBit) {
    if (system) system->writeStandardConfig();
    outcome.configReplaced = true;
  }
  // "Remind me later" alone leaves the question open for the next start.
  if (!(bits & restoreAircraftBit) && (bits & remindLaterBit)) return;
  const std::string path = context->getPath("data/config.ini");
  // Read after writeStandardConfig, so that saving does not put older contents back.
  IniFile config(path);
  config.set("", "dontAskMajor", std::to_string(configMajorVersion));
  config.set("", "dontAskMinor", std::to_string(configMinorVersion));
  if (!saveKeepingCopy(config, path))
    reportError(context->getIrrlichtDevice(), L"Error: the answer to the restore offer could not be stored in " +
                                                  convertUtf8ToWString(path) + L"; it is asked again at the next start.");
  syncMaybe();
}
