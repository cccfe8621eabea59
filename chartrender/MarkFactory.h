#ifndef VANTREL_MARKFACTORY_H
#define VANTREL_MARKFACTORY_H

#include "ASingleFormFactory.h"

// Marks: the user's own named places. A custom one is edited in one form.
class MarkFactory : public ASingleFormFactory {
 public:
  explicit MarkFactory(Context* context, const ChartRenderServices& services = ChartRenderServices());

  std::wstring getName() override { return L"Mark"; }
};

#endif
