/*
 * Fills a list box with the chart elements matching the text in an edit box. init() keeps both
 * boxes and searches at once, and processEvent() searches again when that edit box changes.
 * getSelectedChartElement() then turns the selected row into a chart index.
 */
#ifndef VANTREL_TEST_CHARTNAMESEARCH_H
#define VANTREL_TEST_CHARTNAMESEARCH_H

// The destination search as the panels' tests need it: the elements of the chart whose names begin
// with the typed text; no recent or nearest lists.

#include "IChart.h"
#include "ISearchBoxHandler.h"
#include "stringUtils.h"
#include "utf8.h"

#include <IGUIEditBox.h>
#include <IGUIListBox.h>

#include <functional>
#include <utility>
#include <vector>

class ChartNameSearch : public ISearchBoxHandler {
 public:
  // The function is called for each search, so the chart may change or be null in between.
  explicit ChartNameSearch(std::function<IChart*()> chart) : chart(std::move(chart)) {}

  void init(IChartElement*, int, irr::gui::IGUIEditBox* box, irr::gui::IGUIListBox* list, irr::gui::IGUIButton*,
            irr::gui::IGUIButton*) override {
    editBox = box;
    results = list;
    search();
  }
  void processEvent(const irr::SEvent& event) override {
    if (event.EventType != irr::EET_GUI_EVENT || !editBox || event.GUIEvent.Caller != editBox) return;
    if (event.GUIEvent.EventType == irr::gui::EGET_EDITBOX_CHANGED) search();
  }
  int getSelectedChartElement() override {
    const int row = results ? results->getSelected() : -1;
    return row >= 0 && row < static_cast<int>(found.size()) ? found[static_cast<size_t>(row)] : NO_ELEMENT;
  }
  void finish() override {}

 private:
  // Old results are cleared before the early return, so an empty text or a missing chart empties
  // the list.
  void search() {
    found.clear();
    if (results) results->clear();
    IChart* database = chart ? chart() : nullptr;
    const std::string query = convertStringToUpper(convertWStringToUtf8String(editBox ? editBox->getText() : L""));
    if (!database || !results || query.empty()) return;
    for (int index : database->getMatchingChartElements(query, 50)) {
      if (IChartElement* element = database->getChartElement(index)) {
        // The index and its row are added together; a skipped null element adds neither, which
        // keeps row n matching found[n].
        found.push_back(index);
        results->addItem(convertUtf8ToWString(element->getIndicatedLabel(false, nullptr)).c_str());
      }
    }
  }

  std::function<IChart*()> chart;
  irr::gui::IGUIEditBox* editBox = nullptr;
  irr::gui::IGUIListBox* results = nullptr;
  std::vector<int> found;
};

#endif
