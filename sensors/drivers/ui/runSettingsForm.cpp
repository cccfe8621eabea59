/*
 * Lets a settings form run as the content of a modal loop: a screen object on the stack passes the
 * loop's events and draw calls on to the panels and the form, and reports itself done once the
 * form is hidden. The screen only borrows what it is given, so form, panels and host must outlive
 * the call; the last two may be null.
 */
#include "runSettingsForm.h"

#include "CommonIniEditor.h"
#include "Context.h"
#include "IModalContent.h"
#include "IModalScreenHost.h"
#include "IPanelNotices.h"
#include "hostedModalLoop.h"

#include <IGUIEnvironment.h>
#include <IrrlichtDevice.h>

namespace {

class SettingsFormScreen : public IModalContent {
 public:
  SettingsFormScreen(irr::IrrlichtDevice* device, IModalScreenHost* screenHost, IPanelNotices* panels,
                     CommonIniEditor& form, bool panelLayer)
      : device(device), screenHost(screenHost), panels(panels), form(form), panelLayer(panelLayer) {}

  void processEvent(const irr::SEvent& event) override {
    if (panels) panels->processEvent(event);
    form.processEvent(event);
  }
  bool isDone() const override { return !form.isVisible(); }
  void onScreenChange(bool) override { form.cancelEdit(); }
  void draw() override {
    device->getGUIEnvironment()->drawAll();
    // Follows drawAll so that the panel layer covers the GUI; the host's input drawing comes last
    // and covers both.
    if (panelLayer && panels) panels->renderAfterGUI();
    if (screenHost) screenHost->renderInput();
  }

 private:
  irr::IrrlichtDevice* device;
  IModalScreenHost* screenHost;
  IPanelNotices* panels;
  CommonIniEditor& form;
  bool panelLayer;
};

}  // namespace

bool runSettingsForm(Context* context, IModalScreenHost* screenHost, IPanelNotices* panels, CommonIniEditor& form,
                     bool panelLayer) {
  SettingsFormScreen screen(context->getIrrlichtDevice(), screenHost, panels, form, panelLayer);
  runModal(hostedModalLoop(context, screenHost, irr::video::SColor(0xFF7F7F7F)), screen);
  return form.lastSuccess();
}
