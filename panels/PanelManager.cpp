#include "PanelManager.h"

#include "AMLBox.h"
#include "ConstantLanguagePhrases.h"
#include "Context.h"
#include "EventReceiver.h"
#include "FlexibleFont.h"
#include "FlexibleFontManager.h"
#include "IChart.h"
#include "IDetailsPanel.h"
#include "IFISDataManager.h"
#include "IManualView.h"
#include "IProcedureManager.h"
#include "meshDrawing.h"
#include "IniEditor.h"
#include "IniFile.h"
#include "InputSystem.h"
#include "IrrCompat.h"
#include "LambdaModalContent.h"
#include "LanguageManager.h"
#include "PanelSettingsConfigurator.h"
#include "Skin.h"
#include "StdProgressCallback.h"
#include "SystemManager.h"
#include "diagnostics.h"
#include "generalSettingsForm.h"
#include "guiUtilities.h"
#include "panelLayoutPages.h"
#include "iniLastGoodCopy.h"
#include "iniSection.h"
#include "panelLayoutText.h"
#include "redrawRequest.h"
#include "reportError.h"
#include "runModal.h"
#include "settingsFormRange.h"
#include "stringUtils.h"
#include "syncMaybe.h"
#include "timing.h"
#include "utf8.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IGUISkin.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>
#include <irrArray.h>

#include <cmath>
#include <list>

using namespace irr;

namespace {

// One panel queued for the current frame and the rectangle it is drawn into.
struct PanelQueueElement {
  IPanel* panel;
  core::rect<int> rect;
};

// Refilled every frame; its storage stays, so a frame allocates nothing for it.
core::array<PanelQueueElement> panelQueue;

bool isPointerEvent(const SEvent& event) {
  irrcompat::TouchEvent touch;
  return event.EventType == EET_MOUSE_INPUT_EVENT || irrcompat::readTouchEvent(event, touch);
}

bool isInsidePanel(const core::rect<int>& r, int x, int y) {
  return r.UpperLeftCorner.X <= x && x <= r.LowerRightCorner.X && r.UpperLeftCorner.Y <= y &&
         y <= r.LowerRightCorner.Y;
}

PanelManager::TerrainDetailLevel terrainDetailOf(const std::string& text) {
  if (text == "MEDIUM") return PanelManager::MEDIUM;
  if (text == "HIGH") return PanelManager::HIGH;
  return PanelManager::LOW;
}

}  // namespace

PanelManager::PanelManager(Context* context, PanelManagerServices services)
    : context(context),
      services(std::move(services)),
      panelServices(this->services.panels),
      device(context->getIrrlichtDevice()),
      gui(device->getGUIEnvironment()),
      driver(device->getVideoDriver()),
      standardCallback(new StdProgressCallback(device)),
      messages(context),
      renderTargets(device->getVideoDriver()) {
  panelServices.pages = this;
  panelServices.messages = this;
  panelServices.forms = this;
  panelServices.renderTargets = this;
  initScreenRelated();
  const video::E_DRIVER_TYPE type = this->services.driverType.value_or(driver->getDriverType());
  mirrorRenderTargets = type == irrcompat::EDT_OGLES2;
}

PanelManager::~PanelManager() {
  unload();
  removeManualWindow();
  for (IPanelFactory* factory : panelFactories) delete factory;
}

// Loading -----------------------------------------------------------------------------------------

void PanelManager::setSensorHub(const ISensorList* sensors, IBatteryStatus* battery, IPushedSensorValues* pushed) {
  panelServices.sensors = sensors;
  panelServices.battery = battery;
  panelServices.pushed = pushed;
}

void PanelManager::readScreenSize() {
  const core::dimension2du screen = driver->getScreenSize();
  W = static_cast<int>(screen.Width);
  H = static_cast<int>(screen.Height);
}

