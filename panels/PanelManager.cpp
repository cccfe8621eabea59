/*
 * Builds pages of panels from the ini file, draws the current page and passes input through a
 * chain of receivers until one consumes it. A load reads the general keys first, then makes the
 * menu, then the panels, because the menu decides the page area that the panel rectangles are
 * computed from. Drawing, input and previews all work from the same layout and currentPage, which
 * unload empties and resets, so a reload must unload first. A screen change does all of this in
 * order: unload, screen-dependent values, load, and then back to the page shown before. Event
 * handlers return true for an event nobody consumed, and the message area's tap is the exception.
 */
#include "PanelManager.h"

#include "Context.h"
#include "FlexibleFont.h"
#include "FlexibleFontManager.h"
#include "IChart.h"
#include "IDetailsPanel.h"
#include "IFISDataManager.h"
#include "IManualView.h"
#include "IProcedureManager.h"
#include "meshDrawing.h"
#include "IniFile.h"
#include "InputSystem.h"
#include "IrrCompat.h"
#include "LambdaModalContent.h"
#include "Skin.h"
#include "StdProgressCallback.h"
#include "SystemManager.h"
#include "diagnostics.h"
#include "generalSettingsForm.h"
#include "guiUtilities.h"
#include "iniSection.h"
#include "panelLayoutPages.h"
#include "redrawRequest.h"
#include "runModal.h"
#include "settingsFormRange.h"
#include "timing.h"

#include <IGUIEnvironment.h>
#include <IGUISkin.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>
#include <irrArray.h>

#include <cmath>
#include <list>

using namespace irr;

namespace {

// The screen's size in whole pixels.
void readScreenSize(video::IVideoDriver* driver, int& W, int& H) {
  const core::dimension2du screen = driver->getScreenSize();
  W = static_cast<int>(screen.Width);
  H = static_cast<int>(screen.Height);
}

// One panel queued for the current frame and the rectangle it is drawn into.
struct PanelQueueElement {
  IPanel* panel;
  core::rect<int> rect;
};

// Refilled every frame; its storage stays, so a frame allocates nothing for it.
core::array<PanelQueueElement> panelQueue;

// Touches count as pointer input too; the decoded touch is not needed here and is dropped.
bool isPointerEvent(const SEvent& event) {
  irrcompat::TouchEvent touch;
  return event.EventType == EET_MOUSE_INPUT_EVENT || irrcompat::readTouchEvent(event, touch);
}

}  // namespace

bool PanelManager::isVisibleGUIElementAtMousePosition(gui::IGUIElement* element, const core::vector2d<int>& position) {
  if (!element->isVisible()) return false;
  if (element->getAbsolutePosition().isPointInside(position)) return true;
  // A child may reach outside its parent's rectangle, so the children are searched even when the
  // parent misses the point. A hidden parent has already ended the search for everything below it.
  for (gui::IGUIElement* child : element->getChildren()) {
    if (isVisibleGUIElementAtMousePosition(child, position)) return true;
  }
  return false;
}

// The services parameter is moved into the member at once, so the later initializers read
// this->services. Members are built in the order the header declares them, which puts messages and
// broadcast before forms, and forms before overlays. layoutEditorServices() runs while forms is
// still being built; that works because it only stores addresses and a lambda and calls nothing on
// them.
PanelManager::PanelManager(Context* context, PanelManagerServices services)
    : context(context),
      services(std::move(services)),
      panelServices(this->services.panels),
      device(context->getIrrlichtDevice()),
      gui(device->getGUIEnvironment()),
      driver(device->getVideoDriver()),
      standardCallback(new StdProgressCallback(device)),
      messages(context),
      renderTargets(device->getVideoDriver()),
      broadcast(*this, panelServices.weather),
      forms(context, this->services.makeManualView, messages, *this, layoutEditorServices()),
      overlays(forms),
      layoutStore(context, *this, *this, this->services.setProfilePreference) {
  // These point to members of this very object, which is one reason the manager cannot be copied.
  panelServices.pages = this;
  panelServices.events = &broadcast;
  panelServices.display = &broadcast;
  panelServices.messages = &messages;
  panelServices.forms = &forms;
  panelServices.renderTargets = &renderTargets;
  initScreenRelated();
  // A driver type given in the services takes precedence over the one the driver reports.
  const video::E_DRIVER_TYPE type = this->services.driverType.value_or(driver->getDriverType());
  renderTargets.setMirrorVertically(type == irrcompat::EDT_OGLES2);
}

