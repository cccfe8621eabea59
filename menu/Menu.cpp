/*
 * Builds the bar of function-key buttons and the windows behind it, and routes input to them. GUI
 * events go first to the choosers and pending questions, then to the windows, and last to the
 * command table, which pairs an element with a function. A command's result is passed up as the
 * result of processEvent. Some steps run modally and can rebuild the screen, which replaces this
 * menu; they run under screenChangedDuring, and after a change the code returns false without
 * touching a member again.
 */
#include "Menu.h"

#include "AltimeterSettingWindow.h"
#include "CMBox.h"
#include "Context.h"
#include "FlightPlan.h"
#include "CustomElementWindow.h"
#include "FlightPlanWindow.h"
#include "ForwardingWindow.h"
#include "HWInputManager.h"
#include "IManualView.h"
#include "IMenuDestinations.h"
#include "IModalForms.h"
#include "IPageControl.h"
#include "IPanelDisplay.h"
#include "IPanelMessages.h"
#include "IProcedureManager.h"
#include "ISensor.h"
#include "ISensorHubControl.h"
#include "IniFile.h"
#include "IrrCompat.h"
#include "LayoutWindow.h"
#include "PlaybackWindow.h"
#include "RadioModeWindow.h"
#include "RestoreConfigElement.h"
#include "ShortcutManager.h"
#include "Skin.h"
#include "SystemManager.h"
#include "generalSetup.h"
#include "guiTree.h"
#include "guiUtilities.h"
#include "menuAddresses.h"
#include "menuWindowParts.h"
#include "pendingBox.h"
#include "restoreDefaults.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IGUIFont.h>
#include <IGUIListBox.h>
#include <IGUISkin.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

using namespace irr;

namespace {

// One bar button: its shortcut key, its first text and two style names, of which createBar takes
// one by its coloredButtons flag. An empty text leaves the button without a caption at creation.
struct BarButton {
  EKEY_CODE key;
  const wchar_t* text;
  const char* colouredStyle;
  const char* plainStyle;
};

// In the order of creation, F10 first.
const BarButton barButtons[menugeometry::keyCount] = {
    {KEY_F10, L"", "menuRow", "menuStdRow"},     {KEY_F9, L"Calib.", "greenRow", "stdRow"},
    {KEY_F8, L"", "yellowRow", "stdRow"},        {KEY_F7, L"", "yellowRow", "stdRow"},
    {KEY_F6, L"Radio", "greyRow", "stdRow"},     {KEY_F5, L"FlightPlan", "cyanRow", "stdRow"},
    {KEY_F4, L"Proc. >", "blueRow", "stdRow"},   {KEY_F3, L"Refresh", "orangeRow", "stdRow"},
    {KEY_F2, L"< Proc.", "blueRow", "stdRow"},   {KEY_F1, L"", "procRow", "procStdRow"},
};

// The menu window's symbol buttons and their styles.
const std::pair<const char*, const char*> menuWindowButtons[] = {
    {"bsetup", "gearNormal"},   {"bchange", "sensorsNormal"},         {"bqnh", "altimeterNormal"},
    {"bweather", "weatherNormal"}, {"bupdatechart", "downloadChartNormal"}, {"bsync", "syncNormal"},
    {"blogbook", "logbookNormal"}, {"bmanual", "helpNormal"},
};

// The values are the row numbers of the list in openSetupChooser, PREFERENCES 0 to EXIT 8, so both
// orders must change together. They also enter the numbers that onGUI passes to countCommand.
enum SetupEntry { PREFERENCES, AIRCRAFT, PANELS, GENERAL, BUILT_IN, CHARTS, FORWARDING, RESTORE, EXIT };

// The box's pointer is not kept, since its single OK needs no answer here.
void tell(IrrlichtDevice* device, const std::wstring& text) {
  new CMBox(device, text, 0.75f, 0.75f, L"OK", nullptr, -1, -1, true, gui::EGUIA_CENTER, gui::EGUIA_CENTER);
}

// The edges count as inside on all four sides: for a rectangle from x 10 to 20, both 10 and 20 are
// hits.
bool contains(const core::rect<int>& r, int x, int y) {
  return x >= r.UpperLeftCorner.X && x <= r.LowerRightCorner.X && y >= r.UpperLeftCorner.Y &&
         y <= r.LowerRightCorner.Y;
}

}  // namespace

