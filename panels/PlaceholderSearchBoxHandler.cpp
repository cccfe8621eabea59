/*
 * Fills a result list with the chart elements that match the text of an edit box. init() stores
 * the two widgets and searches at once; processEvent() searches again on a change or Enter in that
 * box. The vector found runs parallel to the list's rows, which lets getSelectedChartElement()
 * turn the chosen row into an element index.
 */
#include "PlaceholderSearchBoxHandler.h"

#include "Context.h"
#include "IChart.h"
#include "PanelManager.h"
#include "stringUtils.h"
#include "utf8.h"

#include <IGUIEditBox.h>
#include <IGUIListBox.h>

void PlaceholderSearchBoxHandler::init(IChartElement*, int, irr::gui::IGUIEditBox* box, irr::gui::IGUIListBox* list,
                                       irr::gui::IGUIButton*, irr::gui::IGUIButton*) {
  editBox = box;
  results = list;
  search(editBox ? editBox->getText() : L"");
}

void PlaceholderSearchBoxHandler::processEvent(const irr::SEvent& event) {
  if (event.EventType != irr::EET_GUI_EVENT || !editBox || event.GUIEvent.Caller != editBox) return;
  const irr::gui::EGUI_EVENT_TYPE kind = event.GUIEvent.EventType;
  if (kind == irr::gui::EGET_EDITBOX_CHANGED || kind == irr::gui::EGET_EDITBOX_ENTER) search(editBox->getText());
}

void PlaceholderSearchBoxHandler::search(const wchar_t* text) {
  found.clear();
  if (results) results->clear();
  IChart* chart = context->panelManager ? context->panelManager->getChart() : nullptr;
  const std::string query = convertStringToUpper(convertWStringToUtf8String(text));
  if (!chart || !results || query.empty()) return;
  for (int index : chart->getMatchingChartElements(query, MAX_RESULTS)) {
    IChartElement* element = chart->getChartElement(index);
    if (!element) continue;
    // Stored only when a row is added too: matches 4, 7 and 9 with no element for 7 give row 0 for
    // 4 and row 1 for 9.
    found.push_back(index);
    results->addItem(convertUtf8ToWString(element->getIndicatedLabel(false, context->unitConverter)).c_str());
  }
}

int PlaceholderSearchBoxHandler::getSelectedChartElement() {
  const int row = results ? results->getSelected() : -1;
  return row >= 0 && row < static_cast<int>(found.size()) ? found[static_cast<size_t>(row)] : NO_ELEMENT;
}
