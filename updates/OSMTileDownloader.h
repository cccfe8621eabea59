#ifndef VANTREL_OSMTILEDOWNLOADER_H
#define VANTREL_OSMTILEDOWNLOADER_H

#include "ChartPosition.h"
#include "OSMTileIndex.h"
#include "verifiedTransfer.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TileContentTable;

// Downloads every map tile of a rectangle for zooms 0 to a maximum into a tile directory laid out as
// <zoom>/<x>/<y>.png, on a thread of its own, leaving out the tiles the content table marks as
// uniform ground. Tiles already on disk are kept. A transfer that fails is tried again from a mirror
// chosen anew after a wait, up to TRIES tries in all: a tile that still fails then ends the run, so
// that no connection at all ends it too. A server that refuses ("Access denied." or status 403) ends
// the run at once: its refusal is respected, not evaded with another agent or mirror.
class OSMTileDownloader {
 public:
  enum State { IDLE = 0, RUNNING = 1, FAILED = 2 };
  // The tries a tile gets before the run ends.
  static constexpr unsigned TRIES = 3;
  struct Settings {
    TransferSecurity security;
    // Before a failed tile is tried again.
    double retryDelaySeconds = 30;
    // Picks one of count mirrors; the first one when empty.
    std::function<unsigned(unsigned count)> chooseMirror;
  };
  struct Status {
    State state = IDLE;
    double progress = 1;  // share of the tiles handled; 1 when idle
    unsigned handled = 0;
    unsigned total = 0;
    // The last run ended because a server refused it.
    bool refused = false;
    // While a failed tile waits for its next try: that try (2 to TRIES) and why the last one failed;
    // 0 and empty otherwise.
    unsigned nextTry = 0;
    std::string lastFailure;
  };

  OSMTileDownloader(const TileContentTable& contents, Settings settings);
  // Cancels a running download and waits for it.
  ~OSMTileDownloader();
  OSMTileDownloader(const OSMTileDownloader&) = delete;
  OSMTileDownloader& operator=(const OSMTileDownloader&) = delete;

  State getState() const { return getStatus().state; }
  double getProgress() const { return getStatus().progress; }
  Status getStatus() const;

  // The tiles of zooms 0 to maxZoom over the rectangle, in walk order, whose shown content
  // (TileContentTable::shownContentOf) needs an image.
  std::vector<OSMTileIndex> tilesForArea(const ChartPosition& northWest, const ChartPosition& southEast,
                                         unsigned maxZoom) const;
  // The number of those tiles, times bytesPerTile.
  uint64_t estimateSpaceRequirements(const ChartPosition& northWest, const ChartPosition& southEast, unsigned maxZoom,
                                     unsigned long bytesPerTile) const;
  // Starts the download; false (and nothing started) while one runs, without mirrors or without a
  // target directory.
  bool downloadTilesForArea(const std::string& targetDirectory, const std::vector<std::string>& mirrors,
                            const ChartPosition& northWest, const ChartPosition& southEast, unsigned maxZoom);
  // Stops a running download after its current tile and waits for it.
  void cancel();
  // Waits up to the seconds for a run to end; false on time-out.
  bool waitUntilIdle(double seconds) const;

 private:
  enum Outcome { STORED, TRANSFER_FAILED, REFUSED };
  struct Transfer;
  void run();
  // Downloads one tile, trying again while it fails, tries are left and no cancel came.
  Outcome fetchTile(void* curl, const OSMTileIndex& tile);
  // One try; `failure` says why it failed.
  Outcome transferTile(void* curl, const OSMTileIndex& tile, const std::string& path, std::string& failure);
  // What the progress shows between the tries of a tile: nextTry 0 when none is pending.
  void noteTry(unsigned nextTry, const std::string& failure);
  void chooseMirror();
  bool cancelRequested() const;
  // Sleeps the retry delay unless a cancel comes first; false when it came.
  bool waitBeforeRetry();

  const TileContentTable& contents;
  const Settings settings;
  std::vector<OSMTileIndex> tiles;
  std::vector<std::string> mirrors;
  std::string currentMirror;
  std::string target;
  std::thread worker;
  mutable std::mutex mutex;
  mutable std::condition_variable changed;
  bool cancelling = false;
  Status status;
};

#endif
