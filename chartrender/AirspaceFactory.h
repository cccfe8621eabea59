#ifndef VANTREL_AIRSPACEFACTORY_H
#define VANTREL_AIRSPACEFACTORY_H

#include "AOutlineFactory.h"

// Airspaces: a custom one is edited in a main form with its class, limits and vertex count, then
// one form per vertex (sections "0", "1" ...).
class AirspaceFactory : public AOutlineFactory {
 public:
  explicit AirspaceFactory(Context* context, const ChartRenderServices& services = ChartRenderServices());

  std::wstring getName() override { return L"Airspace"; }

 protected:
  void beforeMainForm(IniFile& ini) override;
};

#endif
