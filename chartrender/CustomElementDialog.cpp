#include "CustomElementDialog.h"

#include "CommonIniEditor.h"
#include "Context.h"
#include "FrameGate.h"
#include "IChart.h"
#include "IEventHub.h"
#include "IPanelNotices.h"
#include "InputSystem.h"
#include "IrrCompat.h"
#include "SensorManager.h"
#include "reportError.h"

#include <IGUIEnvironment.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

CustomElementDialog::CustomElementDialog(Context* appContext, IChart* database, bool newElement, int elementIndex)
    : context(appContext), chart(database), isNew(newElement), index(elementIndex) {}

CustomElementDialog::~CustomElementDialog() = default;

bool CustomElementDialog::readElement() {
  if (isNew) return true;
  // Only custom elements can be stored; the elements of installed data sets stay as they are.
  if (index >= 0 || index < -chart->getCustomElementCount()) return false;
  IChartElement* element = chart->getChartElement(index);
  if (!element) return false;
  element->writeToIni(&ini);
  chart->deleteCache();
  return true;
}

CommonIniEditor& CustomElementDialog::addForm(std::unique_ptr<CommonIniEditor> form) {
  forms.push_back(std::move(form));
  return *forms.back();
}

void CustomElementDialog::open(CommonIniEditor& form, const std::string& section) {
  form.setSection(section);
  form.edit(&ini);
  current = &form;
}

CommonIniEditor* CustomElementDialog::getVisibleForm() const {
  return current && current->isVisible() ? current : nullptr;
}

bool CustomElementDialog::run(const Step& afterConfirmation) {
  irr::IrrlichtDevice* device = context->getIrrlichtDevice();
  FrameGate frames(device);
  while (device->run() && getVisibleForm()) {
    if (context->sensorManager) context->sensorManager->Update();
    if (takeEvents(afterConfirmation)) return stored;
    // A cancelled form ends the dialog at once: nothing would be left to show.
    if (!getVisibleForm()) break;
    // The form was laid out for the old screen, and panels rebuilt for a new one must not find a
    // dialog still open behind them.
    if (context->yieldAndUpdate() != Context::NO_SCREEN_CHANGE) {
      current->cancelEdit();
      break;
    }
    if (frames.shallDraw()) drawFrame();
  }
  return stored;
}

// True when the dialog ended with the storing (successful or not).
bool CustomElementDialog::takeEvents(const Step& afterConfirmation) {
  IEventHub* events = context->eventHub;
  while (events && getVisibleForm() && events->isEventAvailable()) {
    CommonIniEditor& form = *current;
    form.processEvent(events->popEvent());
    if (!form.lastSuccess() || afterConfirmation(form) != STORE) continue;
    current = nullptr;
    stored = store();
    return true;
  }
  return false;
}

bool CustomElementDialog::store() {
  const bool done =
      isNew ? chart->addCustomChartElementFromIni(&ini) != 0 : chart->setCustomChartElementFromIni(&ini, index);
  if (!done) {
    // The database has logged why; the user must not believe the element was kept.
    reportError(context->getIrrlichtDevice(), L"Error: the custom element could not be stored.");
    return false;
  }
  if (context->panelNotices) context->panelNotices->onChartChanged();
  return true;
}

void CustomElementDialog::drawFrame() const {
  irr::IrrlichtDevice* device = context->getIrrlichtDevice();
  irr::video::IVideoDriver* driver = device->getVideoDriver();
  irrcompat::beginScene(driver, irr::video::SColor(255, 128, 128, 128));
  device->getGUIEnvironment()->drawAll();
  if (context->panelNotices) context->panelNotices->renderAfterGUI();
  if (context->inputSystem) context->inputSystem->render();
  driver->endScene();
}
