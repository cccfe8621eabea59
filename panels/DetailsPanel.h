#ifndef VANTREL_DETAILSPANEL_H
#define VANTREL_DETAILSPANEL_H

#include "IDetailsPanel.h"

#include <rect.h>

#include <functional>
#include <string>

class AMLGUIElement;
class BeautifulListBox;
class Context;
struct PanelServices;
class IChart;
namespace irr {
namespace gui {
class IGUIButton;
class IGUICheckBox;
class IGUIEditBox;
class IGUIElement;
class IGUIEnvironment;
class IGUIWindow;
}  // namespace gui
}  // namespace irr

// Everything known about one chart element: its name on the title button, its radio frequencies,
// its sketch, its own details page and its weather reports, with buttons to pick another element
// in a search window, to open a web map at it and to read the help page. The panel manager's
// full-screen details page has the extra buttons ("Ok", and the procedure button where procedures
// can be flown to the element); a page panel has not and starts by following the destination of
// the flight plan, with the way left to it below the sketch.
class DetailsPanel : public IDetailsPanel {
 public:
  // The element index of nothing chosen or shown.
  static constexpr int NO_ELEMENT = -9999999;

  // chart: the database of the elements shown, null while none is open; extraButtons: the
  // procedure and Ok buttons of the full-screen page.
  DetailsPanel(Context* context, const PanelServices* services, std::function<IChart*()> chart, bool extraButtons);
  ~DetailsPanel() override;
  DetailsPanel(const DetailsPanel&) = delete;
  DetailsPanel& operator=(const DetailsPanel&) = delete;

  void OnPageChange() override { OnHideGUI(); }
  void render(irr::core::rect<int> rect) override;
  // False only when the title button opened the search window.
  bool processEvent(irr::SEvent event) override;
  std::string getName() override { return "Details"; }
  // Follows the destination again and rebuilds the page from scratch.
  void OnChartChanged() override;
  // Chooses the element to show and, when it changed, rebuilds the page.
  void OnProcedureChanged() override;
  void OnHideGUI() override;
  void OnFISDataChanged(bool changed) override { weatherDirty = true; }

  // Shows the element of the index from now on (the element only goes to the diagnostics).
  void setChartElement(bool backPressed, IChartElement* element, int elementIndex) override;
  // True after construction and after the user closed the page with "Ok" or the procedure button.
  bool getBackPressedState() override { return backPressed; }
  // The page's elements; the procedure button only where procedures are possible. The search
  // window is not touched.
  void setVisible(bool visible);
  // Tells the user, then opens a web map at the shown element.
  void gotoMaps();
  void setSearchBoxEnabled(bool enabled);

  int getShownIndex() const { return shownIndex; }
  // The way left to the destination the panel follows, as last drawn; empty while there is none.
  const std::wstring& getRemainingText() const { return remainingText; }
  int getChosenIndex() const { return chosenIndex; }
  bool isFollowingDestination() const { return followDestination; }
  bool areProceduresPossible() const { return proceduresPossible; }
  irr::gui::IGUIButton* getTitleButton() const { return titleButton; }
  irr::gui::IGUIButton* getMapsButton() const { return mapsButton; }
  irr::gui::IGUIButton* getProcedureButton() const { return procedureButton; }
  irr::gui::IGUIButton* getHelpButton() const { return helpButton; }
  irr::gui::IGUIButton* getOkButton() const { return okButton; }
  AMLGUIElement* getFrequencyView() const { return frequencyView; }
  AMLGUIElement* getElementView() const { return elementView; }
  AMLGUIElement* getWeatherView() const { return weatherView; }
  irr::gui::IGUIWindow* getSearchWindow() const { return searchWindow; }
  irr::gui::IGUICheckBox* getDestinationCheckBox() const { return destinationCheckBox; }
  irr::gui::IGUIEditBox* getSearchEditBox() const { return searchEditBox; }
  BeautifulListBox* getSearchResults() const { return searchResults; }
  irr::gui::IGUIButton* getSearchOkButton() const { return searchOk; }
  irr::gui::IGUIButton* getSearchCancelButton() const { return searchCancel; }
  irr::gui::IGUIButton* getRecentButton() const { return recentButton; }
  irr::gui::IGUIButton* getNearestButton() const { return nearestButton; }

 private:
  irr::gui::IGUIButton* addButton(const wchar_t* text, const char* style, irr::gui::IGUIElement* parent,
                                  const irr::core::rect<int>& rect);
  AMLGUIElement* addView(const irr::core::rect<int>& rect);
  void buildSearchWindow();
  // The title button's text from the element's label: joined into one line, then its first line
  // when wrapped to the button.
  void setTitle(IChartElement* element);
  void showPage(IChartElement* element);
  void refreshWeather();
  // Below the sketch, right-aligned: the way left to the followed destination.
  void drawRemainingRoute(const irr::core::rect<int>& area);
  std::wstring destinationRemaining();
  void openSearch();
  void confirmSearch();
  IChart* chart() const;

  Context* context;
  const PanelServices* services;
  std::function<IChart*()> chartSource;
  irr::gui::IGUIEnvironment* gui;
  irr::gui::IGUIButton* titleButton = nullptr;
  irr::gui::IGUIButton* mapsButton = nullptr;
  irr::gui::IGUIButton* procedureButton = nullptr;
  irr::gui::IGUIButton* helpButton = nullptr;
  AMLGUIElement* frequencyView = nullptr;
  AMLGUIElement* elementView = nullptr;
  AMLGUIElement* weatherView = nullptr;
  irr::gui::IGUIButton* okButton = nullptr;
  irr::gui::IGUIWindow* searchWindow = nullptr;
  irr::gui::IGUICheckBox* destinationCheckBox = nullptr;
  irr::gui::IGUIEditBox* searchEditBox = nullptr;
  BeautifulListBox* searchResults = nullptr;
  irr::gui::IGUIButton* recentButton = nullptr;
  irr::gui::IGUIButton* nearestButton = nullptr;
  irr::gui::IGUIButton* searchCancel = nullptr;
  irr::gui::IGUIButton* searchOk = nullptr;
  int margin;
  bool proceduresPossible = false;
  int screenWidth;
  int screenHeight;
  bool followDestination = true;
  int chosenIndex = NO_ELEMENT;
  int shownIndex = NO_ELEMENT;
  bool backPressed = true;
  bool weatherDirty = false;
  std::wstring remainingText;
};

#endif