void PanelManager::initScreenRelated() {
  readScreenSize();
  const int bh = context->getRecommendedButtonHeight();
  fullScreenRect = core::rect<int>(0, 0, W, H - bh);
  updateMessageScreen();
  messages.clearNonMessageYArea();
  buildManualWindow();

  savedBackButton = nullptr;
  lastPointerPosition = core::vector2d<int>(-1, -1);
  pointerOverGUI = false;

  const int k = static_cast<int>(1.75 * bh);
  attitudeOverlay.custom = core::rect<int>(0, 0, 100, 100);
  attitudeOverlay.manual = core::rect<int>(W - W / 6 - 15, bh + 15, W - 15, W / 6 + bh + 15);
  attitudeOverlay.small = core::rect<int>(W - k, H - k, W, H);
  compassOverlay.manual = core::rect<int>(W - W / 3 - 15, bh + 15, W - W / 6 - 15, W / 6 + bh + 15);
  compassOverlay.small = core::rect<int>(W - 2 * k, H - k, W - k, H);

  attitudeOverlay.on = false;
  compassOverlay.on = false;
  smallOverlays = false;
  pressedOnOverlay = false;
  messages.releasePress();
  messages.setAcceptMessagesEnabled(true);
  messages.setMessagesDisabled(false);
  messages.setMessagesBlocked(false);
  hasInterestingPoint = false;
  fullScreenPanel = nullptr;
}

void PanelManager::buildManualWindow() {
  const int bw = context->getRecommendedButtonWidth();
  const int bh = context->getRecommendedButtonHeight();
  manualWindowRect = core::rect<int>(0, 0, W - 1, H - 1);
  manualWindow = gui->addWindow(manualWindowRect, false, L"", nullptr, -1);
  manualWindow->setDrawTitlebar(false);
  manualOkButton = gui->addButton(core::rect<int>(W / 2 - bw / 2, H - 10 - bh, W / 2 + bw / 2, H - 10), manualWindow, -1,
                                  L"Ok");
  if (services.makeManualView) {
    manualView = services.makeManualView(gui, manualWindow, core::rect<int>(10, 10, W - 10, H - 20 - bh), "index.hti",
                                         static_cast<int>(0.3 * W), bh, context->getPath("media/doc"));
    manualView->drop();
  }
  manualWindow->getCloseButton()->setVisible(false);
  manualWindow->setVisible(false);
}

void PanelManager::removeManualWindow() {
  if (!manualWindow) return;
  manualWindow->remove();
  manualWindow = nullptr;
  manualOkButton = nullptr;
  manualView = nullptr;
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
  if (manualView) manualView->setStyleTextColor(gui->getSkin()->getColor(gui::EGDC_BUTTON_TEXT));

  irrelevantAirspaces.clear();
  for (const std::string& part : parseSeparatedString(ini->get("", "blacklist"), ',', false)) {
    diag("irrelevantAirspaces: %s\n", part.c_str());
    irrelevantAirspaces.insert(stripSpaces(part));
  }

  messages.setMessagesDisabled(getFromIniSection(*ini, "", "messagesDisabled", 0) != 0);
  messages.setMessagesBlocked(false);
  drawFPS = getFromIniSection(*ini, "", "drawFPS", 0) != 0;
  terrainDetailLevel = terrainDetailOf(ini->get("", "terrainDetailLevel"));
}

void PanelManager::loadPanelSettingsFromIni(IniFile* ini, IProgressCallback* callback, bool initial, bool withFonts) {
  loadGeneralSettingsFromIni(ini, callback, withFonts);
  loadPanelsFromIni(ini, callback, initial);
}

void PanelManager::loadGeneralSettingsFromIni(IniFile* ini, IProgressCallback* callback, bool withFonts) {
  panelsLoaded = true;
  hasInterestingPoint = false;
  fullScreenPanel = nullptr;
  readGeneralKeys(ini);
  if (withFonts) loadFontSettingsFromIni(ini);
  (callback ? callback : standardCallback.get())->nextStep();
}

