/*
 * Lets the pilot choose what the radio receivers are used for and on which localizer frequency.
 * open translates the receivers' present state into a list entry and a frequency text;
 * processEvent handles the step buttons, help and OK. OK hides the window and calls updateRadios,
 * which has radiomodes::plan turn the inputs into a message and one assignment per receiver. The
 * list index is the mode number in both directions.
 */
#include "RadioModeWindow.h"

#include "CMBox.h"
#include "Context.h"
#include "IPageFrame.h"
#include "IPanelMessages.h"
#include "IRadioManager.h"
#include "ISensorHubControl.h"
#include "MenuServices.h"
#include "guiTree.h"
#include "menuWindowParts.h"
#include "pendingBox.h"
#include "radioModes.h"

#include <IGUIButton.h>
#include <IGUIEditBox.h>
#include <IGUIListBox.h>
#include <IGUIWindow.h>

using namespace irr;

namespace {

// Ties each button id to the signed step its click passes to radiomodes::stepped; processEvent
// walks this table, so a further step button needs only an entry here and in the layout.
const std::pair<const char*, long> radioSteps[] = {{"bp", 50000},   {"bpp", 100000},   {"bppp", 1000000},
                                              {"bm", -50000},  {"bmm", -100000},  {"bmmm", -1000000}};

// Converts by number, so both enumerations must keep equal values. updateRadios casts the other
// way on the same condition.
radiomodes::Capability capabilityOf(IRadioManager::ReceiverCapability use) {
  return static_cast<radiomodes::Capability>(static_cast<int>(use));
}

}  // namespace

RadioModeWindow::RadioModeWindow(Context* context, const MenuServices& services, const core::rect<int>& area)
    : context(context),
      sensors(services.sensors),
      messages(services.messages),
      pages(services.frame),
      layout(context, "media/GUI/radios.gui", area, LayoutWindow::Placement::FitRatio, true) {
  place = layout.getWindow()->getRelativePosition();
  // The swipe input chooses its number keys by this id.
  if (gui::IGUIEditBox* frequency = layout.editBox("editFreq")) frequency->setID(-2);
  if (gui::IGUIListBox* usage = layout.listBox("listUsage")) {
    // Entries are added in mode order, which lets open select by mode and updateRadios read the
    // selection back as one.
    for (int mode = 0; mode < radiomodes::modeCount; ++mode) usage->addItem(radiomodes::modeName(mode));
    usage->setItemHeight(context->getRecommendedButtonHeight());
  }
  if (gui::IGUIButton* ok = layout.button("bok")) ok->setID(menuwindowparts::buttonStyle(context, "confirmation"));
}

// Asked anew on each call rather than kept, so a change of the active manager is noticed.
IRadioManager* RadioModeWindow::radios() const {
  return sensors ? sensors->getActiveRadioManager() : nullptr;
}

// Only fills the controls; showing the window is left to the caller. With a single receiver the
// second one counts as NONE at frequency 0, and if shownHz stays 0 the edit box keeps its text.
bool RadioModeWindow::open() {
  IRadioManager* manager = radios();
  const unsigned count = manager ? manager->getRadioCount() : 0;
  if (count == 0) return false;
  const radiomodes::Capability first = capabilityOf(manager->getUsedCapability(0));
  const radiomodes::Capability second =
      count >= 2 ? capabilityOf(manager->getUsedCapability(1)) : radiomodes::NONE;
  uint64_t shownHz = 0;
  const int mode = radiomodes::modeOf(count, first, manager->getUsedFrequency(0), second,
                                      count >= 2 ? manager->getUsedFrequency(1) : 0, shownHz);
  if (gui::IGUIListBox* usage = layout.listBox("listUsage")) usage->setSelected(mode);
  gui::IGUIEditBox* frequency = layout.editBox("editFreq");
  if (frequency && shownHz != 0) frequency->setText(radiomodes::frequencyText(shownHz).c_str());
  return true;
}

void RadioModeWindow::tell(const std::wstring& text) {
  errorBox = pendingbox::ask(context->getIrrlichtDevice(), text, L"OK", nullptr);
}

void RadioModeWindow::updateRadios() {
  gui::IGUIEditBox* frequency = layout.editBox("editFreq");
  gui::IGUIListBox* usage = layout.listBox("listUsage");
  const uint64_t localizerHz = frequency ? radiomodes::frequencyOf(frequency->getText()) : 0;
  IRadioManager* manager = radios();
  const unsigned count = manager ? manager->getRadioCount() : 0;
  // A missing list counts as -1, the same as no selection, and a missing manager as 0 receivers.
  // The loop below uses manager without a test, so a plan for 0 receivers must not be SWITCH.
  const radiomodes::Plan plan = radiomodes::plan(usage ? usage->getSelected() : -1, count, localizerHz);
  if (plan.outcome != radiomodes::Plan::SWITCH) {
    tell(plan.message);
    return;
  }
  // The message is seen while the receivers switch, which may take a few seconds.
  if (messages) messages->setMessage(this, plan.message, IPanelMessages::GREY, 10000);
  guitree::renderAllStuffForMsgs(context, pages);
  for (unsigned radio = 0; radio < plan.receivers.size(); ++radio) {
    const radiomodes::Assignment& use = plan.receivers[radio];
    manager->setUsedReceiverCapability(radio, static_cast<IRadioManager::ReceiverCapability>(use.capability),
                                       use.frequencyHz);
  }
}

bool RadioModeWindow::processEvent(const SEvent::SGUIEvent& event, const std::function<bool()>& help, bool& result) {
  result = true;
  // Comes before the visibility test because the message box appears after OK has hidden the
  // window; its answer would otherwise be ignored.
  if (pendingbox::answer(event, errorBox) != pendingbox::Answer::NONE) return true;
  // The caller must not be null, or it would match the null of a button the layout lacks.
  if (event.EventType != gui::EGET_BUTTON_CLICKED || !event.Caller || !getWindow()->isVisible()) return false;
  for (const auto& [id, step] : radioSteps) {
    if (event.Caller != layout.button(id)) continue;
    if (gui::IGUIEditBox* frequency = layout.editBox("editFreq"))
      frequency->setText(radiomodes::stepped(frequency->getText(), step).c_str());
    return true;
  }
  if (event.Caller == layout.button("butHelp")) {
    // The screen may have been rebuilt during help, so no member is touched after this call.
    result = help();
    return true;
  }
  if (event.Caller != layout.button("bok")) return false;
  // Hidden first, so the redraw inside updateRadios already shows the screen without it.
  getWindow()->setVisible(false);
  updateRadios();
  return true;
}