Menu::Menu(Context* context, bool coloredButtons, MenuServices services)
    : context(context),
      services(services),
      device(context->getIrrlichtDevice()),
      environment(device->getGUIEnvironment()) {
  const core::dimension2du screen = device->getVideoDriver()->getScreenSize();
  W = static_cast<int>(screen.Width);
  H = static_cast<int>(screen.Height);
  const int bh = context->getRecommendedButtonHeight();
  geometry = menugeometry::bar(W, H, bh, context->portrait);
  windowRects = menugeometry::windows(W, H, bh, context->dialogWidth, context->portrait);
  createBar(coloredButtons);
  // this->services is the member. The bare name would mean the constructor's parameter, which ends
  // with the constructor, while the windows live on.
  radio = std::make_unique<RadioModeWindow>(context, this->services, windowRects.radioArea);
  menuWindows.push_back(radio->getWindow());
  // This window is not entered in menuWindows, so hideMenuWindows and anyMenuWindowVisible pass it
  // by.
  altimeter = std::make_unique<AltimeterSettingWindow>(context, this->services, windowRects.altimeter);
  createMenuWindow();
  const int c = context->dialogWidth;
  playback = std::make_unique<PlaybackWindow>(context, this->services.playback, windowRects.playback, c);
  menuWindows.push_back(playback->getWindow());
  forwarding = std::make_unique<ForwardingWindow>(context, this->services.forwarding, windowRects.side, c);
  menuWindows.push_back(forwarding->getWindow());
  flightPlan = std::make_unique<FlightPlanWindow>(context, this->services, windowRects.flightPlan, c);
  menuWindows.push_back(flightPlan->getWindow());
  customElements = std::make_unique<CustomElementWindow>(context, this->services, windowRects.side, c);
  menuWindows.push_back(customElements->getWindow());
  // Binding takes the pointers of the bar's and the menu window's buttons, so both must have been
  // created before.
  bindCommands();
}

// The choosers, the questions and the bar's buttons lie outside the window objects, so they are
// taken away one by one; the windows go with the members that own them.
Menu::~Menu() {
  setupChooser.close();
  helpChooser.close();
  if (exitBox) exitBox->remove();
  if (noRadioBox) noRadioBox->remove();
  for (gui::IGUIButton* button : bar) button->remove();
}

void Menu::createBar(bool coloredButtons) {
  for (int i = 0; i < menugeometry::keyCount; ++i) {
    const BarButton& b = barButtons[i];
    // The table runs from F10 down while bar and geometry.keys run from F1 up: i = 0 gives key 10
    // and index 9, i = 9 gives key 1 and index 0.
    const int key = menugeometry::keyCount - i;
    std::wstring text = b.text;
    if (key == 5) {
      // The long caption is measured in the skin's current font, and where it does not fit the
      // width F5 gets the short one.
      const core::dimension2du size = environment->getSkin()->getFont()->getDimension(L"FlightPlan");
      if (!menugeometry::flightPlanTextFits(W, context->portrait, static_cast<int>(size.Width))) text = L"FPL";
    }
    gui::IGUIButton* button = environment->addButton(geometry.keys[static_cast<size_t>(key - 1)], nullptr,
                                                     style(coloredButtons ? b.colouredStyle : b.plainStyle), text.c_str());
    bar[static_cast<size_t>(key - 1)] = button;
    addShortcut(b.key, button, false);
    // OnSensorChanged writes to bar[8], which was filled just above, so a calibration label of the
    // sensor can replace the standard text at once.
    if (key == 9) OnSensorChanged();
  }
}

