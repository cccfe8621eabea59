#ifndef VANTREL_TEST_DOWNLOADSCREENSFIXTURE_H
#define VANTREL_TEST_DOWNLOADSCREENSFIXTURE_H

// The download manager's screens on a device with the program's skin, font and media, over a
// manager whose data folder lies in a temporary home, talking to a scripted online service.

#include "CMBox.h"
#include "Context.h"
#include "IPathResolver.h"
#include "IRPC.h"
#include "IRPCValue.h"
#include "IUpdateView.h"
#include "TempDir.h"
#include "app/ScriptedServiceRPC.h"
#include "UpdateManager.h"
#include "UpdateScreens.h"
#include "widgets/WidgetHarness.h"

#include <IGUIEditBox.h>
#include <IGUIStaticText.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The scripted service, which also keeps the texts of each call, those inside arrays included
// (the package names of "getInfoFiles").
class DownloadScreensRPC : public ScriptedServiceRPC {
 public:
  bool callRemoteProcedure(const std::string& method, const std::vector<IRPCValue*>& params,
                           IRemoteProcedureCaller* caller, unsigned userValue, bool deleteParams) override {
    std::vector<std::string> sent;
    for (const IRPCValue* param : params) collect(param, sent);
    texts.push_back(sent);
    return ScriptedServiceRPC::callRemoteProcedure(method, params, caller, userValue, deleteParams);
  }
  std::vector<std::string> methods() const {
    std::vector<std::string> names;
    for (const Call& call : calls) names.push_back(call.method);
    return names;
  }
  void forget() {
    calls.clear();
    texts.clear();
  }

  std::vector<std::vector<std::string>> texts;

 private:
  static void collect(const IRPCValue* value, std::vector<std::string>& sent) {
    if (const auto* text = rpcvalue::as<StringValue>(value, IRPCValue::TYPE_STRING)) sent.push_back(text->value);
    if (const auto* array = rpcvalue::as<ArrayValue>(value, IRPCValue::TYPE_ARRAY))
      for (const IRPCValue* item : array->values) collect(item, sent);
  }
};

// Keeps what the manager tells and answers its questions with no.
class DownloadScreensView : public IUpdateView {
 public:
  void tell(const std::wstring& text, float, float) override { told.push_back(text); }
  bool ask(const std::wstring& text, const std::wstring&, const std::wstring&) override {
    asked.push_back(text);
    return false;
  }
  void showPanelMessage(const void*, const std::wstring&, int) override {}
  void clearPanels() override {}
  void setMenuVisible(bool) override {}
  void pauseTerrain(bool) override {}
  void reloadChangedData() override {}
  void offerReload() override {}
  void checkTileUpdate(bool) override {}
  void clearRecentDestinations() override {}
  void showOffer() override { ++offers; }
  bool showProgramDownload(FileDownload&) override { return true; }
  void openDownloadManager() override {}

  std::vector<std::wstring> told, asked;
  int offers = 0;
};

// Media from the source tree, everything else in the temporary home.
class DownloadScreensPaths : public IPathResolver {
 public:
  explicit DownloadScreensPaths(std::string home) : home(std::move(home)) {}
  std::string getAbsolutePath(std::string path) const override {
    if (!path.empty() && path[0] == '/') return path;
    return (path.rfind("media/", 0) == 0 ? sourceDir() : home) + "/" + path;
  }

 private:
  std::string home;
};

// A record of the service's package offer.
inline IRPCValue* offerRecordOf(const std::vector<SubscriptionDataElement>& packages) {
  auto* offer = new ArrayValue();
  for (const SubscriptionDataElement& package : packages) {
    auto* record = new ObjectValue();
    record->values["name"] = createRPCValue(package.name);
    record->values["version"] = new IntegerValue(package.version);
    record->values["spaceReq"] = new IntegerValue(static_cast<long>(package.spaceReq));
    offer->values.push_back(record);
  }
  return offer;
}

