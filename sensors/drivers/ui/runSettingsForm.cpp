#include "runSettingsForm.h"

#include "CommonIniEditor.h"
#include "Context.h"
#include "IModalContent.h"
#include "IModalScreenHost.h"
#include "IPanelNotices.h"
#include "ISensorHubStep.h"
#include "hostedModalLoop.h"

#include <IGUIEnvironment.h>
#include <IrrlichtDevice.h>

namespace {

class SettingsFormScreen : public IModalContent {
 public:
  SettingsFormScreen(irr::IrrlichtDevice* device, IModalScreenHost* screenHost, IPanelNotices* panels,
                     CommonIniEditor& form, ISensorHubStep* pollHub)
      : device(device), screenHost(screenHost), panels(panels), form(form), pollHub(pollHub) {}

  void update() override {
    if (pollHub) pollHub->Update();
  }
  void processEvent(const irr::SEvent& event) override {
    if (panels) panels->processEvent(event);
    form.processEvent(event);
  }
  bool isDone() const override { return !form.isVisible(); }
  void onScreenChange(bool) override { form.cancelEdit(); }
  void draw() override {
    device->getGUIEnvironment()->drawAll();
    if (pollHub && panels) panels->renderAfterGUI();
    if (screenHost) screenHost->renderInput();
  }

 private:
  irr::IrrlichtDevice* device;
  IModalScreenHost* screenHost;
  IPanelNotices* panels;
  CommonIniEditor& form;
  ISensorHubStep* pollHub;
};

}  // namespace

bool runSettingsForm(Context* context, IModalScreenHost* screenHost, IPanelNotices* panels, CommonIniEditor& form,
                     ISensorHubStep* pollHub) {
  SettingsFormScreen screen(context->getIrrlichtDevice(), screenHost, panels, form, pollHub);
  runModal(hostedModalLoop(context, screenHost, irr::video::SColor(0xFF7F7F7F)), screen);
  return form.lastSuccess();
}
