/*
 * Shows one chart element's data in GUI views that are built once and then refilled. The element
 * comes either from the flight plan's destination or from chosenIndex: OnProcedureChanged settles
 * on an index and, if it differs from shownIndex, has showPage rebuild the title, frequencies and
 * details. Weather takes a separate path, where changes set weatherDirty and the next render
 * fetches the text. The element and weather views exist only after the first render, so code that
 * can run earlier tests for null. The search window edits followDestination and chosenIndex, which
 * confirmSearch applies through OnProcedureChanged.
 */
#include "DetailsPanel.h"

#include "AMLGUIElement.h"
#include "AMLHelpers.h"
#include "BeautifulListBox.h"
#include "CMBox.h"
#include "Context.h"
#include "EventReceiver.h"
#include "IChart.h"
#include "IChartElementRenderer.h"
#include "IFISDataManager.h"
#include "IManualView.h"
#include "IProcedure.h"
#include "IProcedureManager.h"
#include "ISearchBoxHandler.h"
#include "IModalForms.h"
#include "IPanelMessages.h"
#include "PanelServices.h"
#include "Skin.h"
#include "detailsPageText.h"
#include "diagnostics.h"
#include "guiUtilities.h"
#include "remainingRouteText.h"
#include "replaceString.h"
#include "textWrapping.h"
#include "utf8.h"

#include <IGUIButton.h>
#include <IGUICheckBox.h>
#include <IGUIEditBox.h>
#include <IGUIEnvironment.h>
#include <IGUIFont.h>
#include <IGUISkin.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace irr;

namespace {

// Used for elements made before the panel's rectangle is known; render places them before it shows
// them.
const core::rect<int> detailsPlaceholder(0, 0, 1, 1);

}  // namespace

DetailsPanel::DetailsPanel(Context* context, const PanelServices* services, std::function<IChart*()> chart,
                           bool extraButtons)
    : context(context),
      services(services),
      chartSource(std::move(chart)),
      gui(context->getIrrlichtDevice()->getGUIEnvironment()) {
  const core::dimension2du screen = context->getIrrlichtDevice()->getVideoDriver()->getScreenSize();
  screenWidth = static_cast<int>(screen.Width);
  screenHeight = static_cast<int>(screen.Height);
  // Scales with the geometric mean of the screen's sides: 1920 by 1080 gives 1440, times 0.02 is
  // 28.8, cut to 28 pixels.
  margin = static_cast<int>(std::sqrt(static_cast<double>(screenWidth) * screenHeight) * 0.02);

  titleButton = addButton(L"Select ChartElement", nullptr, nullptr, detailsPlaceholder);
  mapsButton = addButton(L"Maps", nullptr, nullptr, detailsPlaceholder);
  helpButton = addButton(L"Help", nullptr, nullptr, detailsPlaceholder);
  frequencyView = addView(detailsPlaceholder);
  if (extraButtons) {
    procedureButton = addButton(L"", "procNormal", nullptr, detailsPlaceholder);
    okButton = addButton(L"Ok", "confirmation", nullptr, detailsPlaceholder);
  }
  buildSearchWindow();
  setVisible(false);
  OnProcedureChanged();
  // OnProcedureChanged has just set weatherDirty and may have set proceduresPossible. Nothing is
  // laid out yet, so both are put back; the first render makes the choice again once weatherView
  // exists.
  weatherDirty = false;
  proceduresPossible = false;
}

DetailsPanel::~DetailsPanel() {
  // Held by this panel as well, so that a GUI cleared before it leaves nothing dangling.
  for (gui::IGUIElement* element : std::initializer_list<gui::IGUIElement*>{
           titleButton, mapsButton, procedureButton, helpButton, frequencyView, elementView, weatherView, okButton,
           searchWindow}) {
    if (!element) continue;
    // remove() detaches the element from its GUI parent, and drop() gives back the reference this
    // panel took when it made the element.
    element->remove();
    element->drop();
  }
}

gui::IGUIButton* DetailsPanel::addButton(const wchar_t* text, const char* style, gui::IGUIElement* parent,
                                         const core::rect<int>& rect) {
  const s32 id = style && context->skin ? context->skin->getButtonStyle(style) : -1;
  gui::IGUIButton* button = gui->addButton(rect, parent, id, text);
  // Matches the drop in the destructor, which lists the parentless buttons. A grab on a button
  // inside the search window would never be given back.
  if (!parent) button->grab();
  return button;
}

