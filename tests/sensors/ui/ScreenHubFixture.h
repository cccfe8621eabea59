#ifndef VANTREL_TEST_SCREENHUBFIXTURE_H
#define VANTREL_TEST_SCREENHUBFIXTURE_H

#include "Context.h"
#include "HubFixture.h"

// The hub of HubTest beside a bare context, as the screens and dialogs around the hub use them:
// both see the same paths; the screens find the engine device in the context.
class ScreenHubTest : public HubTest {
 protected:
  ScreenHubTest() : context(nullptr) { context.pathResolver = &paths; }

  void useDevice(irr::IrrlichtDevice* engine) { context.device = engine; }
  void usePaths(IPathResolver* resolver) {
    context.pathResolver = resolver;
    services.paths = resolver;
  }

  Context context;
};

#endif
