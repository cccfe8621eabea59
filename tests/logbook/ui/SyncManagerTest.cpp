// The user-data dialog on the NULL driver: the package names and files, the refusals, the file
// exchange with its replace-or-merge question, and the transfers with a scripted service: the
// calls and their parameters, the password asked for and stored only once accepted.

#include "CloudServiceClient.h"
#include "EditBoxDialog.h"
#include "SyncDialogFixture.h"
#include "TextLayoutCheck.h"
#include "app/ScriptedServiceRPC.h"
#include "nonceAnswer.h"
#include "syncPackage.h"

#include <IGUIEnvironment.h>

#include <gtest/gtest.h>

#include <fstream>

namespace {

const char* const kSyncTestSecret = "test-secret-0123456789";

class SyncManagerTest : public ::testing::Test {
 protected:
  SyncManagerTest() {
    fixture->account.id = "pilot-7";
    service.answers["getNonce"] = [](const std::vector<std::string>&) { return new StringValue("nonce-1"); };
  }
  ~SyncManagerTest() override {
    device->getGUIEnvironment()->clear();
    fixture.reset();
    device->drop();
  }

  std::string fileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }

  // The answer of "downloadUserData": an object with the code and, when given, the content.
  static IRPCValue* downloadAnswer(long code, const std::string* content) {
    auto* answer = new ObjectValue();
    answer->values["resultCode"] = new IntegerValue(code);
    if (content) answer->values["content"] = new StringValue(*content);
    return answer;
  }

  irr::IrrlichtDevice* device = logbookUiNullDevice();
  std::unique_ptr<SyncDialogFixture> fixture = std::make_unique<SyncDialogFixture>(device);
  ScriptedServiceRPC service;
};

}  // namespace

TEST(SyncManagerKinds, PackageNamesFiltersAndTheExtensionOfAChosenFile) {
  EXPECT_EQ(SyncManager::packageNameOf(SyncManager::AIRCRAFTS), "export.aircrafts");
  EXPECT_EQ(SyncManager::packageNameOf(SyncManager::PANEL), "export.panel");
  EXPECT_EQ(SyncManager::fileFilterOf(SyncManager::FLIGHTPLANS), ".*\\.flightplans");
  EXPECT_EQ(SyncManager::fileFilterOf(7), ".*\\.panel");
  const struct {
    std::string chosen;
    int kind;
    std::string written;
  } names[] = {
      {"/x/trip", SyncManager::LOGBOOK, "/x/trip.logbook"},
      {"/x/trip.logbook", SyncManager::LOGBOOK, "/x/trip.logbook"},
      {"/x/trip.LOGBOOK", SyncManager::LOGBOOK, "/x/trip.LOGBOOK.logbook"},
      {"/x/trip.logbook", SyncManager::PANEL, "/x/trip.logbook.panel"},
      {"/x.y/trip", SyncManager::AIRCRAFTS, "/x.y/trip.aircrafts"},
  };
  for (const auto& name : names)
    EXPECT_EQ(SyncManager::withPackageExtension(name.chosen, name.kind), name.written) << name.chosen;
}

// On a landscape and an upright screen with the program's font at its size there, every caption of
// the dialog fits its element: upright, "Import from File" was cut at both sides.
TEST(SyncDialogLayout, NoTextIsCutInEitherOrientation) {
  for (const auto& size : {irr::core::dimension2du(1280, 720), irr::core::dimension2du(720, 1280)}) {
    irr::SIrrlichtCreationParameters parameters;
    parameters.DriverType = irr::video::EDT_NULL;
    parameters.WindowSize = size;
    parameters.LoggingLevel = irr::ELL_NONE;
    irr::IrrlichtDevice* device = irr::createDeviceEx(parameters);
    {
      SyncDialogFixture fixture(device);
      ASSERT_TRUE(fixture.ui.useInterfaceFont(*fixture.context));
      fixture.open(nullptr, "");
      irr::gui::IGUIEnvironment* environment = device->getGUIEnvironment();
      EXPECT_EQ(textLayoutReport(environment, environment->getRootGUIElement()), "") << size.Width << "x" << size.Height;
      environment->clear();
    }
    device->drop();
  }
}