// Every package a pilot in Europe is offered, and one of another region.
inline std::vector<SubscriptionDataElement> europeanOffer() {
  return {{"POI-All", 1, 10000000},      {"Data-Europe", 3, 900000000},     {"OSM-Europe", 2, 300000000},
          {"Data-Rest", 1, 50000000},    {"OSM-Rest", 1, 40000000},         {"Terrain-Europe", 1, 2000000000},
          {"Tiles-Europe", 1, 1500000000}, {"Data-USA", 1, 7000000}};
}

inline std::wstring textOfUpdateBox(const CMBox* box) {
  return box && box->getTextElement() ? box->getTextElement()->getText() : L"";
}

inline irr::SEvent guiEventOf(irr::gui::IGUIElement* caller, irr::gui::EGUI_EVENT_TYPE type) {
  irr::SEvent event;
  event.EventType = irr::EET_GUI_EVENT;
  event.GUIEvent.Caller = caller;
  event.GUIEvent.Element = nullptr;
  event.GUIEvent.EventType = type;
  return event;
}

inline void typeInto(irr::gui::IGUIElement* edit, const std::wstring& text) {
  ASSERT_NE(edit, nullptr);
  edit->setText(text.c_str());
}

// The skin, a context over the temporary home and the manager with its scripted service, on the
// device given (owned when owned is set).
class DownloadScreensHome {
 public:
  DownloadScreensHome(irr::IrrlichtDevice* device, bool owned) : device(device), owned(owned) {
    ui = std::make_unique<WidgetHarness>(device, Skin::DARK);
    paths = std::make_unique<DownloadScreensPaths>(home.path());
    context = ui->makeContext(paths.get());
    context->calculateScreenDependentParams();
    home.write("data/Packages/.keep", "");
    UpdateManager::Settings settings;
    settings.dataFolder = home.file("data/");
    const std::string store = home.path() + "/";
    settings.worker.storagePath = [store](const std::string& folder) { return store + folder; };
    manager = std::make_unique<UpdateManager>(settings, &service, &view);
  }
  ~DownloadScreensHome() {
    manager.reset();
    context.reset();
    ui.reset();
    if (owned) device->drop();
  }
  DownloadScreensHome(const DownloadScreensHome&) = delete;
  DownloadScreensHome& operator=(const DownloadScreensHome&) = delete;

  // The manager's screens as the program has them, over a manager of their own in the same home and
  // with the scripted service.
  std::unique_ptr<UpdateScreens> updateScreens(UpdateScreenServices services) {
    UpdateManager::Settings settings;
    settings.dataFolder = home.file("data/");
    const std::string store = home.path() + "/";
    settings.worker.storagePath = [store](const std::string& folder) { return store + folder; };
    OSMTileUpdater::Settings tiles;
    tiles.tileDirectory = home.file("Images/tiles/");
    tiles.imageDirectory = home.file("Images/");
    services.service = &service;
    return std::make_unique<UpdateScreens>(context.get(), settings, tiles, AreaTileDownloadSettings(), std::move(services));
  }
  // The offer arrives as the service answers it.
  void receiveOffer(const std::vector<SubscriptionDataElement>& packages) {
    manager->OnProcedureResult(offerRecordOf(packages), UpdateManager::GET_SUBSCRIPTION_DATA);
  }
  std::vector<std::string> selectedNames() const {
    std::vector<std::string> names;
    for (size_t i = 0; i < manager->getOfferedPackages().size(); ++i)
      if (manager->isSelected(i)) names.push_back(manager->getOfferedPackages()[i].name);
    return names;
  }

  TempDir home;
  irr::IrrlichtDevice* device;
  bool owned;
  std::unique_ptr<WidgetHarness> ui;
  std::unique_ptr<DownloadScreensPaths> paths;
  std::unique_ptr<Context> context;
  DownloadScreensRPC service;
  DownloadScreensView view;
  std::unique_ptr<UpdateManager> manager;
};

// On a NULL device of 1280 x 800, fresh for every test.
class DownloadScreensTest : public ::testing::Test, public DownloadScreensHome {
 protected:
  DownloadScreensTest() : DownloadScreensHome(createNullDevice(1280, 800), true) {}
};

#endif