AMLGUIElement* DetailsPanel::addView(const core::rect<int>& rect) {
  auto* view = new AMLGUIElement(context, 1.0f, 1.0f, false, 2, 4, 10, "", "", nullptr, nullptr, rect, -1, nullptr);
  view->grab();
  return view;
}

// Stacks five rows, the result list being four button heights tall, with 10 pixels at top and
// bottom and gaps of 5 between rows. With bh = 40 the window is 8 * 40 + 40 = 360 high and starts
// 180 above the screen's middle, so it is centred.
void DetailsPanel::buildSearchWindow() {
  const int bh = context->getRecommendedButtonHeight();
  const int W = context->dialogWidth;
  const int left = screenWidth / 2 - (W + 20) / 2;
  const int top = screenHeight / 2 - (4 * bh + 20);
  searchWindow =
      addFramelessWindow(gui, core::rect<int>(left, top, left + W + 20, top + 8 * bh + 40), WindowDragging::FIXED);
  searchWindow->grab();
  destinationCheckBox =
      gui->addCheckBox(true, core::rect<int>(10, 10, W + 10, bh + 10), searchWindow, -1, L"current destination");
  searchEditBox = gui->addEditBox(L"", core::rect<int>(10, bh + 15, W + 10, 2 * bh + 15), true, searchWindow, -6);
  searchResults = new BeautifulListBox(gui, 2, 4, 10, 5, 0, searchWindow,
                                       core::rect<int>(10, 2 * bh + 20, W + 10, 6 * bh + 20), -1, false);
  searchResults->setItemHeight(bh);
  // The two columns leave a gap of 10: with W = 400 the left button spans 10 to 205 and the right
  // one 215 to 410.
  recentButton = addButton(L"Recent", nullptr, searchWindow, core::rect<int>(10, 6 * bh + 25, W / 2 + 5, 7 * bh + 25));
  nearestButton =
      addButton(L"Nrst", nullptr, searchWindow, core::rect<int>(W / 2 + 15, 6 * bh + 25, W + 10, 7 * bh + 25));
  searchCancel =
      addButton(L"Cancel", "cancellation", searchWindow, core::rect<int>(10, 7 * bh + 30, W / 2 + 5, 8 * bh + 30));
  searchOk =
      addButton(L"Ok", "confirmation", searchWindow, core::rect<int>(W / 2 + 15, 7 * bh + 30, W + 10, 8 * bh + 30));
  searchWindow->setVisible(false);
  setSearchBoxEnabled(false);
}

// Asks the source at each call, so the panel keeps no chart pointer that could go stale. Callers
// must handle null.
IChart* DetailsPanel::chart() const { return chartSource ? chartSource() : nullptr; }

void DetailsPanel::setVisible(bool visible) {
  for (gui::IGUIElement* element : std::initializer_list<gui::IGUIElement*>{
           titleButton, helpButton, mapsButton, frequencyView, elementView, weatherView, okButton}) {
    if (element) element->setVisible(visible);
  }
  if (procedureButton) procedureButton->setVisible(visible && proceduresPossible);
}

void DetailsPanel::OnHideGUI() {
  setVisible(false);
  searchWindow->setVisible(false);
}

void DetailsPanel::setSearchBoxEnabled(bool enabled) {
  for (gui::IGUIElement* element :
       std::initializer_list<gui::IGUIElement*>{searchEditBox, searchResults, recentButton, nearestButton}) {
    element->setVisible(enabled);
  }
}

void DetailsPanel::OnChartChanged() {
  followDestination = true;
  chosenIndex = NO_ELEMENT;
  // Indices belong to one chart. Without this reset, index 7 of the new chart would count as
  // unchanged after index 7 of the old one.
  shownIndex = NO_ELEMENT;
  OnProcedureChanged();
}

// Ends the following of the destination and leaves the rest to OnProcedureChanged. Choosing the
// index already shown keeps the page but still has the weather fetched again.
void DetailsPanel::setChartElement(bool back, IChartElement* element, int elementIndex) {
  if (element) {
    diag(" Text:\n%s\n", element->createDescriptionString().c_str());
    element->print();
  }
  followDestination = false;
  backPressed = back;
  chosenIndex = elementIndex;
  OnProcedureChanged();
}

