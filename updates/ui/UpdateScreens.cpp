/*
 * Joins the update manager to the GUI. The manager calls in through the view methods, which open
 * boxes, ask modal questions or pass the call on to optional services; the pilot's answers go back
 * as return values, or later through processEvent() for the reload box. render() works the other
 * way and reads the manager's progress for the frame it draws. A question runs a loop of its own
 * that keeps stepping the manager, so the manager can be entered again while one of its calls
 * still waits here.
 */
#include "UpdateScreens.h"

#include "CMBox.h"
#include "ChooseFromListDialog.h"
#include "IManualView.h"
#include "IModalForms.h"
#include "ITerrainManager.h"
#include "SystemManager.h"
#include "fileTree.h"
#include "guiUtilities.h"
#include "updateBoxes.h"
#include "Skin.h"
#include "Context.h"
#include "EventReceiver.h"
#include "FileDownload.h"
#include "LambdaModalContent.h"
#include "humanReadableSpace.h"
#include "modalUpdateFrame.h"
#include "progressPage.h"
#include "redrawRequest.h"
#include "timing.h"
#include "textWrapping.h"

#include <IGUIEnvironment.h>
#include <IGUIFont.h>
#include <IGUISkin.h>
#include <IrrlichtDevice.h>

#include <iomanip>
#include <locale>
#include <sstream>

namespace {

const irr::video::SColor kProgressBoxColour(0xc4, 0x7f, 0xb5, 0xff);


}  // namespace

// Members are built in the order of their declaration: services comes first and is read through
// this->services, because the parameter has been moved from. The manager gets this while screen is
// still null, so calls that use screen, such as showOffer(), are valid only once the constructor
// has ended.
UpdateScreens::UpdateScreens(Context* context, UpdateManager::Settings settings, OSMTileUpdater::Settings tiles,
                             AreaTileDownloadSettings areaTiles, UpdateScreenServices services)
    : context(context),
      services(std::move(services)),
      tileUpdate(
          context, std::move(tiles),
          [this](const std::wstring& text) { return askSized(text, L"Yes", L"No", 0.9f, 0.9f); },
          [this](const std::wstring& text) { tell(text, 0.75f, 0.75f); }),
      areaTileDownload(
          context, std::move(areaTiles), this->services.tileContents,
          [this](const std::wstring& text) { return ask(text, L"Yes", L"No"); },
          [this](const std::wstring& text) { tell(text, 0.75f, 0.5f); }),
      manager(std::move(settings), this->services.service, this),
      downloadIndicationY(static_cast<int>(context->getIrrlichtDevice()->getVideoDriver()->getScreenSize().Height)) {
  screen = std::make_unique<DownloadManagerScreen>(context, manager, screenServices());
}

// The callbacks copy the plain pointers and test system and forms when called, so the screens work
// without them. Only managerEvents captures this object, which must therefore outlive its use.
DownloadManagerServices UpdateScreens::screenServices() {
  DownloadManagerServices screens;
  Context* home = context;
  SystemManager* system = services.system;
  IModalForms* forms = services.forms;
  screens.pages = services.pages;
  screens.messages = services.messages;
  screens.battery = services.battery;
  screens.signIn.service = services.service;
  screens.signIn.caller = services.serviceWait;
  screens.signIn.clientSecret = services.clientSecret;
  screens.signIn.site = services.site;
  screens.signIn.tracker = services.tracker;
  if (system) screens.signIn.deviceId = system->getDeviceId();
  screens.move.locations = [system] { return system ? system->getUsableDirs() : std::vector<MountPoint>(); };
  screens.move.copy = [home](const std::string& from, const std::string& to) { return copyFiles(home, from, to); };
  screens.move.setStoragePath = [system](MovedData kind, const std::string& folder) {
    if (!system) return;
    if (kind == MovedData::TERRAIN) system->setTerrainPath(folder);
    if (kind == MovedData::IMAGES) system->setImagePath(folder);
    if (kind == MovedData::CHART_DATA) system->setDataPath(folder);
    system->savePaths();
  };
  screens.move.removalListPath = context->getPath("data/remList.txt");
  screens.showHelp = [forms](const std::string& page) {
    if (!forms || !forms->getManualView()) return;
    forms->getManualView()->gotoFile(page);
    forms->setManualVisible();
    forms->blockForManualExit();
  };
  screens.showWorldMap = [forms] {
    if (forms) forms->gotoAMLManualPage("worldmap.aml");
  };
  screens.openAddress = [home](const std::string& address) { home->gotoURL(address); };
  screens.managerEvents = [this](const irr::SEvent& event) { processEvent(event); };
  return screens;
}

UpdateScreens::~UpdateScreens() = default;