PanelManager::~PanelManager() {
  // The panels go before the factories that made them, and while the members their services point
  // to still exist, since members are destroyed only after this body.
  unload();
  forms.removeManualWindow();
  for (IPanelFactory* factory : panelFactories) delete factory;
}

// Loading -----------------------------------------------------------------------------------------

void PanelManager::setSensorHub(const ISensorList* sensors, IBatteryStatus* battery, IPushedSensorValues* pushed) {
  panelServices.sensors = sensors;
  panelServices.battery = battery;
  panelServices.pushed = pushed;
}

void PanelManager::initScreenRelated() {
  readScreenSize(driver, W, H);
  const int bh = context->getRecommendedButtonHeight();
  // One button row at the bottom stays free: on a screen of 800 by 480 with buttons 60 high, the
  // rectangle runs from 0,0 to 800,420.
  fullScreenRect = core::rect<int>(0, 0, W, H - bh);
  updateMessageScreen();
  messages.clearNonMessageYArea();
  forms.buildManualWindow(W, H);

  // No ordinary mouse position equals this one, so the next mouse event tests the GUI anew instead
  // of reusing a result from the old screen.
  lastPointerPosition = core::vector2d<int>(-1, -1);
  pointerOverGUI = false;

  overlays.layOut(W, H, bh);
  messages.releasePress();
  messages.setAcceptMessagesEnabled(true);
  messages.setMessagesDisabled(false);
  messages.setMessagesBlocked(false);
  sharedSettings.forgetInterestingPoint();
  fullScreenPanel = nullptr;
}

void PanelManager::updateMessageScreen() {
  MessageArea::Screen screen;
  screen.width = W;
  screen.height = H;
  screen.buttonHeight = context->getRecommendedButtonHeight();
  screen.pageBottom = pageAreaBottom();
  screen.portrait = context->portrait;
  messages.setScreen(screen);
}

// Without a menu (before the first, or where none is made), where its bars would be: a bottom bar
// of one button height, and a top bar as high in portrait.
int PanelManager::pageAreaTop() {
  return menu ? menu->getPageAreaTop() : context->portrait ? context->getRecommendedButtonHeight() : 0;
}

int PanelManager::pageAreaBottom() {
  return menu ? menu->getPageAreaBottom() : H - context->getRecommendedButtonHeight();
}

IProgressCallback* PanelManager::getStandardLoadingCallback() { return standardCallback.get(); }

void PanelManager::readGeneralKeys(IniFile* ini) {
  holdToForm(*ini, "", generalSettingsForm());
  if (context->skin) context->skin->setMode(ini->get("", "skinMode", std::string("Dark")));
  if (IManualView* manualView = forms.getManualView())
    manualView->setStyleTextColor(gui->getSkin()->getColor(gui::EGDC_BUTTON_TEXT));

  sharedSettings.readGeneralKeys(*ini);
  messages.setMessagesDisabled(getFromIniSection(*ini, "", "messagesDisabled", 0) != 0);
  messages.setMessagesBlocked(false);
}

void PanelManager::loadPanelSettingsFromIni(IniFile* ini, IProgressCallback* callback, bool initial, bool withFonts) {
  loadGeneralSettingsFromIni(ini, callback, withFonts);
  loadPanelsFromIni(ini, callback, initial);
}

void PanelManager::loadGeneralSettingsFromIni(IniFile* ini, IProgressCallback* callback, bool withFonts) {
  // From here on a screen change unloads and loads everything instead of just the font. Unload
  // does not reset the flag, so this also holds between an unload and the next load.
  panelsLoaded = true;
  sharedSettings.forgetInterestingPoint();
  fullScreenPanel = nullptr;
  readGeneralKeys(ini);
  if (withFonts) loadFontSettingsFromIni(ini);
  (callback ? callback : standardCallback.get())->nextStep();
}

