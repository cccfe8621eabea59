/*
 * Drives the creating, browsing, editing and removing of custom chart elements. The index bar
 * holds the choice: its positions 1 to the count stand for the chart's indices -1 to -count, and
 * label, sketch, editing and removal read it. open() sets the bar's range and has to run when the
 * window is shown, since the count may have changed. Clicks arrive in processEvent(), which runs a
 * type's editor through the caller's guard and leaves the window alone if the screen was rebuilt
 * meanwhile.
 */
#include "CustomElementWindow.h"

#include "CMBox.h"
#include "Context.h"
#include "IPanelMessages.h"
#include "guiUtilities.h"
#include "menuWindowParts.h"
#include "IChart.h"
#include "IChartElement.h"
#include "IChartElementFactory.h"
#include "IChartElementRenderer.h"
#include "IProcedureManager.h"
#include "MenuServices.h"
#include "pendingBox.h"
#include "utf8.h"

#include <IGUIButton.h>
#include <IGUIComboBox.h>
#include <IGUIEnvironment.h>
#include <IGUIScrollBar.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>
#include <IrrlichtDevice.h>

using namespace irr;

CustomElementWindow::CustomElementWindow(Context* context, const MenuServices& services, const core::rect<int>& area,
                                         int c)
    : context(context),
      plan(services.procedures),
      chartSource(services.chart),
      userUnits(services.units),
      messages(services.messages),
      rendererOf(services.renderer) {
  gui::IGUIEnvironment* gui = context->getIrrlichtDevice()->getGUIEnvironment();
  const int bh = context->getRecommendedButtonHeight();
  auto style = [context](const char* name) { return menuwindowparts::buttonStyle(context, name); };
  window = addFramelessWindow(gui, area, WindowDragging::DRAGGABLE);
  // Row k is one button high and shifted down by gap: with bh 40, row(0, 10) covers y 10 to 50 and
  // row(1, 15) covers 55 to 95.
  auto row = [bh, c](int k, int gap) { return core::rect<int>(10, k * bh + gap, c + 10, (k + 1) * bh + gap); };
  types = gui->addComboBox(row(0, 10), window, -1);
  if (IChart* charts = chart()) {
    for (int type = 0; type < IChartElement::TYPE_COUNT; ++type) {
      IChartElementFactory* factory = charts->getChartElementFactory(static_cast<IChartElement::Type>(type));
      // The type travels as item data, because types without a factory are skipped and an item's
      // position need not equal its type.
      if (factory) types->addItem(factory->getName().c_str(), static_cast<u32>(type));
    }
  }
  create = gui->addButton(row(1, 15), window, style("confirmation"), L"Create New");
  help = gui->addButton(row(2, 20), window, -1, L"Help");
  indexText = gui->addStaticText(L"Index: ", row(3, 25), false, false, window, -1, false);
  indexText->setTextAlignment(gui::EGUIA_CENTER, gui::EGUIA_CENTER);
  indexBar = gui->addScrollBar(true, row(4, 25), window, -1);
  indexBar->setSmallStep(1);
  indexBar->setLargeStep(1);
  // Room for five rows between the bar and Edit, relative to the window.
  sketchArea = core::rect<int>(10, 5 * bh + 30, c + 10, 10 * bh + 30);
  edit = gui->addButton(row(10, 35), window, -1, L"Edit");
  remove = gui->addButton(row(11, 40), window, style("cancellation"), L"Remove");
  window->setVisible(false);
}

CustomElementWindow::~CustomElementWindow() {
  if (removal) removal->remove();
  window->remove();
}

// Asked anew at each use, so no pointer is kept to a database that may since have been closed.
IChart* CustomElementWindow::chart() const { return chartSource ? chartSource() : nullptr; }

int CustomElementWindow::customCount() const {
  IChart* charts = chart();
  return charts ? charts->getCustomElementCount() : 0;
}

IChartElement* CustomElementWindow::chosen() const {
  IChart* charts = chart();
  // The count is checked first, as the bar's position means nothing while there are no elements.
  // With the bar at 3 the element is -3.
  return charts && customCount() > 0 ? charts->getChartElement(-indexBar->getPos()) : nullptr;
}

