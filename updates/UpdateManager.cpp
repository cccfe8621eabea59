/*
 * Runs chart package updates as a state machine driven by Update(). From SERVICE_IDLE it asks the
 * server for the offer, then for the descriptions of the selected packages, and the rpc's answers
 * move the state on. The descriptions go into a queue shared with the download worker; while
 * DOWNLOADING, each Update() installs what the worker finished until endBatch returns to idle.
 * Everything in the queue is guarded by its mutex, which readPackageLists, installFinished and
 * endBatch expect their caller to hold. The package lists, offers and service state are used
 * without that lock.
 */
#include "UpdateManager.h"

#include "FileDownload.h"
#include "IPv4UDPSocket.h"
#include "IRPC.h"
#include "IRPCValue.h"
#include "IUpdateView.h"
#include "IniFile.h"
#include "atomicWrite.h"
#include "diagnostics.h"
#include "mirrorAnnouncement.h"
#include "packageFolders.h"
#include "packageInstallation.h"
#include "packageLists.h"
#include "syncMaybe.h"

#include <filesystem>
#include <utility>

namespace {

// Each char is widened by itself with no decoding, which leaves ASCII text as it is.
std::wstring widenedUpdateText(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// Whether the folder holds a chart data set's description (".sci"), which the navigation database
// loads whether or not a package brought it.
bool holdsChartDataSet(const std::string& folder) {
  // With the error code a missing or unreadable folder ends the loop and gives false instead of
  // throwing.
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    if (entry->path().extension() == ".sci") return true;
  }
  return false;
}

}  // namespace

UpdateManager::UpdateManager(Settings settings, IRPC* rpc, IUpdateView* view)
    : settings(std::move(settings)), rpc(rpc), view(view) {
  // The parameter of the same name has been moved from by now, so the member has to be named
  // through this.
  const IniFile account(this->settings.dataFolder + "data.ini");
  accountId = account.get("", "SubId");
  password = account.get("", "password");
}

UpdateManager::~UpdateManager() {
  // The worker goes first, while the queue it was given still exists.
  worker.reset();
  // Calls made earlier carry this pointer, so the object is taken off the rpc's list before it is
  // gone.
  if (rpc) rpc->removeProcedureCaller(this);
}

void UpdateManager::start() {
  renameOnStart();
  {
    // The pause is set before the worker is created, so packages found at the start wait until
    // continueUpgrades lifts it.
    std::lock_guard<std::mutex> lock(queue.mutex);
    queue.upPause = true;
    queue.downloadState = DownloadQueue::IDLE;
    readPackageLists();
  }
  worker = std::make_unique<DownloadWorker>(queue, settings.worker);
  if (settings.allowMirrorAnnouncements) {
    mirrorSocket = std::make_unique<IPv4UDPSocket>();
    // Announcements are broadcast: every copy of the program on this machine may hear them.
    if (!mirrorSocket->bind(settings.mirrorPort, true)) {
      diag("Mirror announcements cannot be received on port %d.\n", settings.mirrorPort);
      // A null socket makes takeMirrorAnnouncement return at once.
      mirrorSocket.reset();
    }
  }
  view->checkTileUpdate(true);
  if (!rpc) return;
  rpc->callRemoteProcedure("getUpgradeInfo", {createRPCValue(std::string("Linux"))}, this, GET_UPGRADE_INFO, true);
  rpc->callRemoteProcedure("getGlobalFeatures", {}, this, GET_GLOBAL_FEATURES, true);
}

void UpdateManager::renameOnStart() { applyDatRenames(settings.dataFolder + "datRenames"); }

// Call with queue.mutex held. Entries are appended to what the queue already has, which is why
// endBatch empties it first; otherwise packages would stand in it twice.
void UpdateManager::readPackageLists() {
  PackageListing listing = readPackageListing(settings.dataFolder + "Packages/");
  installedPackages = std::move(listing.installed);
  newestPackageTime = listing.newestTime;
  queue.toUpgrade.splice(queue.toUpgrade.end(), listing.toDownload);
  queue.wake.notify_all();
}

