#ifndef VANTREL_OSMTILEUPDATEUI_H
#define VANTREL_OSMTILEUPDATEUI_H

#include "OSMTileUpdater.h"

#include <functional>
#include <string>

class Context;

// The map tile update as the pilot sees it: the question whether to bring the tile cache up to date
// when its marker is set, and the progress page with its cancel button while the updater runs. A
// failed run is reported in a box; the marker then stays set and the update is offered again.
class OSMTileUpdateUI {
 public:
  // ask shows a question and waits for its answer (true for yes); tell shows a box with "OK".
  OSMTileUpdateUI(Context* context, OSMTileUpdater::Settings settings,
                  std::function<bool(const std::wstring&)> ask, std::function<void(const std::wstring&)> tell);
  // Offers the update (or starts it without asking) when the marker is set and no run is going on.
  void dirtyCheckEtc(bool ask);
  // Runs the update on the progress page until it ends or is cancelled.
  void executeUpdate();
  // The progress page's text: the state, and while tiles download how many of how many.
  static std::wstring progressText(const OSMTileUpdater::Progress& progress);

 private:
  Context* context;
  OSMTileUpdater updater;
  std::function<bool(const std::wstring&)> ask;
  std::function<void(const std::wstring&)> tell;
};

#endif
