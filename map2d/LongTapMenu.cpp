/*
 * Builds and serves the popup that lists a pressed map position and the chart elements found
 * there, each row with its own buttons. open replaces an existing window, sizes the new one to the
 * number of elements, lays out a list and fills it row by row, keeping each row's button pointers
 * in longTapItems. A click is matched against those pointers, and rowClicked turns it into a
 * flight plan edit or a details page. Elements are kept as indices and looked up again in the
 * chart at each use, so no element pointer outlives a call.
 */
#include "LongTapMenu.h"

#include "AggregatableGUIElementAdapter.h"
#include "AggregateGUIElement.h"
#include "BeautifulGUIText.h"
#include "ChartElementKit.h"
#include "Context.h"
#include "EmptyGUIElement.h"
#include "IChart.h"
#include "IChartElementRenderer.h"
#include "IPageControl.h"
#include "IProcedureManager.h"
#include "Map2DConstruction.h"
#include "ScrollBar.h"
#include "Skin.h"
#include "guiUtilities.h"
#include "mathUtils.h"
#include "utf8.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IGUIFont.h>
#include <IGUISkin.h>
#include <IGUIWindow.h>
#include <IrrlichtDevice.h>

#include <cmath>
#include <cstdio>
#include <utility>

using irr::core::rect;

namespace {

const rect<int> NO_RECT(0, 0, 0, 0);
// Ids that select the skin's drawing of lists, rows and scroll bars.
constexpr int LIST_ID = 4;
constexpr int SCROLLBAR_ID = 10;
constexpr int EVEN_ROW_ID = 7;
constexpr int ODD_ROW_ID = 6;
// Up to this many elements the window shrinks to its rows; from the second number on it scrolls.
constexpr size_t FITTING_ELEMENTS = 5;
constexpr size_t SCROLLING_ELEMENTS = 7;
constexpr float ROW_SHARE = 0.16f;
// Shares of a row: the spacer, the title column without buttons' room, one button.
constexpr float SPACER_SHARE = 0.0125f;
constexpr float TITLE_SHARE = 0.5125f;
// With the spacer, the title column and three buttons a row adds up to its full width: 0.0125 +
// 0.5125 + 3 * 0.15833333 = 1. Changing one share means adjusting the others.
constexpr float BUTTON_SHARE = 0.15833333f;

// "37.85477°N 122.07899°W": latitude first, each with its hemisphere.
std::wstring positionDetails(const ChartPosition& position) {
  char text[64];
  // The sign is carried by the letter alone, so the numbers are printed as absolute values;
  // exactly 0 counts as N or E. The two escaped bytes are the degree sign in UTF-8, which is why
  // the text goes through the UTF-8 conversion before it is returned.
  std::snprintf(text, sizeof text, "%.5f\xc2\xb0%c %.5f\xc2\xb0%c", std::fabs(position.latitude),
                position.latitude < 0 ? 'S' : 'N', std::fabs(position.longitude), position.longitude < 0 ? 'W' : 'E');
  return convertUtf8ToWString(text);
}

}  // namespace

LongTapMenu::LongTapMenu(Context* context, const Map2DConstruction& services, int screenWidth, int screenHeight,
                         double screenUnit, std::function<IChartElementSource*()> chart)
    : context(context),
      kit(services.kit),
      pages(services.pages),
      procedureSource(services.procedures),
      units(services.units),
      chartSource(std::move(chart)),
      screenWidth(screenWidth),
      screenHeight(screenHeight),
      screenUnit(screenUnit) {}

LongTapMenu::~LongTapMenu() { removeLongTapWin(); }

// Without a skin the result is -1, the same id that the buttons without a style of their own are
// given.
int LongTapMenu::buttonStyle(const char* name) const { return context->skin ? context->skin->getButtonStyle(name) : -1; }

