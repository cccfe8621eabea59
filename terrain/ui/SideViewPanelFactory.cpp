#include "SideViewPanelFactory.h"

#include "SideViewPanel.h"
#include "panelSupport.h"

#include <utility>

SideViewPanelFactory::SideViewPanelFactory(Context* context, const FlightData* flight, ProcedureManager* plan,
                                           std::function<IChart*()> chart, const ChartElementKit* kit)
    : APanelFactoryWithoutOptions(context, flight),
      plan(plan),
      chart(std::move(chart)),
      kit(kit),
      preview(loadPanelTexture(context, "media/sidePanel.png")) {}

void SideViewPanelFactory::renderPreview(irr::core::rect<int> rect) { drawPreviewPicture(context, preview, rect); }

IPanel* SideViewPanelFactory::makePanel() { return new SideViewPanel(context, flight, plan, chart, kit); }