void DetailsPanel::OnProcedureChanged() {
  // Set before the early return below, so the weather is renewed even when the element stays the
  // same.
  weatherDirty = true;
  int index = chosenIndex;
  if (followDestination) {
    IProcedureManager* procedures = services->procedures;
    IProcedure* candidate =
        procedures ? destinationCandidate(procedures->getRemainingProcedures(), procedures->getCurrentProcedure(), chart())
                   : nullptr;
    const bool atElement = candidate && candidate->getLocationType() == IProcedure::CHART_ELEMENT_LOCATION;
    index = atElement ? candidate->getLocationChartIndex() : NO_ELEMENT;
  }
  if (index == shownIndex) return;
  shownIndex = index;
  IChart* database = chart();
  showPage(database ? database->getChartElement(shownIndex) : nullptr);
}

void DetailsPanel::showPage(IChartElement* element) {
  // Also reached when no chart is open. elementView is null before the first render, which puts in
  // the same text itself.
  if (!element) {
    titleButton->setText(L"Select ChartElement");
    frequencyView->clear();
    if (elementView) elementView->setCode(amlString, true);
    return;
  }
  const video::SColor highlight = gui->getSkin()->getColor(gui::EGDC_HIGH_LIGHT);
  const std::string colourAttribute = getColorAttr(highlight);
  setTitle(element);
  const std::string frequencies =
      frequencyPageAML(element->getComFrequencies(), element->getNavFrequencies(), highlight);
  if (frequencies.empty()) {
    // An empty view makes hasContent false, so render hides it and gives its half to the sketch.
    frequencyView->clear();
  } else {
    frequencyView->setCode(frequencies, true);
  }
  if (elementView) {
    const std::string page = elementPageAML(element, services->units, colourAttribute);
    diag("%s\n", page.c_str());
    elementView->setCode(page, true);
  }
  // Page panels have no procedure button, so proceduresPossible stays false for them.
  if (!procedureButton) return;
  IProcedureManager* procedures = services->procedures;
  proceduresPossible = procedures && procedures->areProceduresPossible(element);
}

// Line breaks in the label become spaces first, so the first break found afterwards comes from
// wrapping to the button's width. Without one, find gives npos and substr keeps the whole label.
// The button must have its real width by then.
void DetailsPanel::setTitle(IChartElement* element) {
  const std::string label = replaceString(element->getIndicatedLabel(true, services->units), "\n", " ");
  const std::wstring wrapped =
      makeWordWrappedText(convertUtf8ToWString(label), static_cast<unsigned>(std::max(titleButton->getAbsolutePosition().getWidth(), 0)),
                          gui->getSkin()->getFont(), true, true);
  titleButton->setText(wrapped.substr(0, wrapped.find(L'\n')).c_str());
}

// Needs weatherView, so it is called from render after the views are made. No element, no weather
// service and an empty answer all end in the same default text.
void DetailsPanel::refreshWeather() {
  weatherDirty = false;
  IFISDataManager* weather = services->weather;
  const std::string colourAttribute = getColorAttr(gui->getSkin()->getColor(gui::EGDC_HIGH_LIGHT));
  const std::string body =
      shownIndex == NO_ELEMENT || !weather ? std::string() : weather->getWeatherAML(shownIndex, colourAttribute);
  if (body.empty()) {
    setAMLText(weatherView, amlString2);
    return;
  }
  const std::string page = weatherPageAML(body);
  diag("%s\n", page.c_str());
  weatherView->setCode(page, true);
}

