#ifndef VANTREL_DOWNLOADMANAGERSCREEN_H
#define VANTREL_DOWNLOADMANAGERSCREEN_H

#include "DataMoveScreen.h"
#include "FullscreenLayout.h"
#include "SignInScreens.h"

#include <IEventReceiver.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CMBox;
class RegionDownloadPage;
class Context;
class IBatteryStatus;
class IPageFrame;
class IPanelMessages;
class UpdateManager;

struct DownloadManagerServices {
  // The pages, which take the screens' events and draw their top layer over them, and the message
  // area; none when null.
  IPageFrame* pages = nullptr;
  IPanelMessages* messages = nullptr;
  // The device's battery, asked whether it discharges; null for none.
  IBatteryStatus* battery = nullptr;
  SignInServices signIn;
  DataMoveServices move;
  // Shows the help page and returns when the pilot closed it.
  std::function<void(const std::string& page)> showHelp;
  // The markup page with the map of the regions.
  std::function<void()> showWorldMap;
  // Opens a web address outside the program (never through a shell).
  std::function<void(const std::string& address)> openAddress;
  // Answers of the manager's own boxes, which may be open on this screen too.
  std::function<void(const irr::SEvent& event)> managerEvents;
};

// The download manager as the menu's "Download Charts" opens it (media/GUI/updates.gui, or
// updates_portrait.gui on a portrait screen): the account, the offered packages with their marks,
// the installed ones, and the way to the sign-in, the data move and the help page. A modal loop
// keeps the manager stepping until the pilot leaves, or a download starts (its progress box then
// shows in the main loop). With nothing installed, the first offer opens the page of the world's
// regions on top of it.
class DownloadManagerScreen {
 public:
  DownloadManagerScreen(Context* context, UpdateManager& manager, DownloadManagerServices services);
  ~DownloadManagerScreen();
  DownloadManagerScreen(const DownloadManagerScreen&) = delete;
  DownloadManagerScreen& operator=(const DownloadManagerScreen&) = delete;

  // Opens the screen and runs it until it is left.
  void run();
  // What the screen does before its loop, and after it; run() is open, the loop, close.
  bool open();
  void close();
  // One event of the loop; false when it ends the loop.
  bool processEvent(const irr::SEvent& event);
  // The offer arrived: the list is filled, and the region page follows in the next pass of the loop
  // when nothing is installed.
  void showOffer();
  // Runs the region page when an offer is waiting for it.
  void offerRegions();
  // The region page built for the offer that waits for it; null when none waits or no region is
  // offered whole.
  std::unique_ptr<RegionDownloadPage> takeDueRegionPage();
  // Rebuilds every screen for a new window size, keeping which of them were visible.
  void rebuild();

  void toggleRow(irr::s32 row);
  void startDownload();
  void askRemove();

  FullscreenLayout& getLayout() { return *root; }
  SignInScreens& getSignIn() { return *signIn; }
  DataMoveScreen& getMove() { return *move; }
  CMBox* getOpenBox() const { return openBox; }
  // The offered package of a list row; -1 for a heading or a row out of range.
  int offeredOfRow(irr::s32 row) const;

 private:
  void build();
  // What the loop's pass keeps up to date: the Download button, and the button the back key clicks.
  void followState();
  void fillOfferList();
  void fillInstalledList();
  // The time of the newest installed package.
  void showLastUpdate();
  bool onButton(irr::gui::IGUIElement* button);
  void answerBoxes(const irr::SEvent& event);
  void tell(const std::wstring& text, bool covering = true);
  void loadCheckSprites();

  Context* context;
  UpdateManager& manager;
  DownloadManagerServices services;
  std::unique_ptr<FullscreenLayout> root;
  std::unique_ptr<DataMoveScreen> move;
  std::unique_ptr<SignInScreens> signIn;
  // The offered package of each row of the offer list, -1 for its headings.
  std::vector<int> rowOffers;
  irr::s32 checkedSprite = -1;
  irr::s32 uncheckedSprite = -1;
  CMBox* batteryBox = nullptr;
  CMBox* deleteBox = nullptr;
  CMBox* openBox = nullptr;
  bool regionPageDue = false;
  bool acceptedMessages = true;
  int resizeCallback = -1;
};

#endif
