/*
 * Runs the download manager: the lists of offered and installed packages, with the data move,
 * sign-in and region pages attached to it. run() opens the screen and holds a modal loop in which
 * events change the UpdateManager's selection or start its requests, while each update follows its
 * state; the loop ends on Close, on a sign-in outcome that leaves the manager, or when a download
 * begins. rowOffers ties the offer list's rows to the manager's packages and has to be refilled
 * together with the list. A resize rebuilds all layouts and restores which of them were shown.
 */
#include "DownloadManagerScreen.h"

#include "CMBox.h"
#include "CloudServiceClient.h"
#include "Context.h"
#include "EventReceiver.h"
#include "GUI.h"
#include "IBatteryStatus.h"
#include "IPageFrame.h"
#include "IPanelMessages.h"
#include "LambdaModalContent.h"
#include "RegionDownloadPage.h"
#include "UpdateManager.h"
#include "accountChecks.h"
#include "modalUpdateFrame.h"
#include "textWrapping.h"
#include "updateBoxes.h"
#include "utf8.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IGUIFont.h>
#include <IGUIListBox.h>
#include <IGUISkin.h>
#include <IGUISpriteBank.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

namespace {

// The headings of the offer list by group (offerGroupOf).
const wchar_t* const kOfferGroupHeadings[] = {L"Aviation Vector Charts:", L"Ground (Taxiways/Water/Landmarks/..) Charts:",
                                              L" Terrain (Relief/Mountains/Oceans):", L"Raster Charts:",
                                              L"Other packages:"};
// Discharging, as the battery sensor tells it.
constexpr int kBatteryDischarging = 1;
// The "nothing installed" message stays two minutes.
constexpr int kNothingInstalledMs = 120000;

// Null stays null, so callers test the result. The cast is unchecked and fits list box elements
// only.
irr::gui::IGUIListBox* listOf(irr::gui::IGUIElement* element) { return static_cast<irr::gui::IGUIListBox*>(element); }

// The row reads like "OSM_A ~1.50GB".
std::wstring offeredRowText(const SubscriptionDataElement& package) {
  return convertUtf8ToWString(package.name + " ~" + packageSizeText(package.spaceReq));
}

}  // namespace

DownloadManagerScreen::DownloadManagerScreen(Context* context, UpdateManager& manager, DownloadManagerServices services)
    : context(context), manager(manager), services(std::move(services)) {
  // The sprites come before build(), whose offer list already uses their indices. They are loaded
  // here and not in build(), because the skin's bank outlives the layouts and would grow with each
  // resize.
  loadCheckSprites();
  build();
  resizeCallback = context->addResizeCallback([this] { rebuild(); });
}

// The callback holds this object's address, so it must be gone before the object is.
DownloadManagerScreen::~DownloadManagerScreen() { context->removeResizeCallback(resizeCallback); }

void DownloadManagerScreen::loadCheckSprites() {
  irr::IrrlichtDevice* device = context->getIrrlichtDevice();
  irr::gui::IGUISpriteBank* bank = device->getGUIEnvironment()->getSkin()->getSpriteBank();
  if (!bank) return;
  // The side equals the list's row height, and at least 1 pixel, so that scaling never gets an
  // empty size.
  const unsigned side = static_cast<unsigned>(std::max(1, context->getRecommendedButtonHeight()));
  irr::video::IVideoDriver* driver = device->getVideoDriver();
  if (irr::video::ITexture* checked =
          FullscreenLayout::loadTextureScaled(driver, context->getPath("media/lbox_checked.png"), side, side)) {
    checkedSprite = bank->addTextureAsSprite(checked);
  }
  if (irr::video::ITexture* unchecked =
          FullscreenLayout::loadTextureScaled(driver, context->getPath("media/lbox_unchecked.png"), side, side)) {
    uncheckedSprite = bank->addTextureAsSprite(unchecked);
  }
}