void PanelManager::loadPanelsFromIni(IniFile* ini, IProgressCallback* callback, bool initial) {
  if (!callback) callback = standardCallback.get();
  callback->nextStep();
  if (!detailsPanel && services.makeDetailsPanel)
    detailsPanel = services.makeDetailsPanel(context, &panelServices, [this] { return chart; });

  readScreenSize();
  const bool colouredButtons = getFromIniSection(*ini, "", "useColoredButtons", 0) != 0;
  menu = services.makeMainMenu ? services.makeMainMenu(context, colouredButtons) : nullptr;
  updateMessageScreen();
  loadPanels(ini);
  callback->nextStep();

  const FlightData* flight = services.flight ? services.flight() : nullptr;
  attitudeOverlay.instrument.reset(services.makeAttitudeOverlay(context, &panelServices, flight));
  compassOverlay.instrument.reset(services.makeCompassOverlay(context, &panelServices, flight));

  currentPage = 0;
  if (services.startPreferenceDialog) services.startPreferenceDialog(context, true, !initial);
  hideAllPanelGUI();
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
    if (portrait != context->portrait) continue;
    layout.notePage(page);
    const int factoryIndex = getFromIniSection(section, "FactoryIndex", 0);
    if (factoryIndex < 0 || factoryIndex >= factoryCount) continue;
    IPanelFactory* factory = panelFactories[static_cast<size_t>(factoryIndex)];
    holdToForm(*ini, s, factory->settingsForm());
    factory->loadSetupFromIni(ini, s);
    IPanel* panel = factory->Create();
    const LayoutRect r = placedLayoutRect(*ini, i);
    const core::rect<int> rect = PageLayout::panelRectangle(r.UpperLeftCorner.X, r.UpperLeftCorner.Y,
                                                            r.LowerRightCorner.X, r.LowerRightCorner.Y, W, T, B);
    layout.add(panel, page, rect, i);
  }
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
  if (font && font != loaded) context->fontManager->removeFont(font);
  font = loaded;
  context->font = font;
  const float scale = interfaceFontScale(*font, context->getRecommendedButtonWidth(),
                                         context->getRecommendedButtonHeight(),
                                         getFromIniSection(*ini, "", "fontOffset", 0));
  font->setDefaultScale(core::vector2df(scale, scale));
  gui->getSkin()->setFont(font, gui::EGDF_DEFAULT);
  if (manualView) manualView->setFlexibleFont(font);
}

// Reloads and pages ---------------------------------------------------------------------------------

void PanelManager::unload() {
  fullScreenPanel = nullptr;
  detailsPanel = nullptr;
  if (services.dropDetailsPanel) services.dropDetailsPanel();

  for (const PageLayout::Placement& placement : layout.getPlacements()) delete placement.panel;
  layout.removePanels();

  menu = nullptr;
  if (services.dropMainMenu) services.dropMainMenu();
  currentPage = 0;

  attitudeOverlay.instrument.reset();
  compassOverlay.instrument.reset();
  requestRedraw();
}

void PanelManager::OnScreenChanged(IniFile* ini) {
  context->grabResizeLock();
  const int rememberedPage = currentPage;
  if (panelsLoaded) unload();
  if (panelServices.weather) panelServices.weather->OnScreenChanged();
  removeManualWindow();
  initScreenRelated();
  if (panelsLoaded)
    loadPanelSettingsFromIni(ini, nullptr, false, true);
  else
    loadFontSettingsFromIni(ini);
  if (rememberedPage >= 0 && rememberedPage < layout.getPageCount()) currentPage = rememberedPage;
  context->dropResizeLock();
}

void PanelManager::changePage(int page) {
  showState(device, L"Please wait...");
  fullScreenPanel = nullptr;
  messages.clearNonMessageYArea();
  currentPage = page;
  forEachPanel([](IPanel* panel) { panel->OnPageChange(); });
  requestRedraw();
}

void PanelManager::nextPage() { changePage((currentPage + 1) % layout.getPageCount()); }

void PanelManager::previousPage() {
  const int page = currentPage - 1;
  changePage(page == -1 ? layout.getPageCount() - 1 : page);
}

