#ifndef VANTREL_VORFACTORY_H
#define VANTREL_VORFACTORY_H

#include "ASingleFormFactory.h"

// VOR, VOR/DME, VORTAC and TACAN stations. A custom one is edited in one form.
class VORFactory : public ASingleFormFactory {
 public:
  explicit VORFactory(Context* context, const ChartRenderServices& services = ChartRenderServices());

  std::wstring getName() override { return L"VOR"; }
};

#endif