void Menu::createMenuWindow() {
  menuWindow = std::make_unique<LayoutWindow>(context, "media/GUI/newMenu.gui", windowRects.menu,
                                              LayoutWindow::Placement::Margin, true);
  for (const auto& [id, styleName] : menuWindowButtons) {
    // A button's id carries its style, as the id argument of addButton does in createBar. A button
    // the layout lacks comes back as null and is passed over.
    if (gui::IGUIButton* button = menuWindow->button(id)) button->setID(style(styleName));
  }
  // Escape opens the set-up list even while something covers the menu window's button.
  if (gui::IGUIButton* setup = menuWindow->button("bsetup")) addShortcut(KEY_ESCAPE, setup, true);
  menuWindows.push_back(menuWindow->getWindow());
}

s32 Menu::style(const std::string& name) const { return menuwindowparts::buttonStyle(context, name.c_str()); }

void Menu::addShortcut(EKEY_CODE key, gui::IGUIButton* button, bool ignoreCovering) {
  if (services.shortcuts) services.shortcuts->addShortcut({key}, button, false, false, ignoreCovering);
}

gui::IGUIWindow* Menu::getMenuWindow() const { return menuWindow->getWindow(); }

// A null element is left out, so a layout short of a button only loses that command.
void Menu::bind(gui::IGUIElement* element, Command command) {
  if (element) commands.emplace_back(element, std::move(command));
}

// Numbers the commands for the counter: F1 to F10 give 0 to 9, and the menu window's buttons give
// 10 to 17 in the order of the array below. F6 is 5 and bqnh is 12. That order differs from
// menuWindowButtons, and changing it would renumber the counts.
void Menu::countCommand(const gui::IGUIElement* element) {
  if (!services.countCommand) return;
  for (int key = 1; key <= 10; ++key) {
    if (getBarButton(key) == element) return services.countCommand(static_cast<unsigned>(key - 1));
  }
  const char* const windowButtons[] = {"bchange", "bsetup", "bqnh", "bweather",
                                       "bupdatechart", "bsync", "blogbook", "bmanual"};
  for (unsigned i = 0; i < 8; ++i) {
    if (menuWindow->button(windowButtons[i]) == element) return services.countCommand(10 + i);
  }
}

void Menu::bindCommands() {
  bind(getBarButton(10), [this] { return toggleMenuWindow(); });
  bind(getBarButton(9), [this] { return calibrate(); });
  bind(getBarButton(8), [this] { return switchPage(true); });
  bind(getBarButton(7), [this] { return switchPage(false); });
  bind(getBarButton(6), [this] { return openRadioModes(); });
  bind(getBarButton(5), [this] { return toggleFlightPlanWindow(); });
  // The argument is the direction: 1 for the next procedure, -1 for the previous one, and 0 to
  // stay and only recalculate the courses.
  bind(getBarButton(4), [this] { return stepProcedure(1); });
  bind(getBarButton(3), [this] { return stepProcedure(0); });
  bind(getBarButton(2), [this] { return stepProcedure(-1); });
  bind(getBarButton(1), [this] { return newProcedure(); });
  bind(menuWindow->button("bsetup"), [this] { return openSetupChooser(); });
  bind(menuWindow->button("bchange"), [this] { return changeSensors(); });
  bind(menuWindow->button("bqnh"), [this] {
    showAltimeterSettings();
    return true;
  });
  bind(menuWindow->button("bweather"), [this] {
    if (services.display) services.display->hideAllPanelGUI();
    hideMenuWindows();
    if (services.showWeather) services.showWeather();
    return true;
  });
  bind(menuWindow->button("bupdatechart"), [this] {
    if (services.display) services.display->hideAllPanelGUI();
    // The download manager is modal, so what should not stay on the screen during it is hidden
    // before it starts.
    hideSideWindows();
    if (services.destinations) services.destinations->startDownloads();
    return false;
  });
  bind(menuWindow->button("bsync"), [this] {
    hideMenuWindows();
    if (services.destinations) services.destinations->toggleUserData();
    return true;
  });
  bind(menuWindow->button("blogbook"), [this] {
    hideMenuWindows();
    if (services.destinations) services.destinations->showLogbook();
    return true;
  });
  bind(menuWindow->button("bmanual"), [this] { return openHelpChooser(); });
}

