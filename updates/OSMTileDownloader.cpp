/*
 * Fetches the map tiles of an area into <target>/<zoom>/<x>/<y>.png on one worker thread.
 * downloadTilesForArea() lists the tiles and starts run(), which takes them in order; fetchTile()
 * repeats a failed transfer from a newly chosen mirror, and transferTile() makes a single attempt.
 * A refusal, or a tile that fails its last try, ends the whole run. The status and the cancel flag
 * are shared under the mutex, and the condition wakes both a caller waiting for the end and a
 * worker pausing before a retry. The caller sets the tile list, mirrors and target after joining
 * the earlier worker.
 */
#include "OSMTileDownloader.h"

#include "TileContentTable.h"
#include "diagnostics.h"
#include "downloadTransfers.h"
#include "osmTiles.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// What a refusing tile server answers instead of a tile.
const char kAccessDenied[] = "Access denied.";
// 14 bytes, without the terminating zero: just enough to compare the start of an answer.
constexpr size_t kResponseStartBytes = sizeof kAccessDenied - 1;
constexpr long kHttpForbidden = 403;

void makeAreaTileFolder(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  std::filesystem::permissions(path, std::filesystem::perms(0770), error);
}

// An empty file counts as missing, so its tile is fetched again.
bool holdsTile(const std::string& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  return !error && size > 0;
}

}  // namespace

// One tile's transfer: the file it writes and the first bytes of the answer, which tell a refusal.
struct OSMTileDownloader::Transfer {
  FILE* file = nullptr;
  std::string responseStart;
  bool writeFailed = false;
  const OSMTileDownloader* owner = nullptr;

  static size_t write_callback(char* data, size_t size, size_t count, void* context) {
    Transfer& transfer = *static_cast<Transfer*>(context);
    const size_t bytes = size * count;
    if (bytes == 0) return 0;
    // Collects the first 14 bytes however the answer is cut: pieces of 10 and 100 bytes add 10 and
    // then 4, later ones 0.
    const size_t kept = std::min(bytes, kResponseStartBytes - std::min(kResponseStartBytes, transfer.responseStart.size()));
    transfer.responseStart.append(data, kept);
    if (std::fwrite(data, 1, bytes, transfer.file) != bytes) transfer.writeFailed = true;
    // A count other than the one offered makes libcurl end the transfer with a write error.
    return transfer.writeFailed ? 0 : bytes;
  }
  // libcurl's progress function: a cancel ends a transfer that is still running.
  static int progress_callback(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(context)->owner->cancelRequested() ? 1 : 0;
  }
};

OSMTileDownloader::OSMTileDownloader(const TileContentTable& contents, Settings settings)
    : contents(contents), settings(std::move(settings)) {}

OSMTileDownloader::~OSMTileDownloader() { cancel(); }

OSMTileDownloader::Status OSMTileDownloader::getStatus() const {
  std::lock_guard<std::mutex> lock(mutex);
  return status;
}

std::vector<OSMTileIndex> OSMTileDownloader::tilesForArea(const ChartPosition& northWest,
                                                          const ChartPosition& southEast, unsigned maxZoom) const {
  std::vector<OSMTileIndex> found;
  runForEachTile(
      [&](const OSMTileIndex& tile) {
        if (contents.shownContentOf(tile) == TileContentTable::IMAGE) found.push_back(tile);
      },
      northWest, southEast, maxZoom);
  return found;
}

uint64_t OSMTileDownloader::estimateSpaceRequirements(const ChartPosition& northWest, const ChartPosition& southEast,
                                                      unsigned maxZoom, unsigned long bytesPerTile) const {
  uint64_t count = 0;
  runForEachTile(
      [&](const OSMTileIndex& tile) { count += contents.shownContentOf(tile) == TileContentTable::IMAGE ? 1 : 0; },
      northWest, southEast, maxZoom);
  // Counts the tiles that tilesForArea() would list, without building the list; tiles already on
  // disk count too. 2000 tiles at 15000 bytes give 30000000.
  return count * bytesPerTile;
}