// A data set on disk that no package brought also counts as chart data. Without a storagePath
// function the folder is not looked at and the package list alone decides.
bool UpdateManager::holdsNoChartData() const {
  if (!nothingInstalled()) return false;
  return !settings.worker.storagePath || !holdsChartDataSet(settings.worker.storagePath(packageBaseFolder("DATA")));
}

void UpdateManager::checkInstalled() {
  if (holdsNoChartData()) view->openDownloadManager();
}

// The lock ends with the call, so the caller gets a count of that moment and can show a question
// without holding up the worker.
size_t UpdateManager::queuedPackageCount() {
  std::lock_guard<std::mutex> lock(queue.mutex);
  return queue.toUpgrade.size();
}

void UpdateManager::continueUpgrades(bool ask) {
  const size_t queued = queuedPackageCount();
  if (serviceState != SERVICE_IDLE || queued == 0) return;
  if (ask) {
    view->clearPanels();
    if (!view->ask(L"There are " + std::to_wstring(queued) +
                       L" Updates available for download.\nDo you wish to update now?",
                   L"Yes", L"No")) {
      return;
    }
  }
  serviceState = DOWNLOADING;
  std::lock_guard<std::mutex> lock(queue.mutex);
  queue.upPause = false;
  // Clears the failure of an earlier batch, which collectResults would otherwise report again at
  // the next Update().
  queue.downloadState = DownloadQueue::IDLE;
  queue.wake.notify_all();
}

bool UpdateManager::markForDelete(const std::string& name) {
  // Checked first because the name becomes part of a file path below.
  if (!isSafePackageName(name)) return false;
  view->clearRecentDestinations();
  std::vector<std::string> others;
  for (const SubscriptionDataElement& package : installedPackages) {
    if (package.name != name) others.push_back(descriptionPathOf(package.name));
  }
  const std::vector<std::string> lines = removalLinesOf(descriptionPathOf(name), others, settings.worker.storagePath);
  // The list is written before the package leaves installedPackages, so after a failure it is
  // still shown as installed.
  if (!appendToRemovalList(settings.dataFolder + "remList.txt", lines)) {
    view->tell(L"The package " + widenedUpdateText(name) +
                   L" cannot be removed: the list of files to remove cannot be written.",
               0.75f, 0.75f);
    return false;
  }
  for (auto it = installedPackages.begin(); it != installedPackages.end(); ++it) {
    if (it->name != name) continue;
    installedPackages.erase(it);
    // The loop must end here, as erasing makes the iterator invalid.
    break;
  }
  return true;
}

std::string UpdateManager::descriptionPathOf(const std::string& name) const {
  return settings.dataFolder + "Packages/" + name + ".ini";
}

// Only sets flags: the request goes out when Update() next finds SERVICE_IDLE. A wish of the user
// is kept even if a request not made by the user follows, since it decides whether an error is
// shown.
void UpdateManager::requestOffer(bool byUser) {
  mustRequestSubscriptionData = true;
  offerRequestedByUser = offerRequestedByUser || byUser;
}

void UpdateManager::setSelected(size_t offered, bool selected) {
  if (offered < selectedOffers.size()) selectedOffers[offered] = selected;
}

void UpdateManager::saveSubId(const std::string& id, const std::string& secret) {
  IniFile account(settings.dataFolder + "data.ini");
  account.set("", "SubId", id);
  account.set("", "password", secret);
  if (!account.saveOwnerOnly(settings.dataFolder + "data.ini")) {
    view->tell(L"The sign-in data cannot be saved.", 0.75f, 0.75f);
  }
  syncMaybe();
  // Taken over even if saving failed, so the new account works for the rest of this session.
  accountId = id;
  password = secret;
  requestOffer(true);
}

