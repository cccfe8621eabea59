#include "PanelSettingsConfigurator.h"

#include "diagnostics.h"

bool PanelSettingsConfigurator::selectPanelSettings() {
  diag("The panel layout editor is not part of this build; the layout stays as it is\n");
  return false;
}