// Asked anew on each use rather than stored, so the plan may appear or go away while the menu is
// open; callers have to handle null.
IProcedureManager* LongTapMenu::procedures() const { return procedureSource ? procedureSource() : nullptr; }

IChartElementSource* LongTapMenu::chart() const { return chartSource ? chartSource() : nullptr; }

void LongTapMenu::open(const ChartPosition& position, const std::vector<int>& elements) {
  removeLongTapWin();
  irr::gui::IGUIEnvironment* gui = context->getIrrlichtDevice()->getGUIEnvironment();
  const size_t n = elements.size();
  // Portrait takes the full width and the middle 10/16 of the height, landscape the full height
  // and the middle 10/16 of the width. On a 1600 x 1000 screen that is x from 300 to 1300.
  rect<int> box = context->portrait ? rect<int>(0, 3 * screenHeight / 16, screenWidth, 13 * screenHeight / 16)
                                    : rect<int>(3 * screenWidth / 16, 0, 13 * screenWidth / 16, screenHeight);
  box = makeQuadratic(box);
  const double margin = 0.02 * screenUnit;
  const int buttonHeight = context->getRecommendedButtonHeight();
  // The three margins lie above the list, between list and Close button, and below the button. The
  // lambda reads box by reference, so calling it again after the box has shrunk gives the new
  // height.
  const auto listHeightOf = [&] { return static_cast<int>(box.getHeight() - 3 * margin - buttonHeight); };
  int listHeight = listHeightOf();
  rowSpace = ROW_SHARE;
  if (n <= FITTING_ELEMENTS) {
    // The height of the unused rows is taken off in equal halves at top and bottom, which keeps
    // the window centred. With 2 elements and a list of 500 pixels, 3 * 0.16 * 500 = 240, so about
    // 120 go from each edge. The enclosing test keeps the unsigned subtraction from wrapping.
    const int shrink = static_cast<int>((FITTING_ELEMENTS - n) * ROW_SHARE * listHeight) / 2;
    box.UpperLeftCorner.Y += shrink;
    box.LowerRightCorner.Y -= shrink;
    listHeight = listHeightOf();
    // The extra one is the row of the position itself: 2 elements make three rows of a third each,
    // which fill the list exactly.
    rowSpace = 1.0f / static_cast<float>(n + 1);
  }
  longTapWindow = addFramelessWindow(gui, box, WindowDragging::FIXED);
  const int w = box.getWidth(), h = box.getHeight();
  const int buttonWidth = context->getRecommendedButtonWidth();
  longTapCloseButton = gui->addButton(rect<int>(w / 2 - buttonWidth, static_cast<int>(h - margin - buttonHeight),
                                                w / 2 + buttonWidth, static_cast<int>(h - margin)),
                                      longTapWindow, buttonStyle("cancellation"), L"Close");
  AggregateGUIElement* list = addList(w, listHeight, margin, n);

  longTapItems.clear();
  longTapItems.reserve(n + 1);
  longTapItems.emplace_back(position);
  // The position row gets no Info button, since it has no element index that a details page could
  // be opened for.
  addLongTapItem(list, rowSpace, L"Selected Position", positionDetails(position), false, true, true,
                 longTapItems.back(), ODD_ROW_ID, buttonStyle("direct2Normal"));
  IChartElementSource* source = chart();
  IProcedureManager* plan = procedures();
  for (size_t k = 0; k < n; ++k) {
    IChartElement* element = source ? source->getChartElement(elements[k]) : nullptr;
    // An index that no longer leads to an element gets no row. The share per row was fixed from n
    // before, so the remaining rows do not grow.
    if (!element) continue;
    std::wstring title, details;
    const int type = element->getType();
    if (IChartElementRenderer* renderer = kit ? kit->rendererOf(type) : nullptr) {
      renderer->getTitles(title, details, element, units);
    } else {
      title = convertUtf8ToWString(element->getIndicatedLabel(false, units));
    }
    // Without a flight plan, or for an element that allows no procedures, the row keeps just its
    // Info button.
    const bool possible = plan && plan->areProceduresPossible(element);
    longTapItems.emplace_back(elements[k]);
    addLongTapItem(list, rowSpace, title, details, true, possible, possible, longTapItems.back(),
                   k % 2 == 0 ? EVEN_ROW_ID : ODD_ROW_ID, buttonStyle("proc2Normal"));
  }
}

