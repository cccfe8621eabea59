#include "UpdateScreens.h"

#include "CMBox.h"
#include "ChooseFromListDialog.h"
#include "Skin.h"
#include "Context.h"
#include "EventReceiver.h"
#include "IrrCompat.h"
#include "humanReadableSpace.h"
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

// The GUI's root holds the box until it is answered.
CMBox* updateBox(irr::IrrlichtDevice* device, const std::wstring& text, float width, float height, const wchar_t* yes,
                 const wchar_t* no) {
  return new CMBox(device, text, width, height, yes, no, -1, -1, true, irr::gui::EGUIA_CENTER, irr::gui::EGUIA_CENTER);
}

}  // namespace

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
      manager(std::move(settings), context->cloudClient, this),
      downloadIndicationY(static_cast<int>(context->getIrrlichtDevice()->getVideoDriver()->getScreenSize().Height)) {}

UpdateScreens::~UpdateScreens() = default;

void UpdateScreens::start() { manager.start(); }

std::wstring UpdateScreens::progressText(const UpdateManager::Progress& progress) {
  std::wostringstream text;
  text.imbue(std::locale::classic());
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
    if (manager.getServiceState() == UpdateManager::DOWNLOADING) downloadIndicationY = static_cast<int>(screen.Height);
    return;
  }
  irr::gui::IGUIFont* font = device->getGUIEnvironment()->getSkin()->getFont();
  const std::wstring text = makeWordWrappedText(progressText(progress), screen.Width, font, false, true);
  const irr::core::dimension2du size = font->getDimension(text.c_str());
  const irr::s32 bottom = static_cast<irr::s32>(screen.Height) - context->getRecommendedButtonHeight();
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
  if (event.EventType != irr::EET_GUI_EVENT || !reloadBox || event.GUIEvent.Caller != reloadBox) return;
  const irr::gui::EGUI_EVENT_TYPE type = event.GUIEvent.EventType;
  if (type != irr::gui::EGET_MESSAGEBOX_OK && type != irr::gui::EGET_MESSAGEBOX_YES &&
      type != irr::gui::EGET_ELEMENT_CLOSED) {
    return;
  }
  reloadBox = nullptr;
  manager.renameOnStart();
  reloadChangedData();
}

void UpdateScreens::startDownloads() {
  if (manager.getProgress().shown) return;
  {
    DownloadQueue& queue = manager.getQueue();
    std::lock_guard<std::mutex> lock(queue.mutex);
    if (!queue.toUpgrade.empty()) {
      manager.continueUpgrades(true);
      return;
    }
  }
  chooseDownload();
}

void UpdateScreens::chooseDownload() {
  const std::vector<std::wstring> choices = {L"Chart and terrain packages", L"Map tiles of the area the map shows",
                                             L"Cancel"};
  std::vector<irr::s32> styles(choices.size(), -1);
  if (context->skin) styles.back() = context->skin->getButtonStyle("cancellation");
  const irr::video::SColor background = context->skin ? context->skin->getColor("bg") : irr::video::SColor(255, 0, 0, 0);
  const int chosen =
      startChooseFromListDialog(context->getIrrlichtDevice(), styles, choices, L"Download", 5, 0, background, true);
  requestRedraw();
  if (chosen == 0) manager.requestOffer(true);
  if (chosen == 1) areaTileDownload.run(services.mapCentre ? services.mapCentre() : nullptr);
}

void UpdateScreens::tell(const std::wstring& text, float widthRatio, float heightRatio) {
  updateBox(context->getIrrlichtDevice(), text, widthRatio, heightRatio, L"OK", nullptr);
  requestRedraw();
}

void UpdateScreens::drawModalFrame() {
  irr::IrrlichtDevice* device = context->getIrrlichtDevice();
  if (!device->isWindowActive()) return;
  irrcompat::beginScene(device->getVideoDriver(), irr::video::SColor(0xff, 0x80, 0x80, 0x80));
  device->getGUIEnvironment()->drawAll();
  render();
  device->getVideoDriver()->endScene();
}

bool UpdateScreens::ask(const std::wstring& text, const std::wstring& yes, const std::wstring& no) {
  return askSized(text, yes, no, 0.75f, 0.5f);
}

bool UpdateScreens::askSized(const std::wstring& text, const std::wstring& yes, const std::wstring& no,
                             float widthRatio, float heightRatio) {
  irr::IrrlichtDevice* device = context->getIrrlichtDevice();
  CMBox* box = updateBox(device, text, widthRatio, heightRatio, yes.c_str(), no.c_str());
  box->grab();
  bool answered = false, positive = false;
  EventReceiver* events = context->getEventReceiver();
  while (!answered && device->run()) {
    while (events && events->isEventAvailable()) {
      const irr::SEvent event = events->popEvent();
      if (event.EventType != irr::EET_GUI_EVENT || event.GUIEvent.Caller != box) continue;
      const irr::gui::EGUI_EVENT_TYPE type = event.GUIEvent.EventType;
      if (type == irr::gui::EGET_MESSAGEBOX_YES || type == irr::gui::EGET_MESSAGEBOX_OK) answered = positive = true;
      if (type == irr::gui::EGET_MESSAGEBOX_NO || type == irr::gui::EGET_MESSAGEBOX_CANCEL ||
          type == irr::gui::EGET_ELEMENT_CLOSED) {
        answered = true;
      }
    }
    manager.Update();
    drawModalFrame();
    if (!answered) sleepWhileNothingToDo(40);
  }
  box->drop();
  requestRedraw();
  return positive;
}

void UpdateScreens::showPanelMessage(const void* owner, const std::wstring& text, int durationMs) {
  if (services.panelMessage) services.panelMessage(owner, text, durationMs);
}

void UpdateScreens::clearPanels() {
  if (services.clearPanels) services.clearPanels();
}

void UpdateScreens::setMenuVisible(bool visible) {
  if (services.setMenuVisible) services.setMenuVisible(visible);
}

void UpdateScreens::pauseTerrain(bool paused) {
  if (services.pauseTerrain) services.pauseTerrain(paused);
}

void UpdateScreens::reloadChangedData() {
  if (services.reloadChangedData) services.reloadChangedData();
}

void UpdateScreens::offerReload() {
  reloadBox = updateBox(context->getIrrlichtDevice(),
                        L"All downloads are finished.\nPress \"Ok\" to load and use the new data.", 0.75f, 0.5f, L"OK",
                        nullptr);
  requestRedraw();
}

void UpdateScreens::clearRecentDestinations() {
  if (services.clearRecentDestinations) services.clearRecentDestinations();
}

void UpdateScreens::showOffer() {
  // The packages of the offer that are not installed yet, or installed at an older version, are
  // listed and the preselected ones fetched at once.
  const std::vector<SubscriptionDataElement>& offered = manager.getOfferedPackages();
  if (offered.empty()) {
    tell(L"All chart data packages are up to date.", 0.75f, 0.5f);
    return;
  }
  std::wstring text = L"Packages available for download:\n";
  for (const SubscriptionDataElement& package : offered) {
    const std::string line = package.name + " ~" + packageSizeText(package.spaceReq);
    text += std::wstring(line.begin(), line.end()) + L"\n";
  }
  text += L"Download all of them now?";
  if (!ask(text, L"Yes", L"No, perhaps later")) return;
  for (size_t i = 0; i < offered.size(); ++i) manager.setSelected(i, true);
  manager.requestSelectedPackages();
}
