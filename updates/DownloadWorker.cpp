/*
 * Downloads queued packages on a thread of its own. run() sets up a fixed set of curl transfers,
 * then takes the front package and lets download() fetch its files in parallel batches, each
 * verified before its files are reported. The queue is touched only under its mutex, while
 * transfers and disk work run without it, so the worker uses a copy of the description and checks
 * that the front entry is still the same before removing it. downloadState steers the flow: IDLE
 * lets the next package start, and a failure state holds the worker until it is reset.
 */
#include "DownloadWorker.h"

#include "DownloadQueue.h"
#include "downloadTransfers.h"
#include "diagnostics.h"
#include "fileExist.h"
#include "humanReadableSpace.h"
#include "iniSection.h"
#include "packageFolders.h"
#include "packageTypes.h"
#include "storageFileNames.h"
#include "stringUtils.h"
#include "timing.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

// One parallel transfer: a curl handle kept for the thread's whole life, and the file it currently
// writes. The fields below the handle are set anew for each file.
struct DownloadWorker::Slot {
  CURL* curl = nullptr;
  FILE* file = nullptr;
  std::string path;  // the temporary name
  std::string checksum;
  bool writeFailed = false;
  uint64_t bytes = 0;

  static size_t write_callback(char* data, size_t size, size_t count, void* context) {
    Slot* slot = static_cast<Slot*>(context);
    const size_t length = size * count;
    if (std::fwrite(data, 1, length, slot->file) != length) {
      slot->writeFailed = true;
      // Returning fewer bytes than were handed over makes libcurl abort this transfer.
      return 0;
    }
    slot->bytes += length;
    return length;
  }
  void close() {
    // Buffered data may reach the disk only here, so a full disk can first show up as a failed
    // close.
    if (file && std::fclose(file) != 0) writeFailed = true;
    file = nullptr;
  }
};

// The worker's own copy of the package in progress, usable without the lock. identity is only
// compared with the queue's front entry, never followed. fileCount is the shorter of the two
// lists, so an index below it fits both.
struct DownloadWorker::Package {
  std::string descriptionPath;
  const IniFile* identity = nullptr;
  IniFile description;
  std::vector<std::string> fileNames;
  std::vector<std::string> checksums;
  std::string folder;
  std::string mirror;
  std::string prefix;
  size_t fileCount = 0;
};

namespace {

std::vector<std::string> descriptionListOf(const IniFile& description, const char* key) {
  const std::list<std::string> entries = packageListEntries(description.get("", key));
  return std::vector<std::string>(entries.begin(), entries.end());
}

int64_t descriptionNumberOf(const IniFile& description, const char* key) {
  return getWholeNumberFromIni(description, "", key);
}

}  // namespace

// The thread starts inside the initializer list and run() uses queue and services at once, so the
// thread member has to be declared after both.
DownloadWorker::DownloadWorker(DownloadQueue& queue, Services services)
    : queue(queue), services(std::move(services)), thread([this] { run(); }) {}

DownloadWorker::~DownloadWorker() {
  {
    // Set under the mutex so that the worker cannot miss it between testing its condition and
    // falling asleep. The join then waits for a running batch, as download() looks at mustExit
    // only before each attempt.
    std::lock_guard<std::mutex> lock(queue.mutex);
    queue.mustExit = true;
  }
  queue.wake.notify_all();
  thread.join();
}

void DownloadWorker::run() {
  CURLM* multi = curl_multi_init();
  // curl keeps the address of each slot for the write callback, so this vector must not be resized
  // afterwards.
  std::vector<Slot> slots(kSlots);
  bool ready = multi != nullptr;
  for (Slot& slot : slots) {
    slot.curl = curl_easy_init();
    ready = ready && prepareWritingTransfer(slot.curl, services.security, &Slot::write_callback, &slot);
  }
  if (!ready) diag("The downloads cannot be set up; no package will be downloaded.\n");
  Package package;
  while (takePackage(package)) {
    if (!ready) {
      std::lock_guard<std::mutex> lock(queue.mutex);
      // Without curl every package ends in this state, which also makes takePackage() sleep
      // instead of spinning over the same front entry.
      queue.downloadState = DownloadQueue::DOWNLOAD_FAILED;
      queue.wake.notify_all();
      continue;
    }
    download(package, multi, slots);
  }
  for (Slot& slot : slots) curl_easy_cleanup(slot.curl);
  curl_multi_cleanup(multi);
}

bool DownloadWorker::takePackage(Package& package) {
  std::unique_lock<std::mutex> lock(queue.mutex);
  // A failed package stays at the front until the main thread has seen the failure and resumed.
  queue.wake.wait(lock, [this] {
    return queue.mustExit ||
           (!queue.upPause && !queue.toUpgrade.empty() && queue.downloadState == DownloadQueue::IDLE);
  });
  if (queue.mustExit) return false;
  // The entry stays in the queue during the download and leaves it only through refuse() or
  // finishPackage() on this side. An allowed local mirror is copied here too, so a change made
  // later affects the next package, not this one.
  const DownloadQueue::Entry& front = queue.toUpgrade.front();
  package = Package();
  package.descriptionPath = front.path;
  package.identity = front.description.get();
  package.description = *front.description;
  queue.isTerrainUpgrading = package.description.get("", "Type") == "TERRAIN";
  queue.currentPkgProgress = 0;
  queue.bytesPerSecond = 0;
  package.mirror = queue.mirrorOverride;
  return true;
}

