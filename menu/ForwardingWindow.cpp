/*
 * Shows two list boxes and edits the sensor hub's forwarders through them. The selected row of a
 * list serves as the index into the hub's matching collection, so the forwarder list is filled in
 * hub order and filled again after a change. Adding runs straight through within one click.
 * Removing spans several events: the click only puts up a question, and a later event that answers
 * it does the deleting.
 */
#include "ForwardingWindow.h"

#include "CMBox.h"
#include "Context.h"
#include "ISensorForwarding.h"
#include "guiUtilities.h"
#include "menuWindowParts.h"
#include "ISensorForwarder.h"
#include "ISensorForwarderFactory.h"
#include "pendingBox.h"
#include "utf8.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IGUIListBox.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>
#include <IrrlichtDevice.h>

using namespace irr;

ForwardingWindow::ForwardingWindow(Context* context, ISensorForwarding* sensors, const core::rect<int>& area, int c)
    : context(context), sensors(sensors) {
  gui::IGUIEnvironment* gui = context->getIrrlichtDevice()->getGUIEnvironment();
  const int bh = context->getRecommendedButtonHeight();
  auto style = [context](const char* name) { return menuwindowparts::buttonStyle(context, name); };
  window = addFramelessWindow(gui, area, WindowDragging::DRAGGABLE);
  auto label = [gui, this](const wchar_t* text, const core::rect<int>& r) {
    gui->addStaticText(text, r, false, false, window, -1, false)->setTextAlignment(gui::EGUIA_UPPERLEFT, gui::EGUIA_LOWERRIGHT);
  };
  // A list is 2 * bh high with rows of bh, so two entries show at once. With bh = 40 the methods
  // take y 55 to 135 and Add starts at 145.
  auto list = [gui, this, bh](const core::rect<int>& r) {
    gui::IGUIListBox* box = gui->addListBox(r, window, -1, true);
    box->setItemHeight(bh);
    return box;
  };
  label(L"Forwarding Methods:", core::rect<int>(10, 10, c + 10, bh + 10));
  methods = list(core::rect<int>(10, bh + 15, c + 10, 3 * bh + 15));
  add = gui->addButton(core::rect<int>(10, 3 * bh + 25, c + 10, 4 * bh + 25), window, style("confirmation"), L"Add");
  label(L"Actual forwarders:", core::rect<int>(10, 4 * bh + 30, c + 10, 5 * bh + 30));
  forwarders = list(core::rect<int>(10, 5 * bh + 35, c + 10, 7 * bh + 35));
  remove = gui->addButton(core::rect<int>(10, 7 * bh + 40, c + 10, 8 * bh + 40), window, style("cancellation"), L"Remove");
  help = gui->addButton(core::rect<int>(10, 8 * bh + 45, c + 10, 9 * bh + 50), window, -1, L"Help");
  window->setVisible(false);
}

ForwardingWindow::~ForwardingWindow() {
  // The question is created through the device and not as a child of the window, so it is taken
  // away separately; the lists and buttons go with the window.
  if (removal) removal->remove();
  window->remove();
}

void ForwardingWindow::open() {
  context->getIrrlichtDevice()->getGUIEnvironment()->setFocus(window);
  methods->clear();
  if (sensors) {
    // Rows follow the factory order, because addForwarder passes the selected row back as the
    // factory index.
    for (int i = 0; i < sensors->getForwarderFactoryCount(); ++i)
      methods->addItem(convertUtf8ToWString(sensors->getForwarderFactory(i)->getName()).c_str());
  }
  updateForwarderListBox();
}

void ForwardingWindow::updateForwarderListBox() {
  forwarders->clear();
  if (!sensors) return;
  for (int i = 0; i < sensors->getSensorForwarderCount(); ++i)
    forwarders->addItem(convertUtf8ToWString(sensors->getSensorForwarder(i)->getName()).c_str());
}

void ForwardingWindow::update() { remove->setVisible(forwarders->getSelected() >= 0); }

bool ForwardingWindow::processEvent(const SEvent::SGUIEvent& event, const std::function<void(bool)>& setEnabled,
                                    const std::function<void()>& showHelp) {
  // The answer is looked for before the visibility test, so it still counts if the window was
  // hidden while the question stood.
  const pendingbox::Answer answer = pendingbox::answer(event, removal);
  if (answer == pendingbox::Answer::YES) removeSelected();
  if (answer != pendingbox::Answer::NONE) return true;
  if (event.EventType != gui::EGET_BUTTON_CLICKED || !window->isVisible() || !event.Caller) return false;
  if (event.Caller == add) addForwarder(setEnabled);
  else if (event.Caller == remove) askRemoval();
  else if (event.Caller == help) showHelp();
  else return false;
  return true;
}

void ForwardingWindow::addForwarder(const std::function<void(bool)>& setEnabled) {
  const int index = methods->getSelected();
  if (!sensors || index < 0) return;
  ISensorForwarderFactory* factory = sensors->getForwarderFactory(index);
  if (!factory) return;
  window->setVisible(false);
  setEnabled(false);
  const bool confirmed = factory->setup();
  // The bar and the window come back before the result is looked at, so a cancelled set-up also
  // leaves the menu usable.
  setEnabled(true);
  window->setVisible(true);
  if (!confirmed) return;
  ISensorForwarder* forwarder = factory->Create();
  if (!forwarder) return;
  forwarder->setPause(false);
  sensors->addSensorForwarder(index, forwarder);
  updateForwarderListBox();
}

void ForwardingWindow::askRemoval() {
  if (forwarders->getSelected() < 0) return;
  removal = pendingbox::ask(context->getIrrlichtDevice(), L"Do you really want to remove the selected forwarder?",
                            L"Yes", L"No");
}

void ForwardingWindow::removeSelected() {
  // The selection is read when the answer comes, not when the question was put. Refilling the list
  // clears it, and update then hides Remove.
  const int selected = forwarders->getSelected();
  if (sensors && selected >= 0) sensors->deleteSensorForwarder(selected);
  updateForwarderListBox();
}
