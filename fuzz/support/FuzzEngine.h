#ifndef VANTREL_FUZZENGINE_H
#define VANTREL_FUZZENGINE_H

#include <irrlicht.h>

// The engine on its NULL driver, without log lines: what the targets that build screens, fonts or
// settings draw on. Each call makes a new device, which the caller keeps.
inline irr::IrrlichtDevice* createFuzzEngine() {
  irr::SIrrlichtCreationParameters parameters;
  parameters.DriverType = irr::video::EDT_NULL;
  parameters.LoggingLevel = irr::ELL_NONE;
  return irr::createDeviceEx(parameters);
}

// One engine made on first use and kept for the whole run.
inline irr::IrrlichtDevice* sharedFuzzEngine() {
  static irr::IrrlichtDevice* device = createFuzzEngine();
  return device;
}

#endif
