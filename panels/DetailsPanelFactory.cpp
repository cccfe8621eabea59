#include "DetailsPanelFactory.h"

#include "DetailsPanel.h"
#include "panelSupport.h"

DetailsPanelFactory::DetailsPanelFactory(Context* context)
    : context(context), preview(loadPanelTexture(context, "media/detailsPreview.png")) {}

IPanel* DetailsPanelFactory::Create() {
  auto* panel = new DetailsPanel(context, false);
  panel->factory = this;
  return panel;
}

void DetailsPanelFactory::renderPreview(irr::core::rect<int> rect) { drawPreviewPicture(context, preview, rect); }
