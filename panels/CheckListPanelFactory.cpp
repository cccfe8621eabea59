/*
 * Builds checklist panels tied back to this factory, writes their set-up section and draws their
 * picture as a preview.
 */
#include "CheckListPanelFactory.h"

#include "CheckListPanel.h"
#include "IniFile.h"
#include "panelSupport.h"

CheckListPanelFactory::CheckListPanelFactory(Context* context, const PanelServices* services)
    : context(context), services(services), preview(lazyPanelTexture(context, "media/checkPreview.png")) {}

bool CheckListPanelFactory::setup(IniFile* ini, std::string section) {
  ini->set(section, "SensorCount", "0");
  return true;
}

IPanel* CheckListPanelFactory::Create() {
  auto* panel = new CheckListPanel(context, services);
  // Set after construction because the panel's constructor is not given the factory.
  panel->factory = this;
  return panel;
}

void CheckListPanelFactory::renderPreview(irr::core::rect<int> rect) { drawPreviewPicture(context, preview.get(), rect); }