void DownloadManagerScreen::build() {
  // Boxes opened before a rebuild are forgotten, so their answers no longer start anything.
  batteryBox = deleteBox = openBox = nullptr;
  root = std::make_unique<FullscreenLayout>(
      context, context->getPath(context->portrait ? "media/GUI/updates_portrait.gui" : "media/GUI/updates.gui"),
      services.signIn.tracker, "NormalDownload");
  if (irr::gui::IGUIElement* account = root->get("subId"))
    account->setText((L"Account Id: " + convertUtf8ToWString(manager.getAccountId())).c_str());
  root->style("Check", "confirmation");
  root->style("Download", "confirmation");
  root->style("Remove", "cancellation");
  for (const char* id : {"UpAvailList", "InstalledList"}) {
    if (irr::gui::IGUIListBox* list = listOf(root->get(id))) list->setItemHeight(context->getRecommendedButtonHeight());
  }
  if (irr::gui::IGUIListBox* offer = listOf(root->get("UpAvailList")))
    offer->setSpriteBank(context->getIrrlichtDevice()->getGUIEnvironment()->getSkin()->getSpriteBank());
  move = std::make_unique<DataMoveScreen>(context, services.move);
  signIn = std::make_unique<SignInScreens>(context, manager, services.signIn);
  // The fill functions look their elements up in root, which therefore has to exist by now.
  showLastUpdate();
  fillOfferList();
  fillInstalledList();
}

// Portrait and landscape use different layout files, so the layouts are made anew instead of being
// resized. Visibility is read first because it goes with the old layouts.
void DownloadManagerScreen::rebuild() {
  const bool rootShown = root->isVisible();
  const bool moveShown = move->getLayout().isVisible();
  const bool loginShown = signIn->getLogin().isVisible();
  const bool creationShown = signIn->getCreation().isVisible();
  // Taken down in the reverse of the order in which build() makes them.
  signIn.reset();
  move.reset();
  root.reset();
  build();
  root->show(rootShown);
  move->getLayout().show(moveShown);
  // A login that was shown is opened again through open() and not just made visible, so that it is
  // set up with the current global features.
  if (loginShown) signIn->open(manager.hasGlobalFeatures());
  signIn->getCreation().show(creationShown);
}

// Gives -1 for headings, for their dash lines and for rows outside the list, including the -1 of
// an empty selection.
int DownloadManagerScreen::offeredOfRow(irr::s32 row) const {
  return row >= 0 && static_cast<size_t>(row) < rowOffers.size() ? rowOffers[static_cast<size_t>(row)] : -1;
}

// Fills the list and rowOffers in step, one entry per row. Two Data packages followed by one
// Terrain package give -1, -1, 0, 1, -1, -1, 2.
void DownloadManagerScreen::fillOfferList() {
  irr::gui::IGUIListBox* list = listOf(root->get("UpAvailList"));
  // Emptied even when the layout has no list, so that no row refers to an earlier offer.
  rowOffers.clear();
  if (!list) return;
  list->clear();
  const std::vector<SubscriptionDataElement>& offered = manager.getOfferedPackages();
  irr::gui::IGUIFont* font = context->getIrrlichtDevice()->getGUIEnvironment()->getSkin()->getFont();
  // Names of no group that come first stand without a heading.
  int group = kOtherOfferGroup;
  for (size_t i = 0; i < offered.size(); ++i) {
    const int packageGroup = offerGroupOf(offered[i].name);
    // A heading is set wherever the group changes, so packages of one group should be adjacent. An
    // offer ending in "Foo", "Image_A", "Zed" after Terrain gets a heading before each of the
    // three.
    if (packageGroup != group) {
      group = packageGroup;
      const wchar_t* heading = kOfferGroupHeadings[group];
      list->addItem(heading);
      list->addItem(calculateUnderlineDashes(font, heading).c_str());
      // The heading and the dashes below it are two rows without a package.
      rowOffers.insert(rowOffers.end(), 2, -1);
    }
    list->addItem(offeredRowText(offered[i]).c_str(), manager.isSelected(i) ? checkedSprite : uncheckedSprite);
    rowOffers.push_back(static_cast<int>(i));
  }
}

void DownloadManagerScreen::showLastUpdate() {
  if (irr::gui::IGUIElement* lastUpdate = root->get("tlastUpdate"))
    lastUpdate->setText(convertUtf8ToWString(lastUpdateText(manager.getNewestPackageTime())).c_str());
}