void PanelManager::setFullScreenPanel(IPanel* panel) {
  fullScreenPanel = panel;
  requestRedraw();
  if (!panel) return;
  hideAllPanelGUI();
  messages.clearNonMessageYArea();
}

void PanelManager::getYOverlapFreeBoundaries(int& top, int& bottom, IPanel* panel, int x) const {
  layout.getYOverlapFreeBoundaries(top, bottom, panel, x);
}

// Drawing -------------------------------------------------------------------------------------------

void PanelManager::Render() {
  if (!isManualVisible()) {
    if (menu) menu->render(core::rect<int>(0, 0, W, H));
    panelQueue.set_used(0);
    for (const PageLayout::Placement& placement : layout.getPlacements()) {
      if (placement.page != currentPage) continue;
      if (!fullScreenPanel) {
        panelQueue.push_back({placement.panel, placement.rect});
      } else if (placement.panel == fullScreenPanel) {
        panelQueue.push_back({placement.panel, fullScreenRect});
      }
    }
    const double now = getSecs();
    if (now - lastNonMessageReset > 1.0) {
      messages.clearNonMessageYArea();
      lastNonMessageReset = now;
    }
    for (u32 i = 0; i < panelQueue.size(); ++i) panelQueue[i].panel->render(panelQueue[i].rect);
    bool ok = panelQueue.empty();
    for (int pass = 1; !ok; ++pass) {
      ok = true;
      for (u32 i = 0; i < panelQueue.size() && ok; ++i) ok = panelQueue[i].panel->renderOnTop(pass, panelQueue[i].rect);
    }
  }
}

const core::rect<int>& PanelManager::currentRectangle(const Overlay& overlay) const {
  if (smallOverlays) return overlay.small;
  return isManualVisible() ? overlay.manual : overlay.custom;
}

void PanelManager::RenderAfterGUI() {
  if (menu) menu->renderAfterGUI();
  for (Overlay* overlay : {&compassOverlay, &attitudeOverlay}) {
    if (overlay->instrument && overlay->on) overlay->instrument->render(currentRectangle(*overlay));
  }
  messages.renderMessage();
}

void PanelManager::renderInMenuPreview() {
  if (menu) menu->renderInMenuPreview();
}

void PanelManager::setAttitudeIndicatorOverlay(bool on, core::rect<int>* rect) {
  requestRedraw();
  attitudeOverlay.on = on;
  if (rect) attitudeOverlay.custom = *rect;
}

void PanelManager::setCompassOverlay(bool on, core::rect<int>* rect) {
  requestRedraw();
  compassOverlay.on = on;
  if (rect) compassOverlay.custom = *rect;
}

void PanelManager::drawPanelSeperator(const core::rect<int>& rect, video::SColor colour) {
  const core::vector2d<int> upperLeft = rect.UpperLeftCorner;
  const core::vector2d<int> lowerRight = rect.LowerRightCorner;
  const core::vector2d<int> upperRight(lowerRight.X, upperLeft.Y);
  const core::vector2d<int> lowerLeft(upperLeft.X, lowerRight.Y);
  if (upperLeft.X > 0) driver->draw2DLine(upperLeft, lowerLeft, colour);
  if (lowerRight.X < W - 1) driver->draw2DLine(upperRight, lowerRight, colour);
  if (upperLeft.Y > pageAreaTop()) driver->draw2DLine(upperLeft, upperRight, colour);
  if (lowerRight.Y < pageAreaBottom()) driver->draw2DLine(lowerLeft, lowerRight, colour);
}

void PanelManager::renderPagePreview(core::rect<int> target, int offset) {
  const int count = layout.getPageCount();
  int page = (currentPage + offset) % count;
  if (page < 0) page += count;
  for (const PageLayout::Placement& placement : layout.getPlacements()) {
    if (placement.page == page) placement.panel->renderPreview(PageLayout::scaleInto(placement.rect, W, H, target));
  }
}

// Timed messages ------------------------------------------------------------------------------------