void PanelManager::loadPanelsFromIni(IniFile* ini, IProgressCallback* callback, bool initial) {
  if (!callback) callback = standardCallback.get();
  callback->nextStep();
  // Made only when there is none, as after an unload. The lambda reads chart when it is called, so
  // a database set later is found as well.
  if (!detailsPanel && services.makeDetailsPanel)
    detailsPanel = services.makeDetailsPanel(context, &panelServices, [this] { return chart; });

  readScreenSize(driver, W, H);
  const bool colouredButtons = getFromIniSection(*ini, "", "useColoredButtons", 0) != 0;
  // The menu has to exist before the next two calls: both ask pageAreaBottom(), which uses the
  // menu's bars when there is one and a default height otherwise.
  menu = services.makeMainMenu ? services.makeMainMenu(context, colouredButtons) : nullptr;
  updateMessageScreen();
  loadPanels(ini);
  callback->nextStep();

  const FlightData* flight = services.flight ? services.flight() : nullptr;
  // Both overlay makers are called without a test, so the services must provide them, unlike the
  // optional makers above. The flight data passed to them may be null.
  overlays.setInstruments(services.makeAttitudeOverlay(context, &panelServices, flight),
                          services.makeCompassOverlay(context, &panelServices, flight));

  currentPage = 0;
  if (services.startPreferenceDialog) services.startPreferenceDialog(context, true, !initial);
  broadcast.hideAllPanelGUI();
  requestRedraw();
}

void PanelManager::loadPanels(IniFile* ini) {
  const int T = pageAreaTop();
  const int B = pageAreaBottom();
  const int factoryCount = static_cast<int>(panelFactories.size());
  layout.clear();
  // Only the sections that are there, as the layout editor sees them: a count that promises more
  // makes no panel.
  for (const int i : storedSections(*ini)) {
    const std::string s = panelSection(i);
    const IniFile::Section& section = ini->getSection(s);
    const bool portrait = getFromIniSection(section, "Portrait", 0) != 0;
    const int page = getFromIniSection(section, "Page", 0);
    // Sections of the other orientation are left out before their page is noted, so they add no
    // pages to this one.
    if (portrait != context->portrait) continue;
    // Noted before the factory is checked, so the page is noted even if its panel cannot be made.
    layout.notePage(page);
    const int factoryIndex = getFromIniSection(section, "FactoryIndex", 0);
    if (factoryIndex < 0 || factoryIndex >= factoryCount) continue;
    // One factory serves all panels of its kind and carries the setup from loadSetupFromIni to
    // Create. The section must therefore be loaded right before its own panel is created, with its
    // values held to the form before that.
    IPanelFactory* factory = panelFactories[static_cast<size_t>(factoryIndex)];
    holdToForm(*ini, s, factory->settingsForm());
    factory->loadSetupFromIni(ini, s);
    IPanel* panel = factory->Create();
    const LayoutRect r = placedLayoutRect(*ini, i);
    const core::rect<int> rect = PageLayout::panelRectangle(r.UpperLeftCorner.X, r.UpperLeftCorner.Y,
                                                            r.LowerRightCorner.X, r.LowerRightCorner.Y, W, T, B);
    // The section number i stays with the panel: the layout store later writes the panel's options
    // back under it.
    layout.add(panel, page, rect, i);
  }
  // Needs the complete layout, so it runs once after the last panel is added.
  layout.computeOverlaps();
}

void PanelManager::loadFontSettingsFromIni(IniFile* ini) {
  if (!context->fontManager || !context->pathResolver) return;
  // The size offset scales the font by a power: the form's range keeps it a size that fits.
  holdToForm(*ini, "", generalSettingsForm());
  const std::string name = ini->get("", "font");
  FlexibleFont* loaded = LoadFFont(context->pathResolver, context->fontManager, name);
  if (!loaded) {
    // The font in use stays rather than leaving the interface without one.
    diag("The font %s could not be loaded\n", name.c_str());
    return;
  }
  FlexibleFont* font = sharedSettings.getFlexibleFont();
  // If the loader hands back the font already in use, it must not be removed, because it is
  // installed again just below.
  if (font && font != loaded) context->fontManager->removeFont(font);
  font = loaded;
  sharedSettings.setFlexibleFont(font);
  context->font = font;
  // The scale follows from the button size as well as the user's offset, so the font has to be set
  // up again whenever the screen changes.
  const float scale = interfaceFontScale(*font, context->getRecommendedButtonWidth(),
                                         context->getRecommendedButtonHeight(),
                                         getFromIniSection(*ini, "", "fontOffset", 0));
  font->setDefaultScale(core::vector2df(scale, scale));
  gui->getSkin()->setFont(font, gui::EGDF_DEFAULT);
  if (IManualView* manualView = forms.getManualView()) manualView->setFlexibleFont(font);
}