void UpdateScreens::start() { manager.start(); }

std::wstring UpdateScreens::progressText(const UpdateManager::Progress& progress) {
  std::wostringstream text;
  // The classic locale keeps the decimal point and adds no digit grouping, whatever the global
  // locale is.
  text.imbue(std::locale::classic());
  // queued includes the running package: 3 queued reads as 2 remaining, so it must be at least 1
  // here. Adding 0.5 before the cast rounds the speed, 1499.6 to 1500.
  text << L"Downloading package " << std::wstring(progress.packageName.begin(), progress.packageName.end()) << L": "
       << std::fixed << std::setprecision(2) << progress.fraction * 100 << L"% done ("
       << getHumanReadableSpace<wchar_t>(static_cast<double>(static_cast<uint64_t>(progress.bytesPerSecond + 0.5)), 1000)
       << L"/s); " << (progress.queued - 1)
       << L" packages remaining...\nFor best speed you should not exit Vantrel or turn off your display until all "
          L"updates are downloaded.";
  if (progress.terrain) {
    text << L"\nYou are currently upgrading terrain data.\nTerrain generation is paused until the terrain upgrade "
            L"is complete...";
  }
  return text.str();
}

void UpdateScreens::render() {
  irr::IrrlichtDevice* device = context->getIrrlichtDevice();
  const irr::core::dimension2du screen = device->getVideoDriver()->getScreenSize();
  const UpdateManager::Progress progress = manager.getProgress();
  if (!progress.shown) {
    // With no box to show, the Y returns to the screen's height, but only in the DOWNLOADING
    // state; in the others the last value stays.
    if (manager.getServiceState() == UpdateManager::DOWNLOADING) downloadIndicationY = static_cast<int>(screen.Height);
    return;
  }
  irr::gui::IGUIFont* font = device->getGUIEnvironment()->getSkin()->getFont();
  const std::wstring text = makeWordWrappedText(progressText(progress), screen.Width, font, false, true);
  const irr::core::dimension2du size = font->getDimension(text.c_str());
  // The box stands on a strip one button high. With a screen height of 1080, a button of 100 and
  // text of 60, it spans 920 to 980, and 920 becomes the indication Y.
  const irr::s32 bottom = static_cast<irr::s32>(screen.Height) - context->getRecommendedButtonHeight();
  // Both halves are cast before the subtraction because the sizes are unsigned: a screen of 1000
  // and text of 1100 give -50, not a huge number.
  const irr::s32 left = static_cast<irr::s32>(screen.Width / 2) - static_cast<irr::s32>(size.Width / 2);
  const irr::core::rect<irr::s32> box(left, bottom - static_cast<irr::s32>(size.Height),
                                      left + static_cast<irr::s32>(size.Width), bottom);
  device->getVideoDriver()->draw2DRectangle(kProgressBoxColour, box);
  font->draw(text.c_str(), box, irr::video::SColor(0xff, 0, 0, 0), true, true);
  downloadIndicationY = box.UpperLeftCorner.Y;
  // The figures change while the worker runs.
  requestRedrawAt(getMilliSecs() + 500);
}

void UpdateScreens::processEvent(const irr::SEvent& event) {
  // Its one button and a close both load the new data.
  if (updateBoxAnswer(event, reloadBox) < 0) return;
  // Forgotten before the loading, so that a further event of the same box, such as its close, gets
  // -1 from updateBoxAnswer() and does not load the data twice.
  reloadBox = nullptr;
  useNewData();
}

// The chart data files that the open database held keep their download names until nothing reads
// them; the offer is asked for again, since the installed packages changed.
void UpdateScreens::useNewData() {
  showState(context->getIrrlichtDevice(), L"Please wait...");
  if (services.closeChartData) services.closeChartData();
  // Has to stay between the two callbacks: a database opened earlier would miss files still under
  // their download names.
  manager.renameOnStart();
  if (services.openChartData) services.openChartData();
  if (!manager.getAccountId().empty()) manager.requestOffer(true);
  requestRedraw();
}

void UpdateScreens::startDownloads() {
  if (manager.getProgress().shown) return;
  if (manager.queuedPackageCount() != 0) {
    // The screen asks to resume them first.
    screen->run();
    return;
  }
  chooseDownload();
}