// Per frame ----------------------------------------------------------------------------------------

void Menu::render(core::rect<int>) {
  altimeter->update();
  forwarding->update();
  playback->update();
  customElements->update();
}

void Menu::renderAfterGUI() { customElements->renderSketch(); }

void Menu::renderInMenuPreview() {
  // setVisible switches the whole bar together, so F8 stands for all of it: with the bar hidden no
  // preview is drawn.
  if (!bar[7]->isVisible() || !services.pages) return;
  gui::IGUIFont* font = environment->getSkin()->getFont();
  const struct {
    const core::rect<int>& preview;
    const core::rect<int>& button;
    int offset;
    const wchar_t* arrow;
  } pages[2] = {{geometry.nextPreview, geometry.keys[7], 1, L">"}, {geometry.previousPreview, geometry.keys[6], -1, L"<"}};
  for (const auto& page : pages) {
    // A preview is left out where a GUI element overlaps its place, since it would be painted over
    // that element.
    if (guitree::checkGUIOverlap(environment->getRootGUIElement(), page.preview)) continue;
    services.pages->renderPagePreview(page.preview, page.offset);
    if (!font) continue;
    // The arrow is centred in the strip between the preview and the button's outer edge. With a
    // preview from x 20 to 100 in a button from 0 to 120, the next page's strip is 100 to 120 and
    // the previous page's 0 to 20. The text is clipped to the button.
    core::rect<int> strip(page.preview.LowerRightCorner.X, page.preview.UpperLeftCorner.Y, page.button.LowerRightCorner.X,
                          page.preview.LowerRightCorner.Y);
    if (page.offset < 0)
      strip = core::rect<int>(page.button.UpperLeftCorner.X, page.preview.UpperLeftCorner.Y,
                              page.preview.UpperLeftCorner.X, page.preview.LowerRightCorner.Y);
    font->draw(page.arrow, strip, video::SColor(0xFFFFFFFF), true, true, &page.button);
  }
}

void Menu::OnSensorChanged() {
  ISensorHubControl* sensors = services.sensors;
  std::wstring label;
  // A false result leaves the caption as it is, whereas true with an empty label brings back the
  // standard text.
  if (!sensors || !sensors->getCalibrationLabel(label)) return;
  bar[8]->setText(label.empty() ? L"Calib." : label.c_str());
}

// Visibility ----------------------------------------------------------------------------------------

void Menu::setVisible(bool visible) {
  for (gui::IGUIButton* button : bar) button->setVisible(visible);
}

void Menu::setEnabled(bool enabled) {
  for (gui::IGUIButton* button : bar) button->setEnabled(enabled);
}

void Menu::hideMenuWindows() {
  // Closing the radio-mode window in any way applies what it shows.
  const bool radioShown = radio->getWindow()->isVisible();
  // The radio window's state was read above because this loop hides that window too.
  for (gui::IGUIWindow* window : menuWindows) window->setVisible(false);
  if (radioShown) radio->updateRadios();
  playback->getWindow()->setVisible(false);
  // Frees the part of the screen that the flight-plan window's open keeps messages out of.
  if (services.messages) services.messages->clearNonMessageYArea();
}

// Narrower than hideMenuWindows: the radio and playback windows stay as they are, so no radio
// modes are applied here.
void Menu::hideSideWindows() {
  menuWindow->getWindow()->setVisible(false);
  forwarding->getWindow()->setVisible(false);
  customElements->getWindow()->setVisible(false);
  flightPlan->getWindow()->setVisible(false);
}

// The window itself is hidden with the others first. Setting r then brings it back to its place if
// the pilot had dragged it elsewhere.
void Menu::hideGUIWindowsExcept(gui::IGUIWindow* window, const core::rect<int>& r) {
  hideMenuWindows();
  window->setVisible(true);
  window->setRelativePosition(r);
  guitree::bringToFront(environment, window);
}

