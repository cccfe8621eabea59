/*
 * Turns a panel section into options and hands a view those options when it is created.
 * loadSetupFromIni has to run before Create for a view to get the section's values, as setup
 * changes only the section and not the options kept here.
 */
#include "Map3DFactory.h"

#include "Context.h"
#include "IModalForms.h"
#include "IniFile.h"
#include "panelSupport.h"

Map3DFactory::Map3DFactory(Context* context, Map3DServices services)
    : context(context), services(std::move(services)), preview(lazyPanelTexture(context, "media/map3d_preview.png")) {}

void Map3DFactory::loadSetupFromIni(IniFile* ini, std::string section) { options = readMap3DOptions(*ini, section); }

std::wstring Map3DFactory::settingsForm() {
  return map3DOptionsDescriptor();
}

bool Map3DFactory::setup(IniFile* ini, std::string section) {
  IModalForms* forms = services.forms;
  // Without a forms service, or when the form returns false, the section's ranges are left
  // unclamped.
  if (!forms || !forms->runIniSetup(ini, section, settingsForm())) return false;
  clampStoredMap3DRanges(*ini, section);
  return true;
}

IPanel* Map3DFactory::Create() {
  auto* view = new Map3D(context, services, options);
  view->factory = this;
  return view;
}

void Map3DFactory::renderPreview(irr::core::rect<int> rect) { drawPreviewPicture(context, preview.get(), rect); }
