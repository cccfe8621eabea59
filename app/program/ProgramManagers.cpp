#include "ProgramManagers.h"

#include "ConcurrentImageLoader.h"
#include "Context.h"
#include "HWInputManager.h"
#include "IRPC.h"
#include "IniFile.h"
#include "InputSystem.h"
#include "PanelManager.h"
#include "SensorManager.h"
#include "Skin.h"
#include "WipeInput.h"
#include "guiUtilities.h"
#include "keyboardLayouts.h"

#include <memory>
#include <vector>

void ProgramManagers::serveStep() {
  // The usage tracker updates first once it exists.
  if (context->cloudClient) context->cloudClient->update();
  if (context->hwInputManager) context->hwInputManager->update();
  if (context->imageLoader) context->imageLoader->update();
  // The radar meshes are taken over here once the radar manager exists.
}

void ProgramManagers::beginScreenChange() {
  setKeypadOrientation(keyBoardDefs, context->portrait);
  showState(context->getIrrlichtDevice(), L"Please wait...");
  if (context->skin) context->skin->OnScreenChanged();
}

void ProgramManagers::finishScreenChange() {
  IniFile config(context->getPath("data/config.ini"));
  if (context->panelManager) context->panelManager->OnScreenChanged(&config);
  // The procedure manager lays out anew here once it exists.
  delete context->inputSystem;
  context->inputSystem = createInputSystem(context);
  context->inputSystem->loadInputSettingsFromIni(config);
  if (context->sensorManager) context->sensorManager->OnScreenChanged();
  // The aircraft and update managers follow here once they exist.
}

void ProgramManagers::freeMemory() {
  if (context->panelManager) context->panelManager->OnMustFreeMemory();
}

InputSystem* ProgramManagers::createInputSystem(Context* context) {
  std::vector<std::unique_ptr<IInput>> further;
  further.push_back(std::make_unique<WipeInput>(context, irr::video::SColor(255, 255, 255, 255), 10));
  return new InputSystem(context, keyBoardDefs, "media/change.png", std::move(further), false);
}