// Nothing starts without a kind chosen; the transfers need a signed-in account and a service with
// its client secret, the files neither.
TEST_F(SyncManagerTest, RefusalsSayWhy) {
  SyncManager* dialog = fixture->open(&service, kSyncTestSecret);
  fixture->click("bupload");
  EXPECT_EQ(fixture->boxText(), L"Error: Nothing selected.");
  fixture->select(SyncManager::LOGBOOK);
  fixture->account.id.clear();
  for (const char* button : {"bdownload", "bupload"}) {
    fixture->click(button);
    EXPECT_EQ(fixture->boxText(), L"Error: Missing account.") << button;
  }
  fixture->click("bexport");
  EXPECT_EQ(dialog->getOperation(), SyncManager::EXPORT);
  EXPECT_TRUE(service.calls.empty());

  fixture->account.id = "pilot-7";
  device->getGUIEnvironment()->clear();
  // An installation without a service says what every online screen says; one with a service but
  // no secret says which is missing.
  const struct {
    IRPC* service;
    std::string secret;
    std::wstring told;
  } offs[] = {{nullptr, kSyncTestSecret, CloudServiceClient::offNotice},
              {&service, "", L"The online service is off: this installation has no client secret for it."}};
  for (const auto& off : offs) {
    fixture->open(off.service, off.secret);
    fixture->select(SyncManager::LOGBOOK);
    fixture->click("bdownload");
    EXPECT_EQ(fixture->boxText(), off.told);
  }
  EXPECT_TRUE(service.calls.empty());
}

// An exported file holds the package of the owner's text; imported again, after the question,
// the text goes back to its owner with the choice made, and the dialog hides.
TEST_F(SyncManagerTest, FileExportAndImportRoundTrip) {
  SyncManager* dialog = fixture->open(nullptr, "");
  fixture->select(SyncManager::LOGBOOK);
  fixture->click("bexport");
  dialog->exportTo(fixture->tmp.file("Logs/trip"));
  const std::string path = fixture->tmp.file("Logs/trip.logbook");
  EXPECT_EQ(fileBytes(path), compressString(threeLoggedFlights));
  EXPECT_EQ(fixture->boxText(), L"Successfully saved to:\n\n" + convertUtf8ToWString(path));
  EXPECT_EQ(dialog->getOperation(), SyncManager::IDLE);

  for (const bool merge : {true, false}) {
    dialog->setVisible(true);
    fixture->click("bimport");
    EXPECT_EQ(dialog->getOperation(), SyncManager::IMPORT_ASKED);
    ASSERT_EQ(dialog->getChoiceButtons().size(), 3u);
    fixture->click(dialog->getChoiceButtons()[merge ? 1 : 0]);
    EXPECT_EQ(dialog->getOperation(), SyncManager::CHOOSE_IMPORT);
    dialog->importFrom(path);
    ASSERT_FALSE(fixture->owners[SyncManager::LOGBOOK].imports.empty());
    EXPECT_EQ(fixture->owners[SyncManager::LOGBOOK].imports.back(), std::make_pair(std::string(threeLoggedFlights), merge));
    EXPECT_EQ(fixture->boxText(), L"Data has been applied.");
    EXPECT_FALSE(dialog->isVisible());
  }

  dialog->setVisible(true);
  fixture->click("bimport");
  fixture->click(dialog->getChoiceButtons()[2]);
  EXPECT_EQ(dialog->getOperation(), SyncManager::IDLE);
  EXPECT_EQ(fixture->owners[SyncManager::LOGBOOK].imports.size(), 2u);
}

