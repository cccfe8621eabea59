/*
 * Brings a directory of map tiles in line with index files on a worker thread. run() compares the
 * set of named tiles with the set on disk, deletes the surplus, fetches the missing ones in
 * batches through one curl multi handle and then writes dirty=0 to the marker. The owner's thread
 * starts and joins the worker, and the mutex guards the state, the two counters and the cancel
 * flag that both threads use. The order of the State values matters: those up to DOWNLOADING mean
 * a run is going on, the later ones that it ended.
 */
#include "OSMTileUpdater.h"

#include "FileHelpers.h"
#include "IniFile.h"
#include "diagnostics.h"
#include "iniSection.h"
#include "downloadTransfers.h"
#include "storageFileNames.h"
#include "syncMaybe.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

std::string withTrailingSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

// The error code overloads keep a failure from throwing on the worker thread. A folder that could
// not be made shows up later, when fopen fails inside it.
void makeTileFolder(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  std::filesystem::permissions(path, std::filesystem::perms(0770), error);
}

// The size test comes first because the subtraction would wrap for a text shorter than the ending.
bool endsWithText(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

// One concurrent transfer: its handle, the file it writes and whether a write failed.
struct OSMTileUpdater::Slot {
  CURL* curl = nullptr;
  FILE* file = nullptr;
  bool writeFailed = false;
  std::string temporaryPath;
  std::string finalPath;

  // curl ends a transfer with an error when the callback returns fewer bytes than it was given, so
  // returning 0 stops it.
  static size_t write_callback(char* data, size_t size, size_t count, void* context) {
    Slot& slot = *static_cast<Slot*>(context);
    const size_t bytes = size * count;
    if (!slot.file || std::fwrite(data, 1, bytes, slot.file) != bytes) slot.writeFailed = true;
    // Stop the transfer: a tile that cannot be stored is not worth its bytes.
    return slot.writeFailed ? 0 : bytes;
  }
  // fclose writes out what is still buffered, so a full disk may show only here and has to count
  // as a failed write. A slot without a file counts as closed, and writeFailed keeps the value it
  // had.
  bool close() {
    const bool closed = !file || std::fclose(file) == 0;
    file = nullptr;
    if (!closed) writeFailed = true;
    return closed;
  }
};

OSMTileUpdater::OSMTileUpdater(Settings given)
    : settings{withTrailingSlash(given.tileDirectory), withTrailingSlash(given.imageDirectory),
               withTrailingSlash(given.serverAddress), given.security} {
  makeTileFolder(settings.tileDirectory);
  makeTileFolder(settings.imageDirectory);
}

// The join inside cancel() is needed because destroying a joinable std::thread terminates the
// program.
OSMTileUpdater::~OSMTileUpdater() { cancel(); }

bool OSMTileUpdater::checkDirty() const {
  return getFromIniSection<int>(IniFile(settings.imageDirectory + storageFileNames::TILE_DIRTY_MARKER), "", "dirty", 0) == 1;
}

void OSMTileUpdater::checkDirtyAndDownload() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (state <= DOWNLOADING) return;
  }
  if (!checkDirty()) return;
  // The worker of an earlier run has ended (its state is final); release its thread.
  if (worker.joinable()) worker.join();
  // Locked only after the join: when transferBatch has set WRITE_FAILED, the worker still takes
  // the mutex in downloadTiles and in finish, so joining with it held would never return.
  std::lock_guard<std::mutex> lock(mutex);
  cancelling = false;
  toDownload = downloaded = 0;
  // Set before the thread exists, so that a second call or waitUntilIdle sees a running state at
  // once.
  state = COLLECTING;
  worker = std::thread(&OSMTileUpdater::run, this);
}

OSMTileUpdater::Progress OSMTileUpdater::getProgress() const {
  std::lock_guard<std::mutex> lock(mutex);
  return Progress{toDownload, downloaded, state};
}

void OSMTileUpdater::cancel() {
  requestCancel();
  if (worker.joinable()) worker.join();
}

void OSMTileUpdater::requestCancel() {
  std::lock_guard<std::mutex> lock(mutex);
  cancelling = true;
}

// The state is tested before the first wait, so this returns at once when nothing runs. The thread
// itself may still be winding up afterwards; cancel() or the next start joins it.
bool OSMTileUpdater::waitUntilIdle(double seconds) const {
  std::unique_lock<std::mutex> lock(mutex);
  return stateChanged.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return state > DOWNLOADING; });
}

bool OSMTileUpdater::cancelRequested() const {
  std::lock_guard<std::mutex> lock(mutex);
  return cancelling;
}

const char* OSMTileUpdater::stateText(State state) {
  switch (state) {
    case COLLECTING: return "Collecting OpenStreetMap tile information...";
    case DELETING: return "Deleting unused OpenStreetMap tiles...";
    case DOWNLOADING: return "Downloading new OpenStreetMap tiles...";
    case WRITE_FAILED: return "Error writing file while downloading OpenStreetMap tiles.";
    case DOWNLOAD_FAILED: return "Error while downloading OpenStreetMap tiles.";
    default: return "Nothing to do.";
  }
}

