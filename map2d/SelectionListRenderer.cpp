/*
 * Prepares and draws a column of text entries that ends at the zoom strip's left edge. entries
 * turns chart indices into titles and details, and draw stacks them downwards through drawRow,
 * which picks each row's text scale and height. The rectangles draw returns are in the order of
 * the list, one per entry, so a hit on one gives the index into the selection. Each row changes
 * the font's default scale for a while and puts it back.
 */
#include "SelectionListRenderer.h"

#include "FlexibleFont.h"
#include "IChartElement.h"
#include "IChartElementRenderer.h"
#include "IChartElementSource.h"
#include "StackLayout.h"
#include "textWrapping.h"
#include "utf8.h"

#include <IVideoDriver.h>

#include <algorithm>

using irr::core::rect;
using irr::video::SColor;

namespace {

constexpr double PAD_SHARE = 0.005;
constexpr double WIDTH_SHARE = 0.9;
constexpr double BUTTON_WIDTHS = 1.25;
constexpr double PANEL_SHARE = 0.3;
constexpr double PORTRAIT_SCREEN_SHARE = 0.15;
constexpr double LANDSCAPE_SCREEN_SHARE = 0.1;
// A row is at most this many text lines high.
constexpr int MOST_LINES = 3;
constexpr float SMALLEST_SCALE = 0.65f;
constexpr float SCALE_EPSILON = 0.0001f;

}  // namespace

std::vector<SelectionListRenderer::Entry> SelectionListRenderer::entries(IChartElementSource* chart,
                                                                         IChartElementRenderer* const* renderers,
                                                                         units::UnitConverter* units,
                                                                         const std::vector<int>& selection,
                                                                         unsigned selectedIndex) {
  std::vector<Entry> list;
  for (size_t i = 0; i < selection.size(); ++i) {
    IChartElement* element = chart ? chart->getChartElement(selection[i]) : nullptr;
    Entry entry;
    if (element) {
      const int type = element->getType();
      // The type is checked before it indexes the renderer table; without a renderer the title
      // falls back to the element's own label and there are no details.
      IChartElementRenderer* renderer = renderers && IChartElement::isType(type) ? renderers[type] : nullptr;
      entry.title = convertUtf8ToWString(renderer ? renderer->getSelectionListLabel(element, units)
                                                  : element->getIndicatedLabel(false, units));
      if (renderer) {
        for (const std::string& line : renderer->getSelectionListDetails(element, units, i == selectedIndex)) {
          entry.details.push_back(convertUtf8ToWString(line));
        }
      }
    }
    // Pushed for a missing element too, with empty texts, so that entry i stays at selection index
    // i.
    list.push_back(std::move(entry));
  }
  return list;
}

int SelectionListRenderer::listWidth(const Layout& layout) {
  const double share = layout.screenHeight > layout.screenWidth ? PORTRAIT_SCREEN_SHARE : LANDSCAPE_SCREEN_SHARE;
  // With a button 100 wide, a panel 800 and a landscape screen 1000, the candidates are 125, 240
  // and 100, so the list is 0.9 of 100, that is 90 pixels wide.
  return static_cast<int>(WIDTH_SHARE * std::min({BUTTON_WIDTHS * layout.buttonWidth, PANEL_SHARE * layout.panelWidth,
                                                  share * layout.screenWidth}));
}

std::vector<rect<int>> SelectionListRenderer::draw(const std::vector<Entry>& list, unsigned selectedIndex,
                                                   const Layout& layout, const rect<int>& clip) {
  std::vector<rect<int>> rows;
  if (list.empty() || !font) return rows;
  const int pad = roundHalfAway(PAD_SHARE * layout.screenUnit);
  const int right = layout.zoomStrip.UpperLeftCorner.X;
  const int left = right - listWidth(layout);
  // Measured at the font's default scale before drawRow changes it; drawRow uses it as the fitting
  // height and, times MOST_LINES, as the cap on a wrapped row.
  rowTextHeight = static_cast<int>(font->getDimension(L"O[|I").Height);
  int top = layout.zoomStrip.UpperLeftCorner.Y + pad + layout.scroll;
  for (size_t i = 0; i < list.size(); ++i) {
    const bool selected = i == selectedIndex;
    const SColor fill(selected ? SELECTED_COLOR : TEXT_BG_COLOR);
    rect<int> entry = drawRow(list[i].title, left, right, top, fill, clip);
    const int titleBottom = entry.LowerRightCorner.Y;
    for (const std::wstring& line : list[i].details) {
      entry.LowerRightCorner.Y = drawRow(line, left, right, entry.LowerRightCorner.Y, fill, clip).LowerRightCorner.Y;
    }
    rows.push_back(selected ? entry : rect<int>(left, top, right, titleBottom));
    top = entry.LowerRightCorner.Y + pad;
  }
  return rows;
}

rect<int> SelectionListRenderer::drawRow(const std::wstring& text, int left, int right, int top, SColor fill,
                                         const rect<int>& clip) {
  const irr::core::vector2df defaultScale = font->getDefaultScale();
  const int width = right - left;
  const irr::core::dimension2du box(static_cast<irr::u32>(width), static_cast<irr::u32>(rowTextHeight));
  const float optimal = font->calculateOptimalScale(text.c_str(), box);
  // Long text shrinks no further than 0.65 of the default scale, and short text is not enlarged
  // beyond the default.
  const float scale = std::clamp(optimal, SMALLEST_SCALE * defaultScale.X, defaultScale.X);
  font->setDefaultScale({scale, scale});
  std::wstring shown = text;
  // The clamp ended at its lower limit, so the text may still be too wide and is wrapped; the
  // epsilon absorbs float rounding.
  if (scale <= SMALLEST_SCALE * defaultScale.X + SCALE_EPSILON) {
    shown = makeWordWrappedText(text, static_cast<unsigned>(width), font, false, true);
  }
  const int height = std::min(static_cast<int>(font->getDimension(shown.c_str()).Height), MOST_LINES * rowTextHeight);
  const rect<int> row(left, top, right, top + height);
  driver->draw2DRectangle(fill, row, &clip);
  font->draw(shown.c_str(), row, SColor(0xff000000), true, true, &clip);
  font->setDefaultScale(defaultScale);
  return row;
}