bool Menu::anyMenuWindowVisible() const {
  for (gui::IGUIWindow* window : menuWindows) {
    if (window->isVisible()) return true;
  }
  return false;
}

void Menu::clearFocus() { environment->setFocus(nullptr); }

void Menu::showAltimeterSettings() {
  if (services.display) services.display->hideAllPanelGUI();
  hideSideWindows();
  altimeter->show();
}

// The dispatcher --------------------------------------------------------------------------------------

bool Menu::processEvent(SEvent event) {
  switch (event.EventType) {
    case EET_MOUSE_INPUT_EVENT:
      return onMouse(event.MouseInput);
    case EET_KEY_INPUT_EVENT:
      return onKey(event.KeyInput);
    case EET_GUI_EVENT:
      return onGUI(event.GUIEvent);
    default:
      return true;
  }
}

bool Menu::onMouse(const SEvent::SMouseInput& mouse) {
  // Both limits are exclusive: with panelTop 40 and barTop 700, a release at y 40 or 700 is
  // outside the panel area.
  const bool inPanelArea = mouse.Y > geometry.panelTop && mouse.Y < geometry.barTop;
  // Only a release of the left button in the panel area can close windows. Other mouse events give
  // false while a menu window is open and true otherwise.
  if (mouse.Event != EMIE_LMOUSE_LEFT_UP || !inPanelArea) return !anyMenuWindowVisible();
  for (gui::IGUIWindow* window : menuWindows) {
    // One visible window that does not contain the point is enough to close them all, even if the
    // point lies in another one.
    if (!window->isVisible() || contains(window->getAbsolutePosition(), mouse.X, mouse.Y)) continue;
    hideMenuWindows();
    return false;
  }
  return true;
}

bool Menu::onKey(const SEvent::SKeyInput& key) {
  // Keys act on release here; a press is passed on with true.
  if (key.PressedDown) return true;
  // Escape closes an open menu window (the flight plan's, the radios'...) as it closes every other
  // window; with none open it is the set-up list's key, which its press has opened by now.
  if (key.Key == KEY_ESCAPE) {
    if (!anyMenuWindowVisible()) return true;
    hideMenuWindows();
    clearFocus();
    return false;
  }
  // The release of the back key gives false even when there was nothing to close, unlike Escape,
  // which then gives true.
  if (key.Key != irrcompat::KEY_BROWSER_BACK) return true;
  if (anyMenuWindowVisible() || environment->getFocus()) {
    hideMenuWindows();
    clearFocus();
  }
  return false;
}

