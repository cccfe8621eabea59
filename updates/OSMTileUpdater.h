#ifndef VANTREL_OSMTILEUPDATER_H
#define VANTREL_OSMTILEUPDATER_H

#include "OSMTileIndex.h"
#include "verifiedTransfer.h"

#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

// Brings the map tile cache (<tile directory><zoom>/<x>/<y>.png) in line with the tile index files
// (*.tl in the image directory, one tile path per line) while the dirty marker tileInfoDirty.ini
// says dirty=1: on a worker thread it deletes every cached tile no index names, downloads every
// named tile that is missing from the tile server in batches of up to 20, and clears the marker
// only when everything is in place. A tile is downloaded to <name>.000 and renamed when its whole
// batch arrived; an HTTP error status fails the batch, so an error page never becomes a tile.
class OSMTileUpdater {
 public:
  enum State { COLLECTING = 0, DELETING = 1, DOWNLOADING = 2, IDLE = 3, WRITE_FAILED = 4, DOWNLOAD_FAILED = 5 };
  struct Settings {
    std::string tileDirectory;
    std::string imageDirectory;
    std::string serverAddress;  // https://host/path/ below which <zoom>/<x>/<y>.png lie
    TransferSecurity security;
  };
  struct Progress {
    unsigned toDownload = 0;
    unsigned downloaded = 0;
    State state = IDLE;
  };
  static constexpr unsigned kBatchSlots = 20;
  static constexpr int kBatchAttempts = 3;

  // Creates the two directories when missing.
  explicit OSMTileUpdater(Settings settings);
  // Cancels and waits for a running worker.
  ~OSMTileUpdater();
  OSMTileUpdater(const OSMTileUpdater&) = delete;
  OSMTileUpdater& operator=(const OSMTileUpdater&) = delete;

  // The marker says dirty=1.
  bool checkDirty() const;
  // Starts a run when none is running and the marker is dirty; a cancel of an earlier run does not
  // hold it back.
  void checkDirtyAndDownload();
  Progress getProgress() const;
  // Stops a running worker after its current batch and waits for it.
  void cancel();
  // The same without waiting.
  void requestCancel();
  // Waits up to the seconds for the run to end; false on time-out.
  bool waitUntilIdle(double seconds) const;

  // The tile of a path whose last three numbers are zoom, x and y ("tiles/7/66/43.png", "7\66\43").
  static OSMTileIndex parseTileIndex(const std::string& path);
  // The state's text for the dialog.
  static const char* stateText(State state);

 private:
  struct Slot;
  void run();
  std::set<OSMTileIndex> wantedTiles() const;
  std::set<OSMTileIndex> presentTiles() const;
  // False when the run is to stop; moves to the next state otherwise.
  bool enter(State next, unsigned toDownload);
  void finish(State state);
  void deleteTiles(const std::vector<OSMTileIndex>& tiles);
  // True when every tile is in place.
  bool downloadTiles(const std::vector<OSMTileIndex>& tiles);
  // One attempt at a batch: true when every tile arrived and was renamed into place.
  bool transferBatch(void* multi, std::vector<Slot>& slots, const std::vector<OSMTileIndex>& tiles, size_t first);
  std::string tilePath(const OSMTileIndex& tile) const;
  std::string tileAddress(const OSMTileIndex& tile) const;
  bool cancelRequested() const;

  const Settings settings;
  std::thread worker;
  mutable std::mutex mutex;
  mutable std::condition_variable stateChanged;
  bool cancelling = false;
  unsigned toDownload = 0;
  unsigned downloaded = 0;
  State state = IDLE;
};

#endif
