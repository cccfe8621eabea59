/*
 * Refuses a style outside 0 to STYLE_COUNT - 1, since renderers index per-style tables with it.
 */
#include "ChartElementKit.h"

#include "IChartElementRenderer.h"
#include "diagnostics.h"

void ChartElementKit::setStyle2D(int style) {
  if (style < 0 || style >= IChartElementRenderer::STYLE_COUNT) {
    diag("ChartElementKit::setStyle2D: no chart style %i, kept %i\n", style, style2D);
    return;
  }
  style2D = style;
}