// The result points into this manager and its lambda captures this, so it must not be used after
// the manager is gone.
LayoutEditorServices PanelManager::layoutEditorServices() {
  LayoutEditorServices editor;
  editor.pages = this;
  editor.frame = this;
  editor.display = &broadcast;
  editor.reload = this;
  editor.messages = &messages;
  editor.forms = &forms;
  editor.factories = &panelFactories;
  editor.lockInput = [this](bool locked) { setLock(locked); };
  return editor;
}

// Reloads and pages ---------------------------------------------------------------------------------

void PanelManager::unload() {
  fullScreenPanel = nullptr;
  // The details page and the menu belong to whoever made them: the pointer is cleared here and the
  // owner is then told to drop its object, if it gave a way to do so.
  detailsPanel = nullptr;
  if (services.dropDetailsPanel) services.dropDetailsPanel();

  // The placements hold plain pointers, so the panels are deleted here and taken out of the layout
  // straight afterwards, before anything can walk over them again.
  for (const PageLayout::Placement& placement : layout.getPlacements()) delete placement.panel;
  layout.removePanels();

  menu = nullptr;
  if (services.dropMainMenu) services.dropMainMenu();
  currentPage = 0;

  overlays.removeInstruments();
  requestRedraw();
}

void PanelManager::OnScreenChanged(IniFile* ini) {
  // Held over the whole rebuild and released at its end; a return added in between would have to
  // release it too.
  context->grabResizeLock();
  // Taken before unload, which sets currentPage to 0, as the load does again.
  const int rememberedPage = currentPage;
  if (panelsLoaded) unload();
  if (panelServices.weather) panelServices.weather->OnScreenChanged();
  forms.removeManualWindow();
  // Comes after the unload and before the load: it reads the new size and builds the manual window
  // that the load then gives its colour and font.
  initScreenRelated();
  if (panelsLoaded)
    loadPanelSettingsFromIni(ini, nullptr, false, true);
  else
    loadFontSettingsFromIni(ini);
  // With page 3 remembered and four pages in the new layout, page 3 is shown again; with two pages
  // the load's page 0 stays.
  if (rememberedPage >= 0 && rememberedPage < layout.getPageCount()) currentPage = rememberedPage;
  context->dropResizeLock();
}

void PanelManager::changePage(int page) {
  showState(device, L"Please wait...");
  fullScreenPanel = nullptr;
  messages.clearNonMessageYArea();
  currentPage = page;
  // Sent once currentPage holds the new page, so a receiver that asks for the current page gets
  // the new one.
  broadcast.OnPageChange();
  requestRedraw();
}

// Wraps at the end: on page 2 of 3, (2 + 1) % 3 gives 0. The page count must be at least 1 for the
// remainder to be defined.
void PanelManager::nextPage() { changePage((currentPage + 1) % layout.getPageCount()); }

void PanelManager::previousPage() {
  // The step back from page 0 gives -1, which is replaced by the last page, 2 of 3 for example.
  const int page = currentPage - 1;
  changePage(page == -1 ? layout.getPageCount() - 1 : page);
}

void PanelManager::setFullScreenPanel(IPanel* panel) {
  fullScreenPanel = panel;
  requestRedraw();
  // Null only ends the full-screen display; hiding the panels' GUI elements is needed just when
  // one panel takes over.
  if (!panel) return;
  broadcast.hideAllPanelGUI();
  messages.clearNonMessageYArea();
}

void PanelManager::getYOverlapFreeBoundaries(int& top, int& bottom, IPanel* panel, int x) const {
  layout.getYOverlapFreeBoundaries(top, bottom, panel, x);
}

// Drawing -------------------------------------------------------------------------------------------

void PanelManager::Render() { renderRegion(nullptr); }