void PanelManager::setMessage(void* owner, std::wstring text, MESSAGECOLOR colour, int durationMs) {
  messages.setMessage(owner, text, colour, durationMs);
}

void PanelManager::setMessage(void* owner, std::string text, MESSAGECOLOR colour, int durationMs) {
  if (!messages.isAcceptMessagesEnabled()) return;
  messages.setMessage(owner, convertUtf8ToWString(text), colour, durationMs);
}

void PanelManager::setMessage(std::wstring text, video::SColor boxColour, video::SColor textColour, int durationMs,
                              bool withCloseButton) {
  messages.setMessage(text, boxColour, textColour, durationMs, withCloseButton);
}

// Shared meshes -------------------------------------------------------------------------------------

scene::IMesh* PanelManager::getMeshHWMapped(const core::stringc& name) {
  return ::getMeshHWMapped(device->getSceneManager(), name.c_str());
}

// Input ---------------------------------------------------------------------------------------------

bool PanelManager::overlayHit(const Overlay& overlay, int x, int y) const {
  return (isManualVisible() || overlay.on) && isInsidePanel(currentRectangle(overlay), x, y);
}

bool PanelManager::routeToOverlays(const SEvent& event) {
  if (event.EventType != EET_MOUSE_INPUT_EVENT) return true;
  const int x = event.MouseInput.X;
  const int y = event.MouseInput.Y;
  if (!overlayHit(attitudeOverlay, x, y) && !overlayHit(compassOverlay, x, y)) {
    pressedOnOverlay = false;
    return true;
  }
  if (event.MouseInput.Event == EMIE_LMOUSE_LEFT_UP && pressedOnOverlay) {
    smallOverlays = !smallOverlays;
    pressedOnOverlay = false;
    return false;
  }
  if (event.MouseInput.Event == EMIE_LMOUSE_PRESSED_DOWN) pressedOnOverlay = true;
  return true;
}

void PanelManager::routeToManual(const SEvent& event) {
  if (event.EventType == EET_GUI_EVENT && event.GUIEvent.EventType == gui::EGET_BUTTON_CLICKED &&
      event.GUIEvent.Caller == manualOkButton) {
    hideManual();
  }
  if (isManualVisible()) manualWindow->setRelativePosition(manualWindowRect);
}

void PanelManager::hideManual() {
  manualWindow->setVisible(false);
  if (EventReceiver* receiver = context->getEventReceiver()) receiver->setBackButton(savedBackButton);
}

bool PanelManager::passesPointerFilter(const SEvent& event) {
  if (inputLock) return !isPointerEvent(event);
  if (event.EventType != EET_MOUSE_INPUT_EVENT) return true;
  if (event.MouseInput.Event == EMIE_MOUSE_WHEEL) emitZoomEvent(event.MouseInput.Wheel >= 0);
  const core::vector2d<int> position(event.MouseInput.X, event.MouseInput.Y);
  if (position != lastPointerPosition) {
    lastPointerPosition = position;
    pointerOverGUI = false;
    for (gui::IGUIElement* child : gui->getRootGUIElement()->getChildren()) {
      if (!isVisibleGUIElementAtMousePosition(child, position)) continue;
      pointerOverGUI = true;
      break;
    }
  }
  return !pointerOverGUI;
}

bool PanelManager::routeToPanels(const SEvent& event) {
  if (!detailsPanel || !detailsPanel->getBackPressedState()) return true;
  const std::vector<PageLayout::Placement>& placements = layout.getPlacements();
  for (auto it = placements.rbegin(); it != placements.rend(); ++it) {
    if (it->page == currentPage && !it->panel->processEvent(event)) return false;
  }
  return true;
}

bool PanelManager::processEvent(const SEvent& event) {
  if (messages.processTap(event)) return false;
  if (!routeToOverlays(event)) return false;
  routeToManual(event);
  if (menu && !menu->processEvent(event)) return false;
  if (!passesPointerFilter(event)) return false;
  if (!routeToPanels(event)) return false;
  if (panelServices.weather) panelServices.weather->processEvent(event);
  return true;
}