bool OSMTileDownloader::downloadTilesForArea(const std::string& targetDirectory,
                                             const std::vector<std::string>& mirrorList,
                                             const ChartPosition& northWest, const ChartPosition& southEast,
                                             unsigned maxZoom) {
  if (getState() == RUNNING || mirrorList.empty() || targetDirectory.empty()) return false;
  // The worker of an earlier run has ended; release its thread before the fields it read change.
  if (worker.joinable()) worker.join();
  tiles = tilesForArea(northWest, southEast, maxZoom);
  mirrors = mirrorList;
  target = targetDirectory.back() == '/' ? targetDirectory : targetDirectory + "/";
  // Held across the thread's creation, so getStatus() does not show RUNNING for a thread that
  // could not be created.
  std::lock_guard<std::mutex> lock(mutex);
  cancelling = false;
  status = Status{RUNNING, 0, 0, static_cast<unsigned>(tiles.size()), false, 0, std::string()};
  try {
    worker = std::thread(&OSMTileDownloader::run, this);
  } catch (const std::system_error& error) {
    diag("The map tile download could not be started: %s\n", error.what());
    status.state = FAILED;
    status.progress = 1;
    return false;
  }
  return true;
}

void OSMTileDownloader::cancel() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    cancelling = true;
  }
  changed.notify_all();
  // The mutex must be free here: the worker takes it to see the flag and to set its final status,
  // so joining under the lock would not return.
  if (worker.joinable()) worker.join();
}

bool OSMTileDownloader::waitUntilIdle(double seconds) const {
  std::unique_lock<std::mutex> lock(mutex);
  return changed.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return status.state != RUNNING; });
}

bool OSMTileDownloader::cancelRequested() const {
  std::lock_guard<std::mutex> lock(mutex);
  return cancelling;
}

bool OSMTileDownloader::waitBeforeRetry() {
  std::unique_lock<std::mutex> lock(mutex);
  // A cancel ends the pause early, and the result then tells fetchTile() to give up.
  changed.wait_for(lock, std::chrono::duration<double>(settings.retryDelaySeconds), [this] { return cancelling; });
  return !cancelling;
}

void OSMTileDownloader::chooseMirror() {
  const unsigned count = static_cast<unsigned>(mirrors.size());
  // The remainder keeps the answer within the list: 7 with 3 mirrors picks index 1. The count is
  // not 0, as downloadTilesForArea() turns down an empty list.
  const unsigned chosen = settings.chooseMirror ? settings.chooseMirror(count) % count : 0;
  currentMirror = mirrors[chosen];
  if (currentMirror.empty() || currentMirror.back() != '/') currentMirror += '/';
  diag("choosing mirror: %s\n", currentMirror.c_str());
}

void OSMTileDownloader::run() {
  CURL* curl = curl_easy_init();
  // STORED also stands for a run with nothing to fetch, so an empty list, or tiles that are all on
  // disk, ends as IDLE.
  Outcome last = curl ? STORED : TRANSFER_FAILED;
  if (curl) {
    chooseMirror();
    makeAreaTileFolder(target);
  }
  unsigned handled = 0;
  for (size_t i = 0; curl && i < tiles.size() && !cancelRequested(); ++i) {
    const OSMTileIndex& tile = tiles[i];
    const std::string folder = target + std::to_string(tile.zoom) + "/" + std::to_string(tile.x);
    makeAreaTileFolder(folder);
    const std::string path = folder + "/" + std::to_string(tile.y) + ".png";
    if (holdsTile(path)) {
      diag("already exists: %s\n", path.c_str());
    } else {
      last = fetchTile(curl, tile);
    }
    if (last != STORED) break;
    std::lock_guard<std::mutex> lock(mutex);
    status.handled = ++handled;
    // The list is not empty inside the loop, so the divisor is not 0; 50 of 200 tiles give 0.25.
    // Tiles found on disk count as handled.
    status.progress = static_cast<double>(handled) / tiles.size();
  }
  curl_easy_cleanup(curl);
  tiles.clear();
  {
    // The final state is set after the handle and the tile list are released, and the waiters are
    // woken after that. Progress becomes 1 for a failed run as well, so success has to be read
    // from the state.
    std::lock_guard<std::mutex> lock(mutex);
    status.state = last == STORED ? IDLE : FAILED;
    status.refused = last == REFUSED;
    status.progress = 1;
    status.nextTry = 0;
  }
  changed.notify_all();
}