// Rows follow the order of the installed packages one to one; askRemove() uses the row as an index
// into them.
void DownloadManagerScreen::fillInstalledList() {
  irr::gui::IGUIListBox* list = listOf(root->get("InstalledList"));
  if (!list) return;
  list->clear();
  for (const SubscriptionDataElement& package : manager.getInstalledPackages())
    list->addItem(convertUtf8ToWString(package.name).c_str());
}

// The manager holds the selection and the sprite only mirrors it. Rewriting this single row leaves
// rowOffers valid and the list where it was scrolled to.
void DownloadManagerScreen::toggleRow(irr::s32 row) {
  const int offered = offeredOfRow(row);
  if (offered < 0) return;
  const bool checked = !manager.isSelected(static_cast<size_t>(offered));
  manager.setSelected(static_cast<size_t>(offered), checked);
  irr::gui::IGUIListBox* list = listOf(root->get("UpAvailList"));
  list->setItem(static_cast<irr::u32>(row), list->getListItem(static_cast<irr::u32>(row)),
                checked ? checkedSprite : uncheckedSprite);
}

// Returns when the manager is left. close() runs only after a successful open(), whose message
// settings it restores.
void DownloadManagerScreen::run() {
  if (!open()) return;
  bool running = true;
  LambdaModalContent screen;
  // A starting download ends the loop too, because its progress box shows in the main loop.
  screen.done = [&] { return !running || manager.getServiceState() == UpdateManager::DOWNLOADING; };
  screen.onEvent = [&](const irr::SEvent& event) {
    // The page frame sees the event before the screen's own handling.
    if (services.pages) services.pages->processEvent(event);
    running = processEvent(event);
  };
  screen.onUpdate = [this] {
    stepUnderUpdateScreen(context);
    signIn->followServiceParameters();
    // The region page runs from here, between events, and not from the call that brought the
    // offer.
    offerRegions();
    followState();
  };
  screen.onDraw = [this] {
    ModalUpdateFrameOptions options;
    // The page frame is left out of the drawing while a sign-in screen is open.
    options.pages = signIn->isOpen() ? nullptr : services.pages;
    drawModalUpdateFrame(context, manager, options);
  };
  // Once before the loop, so that the Download button and the back key are right from the first
  // frame.
  followState();
  runModal(modalUpdateLoop(context), screen);
  close();
}

// Called on each update, as the offer and the open screen can change at any time while the loop
// runs.
void DownloadManagerScreen::followState() {
  if (irr::gui::IGUIElement* download = root->get("Download"))
    download->setVisible(!manager.getOfferedPackages().empty());
  // The platform's back key leaves whichever of the screens is open.
  if (EventReceiver* events = context->getEventReceiver()) {
    // An open sign-in screen takes the back key first; otherwise it acts as Close.
    irr::gui::IGUIButton* back = signIn->backButton();
    events->setBackButton(back ? back : static_cast<irr::gui::IGUIButton*>(root->get("Close")));
  }
}

// False means that the loop must not start: another update is running, or queued packages have
// begun to download. The order matters: the state is checked before anything is requested, and the
// lists are filled before the screen is shown.
bool DownloadManagerScreen::open() {
  IPanelMessages* messages = services.messages;
  // Posted here because messages are blocked further down.
  if (manager.holdsNoChartData() && messages) {
    messages->setMessage(&manager, std::wstring(L"No data installed.\nUse an account to download chart/terrain data."),
                         IPanelMessages::GREY, kNothingInstalledMs);
  }
  if (manager.getServiceState() != UpdateManager::SERVICE_IDLE) {
    tell(L"Update process already running...");
    return false;
  }
  if (messages && !context->portrait) {
    if (irr::gui::IGUIElement* installed = root->get("InstalledList")) {
      messages->updateNonMessageYArea(installed->getAbsolutePosition().LowerRightCorner.Y,
                                      static_cast<int>(context->getIrrlichtDevice()->getVideoDriver()->getScreenSize().Height));
    }
  }
  // Packages left in the queue go before a new offer. Otherwise an offer is requested only when
  // there is an account and the list is still empty.
  if (manager.queuedPackageCount() != 0) {
    manager.continueUpgrades(true);
    // The download runs; its progress box shows in the main loop.
    if (manager.getServiceState() == UpdateManager::DOWNLOADING) return false;
  } else if (!manager.getAccountId().empty() && rowOffers.empty()) {
    manager.requestOffer(true);
  }
  move->refreshLocations();
  showLastUpdate();
  fillInstalledList();
  fillOfferList();
  root->show(true);
  // Without an account the sign-in opens at once; with one, the notice appears if no service is
  // available.
  if (manager.getAccountId().empty()) {
    signIn->open(manager.hasGlobalFeatures());
  } else if (!signIn->hasService()) {
    tell(CloudServiceClient::offNotice, false);
  }
  if (messages) {
    // Remembered before it is switched off, so that close() can put back the former setting
    // instead of just enabling it.
    acceptedMessages = messages->isAcceptMessagesEnabled();
    messages->setAcceptMessagesEnabled(false);
    messages->setMessagesBlocked(true);
  }
  return true;
}