// Reads the path from its end. For "tiles/7/66/43.png" the rounds yield 43, 66 and 7, which gives
// x 66, y 43, zoom 7. Numbers the path lacks stay 0, so "66/43" has zoom 0.
OSMTileIndex OSMTileUpdater::parseTileIndex(const std::string& path) {
  unsigned numbers[3] = {0, 0, 0};  // y, x, zoom as found from the end
  size_t found = 0;
  // Cutting after the last digit drops the ".png" and also a carriage return at the end of an
  // index line.
  size_t end = path.find_last_of("0123456789");
  if (end == std::string::npos) return OSMTileIndex{};
  ++end;
  while (found < 3) {
    const size_t separator = path.find_last_of("/\\", end == 0 ? 0 : end - 1);
    const bool atStart = separator == std::string::npos || end == 0;
    const size_t start = atStart ? 0 : separator + 1;
    const std::string number = path.substr(start, end - start);
    unsigned long value = 0;
    // Reading stops at the first character that is no digit, so a part such as "tiles" counts as
    // 0.
    for (const char c : number) {
      if (c < '0' || c > '9') break;
      value = value * 10 + static_cast<unsigned long>(c - '0');
      // Clamping after each digit keeps the next multiplication within a 64-bit unsigned long,
      // however long the number is.
      if (value > 0xffffffffUL) value = 0xffffffffUL;
    }
    numbers[found++] = static_cast<unsigned>(value);
    if (atStart) break;
    end = separator;
  }
  return OSMTileIndex{numbers[1], numbers[0], static_cast<unsigned char>(numbers[2] & 0xff)};
}

// Rebuilds a path from an index in the layout parseTileIndex reads, so deleteTiles needs only the
// indices presentTiles gathered.
std::string OSMTileUpdater::tilePath(const OSMTileIndex& tile) const {
  return settings.tileDirectory + std::to_string(tile.zoom) + "/" + std::to_string(tile.x) + "/" +
         std::to_string(tile.y) + ".png";
}

std::string OSMTileUpdater::tileAddress(const OSMTileIndex& tile) const {
  return settings.serverAddress + std::to_string(tile.zoom) + "/" + std::to_string(tile.x) + "/" +
         std::to_string(tile.y) + ".png";
}

// A tile named by several index files is held once, so it is fetched once.
std::set<OSMTileIndex> OSMTileUpdater::wantedTiles() const {
  std::set<OSMTileIndex> wanted;
  runForAllFiles(
      settings.imageDirectory,
      [&wanted](const std::string& path) {
        if (!endsWithText(path, ".tl")) return;
        std::ifstream index(path, std::ios::binary);
        std::string line;
        while (std::getline(index, line)) wanted.insert(parseTileIndex(line));
      },
      false);
  return wanted;
}

std::set<OSMTileIndex> OSMTileUpdater::presentTiles() const {
  std::set<OSMTileIndex> present;
  runForAllFiles(
      settings.tileDirectory,
      [&present](const std::string& path) {
        // The ending also keeps a partly downloaded file, which carries DOWNLOAD_SUFFIX after
        // ".png", from passing for a tile.
        if (endsWithText(path, ".png")) present.insert(parseTileIndex(path));
      },
      true);
  return present;
}

// The cancel flag is tested and the state changed under one lock, so a cancel cannot slip in
// between.
bool OSMTileUpdater::enter(State next, unsigned count) {
  std::lock_guard<std::mutex> lock(mutex);
  if (cancelling) {
    state = IDLE;
    stateChanged.notify_all();
    return false;
  }
  toDownload = count;
  downloaded = 0;
  state = next;
  return true;
}

void OSMTileUpdater::finish(State final) {
  std::lock_guard<std::mutex> lock(mutex);
  state = final;
  stateChanged.notify_all();
}

// With A and B wanted and B and C present, C is deleted and A is fetched. The inner block frees
// both sets before the downloads begin.
void OSMTileUpdater::run() {
  std::vector<OSMTileIndex> toDelete, missing;
  {
    const std::set<OSMTileIndex> wanted = wantedTiles();
    const std::set<OSMTileIndex> present = presentTiles();
    for (const OSMTileIndex& tile : present) {
      if (!wanted.count(tile)) toDelete.push_back(tile);
    }
    for (const OSMTileIndex& tile : wanted) {
      if (!present.count(tile)) missing.push_back(tile);
    }
  }
  if (!enter(DELETING, 0)) return;
  deleteTiles(toDelete);
  if (!enter(DOWNLOADING, static_cast<unsigned>(missing.size()))) return;
  // downloadTiles has already set the final state when it returns false, so nothing is left to do
  // here.
  if (!missing.empty() && !downloadTiles(missing)) return;
  // Cleared last: a run that was cancelled or failed leaves dirty=1, and the next one finds the
  // tiles already fetched among the present ones.
  IniFile marker(settings.imageDirectory + storageFileNames::TILE_DIRTY_MARKER);
  marker.set("", "dirty", "0");
  if (!marker.save(settings.imageDirectory + storageFileNames::TILE_DIRTY_MARKER)) {
    diag("The map tiles are in place, but %s%s cannot be written.\n", settings.imageDirectory.c_str(), storageFileNames::TILE_DIRTY_MARKER);
  }
  syncMaybe();
  {
    std::lock_guard<std::mutex> lock(mutex);
    toDownload = downloaded = 0;
  }
  finish(IDLE);
}