// Drops a package that retrying would not help. downloadState is left alone, so the worker goes on
// with the next package, whereas a failure state would hold it. If the front entry has changed in
// the meantime, only the message is added.
void DownloadWorker::refuse(const Package& package, const std::wstring& message) {
  std::lock_guard<std::mutex> lock(queue.mutex);
  queue.errorMessages.push_back(message);
  if (!queue.toUpgrade.empty() && queue.toUpgrade.front().description.get() == package.identity) {
    queue.toUpgrade.pop_front();
  }
  queue.wake.notify_all();
}

// Needs package.folder to be set, since the free space is asked for that folder. Size 200000000
// with SizeMult 3 requires 600000000 bytes; exactly that much is enough.
bool DownloadWorker::hasEnoughSpace(const Package& package) {
  const IniFile& description = package.description;
  const int64_t required = descriptionNumberOf(description, "Size") * descriptionNumberOf(description, "SizeMult");
  const int64_t available = services.freeSpace(package.folder);
  diag("availableSpace: %lld\n", static_cast<long long>(available));
  if (available >= required) return true;
  const std::string name = packageNameOfPath(package.descriptionPath);
  diag("Not enough space for %s availableSpace: %lld requiredSpace: %lld\n", name.c_str(),
       static_cast<long long>(available), static_cast<long long>(required));
  refuse(package, L"Error: Not enough space available for: " + std::wstring(name.begin(), name.end()) +
                      L"\nRequired: " + getHumanReadableSpace<wchar_t>(static_cast<double>(required), 1000) +
                      L"\nAvailable: " +
                      (available > 0 ? getHumanReadableSpace<wchar_t>(static_cast<double>(available), 1000) : L"n/A") +
                      L"\nSome desired functionality of Vantrel will not be available without this package."
                      L"\nHowever other features can still be used."
                      L"\nTo solve this issue please free up some space and try again.");
  return false;
}

void DownloadWorker::download(Package& package, void* multi, std::vector<Slot>& slots) {
  const IniFile& description = package.description;
  const std::string name = packageNameOfPath(package.descriptionPath);
  const std::wstring wideName(name.begin(), name.end());
  // Comes before anything is created, because the folder and the file names below are taken from
  // the description.
  if (!packagePathsAreSafe(description)) {
    diag("The package %s names a file outside its folder or one the program keeps; it is not downloaded.\n",
         name.c_str());
    refuse(package, L"Error: The package " + wideName +
                        L" cannot be installed: it names a file outside its folder or one the program keeps itself.");
    return;
  }
  package.folder = services.storagePath(packageFileFolder(description));
  std::error_code ignored;
  // The error is not examined here; a folder that could not be made shows when its files cannot be
  // opened.
  std::filesystem::create_directories(package.folder, ignored);
  if (!hasEnoughSpace(package)) return;
  const std::vector<std::string> mirrors = descriptionListOf(description, "Mirror");
  const std::vector<std::string> prefixes = descriptionListOf(description, "MirrorPrefix");
  const unsigned index = mirrors.empty() ? 0 : services.chooseMirror(static_cast<unsigned>(mirrors.size()));
  // Also catches an empty mirror list, where index 0 is not below size 0. The package stays at the
  // front of the queue.
  if (index >= mirrors.size() || index >= prefixes.size()) {
    diag("The package %s names no mirror to download it from.\n", name.c_str());
    std::lock_guard<std::mutex> lock(queue.mutex);
    queue.downloadState = DownloadQueue::DOWNLOAD_FAILED;
    queue.wake.notify_all();
    return;
  }
  // A local mirror replaces only the host; the prefix still comes from the chosen entry of the
  // description.
  if (package.mirror.empty()) package.mirror = mirrors[index];
  package.prefix = prefixes[index];
  diag("finalMirror: %s\n", package.mirror.c_str());
  package.fileNames = descriptionListOf(description, "FileNames");
  package.checksums = descriptionListOf(description, "CheckSums");
  package.fileCount = std::min(package.fileNames.size(), package.checksums.size());
  size_t position = 0;
  // position moves on only after a whole batch has succeeded, so each retry begins at the same
  // file. A package without files skips the loop and is finished at once.
  while (position < package.fileCount) {
    size_t next = position;
    bool ok = false;
    for (int attempt = 0; attempt < kAttempts && !ok; ++attempt) {
      {
        std::lock_guard<std::mutex> lock(queue.mutex);
        if (queue.mustExit) return;
        // Counts files, not bytes: position 8 of 32 shows as 0.25.
        queue.currentPkgProgress = static_cast<double>(position) / package.fileCount;
        queue.downloadState = DownloadQueue::TRANSFERRING;
      }
      ok = transferBatch(package, multi, slots, position, next, attempt + 1 == kAttempts);
      if (!ok) diag("Unsuccessful transfer #%d\n", attempt);
      std::lock_guard<std::mutex> lock(queue.mutex);
      // A failed write is not retried, as opposed to a failed transfer or checksum.
      if (queue.downloadState == DownloadQueue::WRITE_FAILED) return;
    }
    if (!ok) {
      std::lock_guard<std::mutex> lock(queue.mutex);
      queue.downloadState = DownloadQueue::DOWNLOAD_FAILED;
      queue.wake.notify_all();
      return;
    }
    position = next;
  }
  finishPackage(package);
}

