#ifndef VANTREL_AIRWAYFACTORY_H
#define VANTREL_AIRWAYFACTORY_H

#include "ASingleFormFactory.h"

// Airway segments between two positions, with their altitudes and usage. A custom one is edited in one form; a position
// given to edit is not used.
class AirwayFactory : public ASingleFormFactory {
 public:
  explicit AirwayFactory(Context* context, const ChartRenderServices& services = ChartRenderServices());

  std::wstring getName() override { return L"Airway"; }
};

#endif
