#include "AppTracker.h"
#include "BlockingProcedureCaller.h"
#include "CloudServiceClient.h"
#include "DiagnosticsCapture.h"
#include "DownloadManagerScreen.h"
#include "DownloadScreensFixture.h"
#include "IniFile.h"
#include "PanelManager.h"
#include "RegionDownloadPage.h"
#include "SignInScreens.h"
#include "nonceAnswer.h"

#include <IGUIListBox.h>
#include <IGUIWindow.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

namespace {

// The screen with the manager's boxes left alone and addresses recorded.
DownloadManagerServices downloadScreenServices(std::vector<std::string>* opened) {
  DownloadManagerServices services;
  services.openAddress = [opened](const std::string& address) { opened->push_back(address); };
  services.signIn.site = "https://www.vantrel.example";
  return services;
}

std::vector<std::string> sortedNames(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

// With nothing installed, Europe's offer opens the page of regions; choosing Europe clears every
// earlier mark, asks for terrain and map tiles, marks what the answers take and asks the service
// for the descriptions of exactly those packages.
TEST_F(DownloadScreensTest, AEuropeanOfferOpensTheRegionPageWhoseAnswersMarkTheRowsAndFetchThem) {
  const std::vector<std::string> chartData = {"Data-Europe", "Data-Rest", "OSM-Europe", "OSM-Rest", "POI-All"};
  struct Case {
    const char* name;
    std::vector<bool> answers;
    std::vector<std::string> extra;
    RegionDownloadPage::Step step;
  } cases[] = {
      {"everything", {true, true, true}, {"Terrain-Europe", "Tiles-Europe"}, RegionDownloadPage::FINISHED},
      {"chart data alone", {true, false, false}, {}, RegionDownloadPage::FINISHED},
      {"map tiles without terrain", {true, false, true}, {"Tiles-Europe"}, RegionDownloadPage::FINISHED},
      {"not this region", {false}, {}, RegionDownloadPage::IDLE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> opened;
    DownloadManagerScreen screen(context.get(), *manager, downloadScreenServices(&opened));
    screen.getLayout().show(true);
    receiveOffer(europeanOffer());
    screen.showOffer();
    // A mark made before on the list goes when a region is chosen.
    const auto usa = std::find_if(manager->getOfferedPackages().begin(), manager->getOfferedPackages().end(),
                                  [](const SubscriptionDataElement& p) { return p.name == "Data-USA"; });
    manager->setSelected(static_cast<size_t>(usa - manager->getOfferedPackages().begin()), true);

    std::unique_ptr<RegionDownloadPage> page = screen.takeDueRegionPage();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->getOffers().size(), 1u);
    irr::gui::IGUIElement* europe = page->getRegionButton(0);
    ASSERT_NE(europe, nullptr);
    EXPECT_EQ(std::wstring(europe->getText()).substr(0, 8), L"Europe (");
    page->processEvent(guiEventOf(europe, irr::gui::EGET_BUTTON_CLICKED));
    EXPECT_EQ(textOfUpdateBox(page->getOpenBox()),
              L"Selected Area: Europe\nDo you want to download chart data for the selected area now?");
    for (const bool yes : c.answers) {
      ASSERT_NE(page->getOpenBox(), nullptr);
      page->processEvent(guiEventOf(page->getOpenBox(),
                                    yes ? irr::gui::EGET_MESSAGEBOX_YES : irr::gui::EGET_MESSAGEBOX_NO));
    }
    EXPECT_EQ(page->getStep(), c.step);
    std::vector<std::string> expected = c.step == RegionDownloadPage::FINISHED ? chartData : std::vector<std::string>();
    expected.insert(expected.end(), c.extra.begin(), c.extra.end());
    EXPECT_EQ(sortedNames(selectedNames()), sortedNames(expected));

    service.forget();
    manager->Update();
    if (c.step == RegionDownloadPage::FINISHED) {
      ASSERT_EQ(service.methods(), std::vector<std::string>{"getInfoFiles"});
      std::vector<std::string> sent(service.texts[0].begin() + 1, service.texts[0].end());
      EXPECT_EQ(sortedNames(sent), sortedNames(expected));
      EXPECT_EQ(manager->getServiceState(), UpdateManager::WAITING_FOR_DESCRIPTIONS);
      manager->OnProcedureError(-1, "later", nullptr, UpdateManager::GET_INFO_FILES);
    } else {
      EXPECT_TRUE(service.calls.empty());
    }
  }
}

// The questions for terrain and tiles are left out when the region has none offered; an offer
// without "OSM-Rest" shows no page at all; neither does one while something is installed.
TEST_F(DownloadScreensTest, TheRegionPageAsksOnlyForWhatIsOffered) {
  std::vector<std::string> opened;
  DownloadManagerScreen screen(context.get(), *manager, downloadScreenServices(&opened));
  screen.getLayout().show(true);
  std::vector<SubscriptionDataElement> bare = europeanOffer();
  bare.erase(std::remove_if(bare.begin(), bare.end(),
                            [](const SubscriptionDataElement& p) { return p.name.find("Terrain") == 0 || p.name.find("Tiles") == 0; }),
             bare.end());
  receiveOffer(bare);
  screen.showOffer();
  std::unique_ptr<RegionDownloadPage> page = screen.takeDueRegionPage();
  ASSERT_TRUE(page);
  page->chooseRegion(0);
  page->answer(true);
  EXPECT_EQ(page->getStep(), RegionDownloadPage::FINISHED);
  EXPECT_EQ(selectedNames().size(), 5u);
  page.reset();

  std::vector<SubscriptionDataElement> noRest = europeanOffer();
  noRest.erase(std::remove_if(noRest.begin(), noRest.end(),
                              [](const SubscriptionDataElement& p) { return p.name == "OSM-Rest"; }),
               noRest.end());
  receiveOffer(noRest);
  screen.showOffer();
  EXPECT_FALSE(screen.takeDueRegionPage());

  screen.getLayout().show(false);
  receiveOffer(europeanOffer());
  screen.showOffer();
  EXPECT_FALSE(screen.takeDueRegionPage());
}

// The offer list: headings that cannot be marked, rows whose mark a second tap takes back, and the
// manager's selection behind the marks.
TEST_F(DownloadScreensTest, TappingARowTogglesItsMarkButAHeadingStaysAsItIs) {
  std::vector<std::string> opened;
  DownloadManagerScreen screen(context.get(), *manager, downloadScreenServices(&opened));
  receiveOffer(europeanOffer());
  screen.showOffer();
  auto* list = static_cast<irr::gui::IGUIListBox*>(screen.getLayout().get("UpAvailList"));
  ASSERT_NE(list, nullptr);
  ASSERT_GT(list->getItemCount(), manager->getOfferedPackages().size());
  EXPECT_EQ(screen.offeredOfRow(0), -1);
  EXPECT_EQ(std::wstring(list->getListItem(0)), L"Aviation Vector Charts:");
  const irr::s32 row = 2;
  const size_t offered = static_cast<size_t>(screen.offeredOfRow(row));
  ASSERT_FALSE(manager->isSelected(offered));
  list->setSelected(row);
  screen.processEvent(guiEventOf(list, irr::gui::EGET_LISTBOX_CHANGED));
  EXPECT_TRUE(manager->isSelected(offered));
  screen.processEvent(guiEventOf(list, irr::gui::EGET_LISTBOX_SELECTED_AGAIN));
  EXPECT_FALSE(manager->isSelected(offered));
  for (const irr::s32 heading : {0, 1}) {
    list->setSelected(heading);
    screen.processEvent(guiEventOf(list, irr::gui::EGET_LISTBOX_CHANGED));
  }
  EXPECT_TRUE(selectedNames().empty());
}

// Each group of the offer under its heading and a row of dashes; names of no group that come
// first stand without one, the raster charts have their own among the others.
TEST_F(DownloadScreensTest, TheOfferListsEachGroupUnderItsHeadingAndDashes) {
  std::vector<std::string> opened;
  DownloadManagerScreen screen(context.get(), *manager, downloadScreenServices(&opened));
  auto* list = static_cast<irr::gui::IGUIListBox*>(screen.getLayout().get("UpAvailList"));
  ASSERT_NE(list, nullptr);
  const std::wstring dashes = L"---";
  struct Case {
    std::vector<std::string> offered;
    std::vector<std::wstring> rows;  // dashes stands for a heading's row of dashes
  } cases[] = {
      {{"Zeta", "OSM_Alps", "DataEU"},
       {L"Aviation Vector Charts:", dashes, L"DataEU ~0.00MB", L"Ground (Taxiways/Water/Landmarks/..) Charts:", dashes,
        L"OSM_Alps ~0.00MB", L"Other packages:", dashes, L"Zeta ~0.00MB"}},
      {{"Beta", "Alpha"}, {L"Alpha ~0.00MB", L"Beta ~0.00MB"}},
      {{"Zulu", "Alpha", "ImageAlps", "TerrainEU"},
       {L" Terrain (Relief/Mountains/Oceans):", dashes, L"TerrainEU ~0.00MB", L"Other packages:", dashes,
        L"Alpha ~0.00MB", L"Raster Charts:", dashes, L"ImageAlps ~0.00MB", L"Other packages:", dashes,
        L"Zulu ~0.00MB"}},
  };
  for (const Case& c : cases) {
    std::vector<SubscriptionDataElement> offer;
    for (const std::string& name : c.offered) offer.push_back({name, 1, 0});
    receiveOffer(offer);
    screen.showOffer();
    std::vector<std::wstring> rows;
    for (irr::u32 row = 0; row < list->getItemCount(); ++row) {
      const std::wstring text = list->getListItem(row);
      const bool allDashes = !text.empty() && text.find_first_not_of(L'-') == std::wstring::npos;
      rows.push_back(allDashes ? dashes : text);
      // Only a package's row carries a mark and can be chosen.
      EXPECT_EQ(list->getIcon(row) >= 0, screen.offeredOfRow(static_cast<irr::s32>(row)) >= 0) << row;
    }
    EXPECT_EQ(rows, c.rows) << c.offered.front();
  }
}

// "Last Update:" tells the day the newest installed package arrived.
TEST_F(DownloadScreensTest, TheLastUpdateIsTheDayOfTheNewestInstalledPackage) {
  std::vector<std::string> opened;
  {
    DownloadManagerScreen screen(context.get(), *manager, downloadScreenServices(&opened));
    EXPECT_EQ(std::wstring(screen.getLayout().get("tlastUpdate")->getText()), L"Last Update: -");
  }
  home.write("data/Packages/DataOld.ini", "Name=DataOld\nVersion=1\nDownloaded=1\n");
  home.write("data/Packages/DataNew.ini", "Name=DataNew\nVersion=1\nDownloaded=1\n");
  const struct {
    const char* name;
    time_t seconds;
  } times[] = {{"DataOld", 1600000000}, {"DataNew", 1709802000}};  // 2020/09/13, 2024/03/07 09:00 UTC
  for (const auto& t : times) {
    const struct timespec stamps[2] = {{t.seconds, 0}, {t.seconds, 0}};
    ASSERT_EQ(0, utimensat(AT_FDCWD, home.file("data/Packages/" + std::string(t.name) + ".ini").c_str(), stamps, 0));
  }
  manager->start();
  DownloadManagerScreen screen(context.get(), *manager, downloadScreenServices(&opened));
  EXPECT_EQ(std::wstring(screen.getLayout().get("tlastUpdate")->getText()), L"Last Update: 2024/03/07");
}

// The screen's buttons: the account-deletion page with the id encoded, "Check" only while the
// service is idle, "Remove" only with an installed package chosen.
TEST_F(DownloadScreensTest, TheButtonsOfTheScreen) {
  manager->saveSubId("pilot+1@example.org", "secret12");
  std::vector<std::string> opened;
  DownloadManagerScreen screen(context.get(), *manager, downloadScreenServices(&opened));
  FullscreenLayout& layout = screen.getLayout();
  EXPECT_EQ(std::wstring(layout.get("subId")->getText()), L"Account Id: pilot+1@example.org");
  screen.processEvent(guiEventOf(layout.get("delete"), irr::gui::EGET_BUTTON_CLICKED));
  EXPECT_EQ(opened, std::vector<std::string>{
                        "https://www.vantrel.example/login/deleteAccount.php?id=pilot%2B1%40example.org"});
  screen.processEvent(guiEventOf(layout.get("Remove"), irr::gui::EGET_BUTTON_CLICKED));
  EXPECT_EQ(textOfUpdateBox(screen.getOpenBox()), L"No package selected.");

  manager->Update();  // the offer asked for by the sign-in is on its way
  ASSERT_EQ(manager->getServiceState(), UpdateManager::WAITING_FOR_OFFER);
  screen.processEvent(guiEventOf(layout.get("Check"), irr::gui::EGET_BUTTON_CLICKED));
  EXPECT_EQ(textOfUpdateBox(screen.getOpenBox()),
            L"Another update process is running already.\nPlease try again in a few seconds.");
  EXPECT_FALSE(screen.processEvent(guiEventOf(layout.get("Close"), irr::gui::EGET_BUTTON_CLICKED)));
}

// Without a stored account the screen opens with the sign-in in front; with one and no offer yet
// it asks the service for the offer at once.
TEST_F(DownloadScreensTest, OpeningShowsTheSignInOrAsksForTheOffer) {
  std::vector<std::string> opened;
  {
    DownloadManagerServices services = downloadScreenServices(&opened);
    services.signIn.service = &service;
    DownloadManagerScreen screen(context.get(), *manager, services);
    ASSERT_TRUE(screen.open());
    EXPECT_TRUE(screen.getLayout().isVisible());
    EXPECT_TRUE(screen.getSignIn().getLogin().isVisible());
    // Until the service's parameters arrived, a waiting text stands where accounts are created.
    EXPECT_TRUE(screen.getSignIn().getLogin().get("twait")->isVisible());
    EXPECT_FALSE(screen.getSignIn().getLogin().get("webpageBut")->isVisible());
    // A failed request for them ends the wait with the hint to the web site.
    manager->OnProcedureError(-1, "unreachable", nullptr, UpdateManager::GET_GLOBAL_FEATURES);
    screen.getSignIn().followServiceParameters();
    EXPECT_FALSE(screen.getSignIn().getLogin().get("twait")->isVisible());
    EXPECT_TRUE(screen.getSignIn().getLogin().get("thomepage")->isVisible());
    screen.close();
    EXPECT_FALSE(screen.getSignIn().getLogin().isVisible());
  }
  manager->saveSubId("pilot@example.org", "secret12");
  manager->Update();
  manager->OnProcedureError(-1, "later", nullptr, UpdateManager::GET_SUBSCRIPTION_DATA);
  view.told.clear();
  DownloadManagerScreen screen(context.get(), *manager, downloadScreenServices(&opened));
  service.forget();
  ASSERT_TRUE(screen.open());
  EXPECT_FALSE(screen.getSignIn().getLogin().isVisible());
  manager->Update();
  EXPECT_EQ(service.methods(), std::vector<std::string>{"getSubscriptionData"});
  screen.close();
}

// An installation that names no online service says so: on the sign-in, where account creation
// is offered otherwise, when Sign in is pressed, and over the screen of a stored account. A data
// set in the chart-data folder (the sample airports) is chart data: no message says none is
// installed while it is there.
TEST_F(DownloadScreensTest, WithoutAServiceEveryScreenSaysSoAndDataInTheFolderCount) {
  std::vector<std::string> opened;
  home.write("ChartData/SampleAirports.sci", "Vendor=OurAirports\n");
  PanelManager panels(context.get());
  DownloadManagerServices services = downloadScreenServices(&opened);
  services.pages = &panels;
  services.messages = &panels.getMessageArea();
  const std::wstring off = CloudServiceClient::offNotice;
  {
    DownloadManagerScreen screen(context.get(), *manager, services);
    ASSERT_TRUE(screen.open());
    EXPECT_TRUE(panels.getMessageArea().getMessages().empty());
    FullscreenLayout& login = screen.getSignIn().getLogin();
    ASSERT_TRUE(login.isVisible());
    EXPECT_TRUE(login.get("twait")->isVisible());
    EXPECT_EQ(std::wstring(login.get("twait")->getText()), off);
    EXPECT_FALSE(login.get("thomepage")->isVisible() || login.get("webpageBut")->isVisible());
    typeInto(login.get("accountEdit"), L"pilot@example.org");
    typeInto(login.get("passEdit"), L"Tr1cky-Pass");
    screen.processEvent(guiEventOf(login.get("connectBut"), irr::gui::EGET_BUTTON_CLICKED));
    EXPECT_EQ(textOfUpdateBox(screen.getSignIn().getOpenBox()), off);
    screen.close();
  }
  // Without the data set the message is true.
  std::filesystem::remove(home.file("ChartData/SampleAirports.sci"));
  manager->saveSubId("pilot@example.org", "secret12");
  DownloadManagerScreen screen(context.get(), *manager, services);
  ASSERT_TRUE(screen.open());
  EXPECT_EQ(panels.getMessageArea().getMessages().size(), 1u);
  EXPECT_EQ(textOfUpdateBox(screen.getOpenBox()), off);
  screen.close();
}

class SignInTest : public DownloadScreensTest {
 protected:
  void SetUp() override {
    DownloadScreensTest::SetUp();
    caller = std::make_unique<BlockingProcedureCaller>(&service, device, nullptr, nullptr);
    SignInServices services;
    services.service = &service;
    services.caller = caller.get();
    services.clientSecret = "client-secret";
    services.deviceId = "device-9";
    services.site = "https://www.vantrel.example";
    signIn = std::make_unique<SignInScreens>(context.get(), *manager, services);
  }
  void TearDown() override {
    signIn.reset();
    caller.reset();
    DownloadScreensTest::TearDown();
  }
  std::string dataIni() const { return home.file("data/data.ini"); }

  std::unique_ptr<BlockingProcedureCaller> caller;
  std::unique_ptr<SignInScreens> signIn;
};

// The service's code decides: 0 stores the account (the password in a file only its owner may
// read, never in the log) and asks for the offer; 1 and 2 say what was wrong and store nothing; an
// empty field sends nothing.
TEST_F(SignInTest, SigningInStoresTheAccountOnlyWhenTheServiceAcceptsIt) {
  struct Case {
    const wchar_t* account;
    long code;
    const wchar_t* message;
    bool sent;
  } cases[] = {
      {L"", 0, L"Error: No account id/name given.", false},
      {L"pilot@example.org", 1, L"Incorrect password. Please try again...", true},
      {L"pilot@example.org", 2, L"Incorrect account id. Please try again...", true},
      {L"pilot@example.org", 0, L"", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    service.forget();
    service.answers["authenticate"] = [code = c.code](const std::vector<std::string>&) { return new IntegerValue(code); };
    signIn->open(true);
    typeInto(signIn->getLogin().get("accountEdit"), c.account);
    typeInto(signIn->getLogin().get("passEdit"), L"Tr1cky-Pass");
    DiagnosticsCapture log;
    signIn->processEvent(guiEventOf(signIn->getLogin().get("connectBut"), irr::gui::EGET_BUTTON_CLICKED));
    EXPECT_EQ(log.take().find("Tr1cky-Pass"), std::string::npos);
    ASSERT_EQ(service.calls.size(), c.sent ? 1u : 0u);
    if (c.sent) {
      EXPECT_EQ(service.calls[0].method, "authenticate");
      EXPECT_EQ(service.texts[0], (std::vector<std::string>{"pilot@example.org", "Tr1cky-Pass", "device-9"}));
    }
    if (*c.message) {
      EXPECT_EQ(textOfUpdateBox(signIn->getOpenBox()), c.message);
      EXPECT_TRUE(signIn->getLogin().isVisible());
      EXPECT_EQ(IniFile(dataIni()).get("", "SubId"), "");
      continue;
    }
    EXPECT_FALSE(signIn->isOpen());
    EXPECT_EQ(manager->getAccountId(), "pilot@example.org");
    EXPECT_EQ(IniFile(dataIni()).get("", "SubId"), "pilot@example.org");
    struct stat st {};
    ASSERT_EQ(stat(dataIni().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    manager->Update();
    EXPECT_EQ(service.calls.back().method, "getSubscriptionData");
  }
}

// Input that cannot make an account is refused before anything is sent; a good one fetches a
// one-time value, answers it with the installation's secret and stores the new account.
TEST_F(SignInTest, CreatingAnAccountChecksTheInputThenAnswersTheOneTimeValue) {
  signIn->updateCreateAccountGUI(true);
  signIn->open(true);
  EXPECT_TRUE(signIn->getLogin().get("webpageBut")->isVisible());
  signIn->processEvent(guiEventOf(signIn->getLogin().get("webpageBut"), irr::gui::EGET_BUTTON_CLICKED));
  FullscreenLayout& creation = signIn->getCreation();
  ASSERT_TRUE(creation.isVisible());
  typeInto(creation.get("eaccountid"), L"pilot@");
  typeInto(creation.get("epass"), L"abcdefgh");
  typeInto(creation.get("erepeatpass"), L"abcdefgh");
  signIn->processEvent(guiEventOf(creation.get("bcreate"), irr::gui::EGET_BUTTON_CLICKED));
  EXPECT_EQ(textOfUpdateBox(signIn->getOpenBox()), L"Error: Invalid E-Mail");
  EXPECT_TRUE(service.calls.empty());

  // The eye shows both new passwords, whichever was typed last.
  auto* first = static_cast<irr::gui::IGUIEditBox*>(creation.get("epass"));
  auto* second = static_cast<irr::gui::IGUIEditBox*>(creation.get("erepeatpass"));
  ASSERT_TRUE(first->isPasswordBox() && second->isPasswordBox());
  signIn->processEvent(guiEventOf(creation.get("bshow"), irr::gui::EGET_BUTTON_CLICKED));
  EXPECT_FALSE(first->isPasswordBox() || second->isPasswordBox());

  service.answers["getNonce"] = [](const std::vector<std::string>&) { return createRPCValue(std::string("n0nce")); };
  service.answers["createAccount"] = [](const std::vector<std::string>&) { return new IntegerValue(2); };
  typeInto(creation.get("eaccountid"), L"  pilot@example.org ");
  signIn->processEvent(guiEventOf(creation.get("bcreate"), irr::gui::EGET_BUTTON_CLICKED));
  ASSERT_EQ(service.methods(), (std::vector<std::string>{"getNonce", "createAccount"}));
  EXPECT_EQ(service.texts[1], (std::vector<std::string>{"pilot@example.org", "abcdefgh", "n0nce",
                                                              solveNonceChallenge("n0nce", "client-secret")}));
  EXPECT_FALSE(signIn->isOpen());
  EXPECT_EQ(IniFile(dataIni()).get("", "SubId"), "pilot@example.org");
}

// A new window size builds every screen anew; the ones that were open are open again, and the
// offer's marks come back with the list.
TEST_F(DownloadScreensTest, AfterANewWindowSizeTheSameScreensAreOpen) {
  std::vector<std::string> opened;
  DownloadManagerScreen screen(context.get(), *manager, downloadScreenServices(&opened));
  receiveOffer(europeanOffer());
  screen.showOffer();
  screen.toggleRow(2);
  screen.getLayout().show(true);
  screen.getSignIn().open(true);
  screen.rebuild();
  EXPECT_TRUE(screen.getLayout().isVisible());
  EXPECT_TRUE(screen.getSignIn().getLogin().isVisible());
  EXPECT_FALSE(screen.getSignIn().getCreation().isVisible());
  EXPECT_FALSE(screen.getMove().getLayout().isVisible());
  auto* list = static_cast<irr::gui::IGUIListBox*>(screen.getLayout().get("UpAvailList"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getItemCount(), manager->getOfferedPackages().size() + 8);
  EXPECT_TRUE(manager->isSelected(static_cast<size_t>(screen.offeredOfRow(2))));
}

// The usage statistics name the manager's screens in the order the pilot saw them.
TEST_F(DownloadScreensTest, TheUsageTrailNamesTheScreensShown) {
  AppTracker::Services trackerServices;
  trackerServices.windowActive = [] { return true; };
  trackerServices.epochNow = [] { return int64_t(1700000000); };
  AppTracker tracker(trackerServices, home.file("data/statistics.ini"), "device-9", "1.0", true);
  std::vector<std::string> opened;
  DownloadManagerServices services = downloadScreenServices(&opened);
  services.signIn.tracker = &tracker;
  DownloadManagerScreen screen(context.get(), *manager, services);
  screen.getLayout().show(true);
  device->getGUIEnvironment()->drawAll();
  tracker.update();
  screen.getLayout().show(false);
  screen.getSignIn().open(true);
  device->getGUIEnvironment()->drawAll();
  tracker.update();
  EXPECT_EQ(tracker.getData().lastVisibleGUIElements, " NormalDownload Login");
}
