/*
 * Creates details panels that share one chart source, and draws a fixed picture as their preview.
 */
#include "DetailsPanelFactory.h"

#include "DetailsPanel.h"
#include "panelSupport.h"

#include <utility>

DetailsPanelFactory::DetailsPanelFactory(Context* context, const PanelServices* services,
                                         std::function<IChart*()> chart)
    : context(context),
      services(services),
      chart(std::move(chart)),
      preview(lazyPanelTexture(context, "media/detailsPreview.png")) {}

IPanel* DetailsPanelFactory::Create() {
  // The false leaves out the Ok and procedure buttons, so those two pointers stay null in these
  // panels.
  auto* panel = new DetailsPanel(context, services, chart, false);
  panel->factory = this;
  return panel;
}

void DetailsPanelFactory::renderPreview(irr::core::rect<int> rect) { drawPreviewPicture(context, preview.get(), rect); }