UpdateManager::Progress UpdateManager::getProgress() {
  Progress progress;
  if (serviceState != DOWNLOADING) return progress;
  // Name, fraction and speed are read under one lock so that they belong to the same moment.
  std::lock_guard<std::mutex> lock(queue.mutex);
  if (queue.toUpgrade.empty()) return progress;
  progress.shown = true;
  progress.packageName = packageNameOfPath(queue.toUpgrade.front().path);
  progress.fraction = queue.currentPkgProgress;
  progress.bytesPerSecond = queue.bytesPerSecond;
  progress.queued = queue.toUpgrade.size();
  progress.terrain = terrainNoticeShown;
  return progress;
}

// In the two waiting states nothing is sent or collected; the rpc's callbacks lead out of them.
// Mirror announcements are taken in every state.
void UpdateManager::Update() {
  takeMirrorAnnouncement();
  if (serviceState == SERVICE_IDLE) sendRequests();
  if (serviceState == DOWNLOADING) collectResults();
}

void UpdateManager::takeMirrorAnnouncement() {
  if (!mirrorSocket) return;
  char buffer[2 * sizeof kMirrorAnnouncement];
  const int length = mirrorSocket->recv(buffer, sizeof buffer - 1, false);
  if (length <= 0 || !isMirrorAnnouncement(buffer, static_cast<size_t>(length))) return;
  // The mirror is the sender of the datagram; its content only identifies it as an announcement.
  const std::string address = mirrorSocket->getLastDatagramAddress().getAddressAsString();
  {
    std::lock_guard<std::mutex> lock(queue.mutex);
    // An announcement repeated from the same address shows no second message.
    if (address == queue.mirrorOverride) return;
    queue.mirrorOverride = address;
  }
  view->showPanelMessage(&mirrorMessageKey, L"Mirror Override: " + widenedUpdateText(address), 60000);
}

// Sends at most one request for each call, the offer before the descriptions. The flags are
// cleared first, so a request that cannot be sent is dropped and not tried at every Update().
void UpdateManager::sendRequests() {
  if (mustRequestSubscriptionData) {
    mustRequestSubscriptionData = false;
    if (!rpc) return;
    diag("Update...\n");
    rpc->callRemoteProcedure("getSubscriptionData", {createRPCValue(accountId)}, this, GET_SUBSCRIPTION_DATA, true);
    serviceState = WAITING_FOR_OFFER;
    return;
  }
  if (!mustRequestInfoFiles) return;
  mustRequestInfoFiles = false;
  auto* names = new ArrayValue();
  for (size_t i = 0; i < offeredPackages.size(); ++i) {
    if (isSelected(i)) names->values.push_back(createRPCValue(offeredPackages[i].name));
  }
  if (names->values.empty() || !rpc) {
    // Nothing has taken the array over on this path, so it is freed here.
    delete names;
    view->tell(L"No downloadable packages selected.", 0.75f, 0.75f);
    return;
  }
  rpc->callRemoteProcedure("getInfoFiles", {createRPCValue(accountId), names}, this, GET_INFO_FILES, true);
  view->clearRecentDestinations();
  serviceState = WAITING_FOR_DESCRIPTIONS;
}

void UpdateManager::collectResults() {
  // Held to the end of endBatch. The functions called from here must not lock the mutex again, as
  // a std::mutex is not recursive.
  std::lock_guard<std::mutex> lock(queue.mutex);
  if (queue.downloadState == DownloadQueue::WRITE_FAILED) {
    view->tell(L"ERROR: Error while writing file.\nProbably no permission or no space left.", 0.75f, 0.75f);
  } else if (queue.downloadState == DownloadQueue::DOWNLOAD_FAILED) {
    view->tell(L"ERROR: Error while downloading file.\nProbably no (reliable) internet connection or firewall "
               L"problems.\nGo to Menu -> Download Charts to try again.",
               0.75f, 0.75f);
  } else {
    // One message is shown in each pass, and the others keep their order for later ones.
    if (!queue.errorMessages.empty()) {
      view->tell(queue.errorMessages.front(), 0.9f, 0.9f);
      queue.errorMessages.erase(queue.errorMessages.begin());
    }
    installFinished();
  }
  endBatch();
}

