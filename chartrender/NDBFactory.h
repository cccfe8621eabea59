#ifndef VANTREL_NDBFACTORY_H
#define VANTREL_NDBFACTORY_H

#include "ASingleFormFactory.h"

// Non-directional beacons with their frequency in kilohertz. A custom one is edited in one form.
class NDBFactory : public ASingleFormFactory {
 public:
  explicit NDBFactory(Context* context, const ChartRenderServices& services = ChartRenderServices());

  std::wstring getName() override { return L"NDB"; }
};

#endif
