#ifndef VANTREL_ASINGLEFORMFACTORY_H
#define VANTREL_ASINGLEFORMFACTORY_H

#include "AChartElementFactory.h"
#include "elementForm.h"

#include <vector>

// A factory whose custom elements are edited in one form over the unnamed section; its
// confirmation stores the element.
class ASingleFormFactory : public AChartElementFactory {
 protected:
  // rows: the type's table, which outlives the factory.
  ASingleFormFactory(Context* context, const ChartRenderServices& services, IChartElement::Type type,
                     const std::vector<FormRow>& rows, bool placedAtPosition);

  CustomElementDialog::Step prepare(CustomElementDialog& dialog) override;

 private:
  const std::vector<FormRow>& formRows;
};

#endif