void DetailsPanel::render(core::rect<int> rect) {
  context->getIrrlichtDevice()->getVideoDriver()->draw2DRectangle(
      context->skin ? context->skin->getBackgroundColor() : video::SColor(255, 0, 0, 0), rect);
  const int x1 = rect.UpperLeftCorner.X;
  const int y1 = rect.UpperLeftCorner.Y;
  const int w = rect.getWidth();
  const int h = rect.getHeight();
  const int m = margin;
  const int bh = context->getRecommendedButtonHeight();
  const int bw = context->getRecommendedButtonWidth();
  const int W = context->dialogWidth;

  // The top row keeps gaps of m: with w = 1000, m = 20 and bw = 150 the title spans 20 to 640,
  // maps 660 to 810 and help 830 to 980. The title is placed before OnProcedureChanged runs below,
  // because setTitle wraps to its width.
  titleButton->setRelativePosition(core::rect<int>(x1 + m, y1 + m, x1 + w - 2 * bw - 3 * m, y1 + m + bh));
  mapsButton->setRelativePosition(core::rect<int>(x1 + w - 2 * bw - 2 * m, y1 + m, x1 + w - bw - 2 * m, y1 + m + bh));
  helpButton->setRelativePosition(core::rect<int>(x1 + w - bw - m, y1 + m, x1 + w - m, y1 + m + bh));

  // The space under the top row runs from t to H, and M is its middle, from which the upper and
  // lower views each keep half a margin. With h = 1000, bh = 50, m = 20 and no Ok button, t = 90,
  // H = 980 and M = 535, so the upper part ends at 525 and the lower starts at 545. An Ok button
  // lowers H to 930.
  const int t = bh + 2 * m;
  const int H = okButton ? h - bh - m : h - m;
  const double M = t + (H - t) * 0.5;
  const int frequencyBottom = y1 + static_cast<int>(M - m * 0.5);
  frequencyView->setRelativePosition(core::rect<int>(x1 + m, y1 + t, x1 + w / 2 - m / 2, frequencyBottom));

  if (!elementView) {
    const int top = y1 + static_cast<int>(M + m * 0.5);
    elementView = addView(core::rect<int>(x1 + m, top, x1 + w / 2 - m / 2, y1 + H));
    elementView->setCode(amlString, true);
    weatherView = addView(core::rect<int>(x1 + w / 2 + m / 2, top, x1 + w - m, y1 + H));
    weatherView->setCode(amlString2, true);
    // An element chosen before the first render was shown without elementView. Forgetting the
    // index makes OnProcedureChanged build its page again, now with the view in place.
    shownIndex = NO_ELEMENT;
    OnProcedureChanged();
  }
  if (weatherDirty) refreshWeather();

  if (okButton) {
    okButton->setRelativePosition(core::rect<int>(x1 + w / 2 - W / 2, y1 + h - bh - 5, x1 + w / 2 + W / 2, y1 + h - 5));
    // The procedure button takes the help button's corner, and help moves to the bottom left.
    // procedureButton cannot be null here, as it is made together with okButton.
    if (proceduresPossible) {
      procedureButton->setRelativePosition(core::rect<int>(x1 + w - bw - m, y1 + m, x1 + w - m, y1 + m + bh));
      helpButton->setRelativePosition(core::rect<int>(x1 + m, y1 + h - bh - 5, x1 + bw + 10, y1 + h - 5));
    }
  }

  setVisible(true);
  // These exceptions must follow setVisible(true), which would otherwise show both elements again.
  frequencyView->setVisible(frequencyView->hasContent());
  IChart* database = chart();
  IChartElement* element = database ? database->getChartElement(shownIndex) : nullptr;
  mapsButton->setVisible(element != nullptr);

  // The renderers of airports and navaids draw a sketch.
  const int type = element ? element->getType() : -1;
  IChartElementRenderer* renderer =
      IChartElement::isType(type) && services->renderers ? services->renderers[type] : nullptr;
  const int left = frequencyView->isVisible() ? x1 + w / 2 : x1;
  if (renderer) renderer->renderSketch(element, core::rect<int>(left, y1 + t, x1 + w, frequencyBottom));
  drawRemainingRoute(core::rect<int>(x1 + w / 2, frequencyBottom - bh, x1 + w - m, frequencyBottom));
}

void DetailsPanel::drawRemainingRoute(const core::rect<int>& area) {
  remainingText = followDestination ? destinationRemaining() : std::wstring();
  gui::IGUIFont* font = gui->getSkin()->getFont();
  if (remainingText.empty() || !font) return;
  font->draw(remainingText.c_str(), area, gui->getSkin()->getColor(gui::EGDC_BUTTON_TEXT), false, true, &area);
}