AggregateGUIElement* LongTapMenu::addList(int width, int listHeight, double margin, size_t n) {
  irr::gui::IGUIEnvironment* gui = context->getIrrlichtDevice()->getGUIEnvironment();
  const int m = static_cast<int>(margin);
  auto* frame = new AggregateGUIElement(gui, 1.0f, 1.0f, 1.0f, 1.0f, false, true, false, {}, {}, false, LIST_ID,
                                        nullptr, longTapWindow,
                                        rect<int>(m, m, static_cast<int>(width - margin), static_cast<int>(listHeight + margin)));
  const bool scrolling = n >= SCROLLING_ELEMENTS;
  const float columnSpace = scrolling ? 0.98f : 1.0f;
  // Must be set before the first row is added, because addLongTapItem scales its texts by it. With
  // a width of 1000, a margin of 20 and a scroll bar: 960 * 0.98 = 940.8 pixels.
  rowWidth = static_cast<float>(width - 2 * margin) * columnSpace;
  auto* column = new AggregateGUIElement(gui, columnSpace, 1.0f, columnSpace, 1.0f, false, false, true, {}, {}, false,
                                         LIST_ID, nullptr, nullptr, NO_RECT);
  frame->addSubElement(column);
  if (scrolling) {
    auto* bar = new ScrollBar(gui, 0.02f, false, SCROLLBAR_ID, nullptr, nullptr, NO_RECT);
    frame->addSubElement(bar);
    bar->linkToScrollable(column);
  }
  return column;
}

void LongTapMenu::addLongTapItem(AggregateGUIElement* list, float space, const std::wstring& title,
                                 const std::wstring& details, bool withInfo, bool withDirect, bool withInsert,
                                 LongTapMenuItem& item, int rowId, int directStyle) {
  irr::gui::IGUIEnvironment* gui = context->getIrrlichtDevice()->getGUIEnvironment();
  // The buttons start without parent and with an empty rectangle; the adapters below put them into
  // the row's layout. The pointers stay in the item so that clicks can be matched to the row.
  if (withInfo) item.infoButton = gui->addButton(NO_RECT, nullptr, -1, L"Info");
  if (withDirect) item.directButton = gui->addButton(NO_RECT, nullptr, directStyle, L"");
  if (withInsert) item.insertButton = gui->addButton(NO_RECT, nullptr, -1, L"Insert\nFix");
  auto* row = new AggregateGUIElement(gui, space, 1.0f, space, 1.0f, false, true, false, {}, {}, false, rowId, nullptr,
                                      nullptr, NO_RECT);
  row->setMultiSelectable(true);
  // The containers hold the only reference to what they are given.
  row->addSubElement(
      new EmptyGUIElement(gui, SPACER_SHARE, 1.0f, SPACER_SHARE, 1.0f, false, false, 0, nullptr, nullptr, NO_RECT));
  irr::gui::IGUIButton* buttons[] = {item.infoButton, item.insertButton, item.directButton};
  int count = 0;
  for (irr::gui::IGUIButton* button : buttons) count += button ? 1 : 0;
  // Room of absent buttons goes to the texts. The position row has two buttons, so its texts get
  // 0.5125 + 0.15833 = 0.67083 of the width.
  const float titleSpace = TITLE_SHARE + BUTTON_SHARE * static_cast<float>(3 - count);
  auto* texts = new AggregateGUIElement(gui, titleSpace, 1.0f, titleSpace, 1.0f, false, false, false, {}, {}, false, 0,
                                        nullptr, nullptr, NO_RECT);
  const irr::video::SColor colour = gui->getSkin()->getColor(irr::gui::EGDC_BUTTON_TEXT);
  irr::gui::IGUIFont* font = gui->getSkin()->getFont();
  // A little less than the share: the layout rounds to whole pixels.
  const float width = 0.97f * rowWidth * titleSpace;
  for (const std::wstring* text : {&title, &details}) {
    // A long name shrinks to the column rather than losing its end.
    const float measured = font ? static_cast<float>(font->getDimension(text->c_str()).Width) : 0.0f;
    // A text measuring 600 pixels in a column of 450 is drawn at 0.75. Shorter texts, and all
    // texts when there is no font to measure with, keep scale 1.
    const float scale = measured > width && width > 0.0f ? width / measured : 1.0f;
    texts->addSubElement(new BeautifulGUIText(text->c_str(), colour, 0.0f, nullptr, false, true, gui, 0.5f, 0, scale,
                                              nullptr, nullptr, NO_RECT));
  }
  row->addSubElement(texts);
  for (irr::gui::IGUIButton* button : buttons) {
    if (!button) continue;
    row->addSubElement(
        new AggregatableGUIElementAdapter(gui, BUTTON_SHARE, 1.0f, true, button, false, 0, nullptr, nullptr, NO_RECT));
  }
  list->addSubElement(row);
}

