/*
 * Takes a chart element through one edit: a dialog that lives only for the call reads it, the
 * entries its type needs are put into the ini form, and the derived factory's prepare supplies the
 * step that run is given. An element that cannot be read ends the edit with a diagnostic.
 */
#include "AChartElementFactory.h"

#include "diagnostics.h"
#include "exactNumberText.h"
#include "iniSection.h"

AChartElementFactory::AChartElementFactory(Context* appContext, const ChartRenderServices& dialogServices,
                                           IChartElement::Type elementType, bool atPosition)
    : context(appContext), services(dialogServices), type(elementType), placedAtPosition(atPosition) {}

void AChartElementFactory::edit(IChart* chart, bool isNew, int index, ChartPosition* position) {
  if (!chart) return;
  CustomElementDialog dialog(context, services, chart, isNew, index);
  if (!dialog.readElement()) {
    diag("%s %i is no custom element that can be changed\n", getStringDescriptor().c_str(), index);
    return;
  }
  IniFile& ini = dialog.getIni();
  // Stored under the word that rebuilds it with this factory, whatever the forms hold.
  ini.set("", "Type", getStringDescriptor());
  if (placedAtPosition && position) {
    ini.set("", "Long", exactNumberText(position->longitude));
    ini.set("", "Lat", exactNumberText(position->latitude));
  }
  // Set before prepare, so the dialog can be reached from there and from the loop, and cleared
  // afterwards because dialog dies with this call.
  openDialog = &dialog;
  dialog.run(prepare(dialog));
  openDialog = nullptr;
}

int AChartElementFactory::formCount(IniFile& ini, const std::string& section, const std::string& key) {
  return getFromIniSection(ini, section, key, 0);
}