// A file that cannot be removed is only logged and does not stop the run. Cancelling is not looked
// at until the whole list is done.
void OSMTileUpdater::deleteTiles(const std::vector<OSMTileIndex>& tiles) {
  for (const OSMTileIndex& tile : tiles) {
    const std::string path = tilePath(tile);
    if (std::remove(path.c_str()) != 0) diag("ERROR: Unable to remove file: %s\n", path.c_str());
  }
}

bool OSMTileUpdater::downloadTiles(const std::vector<OSMTileIndex>& tiles) {
  CURLM* multi = curl_multi_init();
  // Sized once and never resized, since each curl handle keeps a pointer to its slot. 45 tiles get
  // 20 slots and go in batches of 20, 20 and 5.
  std::vector<Slot> slots(std::min<size_t>(kBatchSlots, tiles.size()));
  bool ok = multi != nullptr;
  for (Slot& slot : slots) {
    slot.curl = curl_easy_init();
    ok = ok && prepareWritingTransfer(slot.curl, settings.security, &Slot::write_callback, &slot);
  }
  State final = ok ? IDLE : DOWNLOAD_FAILED;
  for (size_t first = 0; ok && first < tiles.size(); first += slots.size()) {
    int attempt = 0;
    while (!transferBatch(multi, slots, tiles, first)) {
      std::lock_guard<std::mutex> lock(mutex);
      // The state carries the write failure out of transferBatch, whose result only says that the
      // attempt failed. Such a failure is not retried, while a failed transfer gets kBatchAttempts
      // tries in all.
      const bool writeFailed = state == WRITE_FAILED;
      if (writeFailed || cancelling || ++attempt == kBatchAttempts) {
        final = writeFailed ? WRITE_FAILED : cancelling ? IDLE : DOWNLOAD_FAILED;
        ok = false;
        break;
      }
    }
    // A cancel that comes during the last batch is ignored: every tile is in place then, so the
    // run may go on to clear the marker.
    if (ok && cancelRequested() && first + slots.size() < tiles.size()) {
      ok = false;
      final = IDLE;
    }
  }
  // Runs after a failed setup too, as curl_easy_cleanup ignores a null handle.
  for (Slot& slot : slots) curl_easy_cleanup(slot.curl);
  curl_multi_cleanup(multi);
  if (!ok) finish(final);
  return ok;
}

bool OSMTileUpdater::transferBatch(void* multi, std::vector<Slot>& slots, const std::vector<OSMTileIndex>& tiles,
                                   size_t first) {
  // The last batch may fill only some slots: for 45 tiles and first 40 it is 5.
  const size_t count = std::min(slots.size(), tiles.size() - first);
  for (size_t i = 0; i < count; ++i) {
    Slot& slot = slots[i];
    const OSMTileIndex& tile = tiles[first + i];
    makeTileFolder(settings.tileDirectory + std::to_string(tile.zoom) + "/" + std::to_string(tile.x));
    slot.finalPath = tilePath(tile);
    slot.temporaryPath = slot.finalPath + storageFileNames::DOWNLOAD_SUFFIX;
    slot.file = std::fopen(slot.temporaryPath.c_str(), "wb");
    slot.writeFailed = !slot.file;
    // libcurl copies the address, so the temporary string may end with this statement.
    curl_easy_setopt(slot.curl, CURLOPT_URL, tileAddress(tile).c_str());
    curl_multi_add_handle(static_cast<CURLM*>(multi), slot.curl);
  }
  bool ok = performMultiBlocking(multi);
  bool writeFailed = false;
  for (size_t i = 0; i < count; ++i) {
    Slot& slot = slots[i];
    // A handle has to leave the multi handle before the next batch can add it again.
    curl_multi_remove_handle(static_cast<CURLM*>(multi), slot.curl);
    // Closed before the renaming, so that the data is written out and a late write error is seen.
    slot.close();
    writeFailed = writeFailed || slot.writeFailed;
  }
  if (writeFailed) {
    std::lock_guard<std::mutex> lock(mutex);
    state = WRITE_FAILED;
    return false;
  }
  for (size_t i = 0; ok && i < count; ++i) {
    if (std::rename(slots[i].temporaryPath.c_str(), slots[i].finalPath.c_str()) != 0) {
      diag("Error renaming %s to %s\n", slots[i].temporaryPath.c_str(), slots[i].finalPath.c_str());
      ok = false;
    }
  }
  if (!ok) {
    // Files renamed before the failure stay as tiles, and removing their old names has no effect.
    // A retry fetches the whole batch again.
    for (size_t i = 0; i < count; ++i) std::remove(slots[i].temporaryPath.c_str());
    return false;
  }
  std::lock_guard<std::mutex> lock(mutex);
  // Counted only when the whole batch is in place, so retries never count a tile twice.
  downloaded += static_cast<unsigned>(count);
  return true;
}