void PanelManager::renderRegion(const core::rect<int>* region) {
  // The manual covers the page, so while it is visible neither the menu nor any panel is drawn
  // here.
  if (!forms.isManualVisible()) {
    if (menu) menu->render(core::rect<int>(0, 0, W, H));
    panelQueue.set_used(0);
    for (const PageLayout::Placement& placement : layout.getPlacements()) {
      if (placement.page != currentPage) continue;
      // The region only thins out the normal page. A full-screen panel is queued whatever the
      // region, with the large rectangle instead of its own, and only while its page is the
      // current one.
      if (!fullScreenPanel) {
        if (!region || placement.rect.isRectCollided(*region)) panelQueue.push_back({placement.panel, placement.rect});
      } else if (placement.panel == fullScreenPanel) {
        panelQueue.push_back({placement.panel, fullScreenRect});
      }
    }
    const double now = getSecs();
    // Clears the area about once a second.
    if (now - lastNonMessageReset > 1.0) {
      messages.clearNonMessageYArea();
      lastNonMessageReset = now;
    }
    // The message area gets the rectangles of all queued panels before the first of them draws.
    messages.clearPagePanels();
    for (u32 i = 0; i < panelQueue.size(); ++i) messages.addPagePanel(panelQueue[i].rect);
    for (u32 i = 0; i < panelQueue.size(); ++i) panelQueue[i].panel->render(panelQueue[i].rect);
    // Each pass asks the panels in order and stops at the first that returns false; the next pass
    // starts again from the first panel with a higher number. If A returns true and B false in
    // pass 1, C is not asked until a pass in which A and B both return true. The loop ends with a
    // pass where all return true, so each panel must do so eventually. An empty queue skips it.
    bool ok = panelQueue.empty();
    for (int pass = 1; !ok; ++pass) {
      ok = true;
      for (u32 i = 0; i < panelQueue.size() && ok; ++i) ok = panelQueue[i].panel->renderOnTop(pass, panelQueue[i].rect);
    }
  }
}

// The order of the calls is the stacking order: messages come last and so lie over the overlays
// and the menu.
void PanelManager::RenderAfterGUI() {
  if (menu) menu->renderAfterGUI();
  overlays.render();
  messages.renderMessage();
}

void PanelManager::renderInMenuPreview() {
  if (menu) menu->renderInMenuPreview();
}

void PanelManager::drawPanelSeperator(const core::rect<int>& rect, video::SColor colour) {
  const core::vector2d<int> upperLeft = rect.UpperLeftCorner;
  const core::vector2d<int> lowerRight = rect.LowerRightCorner;
  const core::vector2d<int> upperRight(lowerRight.X, upperLeft.Y);
  const core::vector2d<int> lowerLeft(upperLeft.X, lowerRight.Y);
  // An edge on the border of the page area gets no line. On a screen 800 wide, a panel from x 0 to
  // 400 that fills the page area's height gets only its right line, since 400 is less than 799.
  if (upperLeft.X > 0) driver->draw2DLine(upperLeft, lowerLeft, colour);
  if (lowerRight.X < W - 1) driver->draw2DLine(upperRight, lowerRight, colour);
  if (upperLeft.Y > pageAreaTop()) driver->draw2DLine(upperLeft, upperRight, colour);
  if (lowerRight.Y < pageAreaBottom()) driver->draw2DLine(lowerLeft, lowerRight, colour);
}

void PanelManager::renderPagePreview(core::rect<int> target, int offset) {
  const int count = layout.getPageCount();
  int page = (currentPage + offset) % count;
  // The remainder of a negative number is negative in C++: from page 0 with offset -1 and 3 pages
  // it is -1, and adding 3 gives page 2.
  if (page < 0) page += count;
  for (const PageLayout::Placement& placement : layout.getPlacements()) {
    if (placement.page == page) placement.panel->renderPreview(PageLayout::scaleInto(placement.rect, W, H, target));
  }
}

// Shared meshes -------------------------------------------------------------------------------------

scene::IMesh* PanelManager::getMeshHWMapped(const core::stringc& name) {
  // The leading :: selects the free function; without it the name would find this member.
  return ::getMeshHWMapped(device->getSceneManager(), name.c_str());
}

// Input ---------------------------------------------------------------------------------------------

