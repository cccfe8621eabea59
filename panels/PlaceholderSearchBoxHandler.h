#ifndef VANTREL_PLACEHOLDERSEARCHBOXHANDLER_H
#define VANTREL_PLACEHOLDERSEARCHBOXHANDLER_H

#include "ISearchBoxHandler.h"

#include <vector>

class Context;

// Stands in for the destination search until the procedures are part of the build: it lists the
// elements of the navigation database whose names begin with the typed text. It keeps no recent
// list and knows no nearest elements, so those two buttons do nothing.
class PlaceholderSearchBoxHandler : public ISearchBoxHandler {
 public:
  // The most results listed at once.
  static constexpr int MAX_RESULTS = 50;

  explicit PlaceholderSearchBoxHandler(Context* context) : context(context) {}

  void init(IChartElement* element, int index, irr::gui::IGUIEditBox* editBox, irr::gui::IGUIListBox* results,
            irr::gui::IGUIButton* recent, irr::gui::IGUIButton* nearest) override;
  void processEvent(const irr::SEvent& event) override;
  int getSelectedChartElement() override;
  void finish() override {}

 private:
  void search(const wchar_t* text);

  Context* context;
  irr::gui::IGUIEditBox* editBox = nullptr;
  irr::gui::IGUIListBox* results = nullptr;
  // The element index of each row of the result list.
  std::vector<int> found;
};

#endif
