#ifndef VANTREL_TEST_PARTHOME_H
#define VANTREL_TEST_PARTHOME_H

#include "Context.h"
#include "HomePaths.h"
#include "TempDir.h"

#include <irrlicht.h>

#include <memory>

// A context over a NULL device of the size, its paths leading into a temporary home, for a part of
// the panel manager built without the manager. Whatever holds the context goes before the home.
class PartHome {
 public:
  explicit PartHome(irr::core::dimension2du size = {800, 600}) : paths(tmp.path()) {
    irr::SIrrlichtCreationParameters parameters;
    parameters.DriverType = irr::video::EDT_NULL;
    parameters.WindowSize = size;
    parameters.LoggingLevel = irr::ELL_NONE;
    device = irr::createDeviceEx(parameters);
    context = std::make_unique<Context>(device);
    context->pathResolver = &paths;
  }
  ~PartHome() {
    context.reset();
    device->drop();
  }
  PartHome(const PartHome&) = delete;
  PartHome& operator=(const PartHome&) = delete;

  TempDir tmp;
  HomePaths paths;
  irr::IrrlichtDevice* device = nullptr;
  std::unique_ptr<Context> context;
};

#endif