// Undoes what open() did to the panel messages, then hides the screens.
void DownloadManagerScreen::close() {
  if (IPanelMessages* messages = services.messages) {
    messages->setAcceptMessagesEnabled(acceptedMessages);
    messages->setMessagesBlocked(false);
    messages->clearNonMessageYArea();
  }
  // Every screen of the manager goes: none of them works without the loop.
  root->show(false);
  move->getLayout().show(false);
  signIn->hide();
}

// The result tells whether the manager stays open; it does not tell whether the event was used.
bool DownloadManagerScreen::processEvent(const irr::SEvent& event) {
  // Called before the filter below, so it also gets events that are not from the GUI.
  if (services.managerEvents) services.managerEvents(event);
  if (event.EventType != irr::EET_GUI_EVENT) return true;
  for (GUI* layout : {root->getLayout(), move->getLayout().getLayout(), signIn->getLogin().getLayout()})
    layout->Update(event.GUIEvent);
  // Box answers do not end the handling; the event goes on to the other screens.
  answerBoxes(event);
  // The move screen comes first, and what it handles does not reach the sign-in or the lists.
  if (move->processEvent(event)) return true;
  const SignInScreens::Outcome signInOutcome = signIn->processEvent(event);
  if (signInOutcome != SignInScreens::NOT_HANDLED) {
    // A handled sign-in event may have changed the account, so the shown id is set again.
    if (irr::gui::IGUIElement* account = root->get("subId"))
      account->setText((L"Account Id: " + convertUtf8ToWString(manager.getAccountId())).c_str());
    return signInOutcome != SignInScreens::LEAVE_MANAGER;
  }
  const irr::SEvent::SGUIEvent& gui = event.GUIEvent;
  const bool offerList = gui.Caller && gui.Caller == root->get("UpAvailList");
  // A click on the row already selected arrives as "selected again"; without it a package could
  // not be checked and unchecked by repeated clicks.
  if (offerList && (gui.EventType == irr::gui::EGET_LISTBOX_CHANGED || gui.EventType == irr::gui::EGET_LISTBOX_SELECTED_AGAIN)) {
    toggleRow(listOf(gui.Caller)->getSelected());
    return true;
  }
  if (gui.EventType != irr::gui::EGET_BUTTON_CLICKED || !gui.Caller) return true;
  return onButton(gui.Caller);
}

// Only Close gives false. The caller has ruled out a null button, so an element missing from the
// layout, for which the lookup gives null, matches nothing here.
bool DownloadManagerScreen::onButton(irr::gui::IGUIElement* button) {
  if (button == root->get("Close")) return false;
  if (button == root->get("Help")) {
    if (services.showHelp) services.showHelp("UpdateManager.hti");
  } else if (button == root->get("moveData")) {
    move->getLayout().show(true);
  } else if (button == root->get("Remove")) {
    askRemove();
  } else if (button == root->get("Change")) {
    signIn->open(manager.hasGlobalFeatures());
  } else if (button == root->get("delete")) {
    if (services.openAddress) services.openAddress(accountDeletionAddress(services.signIn.site, manager.getAccountId()));
  } else if (button == root->get("Check")) {
    // An offer is requested only while the service is idle, so a running process is not disturbed.
    if (manager.getServiceState() == UpdateManager::SERVICE_IDLE)
      manager.requestOffer(true);
    else
      tell(L"Another update process is running already.\nPlease try again in a few seconds.", false);
  } else if (button == root->get("Download") && !manager.getOfferedPackages().empty()) {
    startDownload();
  }
  return true;
}

