#include "OSMTileUpdateUI.h"

#include "Context.h"
#include "ProgressDialog.h"

#include <IrrlichtDevice.h>

#include <iomanip>
#include <locale>
#include <sstream>

OSMTileUpdateUI::OSMTileUpdateUI(Context* context, OSMTileUpdater::Settings settings,
                                 std::function<bool(const std::wstring&)> ask,
                                 std::function<void(const std::wstring&)> tell)
    : context(context), updater(std::move(settings)), ask(std::move(ask)), tell(std::move(tell)) {}

std::wstring OSMTileUpdateUI::progressText(const OSMTileUpdater::Progress& progress) {
  const char* state = OSMTileUpdater::stateText(progress.state);
  std::wostringstream text;
  text.imbue(std::locale::classic());
  text << std::wstring(state, state + std::char_traits<char>::length(state));
  if (progress.toDownload != 0 && progress.state < OSMTileUpdater::IDLE) {
    text << L"\n" << progress.downloaded << L" tiles of " << progress.toDownload << L" downloaded (" << std::fixed
         << std::setprecision(2) << 100.0 * progress.downloaded / progress.toDownload << L"%)";
  }
  return text.str();
}

void OSMTileUpdateUI::dirtyCheckEtc(bool askFirst) {
  if (updater.getProgress().state < OSMTileUpdater::IDLE || !updater.checkDirty()) return;
  if (askFirst && !ask(L"OpenStreetMap tiles should be updated do you whish to update now?")) return;
  executeUpdate();
}

void OSMTileUpdateUI::executeUpdate() {
  updater.checkDirtyAndDownload();
  ProgressDialog page(context);
  page.setGUIVisible(true);
  page.hideOtherGUI();
  irr::IrrlichtDevice* device = context->getIrrlichtDevice();
  OSMTileUpdater::Progress progress = updater.getProgress();
  while (device->run()) {
    progress = updater.getProgress();
    const double fraction = progress.toDownload ? static_cast<double>(progress.downloaded) / progress.toDownload : 0;
    if (device->isWindowActive() && page.renderAll(progressText(progress).c_str(), fraction, false, true)) {
      updater.cancel();
      return;
    }
    if (progress.state >= OSMTileUpdater::IDLE) break;
    // Wakes when the run ends, else after a frame's time.
    updater.waitUntilIdle(0.04);
  }
  if (progress.state > OSMTileUpdater::IDLE) {
    const char* state = OSMTileUpdater::stateText(progress.state);
    tell(std::wstring(state, state + std::char_traits<char>::length(state)));
  }
}
