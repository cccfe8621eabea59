#ifndef VANTREL_SELECTIONLISTRENDERER_H
#define VANTREL_SELECTIONLISTRENDERER_H

#include <SColor.h>
#include <rect.h>

#include <string>
#include <vector>

class FlexibleFont;
class IChartElementRenderer;
class IChartElementSource;
namespace units {
class UnitConverter;
}
namespace irr {
namespace video {
class IVideoDriver;
}  // namespace video
}  // namespace irr

// Draws the list of the elements under the crosshair beside the zoom strip: one titled entry per
// element with its renderer's detail lines, the chosen entry highlighted. Main thread only.
class SelectionListRenderer {
 public:
  // The texts of one entry.
  struct Entry {
    std::wstring title;
    std::vector<std::wstring> details;
  };
  // Where the list goes; sizes in pixels.
  struct Layout {
    // The zoom strip (screen pixels): the list ends at its left edge and starts below its top.
    irr::core::rect<int> zoomStrip;
    int panelWidth = 0;
    int buttonWidth = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    double screenUnit = 0;
    int scroll = 0;
  };

  static constexpr irr::u32 TEXT_BG_COLOR = 0xc4ffffff;
  static constexpr irr::u32 SELECTED_COLOR = 0xdcff8a14;

  // The title and detail lines of each element, by its type's renderer (null entries where a type
  // has none); the chosen one with the detailed lines.
  static std::vector<Entry> entries(IChartElementSource* chart, IChartElementRenderer* const* renderers,
                                    units::UnitConverter* units, const std::vector<int>& selection,
                                    unsigned selectedIndex);
  // The list's width: 0.9 of the least of 1.25 button widths, 0.3 of the panel and a share of the
  // screen width (larger on a portrait screen).
  static int listWidth(const Layout& layout);

  SelectionListRenderer(irr::video::IVideoDriver* driver, FlexibleFont* font) : driver(driver), font(font) {}

  // Draws the entries clipped to the panel and returns one rectangle per entry (screen pixels),
  // the chosen one reaching down to its last detail row.
  std::vector<irr::core::rect<int>> draw(const std::vector<Entry>& list, unsigned selectedIndex, const Layout& layout,
                                         const irr::core::rect<int>& clip);

 private:
  // One row at the top: the text scaled to the width (wrapped at the smallest scale), the row's
  // rectangle returned.
  irr::core::rect<int> drawRow(const std::wstring& text, int left, int right, int top, irr::video::SColor fill,
                               const irr::core::rect<int>& clip);

  irr::video::IVideoDriver* driver;
  FlexibleFont* font;
  int rowTextHeight = 0;
};

#endif