bool Menu::onGUI(const SEvent::SGUIEvent& event) {
  bool closed = false;
  // The chooser reports through closed that it has ended; a negative entry then means that nothing
  // was chosen.
  const int setupEntry = setupChooser.answer(event, closed);
  if (closed) {
    // Lifts the block set by openSetupChooser, also when nothing was chosen. It must come before
    // the entry runs, because that can replace this menu.
    if (services.messages) services.messages->setMessagesBlocked(false);
    // Continues the numbers of countCommand: entries 0 to 7 give 18 to 25, so General Setup, entry
    // 3, is 21. Exit is set apart as 27.
    if (setupEntry >= 0 && services.countCommand) services.countCommand(setupEntry == EXIT ? 27u : 18u + setupEntry);
    return setupEntry < 0 || runSetupEntry(setupEntry);
  }
  const int helpEntry = helpChooser.answer(event, closed);
  if (closed) return helpEntry < 0 || runHelpEntry(helpEntry);
  if (pendingbox::answer(event, exitBox) == pendingbox::Answer::YES) exitOrShutDown();
  // The second button of a question answers as NO, and in this box that is the offer to go online.
  // The first one, Ok, needs no action.
  if (pendingbox::answer(event, noRadioBox) == pendingbox::Answer::NO) openSensorUnitShop();
  if (altimeter->processEvent(event) || playback->processEvent(event)) return true;
  bool result = true;
  // Two answers come back: the return value says whether the event belonged to the window, and
  // result is what processEvent then returns, false after a rebuilt screen.
  if (radio->processEvent(event, [this] { return showHelpPage("Radios.hti", true); }, result)) return result;
  if (forwarding->processEvent(event, [this](bool enabled) { setEnabled(enabled); },
                               [this] { showHelpPage("Forwarding.hti", false); }))
    return true;
  const auto guarded = [this](const std::function<void()>& step) { return screenChangedDuring(step); };
  if (customElements->processEvent(event, guarded, [this] { return showHelpPage("CustomChartElemts.hti", true); },
                                   result))
    return result;
  if (flightPlan->processEvent(event, [this] { return showHelpPage("FlightPlan.hti", true); }, result)) return result;
  // This button belongs to the flight-plan window and is not in the command table, so its click is
  // handled here, once that window has not taken the event.
  if (event.EventType == gui::EGET_BUTTON_CLICKED && flightPlan->isSavedPlansButton(event.Caller)) {
    if (services.destinations) services.destinations->showSavedFlightPlans();
    return true;
  }
  if (event.EventType != gui::EGET_BUTTON_CLICKED) return true;
  for (const auto& [element, command] : commands) {
    if (element != event.Caller) continue;
    // Counted before the command runs, since the command can replace this menu. For the same
    // reason the loop ends with it.
    countCommand(element);
    return command();
  }
  return true;
}

// Commands ---------------------------------------------------------------------------------------------

bool Menu::screenChangedDuring(const std::function<void()>& step) {
  // Runs the step and tells whether a resize callback came meanwhile. After true the caller must
  // return at once, as its menu may no longer exist.
  bool changed = false;
  // The context is copied to a local because the step can destroy this menu; after it only locals
  // are used.
  Context* c = context;
  const int id = c->addResizeCallback([&changed] { changed = true; });
  step();
  // The callback refers to a local variable, so it must be gone before this function returns.
  c->removeResizeCallback(id);
  return changed;
}

bool Menu::showHelpPage(const std::string& page, bool guarded) {
  IModalForms* forms = services.forms;
  if (!forms || !forms->getManualView()) return true;
  forms->getManualView()->gotoFile(page);
  forms->setManualVisible();
  // Blocks until the manual is left. Without the guard the result is true whatever happened; with
  // it, false tells the caller that the screen was rebuilt. The lambda captures forms and not
  // this, so it does not depend on the menu.
  if (!guarded) {
    forms->blockForManualExit();
    return true;
  }
  return !screenChangedDuring([forms] { forms->blockForManualExit(); });
}

bool Menu::toggleMenuWindow() {
  gui::IGUIWindow* window = menuWindow->getWindow();
  // Read before hideMenuWindows, which hides this window too; read afterwards it would look closed
  // each time, and F10 could not close it.
  const bool wasVisible = window->isVisible();
  hideMenuWindows();
  window->setVisible(!wasVisible);
  window->setRelativePosition(windowRects.menu);
  if (!wasVisible) environment->setFocus(window);
  return true;
}

bool Menu::toggleFlightPlanWindow() {
  gui::IGUIWindow* window = flightPlan->getWindow();
  const bool wasVisible = window->isVisible();
  hideMenuWindows();
  window->setVisible(!wasVisible);
  window->setRelativePosition(windowRects.flightPlan);
  // open comes after hideMenuWindows, which clears the message area that open reserves.
  if (!wasVisible) flightPlan->open();
  return true;
}

void Menu::OnProcedureChanged() {
  // A hidden list needs no update, since open fills it when the window is shown.
  if (irrcompat::isTrulyVisible(flightPlan->getList())) flightPlan->updateProcedureListBox();
}

