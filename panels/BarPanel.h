#ifndef VANTREL_BARPANEL_H
#define VANTREL_BARPANEL_H

#include "IPanel.h"

#include <string>
#include <vector>

class Context;
struct PanelServices;
namespace RPCSensorAPI {
struct GenericValues;
}

// A list of values a network sensor sends (the hub's generic values, by key) as a row of bars, each
// filled to its sent share, coloured by its warning level and carrying its text at its foot, above a
// row of fixed labels. Texts are shown as sent, never read as markup.
class BarPanel : public IPanel {
 public:
  BarPanel(Context* context, const PanelServices* services, const std::vector<std::wstring>& labels,
           const std::string& key);

  void OnPageChange() override {}
  void render(irr::core::rect<int> rect) override;
  bool processEvent(irr::SEvent event) override { return true; }
  std::string getName() override { return "BarPanel"; }

 private:
  Context* context;
  const PanelServices* services;
  std::vector<std::wstring> labels;
  std::string key;
  // How many items the last frame left out, as the log last told.
  size_t leftOut = 0;
};

// Draws one bar display into the rectangle: the labels' row at the bottom, the values of the key
// above it. At most MAX_BARS bars and as many labels are drawn, so that the margins between them
// always leave room; returns how many labels or values (the larger number) were left out.
size_t drawBarDisplay(Context* context, const irr::core::rect<int>& rect, const std::vector<std::wstring>& labels,
                      const std::string& key, const RPCSensorAPI::GenericValues& values);
constexpr size_t MAX_BARS = 99;

// The labels of the option: the text's parts between commas, empty inner ones kept.
std::vector<std::wstring> barLabelsOf(const std::string& option);

#endif