bool PanelManager::passesPointerFilter(const SEvent& event) {
  // Under the lock only mouse and touch are held back; keys and other events still pass.
  if (inputLock) return !isPointerEvent(event);
  if (event.EventType != EET_MOUSE_INPUT_EVENT) return true;
  // Zoom is sent before the GUI test, so the wheel also zooms with the pointer over a dialog. The
  // event is not consumed by this.
  if (event.MouseInput.Event == EMIE_MOUSE_WHEEL) broadcast.emitZoomEvent(event.MouseInput.Wheel >= 0);
  const core::vector2d<int> position(event.MouseInput.X, event.MouseInput.Y);
  // The walk through the GUI elements is done only when the pointer has moved; a click at the same
  // position reuses the last answer.
  if (position != lastPointerPosition) {
    lastPointerPosition = position;
    pointerOverGUI = false;
    // Starts at the root's children, because the root element itself spans the whole screen and
    // would match every position.
    for (gui::IGUIElement* child : gui->getRootGUIElement()->getChildren()) {
      if (!isVisibleGUIElementAtMousePosition(child, position)) continue;
      pointerOverGUI = true;
      break;
    }
  }
  return !pointerOverGUI;
}

bool PanelManager::routeToPanels(const SEvent& event) {
  // Panels receive events only when there is a details page and it reports that back was pressed,
  // the state that also ends showDetails. Otherwise the event goes on as not consumed.
  if (!detailsPanel || !detailsPanel->getBackPressedState()) return true;
  const std::vector<PageLayout::Placement>& placements = layout.getPlacements();
  // Panels are drawn in layout order, so walking backwards offers the event first to the one lying
  // on top.
  for (auto it = placements.rbegin(); it != placements.rend(); ++it) {
    if (it->page == currentPage && !it->panel->processEvent(event)) return false;
  }
  return true;
}

bool PanelManager::processEvent(const SEvent& event) {
  // Here true means consumed, the opposite of the handlers below.
  if (messages.processTap(event)) return false;
  if (!overlays.routeEvent(event)) return false;
  // The manual only gets to see the event; its answer does not stop the routing.
  forms.routeToManual(event);
  if (menu && !menu->processEvent(event)) return false;
  // An event the filter holds back is reported as consumed, so it reaches neither the panels nor
  // the weather.
  if (!passesPointerFilter(event)) return false;
  if (!routeToPanels(event)) return false;
  if (panelServices.weather) panelServices.weather->processEvent(event);
  return true;
}

void PanelManager::showDetails(int elementIndex) {
  if (!detailsPanel) return;
  broadcast.hideAllPanelGUI();
  if (menu) menu->setVisible(false);
  detailsPanel->setChartElement(false, chart ? chart->getChartElement(elementIndex) : nullptr, elementIndex);
  context->grabResizeLock();
  // Kept in a local because a rebuild inside the modal loop sets detailsPanel to null and may make
  // another page.
  IDetailsPanel* page = detailsPanel;
  // A change held back closes the page as if left; once applied, the page is gone with the old screen.
  bool changed = false;
  bool rebuilt = false;
  LambdaModalContent screen;
  // The page takes the event first, then the usual chain runs. Until back is pressed on the page,
  // routeToPanels keeps the event from the panels beneath it.
  screen.onEvent = [this, page](const SEvent& event) {
    page->processEvent(event);
    processEvent(event);
  };
  screen.onDraw = [this, page] {
    page->render(core::rect<int>(0, 0, W, H));
    gui->drawAll();
    RenderAfterGUI();
    if (context->inputSystem) context->inputSystem->render();
  };
  screen.onChange = [&rebuilt, &changed](bool applied) {
    changed = true;
    rebuilt = applied;
  };
  // changed is tested first, so the page is not asked after a rebuild that has already dropped it.
  screen.done = [page, &changed] { return changed || page->getBackPressedState(); };
  runModal(modalLoopOf(context, video::SColor(0xff808080)), screen);
  if (rebuilt) {
    // The panels, the menu and this page were rebuilt for the new screen: nothing old is touched.
    context->dropResizeLock();
    return;
  }
  // Reached when the user left the page or a change was held back: page and menu are still the old
  // ones. The lock is released last, after both are back in their normal state.
  page->OnHideGUI();
  if (menu) menu->setVisible(true);
  context->dropResizeLock();
}

void PanelManager::OnMustFreeMemory() {
  if (chart) chart->OnMustFreeMemory();
  if (IManualView* manualView = forms.getManualView()) manualView->gotoFile("index.hti");
}