// The panel layout is always replaced: no question. A damaged or cut package, an empty panel
// layout and a file that cannot be read or written change nothing and say so.
TEST_F(SyncManagerTest, TheWholePackageIsCheckedBeforeAnythingIsReplaced) {
  SyncManager* dialog = fixture->open(nullptr, "");
  fixture->select(SyncManager::PANEL);
  fixture->click("bimport");
  EXPECT_EQ(dialog->getOperation(), SyncManager::CHOOSE_IMPORT);
  EXPECT_TRUE(dialog->getChoiceButtons().empty());

  const std::string whole = compressString(fixture->owners[SyncManager::PANEL].text);
  const struct {
    std::string bytes;
    std::wstring told;
  } packages[] = {
      {std::string("\x03\x00\x00\x00garbage", 11), L"Error: The data is damaged and was not applied."},
      {whole.substr(0, whole.size() - 6), L"Error: The data is damaged and was not applied."},
      {compressString(""), L"Error: The data holds no panel setup and was not applied."},
  };
  for (const auto& package : packages) {
    fixture->tmp.write("Logs/bad.panel", package.bytes);
    dialog->importFrom(fixture->tmp.file("Logs/bad.panel"));
    EXPECT_EQ(fixture->boxText().substr(0, package.told.size()), package.told);
    EXPECT_TRUE(dialog->isVisible());
  }
  dialog->importFrom(fixture->tmp.file("Logs/missing.panel"));
  EXPECT_EQ(fixture->boxText(), L"Error opening:\n\n" + convertUtf8ToWString(fixture->tmp.file("Logs/missing.panel")));
  EXPECT_TRUE(fixture->owners[SyncManager::PANEL].imports.empty());

  fixture->click("bexport");
  dialog->exportTo(fixture->tmp.file("no/such/folder/x"));
  EXPECT_EQ(fixture->boxText(),
            L"Error while writing to:\n\n" + convertUtf8ToWString(fixture->tmp.file("no/such/folder/x.panel")));
}

// With a stored password the upload asks nothing: the one-time value, then the package under its
// name with the account, the password and the answer to the value.
TEST_F(SyncManagerTest, UploadWithTheStoredPasswordAsksNothing) {
  fixture->account.stored = "stored-pw";
  service.answers["uploadUserData"] = [](const std::vector<std::string>&) { return new IntegerValue(0); };
  SyncManager* dialog = fixture->open(&service, kSyncTestSecret);
  fixture->select(SyncManager::AIRCRAFTS);
  fixture->click("bupload");
  EXPECT_EQ(dialog->getPasswordDialog(), nullptr);
  ASSERT_EQ(service.calls.size(), 2u);
  EXPECT_EQ(service.calls[0].method, "getNonce");
  EXPECT_EQ(service.calls[0].userValue, 5u);
  EXPECT_EQ(service.calls[1].method, "uploadUserData");
  EXPECT_EQ(service.calls[1].userValue, 8u);
  EXPECT_EQ(service.calls[1].params,
            (std::vector<std::string>{"pilot-7", "stored-pw", "export.aircrafts",
                                      compressString(fixture->owners[SyncManager::AIRCRAFTS].text), "nonce-1",
                                      solveNonceChallenge("nonce-1", kSyncTestSecret)}));
  EXPECT_EQ(fixture->boxText(), L"Upload successful.");
  EXPECT_EQ(dialog->getOperation(), SyncManager::IDLE);
  EXPECT_EQ(fixture->account.stores, 0);
}

