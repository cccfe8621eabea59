#include "CustomElementDialog.h"

#include "CommonIniEditor.h"
#include "Context.h"
#include "IChart.h"
#include "IPanelNotices.h"
#include "InputSystem.h"
#include "LambdaModalContent.h"
#include "reportError.h"
#include "runModal.h"

#include <IGUIEnvironment.h>
#include <IrrlichtDevice.h>

CustomElementDialog::CustomElementDialog(Context* appContext, const ChartRenderServices& dialogServices,
                                         IChart* database, bool newElement, int elementIndex)
    : context(appContext), services(dialogServices), chart(database), isNew(newElement), index(elementIndex) {}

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
  LambdaModalContent dialog;
  dialog.onEvent = [this, &afterConfirmation](const irr::SEvent& event) { takeEvent(event, afterConfirmation); };
  // A cancelled form ends the dialog at once: nothing would be left to show.
  dialog.done = [this] { return getVisibleForm() == nullptr; };
  // The form was laid out for the old screen, and panels rebuilt for a new one must not find a
  // dialog still open behind them.
  dialog.onChange = [this](bool) { current->cancelEdit(); };
  dialog.onDraw = [this] { drawFrame(); };
  runModal(modalLoopOf(context, irr::video::SColor(255, 128, 128, 128)), dialog);
  return stored;
}

void CustomElementDialog::takeEvent(const irr::SEvent& event, const Step& afterConfirmation) {
  CommonIniEditor& form = *current;
  form.processEvent(event);
  if (!form.lastSuccess() || afterConfirmation(form) != STORE) return;
  current = nullptr;
  stored = store();
}

bool CustomElementDialog::store() {
  const bool done =
      isNew ? chart->addCustomChartElementFromIni(&ini) != 0 : chart->setCustomChartElementFromIni(&ini, index);
  if (!done) {
    // The database has logged why; the user must not believe the element was kept.
    reportError(context->getIrrlichtDevice(), L"Error: the custom element could not be stored.");
    return false;
  }
  if (services.notices) services.notices->onChartChanged();
  return true;
}

void CustomElementDialog::drawFrame() const {
  context->getIrrlichtDevice()->getGUIEnvironment()->drawAll();
  if (services.notices) services.notices->renderAfterGUI();
  if (context->inputSystem) context->inputSystem->render();
}
