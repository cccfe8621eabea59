#ifndef VANTREL_CHARTELEMENTFACTORIES_H
#define VANTREL_CHARTELEMENTFACTORIES_H

#include "ChartRenderServices.h"
#include "IChartElementFactory.h"

#include <memory>
#include <vector>

class Context;

// The ten chart-element factories, created in their fixed order and each kept at the slot of its
// element type (IChartElement::Type), as the kit's factory table holds them; their element dialogs
// use the services.
std::vector<std::unique_ptr<IChartElementFactory>> makeChartElementFactories(Context* context,
                                                                             const ChartRenderServices& services);

#endif
