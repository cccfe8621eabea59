/*
 * Makes placeholder panels that carry the stored kind's name, and previews them with the same
 * frame.
 */
#include "PlaceholderPanelFactory.h"

#include "PlaceholderPanel.h"
#include "panelSupport.h"
#include "stringUtils.h"

#include <utility>

PlaceholderPanelFactory::PlaceholderPanelFactory(irr::IrrlichtDevice* device, std::string name)
    : device(device), name(std::move(name)) {}

bool PlaceholderPanelFactory::setup(IniFile* ini, std::string section) {
  writeSetupWithoutOptions(ini, section);
  return true;
}

// Each call makes a new panel that points back to this factory, which keeps no pointer to it.
IPanel* PlaceholderPanelFactory::Create() {
  auto* panel = new PlaceholderPanel(device, name);
  panel->factory = this;
  return panel;
}

void PlaceholderPanelFactory::renderPreview(irr::core::rect<int> rect) {
  PlaceholderPanel::drawFrame(device, rect, convertStringToWString(name).c_str());
}