bool LongTapMenu::processLangTapGUIEvents(const irr::SEvent::SGUIEvent& event) {
  // False lets the owner offer the event to its other windows and buttons.
  if (!longTapWindow || event.EventType != irr::gui::EGET_BUTTON_CLICKED) return false;
  if (event.Caller == longTapCloseButton) {
    removeLongTapWin();
    return true;
  }
  for (const LongTapMenuItem& item : longTapItems) {
    if (event.Caller != item.infoButton && event.Caller != item.directButton && event.Caller != item.insertButton) continue;
    // The row is copied: most clicks close the menu with its rows.
    rowClicked(LongTapMenuItem(item), event.Caller);
    return true;
  }
  return false;
}

void LongTapMenu::rowClicked(const LongTapMenuItem& item, irr::gui::IGUIElement* button) {
  IProcedureManager* plan = procedures();
  IChartElementSource* source = chart();
  // The element is looked up again by its index, and may be null by now; the position row has no
  // element at all.
  IChartElement* element = item.isPosition || !source ? nullptr : source->getChartElement(item.index);
  if (button == item.infoButton) {
    longTapWindow->setVisible(false);
    if (pages) pages->showDetails(item.index);
    // The pointer is tested again because the menu may have been closed during showDetails.
    if (longTapWindow) longTapWindow->setVisible(true);
    return;
  }
  if (button == item.directButton && !item.isPosition) {
    removeLongTapWin();
    if (!plan || !element) return;
    plan->newProcedure(element, item.index, true);
    return;
  }
  // The index -1 marks a location that belongs to no chart element.
  if (plan && button == item.directButton) plan->addDirectAfterCurrent({item.position, -1});
  if (plan && button == item.insertButton) {
    plan->insertDirectShortest(item.isPosition ? ProcedureLocation{item.position, -1}
                               : ProcedureLocation{element ? element->getPosition() : item.position, item.index});
  }
  // Reached after a direct-to or an inserted fix, whose new course has to be computed; the
  // procedure choice and Info have returned before.
  if (plan) plan->calculateCourseList();
  removeLongTapWin();
}

// Does nothing when no window is open, so open and the destructor can call it unconditionally. The
// rows are cleared together with the window because they hold bare pointers to its buttons.
void LongTapMenu::removeLongTapWin() {
  if (!longTapWindow) return;
  longTapWindow->remove();
  longTapItems.clear();
  longTapWindow = nullptr;
  longTapCloseButton = nullptr;
}
