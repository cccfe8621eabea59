/*
 * Lays out bars and labels in evenly spaced columns and draws them from the values pushed by a
 * sensor. BarPanel::render() hands the latest values to drawBarDisplay(), which works without a
 * panel and reports how many items did not fit. The labels' row is placed first, because its upper
 * edge becomes the floor of the bars. The panel keeps the reported count between frames so that it
 * logs changes only.
 */
#include "BarPanel.h"

#include "Context.h"
#include "FlexibleFont.h"
#include "IPushedSensorValues.h"
#include "PanelServices.h"
#include "RPCSensorAPI.h"
#include "diagnostics.h"
#include "panelColours.h"
#include "stringUtils.h"
#include "utf8.h"

#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <algorithm>

using namespace irr;

namespace {


// Levels other than 0 and 1, negative ones included, take the red of the last line.
video::SColor barColour(int warningLevel) {
  if (warningLevel == 0) return video::SColor(255, 59, 123, 86);
  if (warningLevel == 1) return video::SColor(255, 220, 182, 82);
  return video::SColor(255, 204, 59, 84);
}

// The left and right edge of column i of n over the width, with margins m between and around.
struct Columns {
  int left;
  int m;
  double width;
  int from(size_t i) const { return static_cast<int>(left + (i + 1.0) * m + i * width); }
  int to(size_t i) const { return static_cast<int>(left + (i + 1.0) * m + (i + 1.0) * width); }
};

// One margin more than there are columns is taken off the width. For a rectangle 1000 wide from 0,
// with m = 10 and n = 4, a column is (1000 - 50) / 4 = 237.5 wide: column 0 runs from 10 to 247,
// and column 3 ends at 990. n must not be 0, as it is the divisor.
Columns columnsOf(const core::rect<int>& r, int m, size_t n) {
  return {r.UpperLeftCorner.X, m, (r.getWidth() - (n + 1.0) * m) / static_cast<double>(n)};
}

}  // namespace

std::vector<std::wstring> barLabelsOf(const std::string& option) {
  std::vector<std::string> parts;
  // Splitting the UTF-8 bytes before converting is sound: a comma's byte cannot occur inside a
  // multi-byte character.
  parseSeparatedString(parts, option, ",", false);
  std::vector<std::wstring> labels;
  for (const std::string& part : parts) labels.push_back(convertUtf8ToWString(part));
  return labels;
}

size_t drawBarDisplay(Context* context, const core::rect<int>& r, const std::vector<std::wstring>& labels,
                      const std::string& key, const RPCSensorAPI::GenericValues& values) {
  FlexibleFont* font = context->getFlexibleFont();
  if (!font) return 0;
  video::IVideoDriver* driver = context->getIrrlichtDevice()->getVideoDriver();
  const int m = static_cast<int>(r.getWidth() * 0.01);
  const int h = static_cast<int>(font->getDimension(L"I").Height);
  const size_t n = std::min(labels.size(), MAX_BARS);
  size_t leftOut = labels.size() - n;
  int bottom = r.LowerRightCorner.Y;
  // Without labels the bars may use the whole height, and columnsOf() is not asked to divide by 0.
  if (n > 0) {
    const Columns columns = columnsOf(r, m, n);
    bottom = r.LowerRightCorner.Y - m - h;
    for (size_t i = 0; i < n; ++i)
      font->draw(labels[i].c_str(), core::rect<int>(columns.from(i), bottom, columns.to(i), r.LowerRightCorner.Y - m),
                 PANEL_WHITE, true, true, &r);
  }
  // The bars need more than one text line and two margins above the labels: with h = 20 and m = 5,
  // more than 30 pixels. Otherwise just the labels are drawn and counted.
  if (r.UpperLeftCorner.Y + h + 2 * m >= bottom) return leftOut;
  const auto found = values.multiValues.find(key);
  // An empty list is treated like a missing key, which also keeps k above 0 for columnsOf().
  if (found == values.multiValues.end() || found->second.empty()) return leftOut;
  const size_t k = std::min(found->second.size(), MAX_BARS);
  // The larger number, not the sum: 100 labels and 105 values leave out 1 and 6, giving 6.
  leftOut = std::max(leftOut, found->second.size() - k);
  // The bars' columns follow the number of values, so they line up with the labels only when both
  // counts are equal.
  const Columns bars = columnsOf(r, m, k);
  const double scale = bottom - r.UpperLeftCorner.Y - 2 * m;
  core::rect<int> clip = r;
  clip.LowerRightCorner.Y = bottom;
  // Kept between frames (main thread only), so that the bars' texts allocate nothing once it is large enough.
  static std::wstring text;
  for (size_t j = 0; j < k; ++j) {
    const RPCSensorAPI::ValueWithFill& value = found->second[j];
    // The fill is measured down from the top: with the upper edge at 0, bottom = 200 and m = 5,
    // scale is 190, so a fill of 1 starts at 5, 0.5 at 100 and 0 at 195, where the bar has no
    // height.
    const int top = static_cast<int>(r.UpperLeftCorner.Y + m + (1.0 - value.fill) * scale);
    driver->draw2DRectangle(barColour(value.warningLevel), core::rect<int>(bars.from(j), top, bars.to(j), bottom - m));
    text.clear();
    appendUtf8AsWString(text, value.value);
    font->draw(text.c_str(), core::rect<int>(bars.from(j), bottom - h - 2 * m, bars.to(j), bottom - 2 * m), PANEL_WHITE, true,
               true, &clip);
  }
  return leftOut;
}

BarPanel::BarPanel(Context* context, const PanelServices* services, const std::vector<std::wstring>& labels,
                   const std::string& key)
    : context(context), services(services), labels(labels), key(key) {}

void BarPanel::render(core::rect<int> rect) {
  if (!services->pushed) return;
  const size_t left = drawBarDisplay(context, rect, labels, key, services->pushed->getExtraData());
  // Logged when the count changes to another non-zero number, not in each frame. A return to 0 is
  // silent but remembered, so a later overflow is told again.
  if (left != leftOut && left > 0)
    diag("Bar panel %s shows %zu items; %zu more are left out\n", key.c_str(), MAX_BARS, left);
  leftOut = left;
}
