#include "CheckListPanelFactory.h"

#include "CheckListPanel.h"
#include "IniFile.h"
#include "panelSupport.h"

CheckListPanelFactory::CheckListPanelFactory(Context* context)
    : context(context), preview(loadPanelTexture(context, "media/checkPreview.png")) {}

bool CheckListPanelFactory::setup(IniFile* ini, std::string section) {
  ini->set(section, "SensorCount", "0");
  return true;
}

IPanel* CheckListPanelFactory::Create() {
  auto* panel = new CheckListPanel(context);
  panel->factory = this;
  return panel;
}

void CheckListPanelFactory::renderPreview(irr::core::rect<int> rect) { drawPreviewPicture(context, preview, rect); }