// Fetches files from first onwards until the slots are used up, and sets next to the file after
// the last one handled. It succeeds or fails as a whole: on failure every file it opened is
// deleted, including those that arrived intact.
bool DownloadWorker::transferBatch(Package& package, void* multi, std::vector<Slot>& slots, size_t first,
                                   size_t& next, bool lastAttempt) {
  const std::string suffix = package.description.get("", "Suffix");
  size_t used = 0;
  bool opened = true;
  for (next = first; next < package.fileCount && used < slots.size(); ++next) {
    const std::string path = package.folder + package.fileNames[next] + suffix;
    // A terrain file already in place takes no slot but still advances next. With four slots and
    // files 0 and 2 present, the batch fetches 1, 3, 4 and 5 and next becomes 6.
    if (isStringSuffixEqual<std::string>(path, "terr") && fileExist(path)) {
      diag("File already exists: %s\n", path.c_str());
      continue;
    }
    Slot& slot = slots[used];
    slot.path = path + storageFileNames::DOWNLOAD_SUFFIX;
    slot.checksum = package.checksums[next];
    slot.writeFailed = false;
    slot.bytes = 0;
    slot.file = std::fopen(slot.path.c_str(), "wb");
    if (!slot.file) {
      diag("Unable to open %s for writing.\n", slot.path.c_str());
      opened = false;
      break;
    }
    const std::string address = "https://" + package.mirror + package.prefix + package.fileNames[next] + suffix;
    diag("start downloading: %s\n", address.c_str());
    curl_easy_setopt(slot.curl, CURLOPT_URL, address.c_str());
    curl_multi_add_handle(static_cast<CURLM*>(multi), slot.curl);
    ++used;
  }
  const double start = getSecs();
  // With no slot used there is nothing to transfer and the batch counts as done; after a failed
  // open the transfers are not run at all.
  bool ok = opened && (used == 0 || performMultiBlocking(multi));
  bool writeFailed = false;
  uint64_t bytes = 0;
  for (size_t i = 0; i < used; ++i) {
    // Each handle must leave the multi handle before the next batch can add it again, so this runs
    // after failures too.
    curl_multi_remove_handle(static_cast<CURLM*>(multi), slots[i].curl);
    // Closing has to come before the checksum test, which reads the file by its path and would
    // miss data still in the buffer.
    slots[i].close();
    writeFailed = writeFailed || slots[i].writeFailed;
    bytes += slots[i].bytes;
  }
  for (size_t i = 0; ok && !writeFailed && i < used; ++i) {
    if (!fileMatchesChecksum(slots[i].path, slots[i].checksum)) {
      diag("The download %s does not match its checksum; it is refused.\n", slots[i].path.c_str());
      ok = false;
    }
  }
  std::lock_guard<std::mutex> lock(queue.mutex);
  // A file that cannot be opened is tried again and becomes a write failure only on the last
  // attempt; a failed write counts at once.
  if (writeFailed || (!opened && lastAttempt)) queue.downloadState = DownloadQueue::WRITE_FAILED;
  if (!ok || writeFailed) {
    for (size_t i = 0; i < used; ++i) std::remove(slots[i].path.c_str());
    return false;
  }
  for (size_t i = 0; i < used; ++i) queue.finishedFile.push_back(slots[i].path);
  const double seconds = getSecs() - start;
  if (seconds > 0) {
    const double measured = static_cast<double>(bytes) / seconds;
    // Smooths the speed over batches: 1000000 before and 2000000 measured give 1300000. The first
    // batch of a package sets the value directly, as takePackage() reset it to 0.
    queue.bytesPerSecond = queue.bytesPerSecond > 0 ? 0.7 * queue.bytesPerSecond + 0.3 * measured : measured;
  }
  queue.downloadState = DownloadQueue::IDLE;
  queue.wake.notify_all();
  return true;
}

void DownloadWorker::finishPackage(const Package& package) {
  std::lock_guard<std::mutex> lock(queue.mutex);
  queue.currentPkgProgress = 1;
  // IDLE is what the last successful batch left behind. If the entry was removed or replaced
  // meanwhile, nothing is moved.
  if (queue.downloadState == DownloadQueue::IDLE && !queue.toUpgrade.empty() &&
      queue.toUpgrade.front().description.get() == package.identity) {
    // splice moves the list node itself, so the entry and its description keep their addresses.
    queue.finishedPackages.splice(queue.finishedPackages.end(), queue.toUpgrade, queue.toUpgrade.begin());
  }
  queue.wake.notify_all();
}