bool Menu::openRadioModes() {
  if (radio->getWindow()->isVisible()) {
    // A second press of F6 closes the window this way so that the modes it shows are applied.
    hideMenuWindows();
    return true;
  }
  hideGUIWindowsExcept(radio->getWindow(), radio->getPlace());
  if (radio->open()) return true;
  // Without radios the window is hidden directly and not through hideMenuWindows, which would
  // apply its modes.
  radio->getWindow()->setVisible(false);
  // A question still standing is kept, so repeated presses do not stack further boxes.
  if (!noRadioBox)
    noRadioBox = pendingbox::ask(device, L"Error: No radios connected (Brimolith required).", L"Ok",
                                 L"Get the Brimolith online", style("confirmation"));
  return true;
}

void Menu::openSensorUnitShop() {
  if (services.messages)
    services.messages->setMessage(this, std::wstring(L"Browser starting..."), IPanelMessages::GREY, 5000);
  context->gotoURL(menuaddresses::sensorUnitShop);
}

bool Menu::calibrate() {
  ISensorHubControl* sensors = services.sensors;
  if (!sensors) return true;
  bool taken = false;
  IrrlichtDevice* d = device;
  // After a rebuilt screen neither the message nor anything else may follow. Otherwise taken tells
  // whether the sensor accepted the request.
  if (screenChangedDuring([sensors, &taken] { taken = sensors->OnCalibrationButtonPressed(); })) return false;
  if (!taken) tell(d, L"The sensor currently in use does not support calibration.");
  return true;
}

bool Menu::switchPage(bool next) {
  hideMenuWindows();
  if (IPageControl* pages = services.pages) next ? pages->nextPage() : pages->previousPage();
  clearFocus();
  return true;
}

bool Menu::stepProcedure(int direction) {
  if (services.procedures && services.plan) {
    if (direction > 0) services.plan->nextProcedure();
    if (direction < 0) services.plan->previousProcedure();
    // Done for all three directions, so the course list follows the newly active procedure; F3
    // uses this step alone.
    services.procedures->calculateCourseList();
  }
  clearFocus();
  return true;
}

bool Menu::newProcedure() {
  IProcedureManager* plan = services.procedures;
  // While the procedure window is open, F1 does nothing.
  if (!plan || (services.procedureWindowVisible && services.procedureWindowVisible())) return true;
  plan->newProcedure(nullptr, 0, false);
  return true;
}

bool Menu::changeSensors() {
  ISensorHubControl* sensors = services.sensors;
  if (services.display) services.display->hideAllPanelGUI();
  menuWindow->getWindow()->setVisible(false);
  if (!sensors) return true;
  setVisible(false);
  showState(device, L"Please wait...");
  // The old sensors are unloaded before the settings are read and new ones loaded. The bar stays
  // hidden meanwhile and is shown again only if this menu survived.
  sensors->unload();
  IniFile config(context->getPath("data/config.ini"));
  if (screenChangedDuring([sensors, &config] { sensors->loadSensorSettingsFromIni(&config, true); })) return false;
  setVisible(true);
  return true;
}

bool Menu::openSetupChooser() {
  if (services.display) services.display->hideAllPanelGUI();
  hideSideWindows();
  // The row numbers are the values of SetupEntry. The last row reads Shutdown or Exit, but is
  // entry 8 either way.
  std::vector<std::wstring> labels = {L"Preferences",     L"Aircraft Setup", L"Panel Setup",
                                      L"General Setup",   L"Built In Settings", L"Edit Charts",
                                      L"Forwarding",      L"Restore Default Config",
                                      shutdownForExit() ? L"Shutdown" : L"Exit"};
  std::vector<s32> styles(labels.size(), -1);
  // Set through back, so the style stays with the last row if the list grows before it.
  styles.back() = style("cancellation");
  // Holds messages back while the list is open; onGUI releases them when it closes.
  if (services.messages) services.messages->setMessagesBlocked(true);
  setupChooser.open(device, L"Setup", labels, styles);
  return true;
}