void CustomElementWindow::open() {
  context->getIrrlichtDevice()->getGUIEnvironment()->setFocus(window);
  const int count = customCount();
  for (gui::IGUIElement* element : {static_cast<gui::IGUIElement*>(indexText), static_cast<gui::IGUIElement*>(indexBar),
                                    static_cast<gui::IGUIElement*>(edit)})
    element->setVisible(count > 0);
  // Stopping here leaves the bar's old range, which chosen() does not read while the count is 0.
  if (count <= 0) return;
  indexBar->setMin(1);
  indexBar->setMax(count);
  indexBar->setPos(count);
  updateDescString();
}

void CustomElementWindow::update() {
  const bool any = customCount() > 0;
  edit->setVisible(any);
  remove->setVisible(any);
}

void CustomElementWindow::updateDescString() {
  IChartElement* element = chosen();
  if (!element) return;
  indexText->setText(convertUtf8ToWString(element->getIndicatedLabel(true, userUnits)).c_str());
}

void CustomElementWindow::renderSketch() {
  if (!window->isVisible()) return;
  IChartElement* element = chosen();
  if (!element) return;
  IChartElementRenderer* renderer = rendererOf ? rendererOf(static_cast<int>(element->getType())) : nullptr;
  if (!renderer) return;
  // The window can be dragged, so the area is moved to its present corner at each drawing.
  renderer->renderSketch(element, sketchArea + window->getAbsolutePosition().UpperLeftCorner);
}

void CustomElementWindow::askRemoval() {
  if (customCount() <= 0) return;
  removal = pendingbox::ask(context->getIrrlichtDevice(), L"Do you really want to remove the selected ChartElement?",
                            L"Yes", L"No");
}

void CustomElementWindow::removeChosen() {
  if (IChart* charts = chart()) charts->deleteCustomChartElement(-indexBar->getPos());
  // Closing the window leaves the bar's now outdated range to the next open().
  window->setVisible(false);
  // A procedure may have led to the element.
  if (plan) plan->deleteAllProcedures();
}

bool CustomElementWindow::processEvent(const SEvent::SGUIEvent& event,
                                       const std::function<bool(const std::function<void()>&)>& guarded,
                                       const std::function<bool()>& showHelp, bool& result) {
  result = true;
  // Looked at before the visibility test, so that a Yes still counts when the window was hidden
  // meanwhile.
  if (pendingbox::answer(event, removal) == pendingbox::Answer::YES) {
    removeChosen();
    return true;
  }
  if (!window->isVisible() || !event.Caller) return false;
  if (event.EventType == gui::EGET_SCROLL_BAR_CHANGED && event.Caller == indexBar) {
    updateDescString();
    return true;
  }
  if (event.EventType != gui::EGET_BUTTON_CLICKED) return false;
  IChart* charts = chart();
  const auto runEditor = [&](IChartElementFactory* factory, bool isNew, int index) {
    const bool accepting = messages && messages->isAcceptMessagesEnabled();
    if (messages) messages->setAcceptMessagesEnabled(false);
    // After a rebuild only the caller's result is set and nothing of this window is touched, since
    // it may have gone with the old screen.
    if (guarded([factory, charts, isNew, index] { factory->edit(charts, isNew, index, nullptr); })) {
      result = false;
      return;
    }
    if (messages) messages->setAcceptMessagesEnabled(accepting);
  };
  if (event.Caller == create) {
    // Without a selected type getSelected() is -1; the click is still taken as handled.
    if (types->getSelected() < 0 || !charts) return true;
    window->setVisible(false);
    const auto type = static_cast<IChartElement::Type>(types->getItemData(static_cast<u32>(types->getSelected())));
    if (IChartElementFactory* factory = charts->getChartElementFactory(type)) {
      runEditor(factory, true, 0);
      if (result) window->setVisible(false);
    }
    return true;
  }
  if (event.Caller == edit) {
    window->setVisible(false);
    IChartElement* element = chosen();
    IChartElementFactory* factory = element && charts ? charts->getChartElementFactory(element->getType()) : nullptr;
    if (factory) runEditor(factory, false, -indexBar->getPos());
    return true;
  }
  if (event.Caller == remove) {
    askRemoval();
    return true;
  }
  if (event.Caller == help) {
    result = showHelp();
    return true;
  }
  return false;
}
