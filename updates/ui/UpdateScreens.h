#ifndef VANTREL_UPDATESCREENS_H
#define VANTREL_UPDATESCREENS_H

#include "AreaTileDownloadUI.h"
#include "DownloadManagerScreen.h"
#include "IDownloadIndicator.h"
#include "IUpdateView.h"
#include "OSMTileUpdateUI.h"
#include "UpdateManager.h"

#include <IEventReceiver.h>

#include <functional>
#include <memory>
#include <string>

class AppTracker;
class BlockingProcedureCaller;
class CMBox;
class Context;
class IRPC;
class ITerrainManager;
class IBatteryStatus;
class IModalForms;
class IPageFrame;
class IPanelMessages;
class SystemManager;

// What the download manager's screens need of the program beyond the context.
struct UpdateScreenServices {
  // The panel framework: the pages under the screens, the messages and the manual over them; none
  // shown when null.
  IPageFrame* pages = nullptr;
  IPanelMessages* messages = nullptr;
  IModalForms* forms = nullptr;
  // The device's battery; null for none.
  IBatteryStatus* battery = nullptr;
  // The online service's client; null: no account, no offer.
  IRPC* service = nullptr;
  // The device's identity and storage places, where the data move puts the data; null for none.
  SystemManager* system = nullptr;
  std::function<void(const void* owner, const std::wstring& text, int durationMs)> panelMessage;
  std::function<void()> clearPanels;
  std::function<void(bool)> setMenuVisible;
  // The navigation database's terrain manager; null while there is none.
  std::function<ITerrainManager*()> terrain;
  // Backgrounds and map tiles read again after packages changed them.
  std::function<void()> reloadChangedData;
  // Around the renames of downloaded chart data: the procedures end and the panels go, then the
  // navigation database opens anew, the panels are loaded and told the chart changed.
  std::function<void()> closeChartData;
  std::function<void()> openChartData;
  std::function<void()> clearRecentDestinations;
  // The modal wait for the online service's answers (sign-in), the secret of its one-time values
  // and the maker's web site.
  BlockingProcedureCaller* serviceWait = nullptr;
  // The usage statistics, which name the manager's screens in their trail; null for none.
  AppTracker* tracker = nullptr;
  std::string clientSecret;
  std::string site;
  // The place the map shows (the aircraft's while the map follows it), false when there is none,
  // and the tile content table (null until it is loaded), for the download of an area's map tiles.
  std::function<bool(ChartPosition& centre)> mapCentre;
  std::function<const TileContentTable*()> tileContents;
};

// The download manager as the pilot meets it: its questions and boxes, the box at the bottom of the
// screen that shows the running download, the map tile update dialog, and the menu's entry.
class UpdateScreens : public IUpdateView, public IDownloadIndicator {
 public:
  UpdateScreens(Context* context, UpdateManager::Settings settings, OSMTileUpdater::Settings tiles,
                AreaTileDownloadSettings areaTiles, UpdateScreenServices services);
  ~UpdateScreens() override;
  UpdateScreens(const UpdateScreens&) = delete;
  UpdateScreens& operator=(const UpdateScreens&) = delete;

  // Starts the manager: renames, lists, worker, the tile question and the service's first calls.
  void start();
  // The main loop's step.
  void update() { manager.Update(); }
  // Answers of the boxes the screens keep open: OK on the box that says every download is finished
  // puts the new data to use.
  void processEvent(const irr::SEvent& event);
  // The progress box, drawn after the GUI while packages download.
  void render();
  // The menu's "Download Charts": the download manager screen when packages are queued (it asks
  // to resume them first); with nothing queued the pilot chooses between the download manager and
  // the map tiles of the area the map shows.
  void startDownloads();
  int getDownloadIndicationY() override { return downloadIndicationY; }
  UpdateManager& getManager() { return manager; }
  DownloadManagerScreen& getScreen() { return *screen; }
  // The progress box's text.
  static std::wstring progressText(const UpdateManager::Progress& progress);

  void tell(const std::wstring& text, float widthRatio, float heightRatio) override;
  bool ask(const std::wstring& text, const std::wstring& yes, const std::wstring& no) override;
  void showPanelMessage(const void* owner, const std::wstring& text, int durationMs) override;
  void clearPanels() override;
  void setMenuVisible(bool visible) override;
  void pauseTerrain(bool paused) override;
  void reloadChangedData() override;
  void offerReload() override;
  void checkTileUpdate(bool askFirst) override { tileUpdate.dirtyCheckEtc(askFirst); }
  void clearRecentDestinations() override;
  void showOffer() override;
  bool showProgramDownload(FileDownload& download) override;
  void openDownloadManager() override { screen->run(); }

 private:
  DownloadManagerServices screenServices();
  bool askSized(const std::wstring& text, const std::wstring& yes, const std::wstring& no, float widthRatio,
                float heightRatio);
  void chooseDownload();
  void useNewData();

  Context* context;
  UpdateScreenServices services;
  OSMTileUpdateUI tileUpdate;
  AreaTileDownloadUI areaTileDownload;
  UpdateManager manager;
  std::unique_ptr<DownloadManagerScreen> screen;
  CMBox* reloadBox = nullptr;
  int downloadIndicationY;
};

#endif
