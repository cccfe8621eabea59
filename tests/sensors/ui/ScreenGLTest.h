#ifndef VANTREL_TEST_SCREENGLTEST_H
#define VANTREL_TEST_SCREENGLTEST_H

#include "Context.h"
#include "IPathResolver.h"
#include "ScreenFakes.h"
#include "SharedGLWindowTest.h"
#include "widgets/WidgetHarness.h"

#include <memory>

// A suite whose screens draw into the shared GL window over a bare context: the widget harness's
// skin and drawer, the scripted hub as the event hub, buttons 40 pixels high.
class ScreenGLTest : public SharedGLWindowTest {
 protected:
  // The harness on the window and the context over it, resolving paths with `paths`.
  void openScreen(IPathResolver* paths) {
    ui = std::make_unique<WidgetHarness>(window.device());
    context.device = window.device();
    context.eventHub = &events;
    context.pathResolver = paths;
    context.recommendedButtonHeight = 40;
    context.skin = ui->skin;
    context.drawer = ui->skins->drawer.get();
  }

  Context context{nullptr};
  ScriptedEventHub events;
  std::unique_ptr<WidgetHarness> ui;
};

#endif
