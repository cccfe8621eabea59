/*
 * Walks a dialog through the main form and then through one vertex form that is reopened over a
 * new section for each vertex. The two counters carry the state between confirmations, so a
 * factory can serve only one dialog at a time.
 */
#include "AOutlineFactory.h"

#include "IniEditor.h"

AOutlineFactory::AOutlineFactory(Context* context, const ChartRenderServices& services, IChartElement::Type type,
                                 const Forms& outlineForms)
    : AChartElementFactory(context, services, type, false), forms(outlineForms) {}

CustomElementDialog::Step AOutlineFactory::prepare(CustomElementDialog& dialog) {
  CommonIniEditor& mainForm = dialog.addForm(makeElementForm(context, forms.mainRows));
  CommonIniEditor& vertexForm = dialog.addForm(makeElementForm(context, forms.vertexRows));
  vertexCount = 0;
  currentVertex = 0;
  beforeMainForm(dialog.getIni());
  dialog.open(mainForm, "");
  return [this, &dialog, &mainForm, &vertexForm](CommonIniEditor& confirmed) {
    if (&confirmed == &mainForm) {
      // Runs before the count is read, so a count changed here takes effect.
      afterMainForm(dialog.getIni());
      vertexCount = formCount(dialog.getIni(), "", forms.countKey);
      currentVertex = 0;
    } else {
      ++currentVertex;
    }
    return nextVertex(dialog, vertexForm);
  };
}

CustomElementDialog::Next AOutlineFactory::nextVertex(CustomElementDialog& dialog, CommonIniEditor& vertexForm) {
  // With three vertices, sections 0 to 2 open in turn and the third vertex confirmation stores; a
  // count of zero or less stores at once.
  if (currentVertex >= vertexCount) return CustomElementDialog::STORE;
  dialog.open(vertexForm, forms.sectionPrefix + std::to_string(currentVertex));
  return CustomElementDialog::NEXT_FORM_OPENED;
}