void UpdateManager::installFinished() {
  if (!queue.finishedFile.empty()) {
    // The terrain is paused before its files are replaced. The flag limits this to once for a
    // batch and tells endBatch to resume it.
    if (!terrainNoticeShown && queue.isTerrainUpgrading) {
      terrainNoticeShown = true;
      view->pauseTerrain(true);
    }
    putFinishedFilesInPlace(queue.finishedFile, pendingDatRenames);
    queue.finishedFile.clear();
  }
  for (const DownloadQueue::Entry& package : queue.finishedPackages) {
    if (!installPackage(package, settings.worker.storagePath, settings.dataFolder + "datRenames", pendingDatRenames)) {
      view->tell(L"ERROR: The package " + widenedUpdateText(packageNameOfPath(package.path)) +
                     L" could not be installed.\nIt stays offered for download.",
                 0.75f, 0.75f);
    }
  }
  queue.finishedPackages.clear();
}

void UpdateManager::endBatch() {
  // Copied because the choices below depend on how the batch ended.
  const int state = queue.downloadState;
  const bool failed = state == DownloadQueue::WRITE_FAILED || state == DownloadQueue::DOWNLOAD_FAILED;
  const bool emptyQueue = queue.toUpgrade.empty();
  // The batch goes on while the worker still transfers or entries are left without a failure. It
  // ends on a failure, or when the queue is empty and the state is no longer TRANSFERRING.
  if ((emptyQueue && state == DownloadQueue::TRANSFERRING) || (!emptyQueue && !failed)) return;
  // Emptied before the lists are read again: the listing supplies what is still to be downloaded,
  // and the pause set below holds it until continueUpgrades runs.
  queue.toUpgrade.clear();
  readPackageLists();
  serviceState = SERVICE_IDLE;
  queue.upPause = true;
  view->setMenuVisible(false);
  if (emptyQueue && !failed) view->checkTileUpdate(false);
  if (terrainNoticeShown) {
    terrainNoticeShown = false;
    view->pauseTerrain(false);
  }
  view->reloadChangedData();
  // IDLE gets this far only with an empty queue, so the reload is offered after a complete batch
  // and not after a failed one.
  if (state == DownloadQueue::IDLE) {
    syncMaybe();
    view->offerReload();
  }
  view->setMenuVisible(true);
}

void UpdateManager::OnProcedureResult(IRPCValue* value, unsigned userValue) {
  // The answer is owned here and freed on every way out, so the handlers must not keep pointers
  // into it.
  std::unique_ptr<IRPCValue> owned(value);
  if (!value || value->getType() == IRPCValue::TYPE_NULL) {
    view->tell(L"Protocol error while server communication.\nPlease update Vantrel or contact support via: "
               L"support@vantrel.invalid",
               0.75f, 0.75f);
    // Without this the state would stay at waiting and Update() would never send again. The two
    // calls made in start() do not hold the state, so it is left alone for them.
    if (userValue == GET_SUBSCRIPTION_DATA || userValue == GET_INFO_FILES) serviceState = SERVICE_IDLE;
    return;
  }
  switch (userValue) {
    case GET_SUBSCRIPTION_DATA: handleOffer(value); break;
    case GET_INFO_FILES: handleDescriptions(value); break;
    case GET_GLOBAL_FEATURES: handleGlobalFeatures(value); break;
    case GET_UPGRADE_INFO: handleUpgradeInfo(value); break;
    default: break;
  }
}

void UpdateManager::OnProcedureError(int code, const std::string& message, IRPCValue* data, unsigned userValue) {
  delete data;
  diag("OnProcedureError: errorCode: %d errorMessage: %s id: %u\n", code, message.c_str(), userValue);
  // Not asked again: the sign-in stops waiting for them.
  if (userValue == GET_GLOBAL_FEATURES) globalFeaturesReceived = true;
  // A failed offer request that the user did not ask for is only logged.
  if (userValue == GET_INFO_FILES || (userValue == GET_SUBSCRIPTION_DATA && offerRequestedByUser)) {
    offerRequestedByUser = false;
    view->tell(widenedUpdateText(message) + L"\nPlease check your internet connection and try again later...", 0.75f,
               0.75f);
  }
  // Only the calls that wait for an answer hold the state: the start's questions for the newest
  // program and the global settings may fail while a download runs, which must go on.
  if (userValue == GET_SUBSCRIPTION_DATA || userValue == GET_INFO_FILES) serviceState = SERVICE_IDLE;
}