bool PanelManager::isVisibleGUIElementAtMousePosition(gui::IGUIElement* element, const core::vector2d<int>& position) {
  if (!element->isVisible()) return false;
  if (isInsidePanel(element->getAbsolutePosition(), position.X, position.Y)) return true;
  for (gui::IGUIElement* child : element->getChildren()) {
    if (isVisibleGUIElementAtMousePosition(child, position)) return true;
  }
  return false;
}

void PanelManager::emitPanelEvent(const std::string& name, const std::unordered_map<std::string, std::string>& params,
                                  bool currentPageOnly) {
  // A panel event (the knob's zoom, say) may come without an input event, and changes what panels show.
  requestRedraw();
  for (const PageLayout::Placement& placement : layout.getPlacements()) {
    if (!currentPageOnly || placement.page == currentPage) placement.panel->processPanelEvent(name, params);
  }
}

void PanelManager::emitZoomEvent(bool zoomIn) {
  static std::unordered_map<std::string, std::string> params;
  params.clear();
  params["increment"] = zoomIn ? "1" : "0";
  emitPanelEvent("zoom", params, true);
}

void PanelManager::showDetails(int elementIndex) {
  if (!detailsPanel) return;
  hideAllPanelGUI();
  if (menu) menu->setVisible(false);
  detailsPanel->setChartElement(false, chart ? chart->getChartElement(elementIndex) : nullptr, elementIndex);
  context->grabResizeLock();
  IDetailsPanel* page = detailsPanel;
  // A change held back closes the page as if left; once applied, the page is gone with the old screen.
  bool changed = false;
  bool rebuilt = false;
  LambdaModalContent screen;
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
  screen.done = [page, &changed] { return changed || page->getBackPressedState(); };
  runModal(modalLoopOf(context, video::SColor(0xff808080)), screen);
  if (rebuilt) {
    // The panels, the menu and this page were rebuilt for the new screen: nothing old is touched.
    context->dropResizeLock();
    return;
  }
  page->OnHideGUI();
  if (menu) menu->setVisible(true);
  context->dropResizeLock();
}

void PanelManager::setManualVisible() {
  manualWindow->setVisible(true);
  if (EventReceiver* receiver = context->getEventReceiver()) {
    savedBackButton = receiver->getBackButton();
    receiver->setBackButton(manualOkButton);
  }
  gui->setFocus(manualWindow);
  bringToFrontRecursive(manualWindow);
}

bool PanelManager::isManualVisible() const { return manualWindow && manualWindow->isVisible(); }

void PanelManager::blockForManualExit() {
  context->grabResizeLock();
  const bool accepted = messages.isAcceptMessagesEnabled();
  messages.setAcceptMessagesEnabled(false);
  messages.hideBox();
  messages.removeAllMessages();
  LambdaModalContent screen;
  screen.onEvent = [this](const SEvent& event) { processEvent(event); };
  bool changed = false;
  screen.done = [this, &changed] { return changed || !isManualVisible(); };
  screen.onChange = [this, &changed](bool applied) {
    changed = true;
    // The change is applied once the lock is free: the manual closes as if left with Ok.
    if (!applied) hideManual();
  };
  screen.onDraw = [this] { gui->drawAll(); };
  runModal(modalLoopOf(context, video::SColor(0xff000000)), screen);
  messages.setAcceptMessagesEnabled(accepted);
  context->dropResizeLock();
}