OSMTileDownloader::Outcome OSMTileDownloader::fetchTile(void* curl, const OSMTileIndex& tile) {
  const std::string path =
      target + std::to_string(tile.zoom) + "/" + std::to_string(tile.x) + "/" + std::to_string(tile.y) + ".png";
  for (unsigned attempt = 1;; ++attempt) {
    std::string failure;
    const Outcome outcome = transferTile(curl, tile, path, failure);
    // A refusal is returned at once, just like a success; only a failed transfer gets another try.
    if (outcome != TRANSFER_FAILED) {
      noteTry(0, std::string());
      return outcome;
    }
    if (attempt == TRIES) {
      diag("Download error: %s failed %u times (%s); the download stops.\n", path.c_str(), TRIES, failure.c_str());
      noteTry(0, failure);
      return TRANSFER_FAILED;
    }
    noteTry(attempt + 1, failure);
    diag("Download error: %s is tried again (try %u of %u) from a mirror chosen anew.\n", path.c_str(), attempt + 1,
         TRIES);
    if (!waitBeforeRetry()) return TRANSFER_FAILED;
    // The new mirror also serves the tiles that follow, until another retry.
    chooseMirror();
  }
}

void OSMTileDownloader::noteTry(unsigned nextTry, const std::string& failure) {
  std::lock_guard<std::mutex> lock(mutex);
  status.nextTry = nextTry;
  status.lastFailure = failure;
}

OSMTileDownloader::Outcome OSMTileDownloader::transferTile(void* handle, const OSMTileIndex& tile,
                                                           const std::string& path, std::string& failure) {
  CURL* curl = static_cast<CURL*>(handle);
  const std::string address = currentMirror + std::to_string(tile.zoom) + "/" + std::to_string(tile.x) + "/" +
                              std::to_string(tile.y) + ".png";
  Transfer transfer;
  transfer.owner = this;
  transfer.file = std::fopen(path.c_str(), "wb");
  if (!transfer.file) {
    diag("ERROR: Unable to write %s\n", path.c_str());
    failure = "the tile cannot be written";
    return TRANSFER_FAILED;
  }
  diag("downloading: %s -> %s\n", address.c_str(), path.c_str());
  bool ok = prepareWritingTransfer(curl, settings.security, &Transfer::write_callback, &transfer) &&
            curl_easy_setopt(curl, CURLOPT_URL, address.c_str()) == CURLE_OK &&
            curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L) == CURLE_OK &&
            curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Transfer::progress_callback) == CURLE_OK &&
            curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer) == CURLE_OK;
  const CURLcode result = ok ? curl_easy_perform(curl) : CURLE_FAILED_INIT;
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  // fclose comes first so that the file is closed whatever the result; it also reports bytes that
  // could not be written out.
  ok = std::fclose(transfer.file) == 0 && !transfer.writeFailed && result == CURLE_OK;
  // Either sign is enough: status 403, or an answer that begins with the refusal text, even under
  // a success status.
  const bool refused = status == kHttpForbidden || transfer.responseStart == kAccessDenied;
  if (ok && !refused) return STORED;
  // Neither a refusal nor a broken transfer stays as a tile.
  std::remove(path.c_str());
  if (refused) {
    diag("The tile server refused %s (Access denied.); the download stops.\n", address.c_str());
    return REFUSED;
  }
  // When the result is CURLE_OK, it was closing the file that failed, hence the last text.
  failure = result == CURLE_HTTP_RETURNED_ERROR ? "the server answered " + std::to_string(status)
            : result != CURLE_OK                 ? curl_easy_strerror(result)
                                                 : "the tile cannot be written";
  diag("Download error for %s: %s\n", address.c_str(), failure.c_str());
  return TRANSFER_FAILED;
}