std::wstring DetailsPanel::destinationRemaining() {
  IProcedureManager* procedures = services->procedures;
  if (!procedures || !procedures->hasActiveProcedure()) return L"";
  IProcedure* current = procedures->getCurrentProcedure();
  const std::vector<IProcedure*> remaining = procedures->getRemainingProcedures();
  IProcedure* destination = destinationCandidate(remaining, current, chart());
  // Left of the current procedure, then the whole of each after it up to the destination.
  double length = current->getLength();
  // A negative length is taken as no known distance, so no text is shown.
  if (length < 0.0) return L"";
  // The first entry is taken to be the current procedure, already counted through getLength. For
  // A, B, C with destination B, 10 left in A and 25 for B: i = 1 adds 25, then i = 2 finds B
  // before it and stops at 35.
  for (size_t i = 1; i < remaining.size() && remaining[i - 1] != destination; ++i) length += remaining[i]->calcTotalLength();
  // The ETE covers the current procedure alone, so it is passed on when that is the destination;
  // otherwise -1 goes in its place.
  return remainingRouteText(length, destination == current ? current->getETE() : -1, services->units);
}

void DetailsPanel::gotoMaps() {
  if (services->messages) services->messages->setMessage(this, std::string("Going to maps..."), IPanelMessages::GREY, 5000);
  IChart* database = chart();
  IChartElement* element = database ? database->getChartElement(shownIndex) : nullptr;
  if (element && services->showInMapApplication) services->showInMapApplication(element->getPosition());
}

void DetailsPanel::openSearch() {
  searchWindow->setVisible(true);
  if (EventReceiver* receiver = context->getEventReceiver()) receiver->setBackButton(searchCancel);
  IChart* database = chart();
  ISearchBoxHandler* search = services->search;
  if (search)
    search->init(database ? database->getChartElement(shownIndex) : nullptr, shownIndex, searchEditBox, searchResults,
                 recentButton, nearestButton);
  setSearchBoxEnabled(!followDestination);
  destinationCheckBox->setChecked(followDestination);
}

// While the destination is followed no selection is needed. Otherwise the index must lead to an
// element of the open chart; if not, an error box appears and the search window stays open for
// another try.
void DetailsPanel::confirmSearch() {
  ISearchBoxHandler* search = services->search;
  chosenIndex = search ? search->getSelectedChartElement() : NO_ELEMENT;
  IChart* database = chart();
  if (!(database && database->getChartElement(chosenIndex)) && !followDestination) {
    // The GUI holds the box, which closes itself.
    new CMBox(context->getIrrlichtDevice(), L"Error: No ChartElement selected.", 0.75f, 0.75f, L"OK", nullptr, -1, -1,
              true, gui::EGUIA_CENTER, gui::EGUIA_CENTER);
    return;
  }
  OnProcedureChanged();
  searchWindow->setVisible(false);
  if (search) search->finish();
}

bool DetailsPanel::processEvent(SEvent event) {
  if (event.EventType != EET_GUI_EVENT) return true;
  gui::IGUIElement* caller = event.GUIEvent.Caller;
  const gui::EGUI_EVENT_TYPE kind = event.GUIEvent.EventType;
  if (kind == gui::EGET_BUTTON_CLICKED && caller == titleButton) {
    openSearch();
    return false;
  }
  if (kind == gui::EGET_BUTTON_CLICKED) {
    IModalForms* forms = services->forms;
    if (caller == helpButton && forms && forms->getManualView()) {
      forms->getManualView()->gotoFile("Details.hti");
      forms->setManualVisible();
      forms->blockForManualExit();
    } else if (caller == mapsButton) {
      gotoMaps();
    } else if (caller == searchOk) {
      confirmSearch();
    } else if (caller == searchCancel) {
      searchWindow->setVisible(false);
    } else if (okButton && caller == okButton) {
      // The panel does not close itself: it raises the flag that getBackPressedState reports.
      backPressed = true;
    } else if (procedureButton && caller == procedureButton) {
      backPressed = true;
      IChart* database = chart();
      IChartElement* element = database ? database->getChartElement(chosenIndex) : nullptr;
      IProcedureManager* procedures = services->procedures;
      if (element && procedures) procedures->newProcedure(element, chosenIndex, true);
    }
  } else if (kind == gui::EGET_CHECKBOX_CHANGED && caller == destinationCheckBox) {
    followDestination = destinationCheckBox->isChecked();
    setSearchBoxEnabled(!followDestination);
  }
  ISearchBoxHandler* search = services->search;
  // The handler sees GUI events after the panel's own reaction, so an accepted Ok click reaches it
  // after finish(). The title click returns earlier and is not passed on.
  if (search) search->processEvent(event);
  return true;
}
