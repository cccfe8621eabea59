/*
 * Builds map panels from one stored construction and the options last read from a section. setup
 * leaves those options alone, so loadSetupFromIni has to run after it before Create uses the new
 * values.
 */
#include "Map2DFactory.h"

#include "Context.h"
#include "Drawer2D.h"
#include "IModalForms.h"
#include "IniFile.h"

#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

Map2DFactory::Map2DFactory(Context* context, Map2DConstruction construction)
    : context(context),
      construction(std::move(construction)),
      previewTexture(context->getIrrlichtDevice()->getVideoDriver()->getTexture(
          context->getPath("media/map_preview.png").c_str())) {}

void Map2DFactory::loadSetupFromIni(IniFile* ini, std::string section) { options = readMapPanelOptions(*ini, section); }

std::wstring Map2DFactory::settingsForm() {
  return mapPanelOptionsDescriptor();
}

bool Map2DFactory::setup(IniFile* ini, std::string section) {
  IModalForms* forms = construction.forms;
  // Without a form service, or when the form reports false, the section gets no sensor entries.
  if (!forms || !forms->runIniSetup(ini, section, settingsForm())) {
    return false;
  }
  ini->set(section, "SensorCount", "2");
  ini->set(section, "Sensor0", "-1");
  ini->set(section, "Sensor1", "-1");
  return true;
}

// The map also gets a plain pointer back to this factory.
IPanel* Map2DFactory::Create() {
  auto* map = new Map2D(context, construction, options);
  map->factory = this;
  return map;
}

void Map2DFactory::renderPreview(irr::core::rect<int> rectangle) {
  // getTexture gives null when the picture cannot be loaded; nothing is drawn then.
  if (!previewTexture) return;
  context->getDrawer()->draw(previewTexture, rectangle.UpperLeftCorner,
                             irr::core::dimension2d<int>(rectangle.getWidth(), rectangle.getHeight()), 0.0f,
                             irr::core::vector2df(0, 0));
}
