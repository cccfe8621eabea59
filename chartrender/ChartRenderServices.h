#ifndef VANTREL_CHARTRENDERSERVICES_H
#define VANTREL_CHARTRENDERSERVICES_H

#include "ChartElementKit.h"
#include "IChartElementRenderer.h"

#include <functional>

class IPanelNotices;
namespace units {
class UnitConverter;
}

// What the chart-element renderers and factories use of the program around them; each may be null
// (or empty), and they then go without it. What they point at outlives them.
struct ChartRenderServices {
  // The drawing style the renderers read on every draw; without it they draw the dark style.
  const ChartElementKit* kit = nullptr;
  // The user's units of labels and texts; the standard units without it.
  units::UnitConverter* units = nullptr;
  // The panels' notices: a stored custom element changed the chart, and what the panels draw over
  // the GUI under an element dialog.
  IPanelNotices* notices = nullptr;

  // The style of the kit, dark without one.
  int style2D() const { return kit ? kit->getStyle2D() : IChartElementRenderer::DARK; }
};

#endif
