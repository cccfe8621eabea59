/*
 * Opens a single form on the unnamed section and answers its confirmation with STORE. The step can
 * ignore which editor was confirmed, because no other form is added here.
 */
#include "ASingleFormFactory.h"

#include "IniEditor.h"

ASingleFormFactory::ASingleFormFactory(Context* context, const ChartRenderServices& services, IChartElement::Type type,
                                       const std::vector<FormRow>& rows, bool placedAtPosition)
    : AChartElementFactory(context, services, type, placedAtPosition), formRows(rows) {}

CustomElementDialog::Step ASingleFormFactory::prepare(CustomElementDialog& dialog) {
  dialog.open(dialog.addForm(makeElementForm(context, formRows)), "");
  return [](CommonIniEditor&) { return CustomElementDialog::STORE; };
}
