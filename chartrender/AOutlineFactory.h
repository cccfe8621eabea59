#ifndef VANTREL_AOUTLINEFACTORY_H
#define VANTREL_AOUTLINEFACTORY_H

#include "AChartElementFactory.h"
#include "elementForm.h"

#include <cstdint>
#include <string>
#include <vector>

// A factory whose custom elements are outlines: a main form over the unnamed section with the
// element's values and its vertex count, then one vertex form per counted vertex, each over the
// section named by the prefix and the vertex index ("0", "1" ... or "p0", "p1" ...). The count is
// read when the main form is confirmed; the last vertex form's confirmation (or the main form's,
// without vertices) stores the element. A position given to edit is not used.
class AOutlineFactory : public AChartElementFactory {
 public:
  // The rows of the two forms, how the main form names the vertex count and how vertex sections
  // are named.
  struct Forms {
    const std::vector<FormRow>& mainRows;
    const std::vector<FormRow>& vertexRows;
    const char* countKey;
    const char* sectionPrefix;
  };

 protected:
  // forms: tables that outlive the factory.
  AOutlineFactory(Context* context, const ChartRenderServices& services, IChartElement::Type type, const Forms& forms);

  CustomElementDialog::Step prepare(CustomElementDialog& dialog) override;
  // The type's presets, before the main form opens.
  virtual void beforeMainForm(IniFile& ini) {}
  // What the element makes of the main form's values, once they are confirmed.
  virtual void afterMainForm(IniFile& ini) {}

 private:
  CustomElementDialog::Next nextVertex(CustomElementDialog& dialog, CommonIniEditor& vertexForm);

  const Forms forms;
  int32_t vertexCount = 0;
  int32_t currentVertex = 0;
};

#endif
