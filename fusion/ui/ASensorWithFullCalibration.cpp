#include "ASensorWithFullCalibration.h"

#include "ISensorFactory.h"

ASensorWithFullCalibration::ASensorWithFullCalibration(Context* context, IAutopilotHost* autopilot,
                                                       ISensorFactory* factory, std::string lineEnd,
                                                       double periodOverride)
    : ASensorWithAutopilot(autopilot, factory->getName(), std::move(lineEnd), periodOverride), context(context) {}
