#ifndef VANTREL_OBSTRUCTIONFACTORY_H
#define VANTREL_OBSTRUCTIONFACTORY_H

#include "ASingleFormFactory.h"

// Obstacles with their heights above ground and above sea level. A custom one is edited in one form.
class ObstructionFactory : public ASingleFormFactory {
 public:
  explicit ObstructionFactory(Context* context, const ChartRenderServices& services = ChartRenderServices());

  std::wstring getName() override { return L"Obstruction"; }
};

#endif