// An answer below 0 means that the event is not from that box, 1 means "Yes", and other values
// close the question without action. The pointer is cleared on any answer.
void DownloadManagerScreen::answerBoxes(const irr::SEvent& event) {
  if (const int battery = updateBoxAnswer(event, batteryBox); battery >= 0) {
    batteryBox = nullptr;
    if (battery == 1) manager.requestSelectedPackages();
  }
  if (const int removal = updateBoxAnswer(event, deleteBox); removal >= 0) {
    deleteBox = nullptr;
    irr::gui::IGUIListBox* installed = listOf(root->get("InstalledList"));
    const irr::s32 row = installed ? installed->getSelected() : -1;
    if (removal != 1 || row < 0) return;
    // The name is read back from the row and converted to UTF-8, the reverse of
    // fillInstalledList(). The list and the message follow only if the manager accepted the mark.
    if (manager.markForDelete(convertWStringToUtf8String(installed->getListItem(static_cast<irr::u32>(row))))) {
      fillInstalledList();
      tell(L"Data will be deleted on next start.");
    }
  }
}

void DownloadManagerScreen::startDownload() {
  // Only the discharging state asks first. Without a battery service, or in another state, the
  // download is requested at once; otherwise answerBoxes() requests it after a "Yes".
  if (services.battery && services.battery->getBatteryState() == kBatteryDischarging) {
    batteryBox = openUpdateBox(context->getIrrlichtDevice(),
                               L"It is safer to connect your tablet to an external power source before "
                               L"updating.\nDo you wish to continue?",
                               0.75f, 0.5f, L"Yes", L"No");
    openBox = batteryBox;
    return;
  }
  manager.requestSelectedPackages();
}

void DownloadManagerScreen::askRemove() {
  irr::gui::IGUIListBox* installed = listOf(root->get("InstalledList"));
  const irr::s32 row = installed ? installed->getSelected() : -1;
  // Covers a missing list, no selection and a row beyond the installed packages, so the index
  // below is valid.
  if (row < 0 || static_cast<size_t>(row) >= manager.getInstalledPackages().size())
    return tell(L"No package selected.", false);
  deleteBox = openUpdateBox(context->getIrrlichtDevice(),
                            L"Do you really want to delete " +
                                convertUtf8ToWString(manager.getInstalledPackages()[static_cast<size_t>(row)].name) + L" ?",
                            0.5f, 0.5f, L"Yes", L"No");
  openBox = deleteBox;
}

// Refreshes the list for a new offer and only notes that the region page is due; the loop's next
// update shows it through offerRegions(). It becomes due only when nothing is installed and the
// screen is visible.
void DownloadManagerScreen::showOffer() {
  fillOfferList();
  regionPageDue = manager.nothingInstalled() && root->isVisible();
  if (manager.getOfferedPackages().empty() && root->isVisible()) tell(L"All chart data packages are up to date.");
}

// Hands the page out once per notice: the flag is cleared before building, so a page that cannot
// be built is not tried again on each update.
std::unique_ptr<RegionDownloadPage> DownloadManagerScreen::takeDueRegionPage() {
  if (!regionPageDue) return nullptr;
  regionPageDue = false;
  auto page = std::make_unique<RegionDownloadPage>(context, manager, services);
  // The explicit move is needed, since a unique_ptr inside a conditional expression is not moved
  // by the return itself.
  return page->build() ? std::move(page) : nullptr;
}

// Called on each update and usually finds nothing due. After the page has run, the list is filled
// again to match the manager's current selection.
void DownloadManagerScreen::offerRegions() {
  const std::unique_ptr<RegionDownloadPage> page = takeDueRegionPage();
  if (!page) return;
  page->run();
  fillOfferList();
}

// The box is kept in openBox only, so its "OK" triggers nothing in answerBoxes().
void DownloadManagerScreen::tell(const std::wstring& text, bool covering) {
  openBox = openUpdateBox(context->getIrrlichtDevice(), text, 0.75f, 0.75f, L"OK", nullptr, covering);
}