void UpdateManager::handleOffer(const IRPCValue* value) {
  offerRequestedByUser = false;
  unsigned updates = 0;
  offeredPackages = offeredPackagesOf(readSubscriptionData(value), installedPackages, updates);
  if (updates != 0) {
    view->clearPanels();
    if (view->ask(std::to_wstring(updates) + L" chart data packages can be updated.\nDo you whish to update now?",
                  L"Yes", L"No, perhaps later")) {
      // Only notes the answer; sendRequests collects the names at the next idle Update(), after
      // the selection below has been made.
      mustRequestInfoFiles = true;
    }
  }
  sortPackagesByGroup(offeredPackages);
  // Filled after the sorting because selectedOffers and offeredPackages belong together by
  // position.
  selectedOffers.assign(offeredPackages.size(), false);
  for (size_t i = 0; i < offeredPackages.size(); ++i) {
    selectedOffers[i] = mustPreselectPackage(offeredPackages[i], installedPackages);
  }
  serviceState = SERVICE_IDLE;
  view->showOffer();
}

// Each description is stored as a file, where a later listing of the packages folder can find it,
// and queued in parsed form. If the file cannot be written, the package is still queued for this
// session.
void UpdateManager::handleDescriptions(const IRPCValue* value) {
  for (const ReceivedFile& file : readReceivedFiles(value)) {
    const std::string path = descriptionPathOf(file.name);
    if (!writeFileAtomically(path, file.content)) diag("The description %s cannot be written.\n", path.c_str());
    auto description = std::make_unique<IniFile>();
    description->setFromString(file.content);
    std::lock_guard<std::mutex> lock(queue.mutex);
    queue.toUpgrade.push_back(DownloadQueue::Entry{path, std::move(description)});
  }
  // Must come before the call, since continueUpgrades does nothing in any other state. It does not
  // ask, as the packages were already chosen.
  serviceState = SERVICE_IDLE;
  continueUpgrades(false);
}

void UpdateManager::handleGlobalFeatures(const IRPCValue* value) {
  const std::string message = globalMessageOf(value);
  if (!message.empty()) view->showPanelMessage(&globalMessageKey, widenedUpdateText(message), -1);
  accountCreationOffered = ::createsAccountInApp(value);
  globalFeaturesReceived = true;
}

void UpdateManager::handleUpgradeInfo(const IRPCValue* value) {
  UpgradeInfo info;
  if (!readUpgradeInfo(value, info) || !isNewerProgram(info)) return;
  // Kept before the question, so the address remains available when the answer is no.
  appUpdateUrl = info.url;
  if (!view->ask(L"A new application update is available.\nDo you want to download and install it now?", L"Yes",
                 L"No, perhaps later")) {
    return;
  }
  FileDownload download;
  FileDownload::Request request;
  request.url = info.url;
  request.path = settings.installerPath;
  request.checksum = info.checksum;
  request.security = settings.worker.security;
  download.start(request);
  // A cancelled download ends silently and leaves no file; one the closing program left behind
  // ends with the download object.
  if (view->showProgramDownload(download) || !download.isFinished()) return;
  if (!download.succeeded()) {
    view->tell(L"The application update could not be downloaded:\n" + widenedUpdateText(download.error()), 0.75f,
               0.75f);
    return;
  }
  // An unset runInstaller counts as a failed start and gives the same message.
  if (!settings.runInstaller || !settings.runInstaller(settings.installerPath)) {
    view->tell(L"The application update could not be started.", 0.75f, 0.75f);
  }
}
