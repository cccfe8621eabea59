#ifndef VANTREL_TEST_PANELCONTEXTPARTS_H
#define VANTREL_TEST_PANELCONTEXTPARTS_H

#include "Context.h"
#include "EventReceiver.h"
#include "IPathResolver.h"
#include "widgets/WidgetHarness.h"

#include <memory>

// The context a GL fixture draws panels and screens with: the widget harness on the device, the
// context with the harness's skin and drawer, and an event receiver that is the context's receiver
// and event hub.
class PanelContextParts {
 protected:
  void openPanelContext(irr::IrrlichtDevice* device, IPathResolver* paths) {
    ui = std::make_unique<WidgetHarness>(device);
    context = std::make_unique<Context>(device);
    context->pathResolver = paths;
    context->skin = ui->skin;
    context->drawer = ui->skins->drawer.get();
    receiver = std::make_unique<EventReceiver>(context.get(), 200);
    context->eventReceiver = receiver.get();
    context->eventHub = receiver.get();
  }
  // The receiver, the context and the harness, in that order; what uses them goes first.
  void closePanelContext() {
    receiver.reset();
    context.reset();
    ui.reset();
  }

  std::unique_ptr<WidgetHarness> ui;
  std::unique_ptr<Context> context;
  std::unique_ptr<EventReceiver> receiver;
};

#endif
