#include "OSMTileUpdateUI.h"

#include "progressPage.h"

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
  OSMTileUpdater::Progress progress = updater.getProgress();
  const bool cancelled = showProgressPage(
      context,
      [this, &progress] {
        progress = updater.getProgress();
        const double fraction =
            progress.toDownload ? static_cast<double>(progress.downloaded) / progress.toDownload : 0;
        return ProgressPageView{progressText(progress), fraction, progress.state >= OSMTileUpdater::IDLE};
      },
      [this](double seconds) { updater.waitUntilIdle(seconds); });
  if (cancelled) {
    updater.cancel();
    return;
  }
  if (progress.state > OSMTileUpdater::IDLE) {
    const char* state = OSMTileUpdater::stateText(progress.state);
    tell(std::wstring(state, state + std::char_traits<char>::length(state)));
  }
}
