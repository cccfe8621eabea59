#include "PlaceholderPanelFactory.h"

#include "IniFile.h"
#include "PlaceholderPanel.h"

#include <utility>

PlaceholderPanelFactory::PlaceholderPanelFactory(irr::IrrlichtDevice* device, std::string name)
    : device(device), name(std::move(name)) {}

bool PlaceholderPanelFactory::setup(IniFile* ini, std::string section) {
  ini->set(section, "SensorCount", "1");
  ini->set(section, "Sensor0", "-1");
  return true;
}

IPanel* PlaceholderPanelFactory::Create() {
  auto* panel = new PlaceholderPanel(device, name);
  panel->factory = this;
  return panel;
}

void PlaceholderPanelFactory::renderPreview(irr::core::rect<int> rect) { PlaceholderPanel::drawFrame(device, rect, name); }
