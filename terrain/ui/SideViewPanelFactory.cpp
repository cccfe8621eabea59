/*
 * Builds side views from one stored copy of the services and draws the factory's preview picture
 * from a texture held in a lazy wrapper.
 */
#include "SideViewPanelFactory.h"

#include "SideViewPanel.h"
#include "panelSupport.h"


SideViewPanelFactory::SideViewPanelFactory(Context* context, const SideViewServices& services)
    : APanelFactoryWithoutOptions(context, nullptr, services.flight),
      services(services),
      preview(lazyPanelTexture(context, "media/sidePanel.png")) {}

void SideViewPanelFactory::renderPreview(irr::core::rect<int> rect) { drawPreviewPicture(context, preview.get(), rect); }

IPanel* SideViewPanelFactory::makePanel() { return new SideViewPanel(context, services); }