void PanelManager::gotoAMLManualPage(const std::string& page) const {
  if (page.empty() || hasParentComponent(page)) {
    diag("goto aml: refused page outside the manual: %s\n", page.c_str());
    return;
  }
  const std::string language = lmgr ? lmgr->getLanguageDirectoryName(lmgr->getCurrentLanguageIndex()) : "";
  static const ConstantLanguagePhrases defaults(std::vector<ConstantLanguagePhrases::Phrase>{{L"OK", L"OK"}});
  const std::wstring ok = lmgr ? lmgr->getPhrases()->getPhrase(L"OK", &defaults) : L"OK";
  const irr::s32 buttonStyle = context->skin ? context->skin->getButtonStyle("lightNormal") : -1;
  // The GUI tree holds the box, which closes itself.
  video::SColor black(0xff000000);
  auto* box = new AMLBox(context, 9, 4, 11, nullptr, language, 1.0f, 1.0f, ok.c_str(), buttonStyle, true, -1, &black);
  box->gotoFile(context->getPath("media/amlDoc/" + page));
  box->setNotClipped(true);
  box->updateAbsolutePosition();
  diag("goto aml: %s\n", page.c_str());
}

void PanelManager::OnMustFreeMemory() {
  if (chart) chart->OnMustFreeMemory();
  if (manualView) manualView->gotoFile("index.hti");
}

// Notifications -------------------------------------------------------------------------------------

// Every notification may change what the panels show.
void PanelManager::forEachPanel(const std::function<void(IPanel*)>& call) {
  for (const PageLayout::Placement& placement : layout.getPlacements()) call(placement.panel);
  requestRedraw();
}

void PanelManager::OnChartChanged() {
  forEachPanel([](IPanel* panel) { panel->OnChartChanged(); });
  if (panelServices.weather) panelServices.weather->OnChartChanged();
}

void PanelManager::OnChartStyleChanged() { forEachPanel([](IPanel* panel) { panel->OnChartStyleChanged(); }); }

void PanelManager::OnProcedureChanged() {
  forEachPanel([](IPanel* panel) { panel->OnProcedureChanged(); });
  if (menu) menu->OnProcedureChanged();
}

void PanelManager::OnTerrainNodesDelete() { forEachPanel([](IPanel* panel) { panel->OnTerrainNodesDelete(); }); }

void PanelManager::OnTerrainMeshExchanged() { forEachPanel([](IPanel* panel) { panel->OnTerrainMeshExchanged(); }); }

void PanelManager::OnWideTerrainNodesDelete() { forEachPanel([](IPanel* panel) { panel->OnWideTerrainNodesDelete(); }); }

void PanelManager::OnWideTerrainMeshExchanged() {
  forEachPanel([](IPanel* panel) { panel->OnWideTerrainMeshExchanged(); });
}

void PanelManager::OnRadarMeshExchanged() { forEachPanel([](IPanel* panel) { panel->OnRadarMeshExchanged(); }); }

void PanelManager::OnProcedureNodesDelete() { forEachPanel([](IPanel* panel) { panel->OnProcedureNodesDelete(); }); }

void PanelManager::OnProcedureMeshExchanged() { forEachPanel([](IPanel* panel) { panel->OnProcedureMeshExchanged(); }); }

void PanelManager::OnFISDataChanged(bool changed) {
  forEachPanel([changed](IPanel* panel) { panel->OnFISDataChanged(changed); });
}

void PanelManager::applyOptimizedSettings(IPanel::OptimizedSettings settings) {
  forEachPanel([settings](IPanel* panel) { panel->applyOptimizedSettings(settings); });
}

void PanelManager::requestNorthTrackUpChange(bool northUp) {
  forEachPanel([northUp](IPanel* panel) { panel->OnNorthTrackUpChange(northUp); });
}

void PanelManager::hideAllPanelGUI() { forEachPanel([](IPanel* panel) { panel->OnHideGUI(); }); }

void PanelManager::OnSensorChanged() {
  if (menu) menu->OnSensorChanged();
  requestRedraw();
}

// Shared settings -----------------------------------------------------------------------------------

void PanelManager::setInterestingPoint(ChartPosition* point) {
  // The map sets the point in every frame it draws: only a change is worth another frame.
  const bool same = point ? hasInterestingPoint && point->longitude == interestingPoint.longitude &&
                                point->latitude == interestingPoint.latitude
                          : !hasInterestingPoint;
  if (!same) requestRedraw();
  hasInterestingPoint = point != nullptr;
  if (point) interestingPoint = *point;
}

