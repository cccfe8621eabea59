#ifndef VANTREL_UPDATEMANAGER_H
#define VANTREL_UPDATEMANAGER_H

#include "DownloadQueue.h"
#include "DownloadWorker.h"
#include "IRemoteProcedureCaller.h"
#include "serviceAnswers.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class FileDownload;
class IPv4UDPSocket;
class IRPC;
class IUpdateView;

// The program's download manager: the installed and queued packages (descriptions in
// <data>/Packages/), the questions to the online service for the offer and the descriptions, the
// download worker, and the per-frame step that puts finished downloads in place and installs
// them. It draws nothing; what a pilot sees goes through IUpdateView.
class UpdateManager : public IRemoteProcedureCaller {
 public:
  enum ServiceState { SERVICE_IDLE = 0, WAITING_FOR_OFFER = 1, WAITING_FOR_DESCRIPTIONS = 2, DOWNLOADING = 3 };
  // The online service's calls, told apart by their user values.
  enum Call { GET_SUBSCRIPTION_DATA = 2, GET_INFO_FILES = 3, GET_GLOBAL_FEATURES = 4, GET_UPGRADE_INFO = 11 };

  struct Settings {
    // Holds Packages/, data.ini, datRenames and remList.txt; ends in '/'.
    std::string dataFolder;
    DownloadWorker::Services worker;
    // Local mirrors are taken from announcements only when the user allows it.
    bool allowMirrorAnnouncements = false;
    int mirrorPort = 31096;
    // Where the program's installer is downloaded to, and the hook that hands it to the platform
    // once its checksum matched (never through a shell).
    std::string installerPath;
    std::function<bool(const std::string&)> runInstaller;
  };
  // What the progress box shows.
  struct Progress {
    bool shown = false;
    std::string packageName;
    double fraction = 0;
    double bytesPerSecond = 0;
    size_t queued = 0;
    bool terrain = false;
  };

  UpdateManager(Settings settings, IRPC* rpc, IUpdateView* view);
  ~UpdateManager() override;
  UpdateManager(const UpdateManager&) = delete;
  UpdateManager& operator=(const UpdateManager&) = delete;

  // Applies the renames left for this start, reads the package lists, starts the worker, offers the
  // map tile update and asks the service for the newest program and its global settings.
  void start();
  // The step: mirror announcements, the requests the screens asked for, and the worker's results.
  void Update();
  // Resumes the queue, asking first when ask is set; nothing when the queue is empty or the
  // service is busy.
  void continueUpgrades(bool ask);
  // Whether no package is installed.
  bool nothingInstalled() const { return installedPackages.empty(); }
  // At start: opens the download manager when the pilot has no chart data at all, neither an
  // installed package nor a data set put into the chart-data folder by other means (the sample
  // airports, or a set copied by hand).
  void checkInstalled();
  // Schedules the removal of an installed package at the next start; false (and the package stays
  // listed) when the removal list cannot be written.
  bool markForDelete(const std::string& name);
  // The offer is asked for at the next idle step; byUser makes an error answer shown.
  void requestOffer(bool byUser);
  // The descriptions of the selected offered packages are asked for at the next idle step.
  void requestSelectedPackages() { mustRequestInfoFiles = true; }
  void setSelected(size_t offered, bool selected);
  bool isSelected(size_t offered) const { return offered < selectedOffers.size() && selectedOffers[offered]; }
  void saveSubId(const std::string& id, const std::string& password);
  void renameOnStart();

  void OnProcedureResult(IRPCValue* value, unsigned userValue) override;
  void OnProcedureError(int code, const std::string& message, IRPCValue* data, unsigned userValue) override;

  Progress getProgress();
  int getServiceState() const { return serviceState; }
  const std::vector<SubscriptionDataElement>& getInstalledPackages() const { return installedPackages; }
  const std::vector<SubscriptionDataElement>& getOfferedPackages() const { return offeredPackages; }
  const std::string& getAccountId() const { return accountId; }
  int64_t getNewestPackageTime() const { return newestPackageTime; }
  bool createsAccountInApp() const { return accountCreationOffered; }
  // Whether the service answered the request for its global parameters (account creation among
  // them); an error counts, since they are not asked for again.
  bool hasGlobalFeatures() const { return globalFeaturesReceived; }
  size_t queuedPackageCount();
  // The shared state, for the progress box and for tests.
  DownloadQueue& getQueue() { return queue; }

 private:
  // Reads the lists; queues the not yet downloaded packages. The caller holds the queue's lock.
  void readPackageLists();
  void takeMirrorAnnouncement();
  void sendRequests();
  void collectResults();
  void installFinished();
  void endBatch();
  void handleOffer(const IRPCValue* value);
  void handleDescriptions(const IRPCValue* value);
  void handleGlobalFeatures(const IRPCValue* value);
  void handleUpgradeInfo(const IRPCValue* value);
  void followProgramDownload();
  // data/Packages/<name>.ini.
  std::string descriptionPathOf(const std::string& name) const;

  Settings settings;
  IRPC* rpc;
  IUpdateView* view;
  DownloadQueue queue;
  std::unique_ptr<DownloadWorker> worker;
  std::unique_ptr<IPv4UDPSocket> mirrorSocket;
  std::unique_ptr<FileDownload> programDownload;
  int serviceState = SERVICE_IDLE;
  bool mustRequestSubscriptionData = false;
  bool mustRequestInfoFiles = false;
  bool offerRequestedByUser = false;
  bool globalFeaturesReceived = false;
  bool accountCreationOffered = false;
  bool terrainNoticeShown = false;
  int64_t newestPackageTime = 0;
  std::vector<SubscriptionDataElement> installedPackages;
  std::vector<SubscriptionDataElement> offeredPackages;
  std::vector<bool> selectedOffers;
  std::string pendingDatRenames;
  std::string accountId;
  std::string password;
  std::string appUpdateUrl;
  // Owner keys of the manager's two panel messages.
  const char mirrorMessageKey = 0;
  const char globalMessageKey = 0;
};

#endif