// Without a stored password the question comes first. A password the service refuses is not
// stored and the question comes again; the one it accepts becomes the stored password.
TEST_F(SyncManagerTest, ATypedPasswordIsStoredOnlyOnceTheServiceAcceptsIt) {
  service.answers["uploadUserData"] = [](const std::vector<std::string>& params) {
    return new IntegerValue(params.size() > 1 && params[1] == "right" ? 0 : 3);
  };
  SyncManager* dialog = fixture->open(&service, kSyncTestSecret);
  fixture->select(SyncManager::FLIGHTPLANS);
  fixture->click("bupload");
  EXPECT_EQ(dialog->getOperation(), SyncManager::UPLOAD_PASSWORD);
  ASSERT_NE(dialog->getPasswordDialog(), nullptr);
  EXPECT_TRUE(service.calls.empty());

  dialog->answerPassword(L"wrong", true);
  EXPECT_EQ(fixture->boxText(), L"Wrong account id or password.");
  EXPECT_EQ(dialog->getOperation(), SyncManager::UPLOAD_PASSWORD);
  EXPECT_NE(dialog->getPasswordDialog(), nullptr);
  EXPECT_EQ(fixture->account.stores, 0);

  dialog->answerPassword(L"right", true);
  EXPECT_EQ(fixture->boxText(), L"Upload successful.");
  EXPECT_EQ(fixture->account.stored, "right");
  EXPECT_EQ(fixture->account.stores, 1);

  // Cancelled, the question ends the operation.
  fixture->account.stored.clear();
  fixture->click("bupload");
  dialog->answerPassword(L"", false);
  EXPECT_EQ(dialog->getOperation(), SyncManager::IDLE);
}

// The download's answers: the package found is applied with the choice made; nothing stored,
// an answer of another form and a service error leave the local data as it was.
TEST_F(SyncManagerTest, DownloadAnswers) {
  fixture->account.stored = "pw";
  const std::string stored = compressString("remote logbook");
  long code = 0;
  const std::string* content = &stored;
  service.answers["downloadUserData"] = [&](const std::vector<std::string>&) { return downloadAnswer(code, content); };
  SyncManager* dialog = fixture->open(&service, kSyncTestSecret);
  fixture->select(SyncManager::LOGBOOK);
  fixture->click("bdownload");
  ASSERT_EQ(dialog->getChoiceButtons().size(), 3u);
  fixture->click(dialog->getChoiceButtons()[1]);
  ASSERT_EQ(service.calls.size(), 2u);
  EXPECT_EQ(service.calls[1].method, "downloadUserData");
  EXPECT_EQ(service.calls[1].userValue, 7u);
  EXPECT_EQ(service.calls[1].params, (std::vector<std::string>{"pilot-7", "pw", "export.logbook", "nonce-1",
                                                               solveNonceChallenge("nonce-1", kSyncTestSecret)}));
  auto& imports = fixture->owners[SyncManager::LOGBOOK].imports;
  ASSERT_EQ(imports.size(), 1u);
  EXPECT_EQ(imports[0], std::make_pair(std::string("remote logbook"), true));
  EXPECT_EQ(fixture->boxText(), L"Data has been applied.");

  const struct {
    long code;
    const std::string* content;
    std::wstring told;
  } answers[] = {
      {1, nullptr, L"Requested data does not exist on remote server."},
      {0, nullptr, L"Download not successful."},
      {4, &stored, L"Download not successful."},
  };
  for (const auto& answer : answers) {
    code = answer.code;
    content = answer.content;
    dialog->setVisible(true);
    fixture->click("bdownload");
    fixture->click(dialog->getChoiceButtons()[0]);
    EXPECT_EQ(fixture->boxText(), answer.told) << answer.code;
    EXPECT_EQ(dialog->getOperation(), SyncManager::IDLE);
  }
  service.answers.erase("getNonce");
  fixture->click("bdownload");
  fixture->click(dialog->getChoiceButtons()[0]);
  EXPECT_EQ(service.calls.back().method, "getNonce");
  EXPECT_EQ(imports.size(), 1u);
}

TEST_F(SyncManagerTest, HelpHidesTheDialogAndShowsItsPage) {
  SyncManager* dialog = fixture->open(nullptr, "");
  fixture->click("bhelp");
  EXPECT_EQ(fixture->helpPages, "Sync.hti");
  EXPECT_FALSE(dialog->isVisible());
  dialog->setVisible(true);
  fixture->click("bcancel");
  EXPECT_FALSE(dialog->isVisible());
}
