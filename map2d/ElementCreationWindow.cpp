/*
 * Builds a hidden Irrlicht window once and reuses it for each creation. open() stores the marked
 * position and resets the choice, the check boxes switch between that position and the aircraft's,
 * and buttonClicked() either hides the window or passes type and position to a factory's dialog.
 * The marked position stays fixed while the window is open, whereas the aircraft's is asked for
 * anew each time it is needed. The owner has to forward the GUI events to checkBoxChanged() and
 * buttonClicked().
 */
#include "ElementCreationWindow.h"

#include "ChartElementKit.h"
#include "Context.h"
#include "IChart.h"
#include "IChartElement.h"
#include "IChartElementFactory.h"
#include "Skin.h"
#include "convertTo.h"
#include "guiUtilities.h"

#include <IGUIButton.h>
#include <IGUICheckBox.h>
#include <IGUIComboBox.h>
#include <IGUIEnvironment.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>
#include <IrrlichtDevice.h>

#include <cmath>

namespace {

// Gaps between the elements, pixels.
constexpr int GAP = 5;

}  // namespace

ElementCreationWindow::ElementCreationWindow(Context* ctx, const ChartElementKit* elementKit, int width, int height,
                                             AircraftPosition aircraftPosition, CurrentChart currentChart)
    : context(ctx), kit(elementKit), aircraft(std::move(aircraftPosition)), chart(std::move(currentChart)) {
  const int w = context->getRecommendedButtonWidth();
  const int h = context->getRecommendedButtonHeight();
  // The margin is 2 % of the geometric mean of the screen's sides: 1600 by 900 gives 0.02 * 1200 =
  // 24 pixels.
  const int m = static_cast<int>(0.02 * std::sqrt(static_cast<double>(width) * static_cast<double>(height)));
  const int halfWidth = 3 * w / 2 + m;
  // Seven elements take 9 rows (the position text takes 3) and leave 6 gaps of 5 pixels, hence 9 *
  // h + 30. Adding an element or changing GAP means changing this sum too.
  const int halfHeight = (9 * h + 30) / 2 + m;
  windowRect = {width / 2 - halfWidth, height / 2 - halfHeight, width / 2 + halfWidth, height / 2 + halfHeight};
  irr::gui::IGUIEnvironment* gui = context->getIrrlichtDevice()->getGUIEnvironment();
  window = addFramelessWindow(gui, windowRect, WindowDragging::FIXED);
  int y = m;
  // The next element's rectangle, rows high; the one after it starts GAP below.
  const auto next = [&y, m, w, h](int rows) {
    const irr::core::rect<int> r(m, y, m + 3 * w, y + rows * h);
    y += rows * h + GAP;
    return r;
  };
  typeList = gui->addComboBox(next(1), window, -1);
  createAtText = gui->addStaticText(L"Create at:", next(1), false, true, window, -1, false);
  markedBox = gui->addCheckBox(true, next(1), window, -1, L"marked position");
  aircraftBox = gui->addCheckBox(false, next(1), window, -1, L"current aircraft's position");
  positionText = gui->addStaticText(L"Position:\nn/A\nn/A", next(3), false, true, window, -1, false);
  const irr::core::rect<int> createRect = next(1);
  const irr::core::rect<int> closeRect = next(1);
  const irr::s32 confirmation = context->skin ? context->skin->getButtonStyle("confirmation") : -1;
  const irr::s32 cancellation = context->skin ? context->skin->getButtonStyle("cancellation") : -1;
  createButton = gui->addButton(createRect, window, confirmation, L"Create", nullptr);
  closeButton = gui->addButton(closeRect, window, cancellation, L"Close", nullptr);
  fillTypes();
  window->setVisible(false);
}

// The GUI environment holds the window as its parent, so it would outlive this object unless
// removed; its child elements go with it.
ElementCreationWindow::~ElementCreationWindow() { window->remove(); }

void ElementCreationWindow::fillTypes() {
  // Waypoints come first: they are what users create most.
  const auto add = [this](int type) {
    const std::vector<IChartElementFactory*>& factories = kit->factories;
    if (static_cast<size_t>(type) >= factories.size() || !factories[static_cast<size_t>(type)]) return;
    // The type travels as item data because the row number differs from it: waypoints are moved to
    // the front and types without a factory are left out.
    typeList->addItem(factories[static_cast<size_t>(type)]->getName().c_str(), static_cast<irr::u32>(type));
  };
  add(IChartElement::WAYPOINT);
  for (int type = 0; type < IChartElement::TYPE_COUNT; ++type) {
    if (type != IChartElement::WAYPOINT) add(type);
  }
}

void ElementCreationWindow::open(const ChartPosition& marked) {
  markedPosition = marked;
  window->setRelativePosition(windowRect);
  window->setVisible(true);
  aircraftBox->setChecked(false);
  markedBox->setChecked(true);
  // Comes after the boxes are set, since the text is chosen by markedBox.
  showPosition();
}

void ElementCreationWindow::showPosition() {
  // For the aircraft the text is a snapshot; it does not follow the flight until a box changes or
  // the window is opened again.
  const ChartPosition at = markedBox->isChecked() ? markedPosition : aircraft();
  const std::wstring text = L"Position:\n" + roundToString<wchar_t>(at.longitude, 4) + L"° E\n" +
                            roundToString<wchar_t>(at.latitude, 4) + L"° N";
  positionText->setText(text.c_str());
}

void ElementCreationWindow::checkBoxChanged(const irr::gui::IGUIElement* caller) {
  // Irrlicht's setChecked raises no event, so setting the other box does not call back into here.
  // Unticking a box ticks its counterpart, which keeps exactly one ticked.
  if (caller == markedBox) aircraftBox->setChecked(!markedBox->isChecked());
  if (caller == aircraftBox) markedBox->setChecked(!aircraftBox->isChecked());
  showPosition();
}

bool ElementCreationWindow::buttonClicked(const irr::gui::IGUIElement* caller) {
  if (caller == closeButton) {
    window->setVisible(false);
    return true;
  }
  if (caller != createButton) return false;
  // The click counts as handled even when create() gives up early and leaves the window open.
  create();
  return true;
}

void ElementCreationWindow::create() {
  const irr::s32 selected = typeList->getSelected();
  if (selected < 0) return;
  const irr::u32 type = typeList->getItemData(static_cast<irr::u32>(selected));
  IChart* target = chart();
  if (!target || !IChartElement::isType(static_cast<int>(type))) return;
  // The factory comes from the current chart, not from the kit that filled the list, so it is
  // tested again.
  IChartElementFactory* factory = target->getChartElementFactory(static_cast<IChartElement::Type>(type));
  if (!factory) return;
  ChartPosition position = markedBox->isChecked() ? markedPosition : aircraft();
  factory->edit(target, true, 0, &position);
  window->setVisible(false);
}