bool Menu::openHelpChooser() {
  if (services.display) services.display->hideAllPanelGUI();
  hideSideWindows();
  // runHelpEntry works by these row numbers: 0 is the manual, 5 the feedback, and the rows between
  // are web pages.
  helpChooser.open(device, L"Help",
                   {L"Manual (offline)", L"Video tutorials (YouTube)", L"Frequently asked questions (open in web browser)",
                    L"Homepage (open in web browser)", L"Contact support (open in web browser)",
                    L"Send feedback to developers"},
                   {});
  return true;
}

bool Menu::runSetupEntry(int entry) {
  IPanelDisplay* display = services.display;
  switch (entry) {
    case PREFERENCES: {
      if (!services.preferences) return true;
      Context* c = context;
      // The function is copied because the menu, whose services hold it, may be destroyed while it
      // runs.
      auto preferences = services.preferences;
      return !screenChangedDuring([c, preferences] { preferences(c, false, false); });
    }
    case AIRCRAFT:
      if (display) display->hideAllPanelGUI();
      if (services.showAircraftSetup) services.showAircraftSetup();
      return true;
    case PANELS:
      return panelSetup();
    case GENERAL:
      if (display) display->hideAllPanelGUI();
      // The bar is disabled while the set-up runs, and enabled again below only if this menu is
      // still the current one.
      setEnabled(false);
      // Confirmed, the settings were read anew and this menu replaced.
      if (generalsetup::run(context, services)) return false;
      setEnabled(true);
      return true;
    case BUILT_IN:
      if (services.hardwareInput) services.hardwareInput->edit();
      return true;
    case CHARTS:
      return openCustomElements();
    case FORWARDING:
      return openForwarding();
    case RESTORE:
      new RestoreConfigElement(context, false, restoreDefaultsCallback(context, services));
      return true;
    case EXIT:
      return askExit();
    default:
      return true;
  }
}

bool Menu::openForwarding() {
  hideGUIWindowsExcept(forwarding->getWindow(), windowRects.side);
  // Fills both lists anew at each opening, so changes made since the last one show.
  forwarding->open();
  return true;
}

void Menu::showPlaybackGUI() { playback->toggle(); }

bool Menu::openCustomElements() {
  hideGUIWindowsExcept(customElements->getWindow(), windowRects.side);
  customElements->open();
  return true;
}

bool Menu::runHelpEntry(int entry) {
  switch (entry) {
    case 0:
      return showHelpPage("index.hti", true);
    case 5:
      if (services.destinations) services.destinations->provideFeedback();
      return true;
    default:
      // Rows 1 to 4 map to addresses 0 to 3. onGUI has already sorted out negative entries, which
      // would fall outside the table.
      context->gotoURL(menuaddresses::help[entry - 1]);
      return true;
  }
}

bool Menu::panelSetup() {
  IModalForms* forms = services.forms;
  if (!forms) return true;
  if (services.display) services.display->hideAllPanelGUI();
  setEnabled(false);
  bool reloaded = false;
  // The operands are evaluated from left to right, so reloaded is set before it is read. Either
  // result means that this menu has been replaced, so the bar is not enabled again.
  if (screenChangedDuring([forms, &reloaded] { reloaded = forms->selectPanelSettings(); }) || reloaded) return false;
  setEnabled(true);
  return true;
}

// Asked for the list's last row, for the question and for the act itself. Without a hardware input
// manager the answer is false, and the program exits normally.
bool Menu::shutdownForExit() const { return services.hardwareInput && services.hardwareInput->replaceExitByShutdown(); }

bool Menu::askExit() {
  // Only asks. onGUI compares later events with exitBox and calls exitOrShutDown on Yes.
  exitBox = pendingbox::ask(device, shutdownForExit() ? L"Do you wish to shut down?" : L"Do you wish to exit Vantrel?",
                            L"Yes", L"No");
  return true;
}

void Menu::exitOrShutDown() {
  // A shutdown needs the sensor hub; without one, the program is told to exit instead. When the
  // shutdown is tried, the exit flag is not set here.
  if (shutdownForExit() && services.sensors) services.sensors->tryShutdown();
  else context->setShallExit(true);
}
