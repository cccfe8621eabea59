#ifndef VANTREL_POIFACTORY_H
#define VANTREL_POIFACTORY_H

#include "ASingleFormFactory.h"

// Points of interest: places, peaks, islands, waters by category. A custom one is edited in one form.
class POIFactory : public ASingleFormFactory {
 public:
  explicit POIFactory(Context* context, const ChartRenderServices& services = ChartRenderServices());

  std::wstring getName() override { return L"POI"; }
};

#endif