void UpdateScreens::chooseDownload() {
  const std::vector<std::wstring> choices = {L"Chart and terrain packages", L"Map tiles of the area the map shows",
                                             L"Cancel"};
  std::vector<irr::s32> styles(choices.size(), -1);
  // Relies on Cancel being the last choice; without a skin it keeps -1 like the others.
  if (context->skin) styles.back() = context->skin->getButtonStyle("cancellation");
  const irr::video::SColor background = context->skin ? context->skin->getColor("bg") : irr::video::SColor(255, 0, 0, 0);
  const int chosen =
      startChooseFromListDialog(context->getIrrlichtDevice(), styles, choices, L"Download", 5, 0, background, true);
  requestRedraw();
  if (chosen == 0) screen->run();
  if (chosen != 1) return;
  ChartPosition centre{0, 0};
  const bool known = services.mapCentre && services.mapCentre(centre);
  // Null says that no place is known, so the {0, 0} above is not taken for a real position.
  areaTileDownload.run(known ? &centre : nullptr);
}

void UpdateScreens::tell(const std::wstring& text, float widthRatio, float heightRatio) {
  // Does not wait: the box stays with the GUI and its answer is not read.
  openUpdateBox(context->getIrrlichtDevice(), text, widthRatio, heightRatio, L"OK", nullptr);
  requestRedraw();
}

bool UpdateScreens::ask(const std::wstring& text, const std::wstring& yes, const std::wstring& no) {
  return askSized(text, yes, no, 0.75f, 0.5f);
}

// Blocks until the box is answered. Only the positive button gives true; the other button, a
// close, or a loop that ends with answer still -1 gives false.
bool UpdateScreens::askSized(const std::wstring& text, const std::wstring& yes, const std::wstring& no,
                             float widthRatio, float heightRatio) {
  CMBox* box = openUpdateBox(context->getIrrlichtDevice(), text, widthRatio, heightRatio, yes.c_str(), no.c_str());
  // The GUI lets go of the box once it is answered, while the event handler still compares its
  // address. The extra reference keeps it alive until the drop() after the loop.
  box->grab();
  int answer = -1;
  LambdaModalContent question;
  question.done = [&answer] { return answer >= 0; };
  question.onEvent = [&](const irr::SEvent& event) { answer = updateBoxAnswer(event, box); };
  // The main loop stands still meanwhile, so the question has to step the manager itself.
  question.onUpdate = [this] { manager.Update(); };
  question.onDraw = [this] {
    context->getIrrlichtDevice()->getGUIEnvironment()->drawAll();
    render();
  };
  // Asked in the middle of other work (the manager's handling of an answer, a screen's opening), the
  // question takes no system step: a change of the screen size waits for the answer.
  ModalLoop loop = modalUpdateLoop(context);
  loop.systemStep = nullptr;
  runModal(loop, question);
  box->drop();
  requestRedraw();
  return answer == 1;
}

void UpdateScreens::showPanelMessage(const void* owner, const std::wstring& text, int durationMs) {
  // Calling an empty std::function throws, so each optional service is tested before its call,
  // here and below.
  if (services.panelMessage) services.panelMessage(owner, text, durationMs);
}

void UpdateScreens::clearPanels() {
  if (services.clearPanels) services.clearPanels();
}

void UpdateScreens::setMenuVisible(bool visible) {
  if (services.setMenuVisible) services.setMenuVisible(visible);
}

void UpdateScreens::pauseTerrain(bool paused) {
  // Asked for anew on each call, as the terrain manager may be absent at one time and present at
  // another.
  if (ITerrainManager* terrain = services.terrain ? services.terrain() : nullptr) terrain->pauseThread(paused);
}

// Terrain installed while the program runs is prepared at once, not with the next start.
void UpdateScreens::reloadChangedData() {
  if (ITerrainManager* terrain = services.terrain ? services.terrain() : nullptr) terrain->dirtyCheck(true);
  if (services.reloadChangedData) services.reloadChangedData();
}

void UpdateScreens::offerReload() {
  // Returns at once, unlike askSized(). The pointer is kept so that processEvent() can recognise
  // the box's answer later.
  reloadBox = openUpdateBox(context->getIrrlichtDevice(),
                        L"All downloads are finished.\nPress \"Ok\" to load and use the new data.", 0.75f, 0.5f, L"OK",
                        nullptr);
  requestRedraw();
}

void UpdateScreens::clearRecentDestinations() {
  if (services.clearRecentDestinations) services.clearRecentDestinations();
}

void UpdateScreens::showOffer() { screen->showOffer(); }

bool UpdateScreens::showProgramDownload(FileDownload& download) {
  const bool cancelled = showProgressPage(
      context, [&download] { return ProgressPageView{L"Downloading Update...", download.progress(), download.isFinished()}; },
      [&download](double seconds) { download.waitUntilFinished(seconds); });
  // The page only reports the click, so the download is stopped here. False is no proof of a
  // finished download, since the page also ends when the program closes.
  if (cancelled) download.cancel();
  requestRedraw();
  return cancelled;
}