// The stored layout ---------------------------------------------------------------------------------

std::string PanelManager::configPath() const { return context->getPath("data/config.ini"); }

std::string PanelManager::extractPanelConfig() const { return layoutTextOf(IniFile(configPath())); }

bool PanelManager::setPanelConfig(const std::string& text) {
  const std::string path = configPath();
  IniFile config(path);
  std::string reason;
  if (!importLayoutText(config, text, reason)) {
    diag("Panel layout not imported: %s\n", reason.c_str());
    return false;
  }
  if (!saveKeepingCopy(config, path)) {
    reportError(device, L"Error: the panel layout could not be saved to " + convertUtf8ToWString(path) +
                            L"; it was not imported.");
    return false;
  }
  syncMaybe();
  unload();
  loadPanelSettingsFromIni(&config, nullptr, false, true);
  return true;
}

bool PanelManager::applyToConfiguration(const std::vector<std::pair<std::string, std::string>>& conditions,
                                        const std::function<void(IniFile*, const std::string&)>& apply, bool reload) {
  const std::string path = configPath();
  IniFile config(path);
  for (const PageLayout::Placement& placement : layout.getPlacements()) {
    placement.panel->applyCurrentConfiguration(&config, "P" + std::to_string(placement.section));
  }
  std::vector<std::string> matching;
  for (const auto& [name, section] : config.getSections()) {
    if (sectionMatches(section, conditions)) matching.push_back(name);
  }
  for (const std::string& name : matching) apply(&config, name);
  if (!saveKeepingCopy(config, path)) {
    reportError(device, L"Error: the settings could not be saved to " + convertUtf8ToWString(path) +
                            L". The changes are not stored: try again, or cancel them.");
    return false;
  }
  syncMaybe();
  if (reload) OnScreenChanged(&config);
  return true;
}

void PanelManager::setProfilePreference(IPanel::OptimizedSettings profile) {
  if (services.setProfilePreference) services.setProfilePreference(context, profile);
}

bool PanelManager::applyToConfiguration() {
  return applyToConfiguration({}, [](IniFile*, const std::string&) {}, false);
}

bool PanelManager::runIniSetup(IniFile* ini, const std::string& section, const std::wstring& descriptor) {
  IniEditor editor(context, section, descriptor, nullptr);
  editor.edit(ini);
  const bool result = runIniEditor(editor);
  ini->set(section, "SensorCount", "0");
  return result;
}

bool PanelManager::runIniEditor(IniEditor& editor) {
  LambdaModalContent screen;
  screen.onEvent = [&editor](const SEvent& event) { editor.processEvent(event); };
  screen.done = [&editor] { return !editor.isVisible(); };
  // The form was laid out for the old screen, and a change about to be applied would rebuild the
  // panels under the caller: either way the form closes unconfirmed.
  screen.onChange = [&editor](bool) { editor.cancelEdit(); };
  screen.onDraw = [this, &editor] {
    gui->drawAll();
    editor.render();
    RenderAfterGUI();
    if (context->inputSystem) context->inputSystem->render();
  };
  runModal(modalLoopOf(context, video::SColor(0xff808080)), screen);
  return editor.lastSuccess();
}

bool PanelManager::selectPanelSettings() { return PanelSettingsConfigurator(context, this).selectPanelSettings(); }

int PanelManager::calcPageCountFromIni(IniFile* ini) { return countLayoutPages(*ini, context->portrait); }

std::vector<int> PanelManager::settings_readCurrentPagePanels(IniFile* ini, int page) {
  return layoutPagePanels(*ini, page, context->portrait);
}

std::vector<core::rect<double>> PanelManager::settings_readCurrentRectangles(IniFile* ini, std::vector<int>& sections) {
  return layoutRectangles(*ini, sections);
}

bool PanelManager::cleanPage(IniFile* ini, int page) { return closeLayoutPage(*ini, page, context->portrait); }
