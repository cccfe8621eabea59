#ifndef VANTREL_TEST_UPDATEMANAGERTESTING_H
#define VANTREL_TEST_UPDATEMANAGERTESTING_H

#include "DownloadServerTest.h"
#include "FileDownload.h"
#include "IRPC.h"
#include "IRPCValue.h"
#include "IUpdateView.h"
#include "JSONWriter.h"
#include "UpdateManager.h"
#include "sha2.h"

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Records what the manager shows; questions get the prepared answer.
class RecordingUpdateView : public IUpdateView {
 public:
  void tell(const std::wstring& text, float, float) override { told.push_back(text); }
  bool ask(const std::wstring& text, const std::wstring&, const std::wstring&) override {
    asked.push_back(text);
    return answer;
  }
  void showPanelMessage(const void*, const std::wstring& text, int durationMs) override {
    panelMessages.push_back(text);
    lastDurationMs = durationMs;
  }
  void clearPanels() override {}
  void setMenuVisible(bool) override {}
  void pauseTerrain(bool paused) override { terrainPauses.push_back(paused); }
  void reloadChangedData() override { ++reloads; }
  void offerReload() override { ++reloadOffers; }
  void checkTileUpdate(bool ask) override { tileChecks.push_back(ask); }
  void clearRecentDestinations() override {}
  void showOffer() override { ++offersShown; }
  // A pilot who watches the page until the download ends, or cancels it at once.
  bool showProgramDownload(FileDownload& download) override {
    ++downloadPages;
    if (cancelDownload) return true;
    download.waitUntilFinished(20);
    return false;
  }
  void openDownloadManager() override { ++managerOpenings; }

  bool answer = true;
  bool cancelDownload = false;
  std::vector<std::wstring> told, asked, panelMessages;
  std::vector<bool> terrainPauses, tileChecks;
  int lastDurationMs = 0;
  int reloads = 0, reloadOffers = 0, offersShown = 0, managerOpenings = 0, downloadPages = 0;
};

// Records the calls to the online service.
class RecordingRPC : public IRPC {
 public:
  struct Call {
    std::string method;
    std::vector<std::string> texts;  // the text parameters and the texts of an array parameter
    unsigned userValue;
    std::string json;  // the parameters as JSON, one after the other
    bool answered;     // the call named a receiver for its answer
  };
  bool callRemoteProcedure(const std::string& method, const std::vector<IRPCValue*>& params,
                           IRemoteProcedureCaller* caller, unsigned userValue, bool deleteParams) override {
    Call call{method, {}, userValue, {}, caller != nullptr};
    for (IRPCValue* param : params) {
      collectTexts(param, call.texts);
      call.json += convertRPCValueToJSONString(*param, true);
    }
    calls.push_back(call);
    if (deleteParams) {
      for (IRPCValue* param : params) delete param;
    }
    return true;
  }
  void registerCallReceiver(const std::string&, IRemoteProcedureCallReceiver*) override {}
  void unregisterCallReceiver(const std::string&, IRemoteProcedureCallReceiver*) override {}
  void removeProcedureCaller(IRemoteProcedureCaller*) override {}
  void update() override {}

  std::vector<Call> calls;

 private:
  static void collectTexts(const IRPCValue* value, std::vector<std::string>& texts) {
    if (value->getType() == IRPCValue::TYPE_STRING) texts.push_back(static_cast<const StringValue*>(value)->value);
    if (value->getType() != IRPCValue::TYPE_ARRAY) return;
    for (const IRPCValue* item : static_cast<const ArrayValue*>(value)->values) collectTexts(item, texts);
  }
};

// A manager over a data folder and a storage folder of a temporary directory, downloading from
// loopback servers that this test's authority vouches for.
class UpdateManagerTest : public DownloadServerTest {
 protected:
  UpdateManager::Settings managerSettings() {
    UpdateManager::Settings settings;
    settings.dataFolder = tmp.path() + "/data/";
    std::filesystem::create_directories(settings.dataFolder + "Packages");
    const std::string store = tmp.path() + "/store/";
    settings.worker.storagePath = [store](const std::string& folder) { return store + folder; };
    settings.worker.freeSpace = [this](const std::string&) { return freeBytes; };
    settings.worker.chooseMirror = [](unsigned) { return 0u; };
    settings.worker.security = trusting();
    settings.installerPath = tmp.path() + "/installer.bin";
    return settings;
  }
  std::string stored(const std::string& path) const { return tmp.path() + "/store/" + path; }

  // A file server: each known path answers its bytes, every other one 404.
  static LoopbackHTTPSServer::Handler serveFiles(const std::map<std::string, std::string>& files) {
    return [files](const LoopbackHTTPSServer::Request& request) {
      LoopbackHTTPSServer::Reply reply;
      const auto found = files.find(request.target);
      reply.status = found == files.end() ? 404 : 200;
      reply.body = found == files.end() ? "Not found" : found->second;
      return reply;
    };
  }
  // A description of the files (name -> bytes) on the server below /pkg/.
  static std::string descriptionOf(const std::string& head, const std::vector<std::pair<std::string, std::string>>& files,
                                   const std::string& suffix, int port) {
    std::string names, checksums;
    for (const auto& file : files) {
      names += file.first + "$";
      checksums += sha256(file.second) + "$";
    }
    return head + "FileNames=" + names + "\nCheckSums=" + checksums + "\nSuffix=" + suffix +
           "\nMirror=localhost:" + std::to_string(port) + "$\nMirrorPrefix=/pkg/$\nSize=1\nSizeMult=1\n";
  }
  // The descriptions as the service answers "getInfoFiles".
  static IRPCValue* infoFilesAnswer(const std::vector<std::pair<std::string, std::string>>& descriptions) {
    auto* answer = new ArrayValue();
    for (const auto& description : descriptions) {
      auto* record = new ObjectValue();
      record->values["name"] = createRPCValue(description.first);
      record->values["content"] = createRPCValue(description.second);
      answer->values.push_back(record);
    }
    return answer;
  }
  // Steps the manager, waking when the worker hands something over, until done holds.
  static bool stepUntil(UpdateManager& manager, const std::function<bool()>& done, double seconds = 30) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      manager.Update();
      if (done()) return true;
      DownloadQueue& queue = manager.getQueue();
      std::unique_lock<std::mutex> lock(queue.mutex);
      queue.wake.wait_for(lock, std::chrono::milliseconds(50));
    }
    return false;
  }

  // The loopback mirror answering with the handler, and a started manager with a recording view and
  // service.
  struct MirroredManager {
    MirroredManager(UpdateManagerTest& test, LoopbackHTTPSServer::Handler files)
        : server(identity.certificate, identity.key, std::move(files)), manager(test.managerSettings(), &rpc, &view) {
      manager.start();
    }

    LoopbackHTTPSServer server;
    RecordingUpdateView view;
    RecordingRPC rpc;
    UpdateManager manager;
  };

  int64_t freeBytes = int64_t(1) << 40;
};

#endif
