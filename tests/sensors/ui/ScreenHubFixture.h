#ifndef VANTREL_TEST_SCREENHUBFIXTURE_H
#define VANTREL_TEST_SCREENHUBFIXTURE_H

#include "Context.h"
#include "HubFixture.h"

// The hub of HubTest beside a bare context, as the screens and dialogs around the hub use them:
// both see the same engine device and the same paths.
class ScreenHubTest : public HubTest {
 protected:
  ScreenHubTest() : context(nullptr) { context.pathResolver = &paths; }

  // Call before makeHub.
  void useDevice(irr::IrrlichtDevice* engine) {
    context.device = engine;
    services.device = engine;
  }
  void usePaths(IPathResolver* resolver) {
    context.pathResolver = resolver;
    services.paths = resolver;
  }

  Context context;
};

#endif
