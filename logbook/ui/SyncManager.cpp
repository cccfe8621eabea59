/*
 * Runs the sync dialog as a small state machine. start checks the selection and what an online
 * transfer needs, stores the operation, and updateState carries it on until a dialog must be
 * answered or the transfer ends. The callbacks of the file chooser, the question and the password
 * dialog then finish the transfer or set the next operation and call updateState again. Exports
 * and uploads fill package from the owner's text; imports and downloads fill it from a file or an
 * answer and both end in apply. Online calls wait for their answer in place, so one click can run
 * a whole transfer.
 */
#include "SyncManager.h"

#include "BlockingProcedureCaller.h"
#include "CMBox.h"
#include "ChooseFromListDialog.h"
#include "CloudServiceClient.h"
#include "Context.h"
#include "EasyWindowItemSelectCallback.h"
#include "EditBoxDialog.h"
#include "GUI.h"
#include "IRPC.h"
#include "IRPCValue.h"
#include "IServiceAccount.h"
#include "IniFile.h"
#include "Skin.h"
#include "assetFiles.h"
#include "diagnostics.h"
#include "guiUtilities.h"
#include "nonceAnswer.h"
#include "syncPackage.h"
#include "utf8.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IGUIListBox.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <fstream>
#include <iterator>

using namespace irr;

namespace {

// User values of the service's calls.
constexpr unsigned kSyncNonceCall = 5;
constexpr unsigned kSyncDownloadCall = 7;
constexpr unsigned kSyncUploadCall = 8;
// Answer codes of the service.
constexpr long kSyncDone = 0;
// Told apart for downloads only; an upload answered with this code ends as not successful.
constexpr long kSyncNothingStored = 1;
constexpr long kSyncWrongAccount = 3;

// These tables, SyncManager::Kind and services.owners share one order, and the selected row of the
// list is used as the kind. Reordering one of them alone would move one kind's data under
// another's name.
const wchar_t* const kSyncKindTexts[] = {L"Aircrafts + Checklists", L"Flightplans", L"Logbook", L"Panel Setup"};
const char* const kSyncPackageNames[] = {"export.aircrafts", "export.flightplans", "export.logbook", "export.panel"};
const char* const kSyncFileFilters[] = {".*\\.aircrafts", ".*\\.flightplans", ".*\\.logbook", ".*\\.panel"};

// Keeps every table index in range: -1 gives 0, 9 gives 3.
int kindIndexOf(int kind) { return kind < 0 ? 0 : kind > SyncManager::PANEL ? SyncManager::PANEL : kind; }

// The extension of a name: the text after its last dot, none when the last dot is in a folder's name.
std::string extensionOf(const std::string& path) {
  // One search for both characters finds whichever comes last: "v1.2/export" stops at the slash
  // and has no extension, "v1.2/export.logbook" stops at the dot and gives "logbook".
  const size_t dot = path.find_last_of("./");
  return dot == std::string::npos || path[dot] != '.' ? "" : path.substr(dot + 1);
}

}  // namespace

SyncManager::SyncManager(Context* context, SyncServices services)
    : gui::IGUIElement(gui::EGUIET_ELEMENT, context->getIrrlichtDevice()->getGUIEnvironment(),
                       context->getIrrlichtDevice()->getGUIEnvironment()->getRootGUIElement(), -1,
                       core::rect<s32>(core::position2di(0, 0),
                                       context->getIrrlichtDevice()->getVideoDriver()->getScreenSize())),
      context(context),
      services(std::move(services)) {
  build();
}

SyncManager::~SyncManager() {
  *alive = false;
  // closeChoice took this reference, and no later call of it will come to release it.
  if (spentChoice) spentChoice->drop();
}

std::string SyncManager::packageNameOf(int kind) { return kSyncPackageNames[kindIndexOf(kind)]; }

std::string SyncManager::fileFilterOf(int kind) { return kSyncFileFilters[kindIndexOf(kind)]; }

// For the logbook "trip" becomes "trip.logbook" and "trip.old" becomes "trip.old.logbook". The
// comparison is case-sensitive, so "trip.LOGBOOK" gets the extension as well.
std::string SyncManager::withPackageExtension(const std::string& path, int kind) {
  const std::string wanted = extensionOf(packageNameOf(kind));
  return extensionOf(path) == wanted ? path : path + "." + wanted;
}

void SyncManager::build() {
  IrrlichtDevice* device = context->getIrrlichtDevice();
  gui::IGUIEnvironment* environment = device->getGUIEnvironment();
  // Must be filled before the GUI below is built from it. The header declares it before layout, so
  // at destruction it outlives the layout that was given its pointer.
  layoutFile = std::make_unique<IniFile>();
  // Upright, the buttons go under the list, as wide as the dialog, so their captions fit.
  const char* file = context->portrait ? "media/GUI/sync_portrait.gui" : "media/GUI/sync.gui";
  readIniWithAssetSupport(device->getFileSystem(), context->getPath(file), *layoutFile);
  const core::dimension2du screen = device->getVideoDriver()->getScreenSize();
  // The frame takes 70 percent of the screen each way and is centred: on 1000 by 600 it is 700 by
  // 420 with its corner at 150, 90.
  const s32 width = static_cast<s32>(screen.Width * 0.7f);
  const s32 height = static_cast<s32>(screen.Height * 0.7f);
  const core::position2di corner((static_cast<s32>(screen.Width) - width) / 2,
                                 (static_cast<s32>(screen.Height) - height) / 2);
  gui::IGUIWindow* frame = addFramelessWindow(environment, core::rect<s32>(corner, core::dimension2di(width, height)),
                                              WindowDragging::FIXED, false, this);
  window = frame;
  layout = std::make_unique<GUI>(environment, layoutFile.get(), core::rect<s32>(10, 10, width - 10, height - 10),
                                 window, false);
  // The cast relies on the layout file declaring "lwhat" as a list box; a layout without that
  // element just leaves the list unfilled.
  if (auto* kinds = static_cast<gui::IGUIListBox*>(getElement("lwhat"))) {
    kinds->setItemHeight(context->getRecommendedButtonHeight());
    for (const wchar_t* text : kSyncKindTexts) kinds->addItem(text);
  }
  if (gui::IGUIElement* cancel = getElement("bcancel"); cancel && context->skin)
    cancel->setID(context->skin->getButtonStyle("cancellation"));
}

gui::IGUIElement* SyncManager::getElement(const std::string& id) const {
  return layout ? layout->getElement(id) : nullptr;
}

void SyncManager::tell(const std::wstring& text) {
  // The GUI root owns the box.
  openBox = new CMBox(context->getIrrlichtDevice(), text, 0.75f, 0.75f, L"OK", nullptr, -1, -1, true,
                      gui::EGUIA_CENTER, gui::EGUIA_CENTER);
}

void SyncManager::onButton(gui::IGUIElement* button) {
  if (button == getElement("bcancel")) return setVisible(false);
  if (button == getElement("bhelp")) {
    setVisible(false);
    if (services.showHelp) services.showHelp("Sync.hti");
    return;
  }
  // Import and download enter at their "asked" steps because they can replace local data; export
  // and upload only read it and need no question.
  const std::pair<const char*, Operation> starts[] = {
      {"bimport", IMPORT_ASKED}, {"bexport", EXPORT}, {"bdownload", DOWNLOAD_ASKED}, {"bupload", UPLOAD}};
  for (const auto& [id, requested] : starts)
    if (button == getElement(id)) return start(requested);
  // choose empties choiceButtons, so the loop has to be left with the call.
  for (size_t i = 0; i < choiceButtons.size(); ++i)
    if (button == choiceButtons[i]) return choose(i);
}

// All checks come before what and operation are stored, so a refused request leaves the previous
// state as it was.
void SyncManager::start(Operation requested) {
  auto* kinds = static_cast<gui::IGUIListBox*>(getElement("lwhat"));
  const s32 selected = kinds ? kinds->getSelected() : -1;
  if (selected < 0) return tell(L"Error: Nothing selected.");
  // Only download and upload need the service, the secret and an account; files can be exchanged
  // without signing in. The later online steps use these pointers without testing them again.
  const bool online = requested == DOWNLOAD_ASKED || requested == UPLOAD;
  if (online && (!services.service || !services.caller)) return tell(CloudServiceClient::offNotice);
  if (online && services.clientSecret.empty())
    return tell(L"The online service is off: this installation has no client secret for it.");
  if (online && (!services.account || services.account->accountId().empty())) return tell(L"Error: Missing account.");
  what = selected;
  operation = requested;
  updateState();
}

// Runs once per export or upload. A second try after a refused password sends this same package,
// even if the data has changed since. An owner without exportText gives an empty text, which is
// still packed.
void SyncManager::makePackage() {
  fileName = packageNameOf(what);
  const UserDataOwner& owner = services.owners[kindIndexOf(what)];
  const std::string text = owner.exportText ? owner.exportText() : std::string();
  package = compressString(text);
  diag("fileContent.size(): %zu compressedFileContent.size(): %zu\n", text.size(), package.size());
}

// Each case opens a dialog, ends the transfer, or sets a later operation and calls itself. With a
// stored password, a panel download goes from DOWNLOAD_ASKED through DOWNLOAD and SEND_DOWNLOAD to
// APPLY in nested calls, without returning to the user.
void SyncManager::updateState() {
  switch (operation) {
    case EXPORT:
      makePackage();
      return openChooser(true);
    case UPLOAD:
      makePackage();
      password = services.account->password();
      // A stored password needs no storing again; the flag may still be set from an earlier
      // transfer.
      passwordTyped = false;
      if (password.empty()) {
        operation = UPLOAD_PASSWORD;
        return askForPassword();
      }
      operation = SEND_UPLOAD;
      return updateState();
    case IMPORT_ASKED:
    case DOWNLOAD_ASKED:
      // The panel setup is the one kind without the replace-or-merge question, so it takes here
      // the step that choose takes for the others.
      if (what != PANEL) return openChoice();
      operation = operation == IMPORT_ASKED ? CHOOSE_IMPORT : DOWNLOAD;
      return updateState();
    case CHOOSE_IMPORT:
      // makePackage does not run on this path, so the name the chooser starts with has to be set
      // here.
      fileName = packageNameOf(what);
      return openChooser(false);
    case DOWNLOAD:
      password = services.account->password();
      passwordTyped = false;
      if (password.empty()) {
        operation = DOWNLOAD_PASSWORD;
        return askForPassword();
      }
      operation = SEND_DOWNLOAD;
      return updateState();
    case SEND_DOWNLOAD:
      return sendDownload();
    case SEND_UPLOAD:
      return sendUpload();
    case APPLY:
      return apply();
    // Nothing to advance: these states wait for answerPassword or for the next start.
    case IDLE:
    case UPLOAD_PASSWORD:
    case DOWNLOAD_PASSWORD:
      return;
  }
}

void SyncManager::openChooser(bool save) {
  std::weak_ptr<bool> dialog = alive;
  createItemSelectElement(
      context->getIrrlichtDevice(), context->getDrawer(), context->getPath("Logs/") + fileName, 3, 2, 4, 11, save,
      [this, dialog](IItemSelectCallback::Action action, IItemOrganizer::Item*, const std::string& path,
                     ItemSelectElement*, IItemOrganizer*) {
        // The flag turns false as soon as the destructor begins, while the pointer expires only
        // when the members are destroyed after it; the two tests cover both moments.
        if (dialog.expired() || !*dialog.lock()) return;
        if (action == IItemSelectCallback::SAVE) exportTo(path);
        if (action == IItemSelectCallback::OPEN) importFrom(path);
        if (action == IItemSelectCallback::CANCEL) operation = IDLE;
      },
      context->skin ? context->skin->getIconSource() : nullptr, 0.98f, 0.98f, nullptr, true,
      ItemSelectElement::makeFilter(fileFilterOf(what)));
}

void SyncManager::exportTo(const std::string& chosen) {
  const std::string path = withPackageExtension(chosen, what);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  // The flush belongs to the test: a full disk may show only when the buffered bytes are written
  // out, and success must not be told before that.
  const bool written = file && file.write(package.data(), static_cast<std::streamsize>(package.size())) && file.flush();
  const std::wstring where = convertUtf8ToWString(path);
  if (!written) return tell(L"Error while writing to:\n\n" + where);
  package.clear();
  operation = IDLE;
  tell(L"Successfully saved to:\n\n" + where);
}

// The bytes are taken unchecked, an empty file included; apply decides whether they form a whole
// package. A file that cannot be opened leaves package untouched.
void SyncManager::importFrom(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return tell(L"Error opening:\n\n" + convertUtf8ToWString(path));
  package.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  operation = APPLY;
  updateState();
}

void SyncManager::openChoice() {
  // A question still open is replaced, so there are never two sets of choice buttons.
  closeChoice();
  const s32 cancelStyle = context->skin ? context->skin->getButtonStyle("cancellation") : -1;
  // choose goes by the position of these buttons: 0 deletes all, 1 merges, 2 cancels. Texts,
  // styles and choose must change together.
  choiceWindow = createChooseFromListDialog(
      context->getIrrlichtDevice(), choiceButtons, {-1, -1, cancelStyle},
      {L"Delete all", L"Merge with remote data", L"Cancel"},
      L"Please select how to deal with locally existing data.\nWarning: This can not be undone.", -1, -1, true,
      false);
  // Its buttons report to this dialog.
  addChild(choiceWindow);
}

// The question goes from the screen at once, but lives on until the next one: its button's click
// is still being handed up through it.
void SyncManager::closeChoice() {
  if (spentChoice) spentChoice->drop();
  spentChoice = choiceWindow;
  if (choiceWindow) {
    // remove gives up the parent's reference; without this one the window could be deleted while
    // its button's click is still being handled.
    choiceWindow->grab();
    choiceWindow->remove();
  }
  choiceWindow = nullptr;
  // The buttons belong to the removed window, and onButton must not match them any more.
  choiceButtons.clear();
}

void SyncManager::choose(size_t button) {
  closeChoice();
  if (button == 2) {
    operation = IDLE;
    return;
  }
  merge = button == 1;
  // operation still holds the request that raised the question, which tells the file path from the
  // online one.
  operation = operation == IMPORT_ASKED ? CHOOSE_IMPORT : DOWNLOAD;
  updateState();
}

// Nothing is replaced with a package that is not whole: a damaged file or answer changes nothing.
void SyncManager::apply() {
  std::string text, error;
  const bool whole = readSyncPackage(package, text, error);
  package.clear();
  // Set before the checks, so every return below leaves the dialog ready for a new request. It
  // stays visible on an error and hides only once the data has been taken.
  operation = IDLE;
  if (!whole) {
    diag("User data not applied: %s\n", error.c_str());
    return tell(L"Error: The data is damaged and was not applied.\n" + convertUtf8ToWString(error));
  }
  const UserDataOwner& owner = services.owners[kindIndexOf(what)];
  // An empty panel layout would leave no panels at all.
  if (what == PANEL && text.empty()) return tell(L"Error: The data holds no panel setup and was not applied.");
  if (!owner.importText || !owner.importText(text, merge)) return tell(L"Error: The data could not be applied.");
  setVisible(false);
  tell(L"Data has been applied.");
}

void SyncManager::askForPassword() {
  const std::wstring prompt = L"Please provide the password for your account:\n" +
                              convertUtf8ToWString(services.account ? services.account->accountId() : "");
  std::weak_ptr<bool> dialog = alive;
  passwordDialog = new EditBoxDialog(
      [this, dialog](EditBoxDialog*, const wchar_t* text, bool ok) {
        if (dialog.expired() || !*dialog.lock()) return;
        answerPassword(text ? text : L"", ok);
      },
      context->getIrrlichtDevice(), prompt.c_str(), L"OK", L"Cancel", L"", true, true, L'\u00B7', nullptr);
}

void SyncManager::answerPassword(const std::wstring& text, bool ok) {
  // Cleared first, because updateState below may wait for the service, be refused and open a new
  // password dialog; clearing afterwards would lose the pointer to that one.
  passwordDialog = nullptr;
  if (!ok) {
    operation = IDLE;
    return;
  }
  // An answer that arrives when no password is awaited is dropped, so it cannot start a transfer.
  if (operation != UPLOAD_PASSWORD && operation != DOWNLOAD_PASSWORD) return;
  // Kept for this transfer only until the service accepts it.
  password = convertWStringToUtf8String(text);
  passwordTyped = true;
  operation = operation == UPLOAD_PASSWORD ? SEND_UPLOAD : SEND_DOWNLOAD;
  updateState();
}

void SyncManager::keepTypedPassword() {
  if (!passwordTyped) return;
  passwordTyped = false;
  if (!services.account->storePassword(password)) tell(L"Error: The password could not be stored.");
}

// Each send fetches its own nonce, also when it is repeated after a refused password. The callback
// copies the text before deleting the value, and may write to the caller's string because the wait
// ends before this returns.
bool SyncManager::fetchNonce(std::string& nonce) {
  getNonce(services.service, services.caller, kSyncNonceCall);
  return services.caller->blockForResult(kSyncNonceCall, [&nonce](IRPCValue* value, unsigned userValue) {
    // Another kind of value is taken as an empty nonce; the service then refuses the call.
    if (const auto* text = rpcvalue::as<StringValue>(value, IRPCValue::TYPE_STRING); text && userValue == kSyncNonceCall)
      nonce = text->value;
    delete value;
    return true;
  });
}

void SyncManager::sendUpload() {
  std::string nonce;
  if (!fetchNonce(nonce)) return;
  // The client secret is not among the parameters, only what solveNonceChallenge makes of it and
  // the nonce.
  callAndWait("uploadUserData",
              {createRPCValue(services.account->accountId()), createRPCValue(password), createRPCValue(fileName),
               createRPCValue(package), createRPCValue(nonce),
               createRPCValue(solveNonceChallenge(nonce, services.clientSecret))},
              kSyncUploadCall, [this](IRPCValue* result) { return onUploadResult(result); });
}

void SyncManager::callAndWait(const char* method, const std::vector<IRPCValue*>& params, unsigned userValue,
                              const std::function<bool(IRPCValue*)>& onAnswer) {
  services.service->callRemoteProcedure(method, params, services.caller, userValue, true);
  services.caller->blockForResult(userValue, [userValue, &onAnswer](IRPCValue* result, unsigned answered) {
    // An answer to another call is deleted and counts as handled without reaching onAnswer.
    // onAnswer has to copy what it needs, since the result is deleted right after it.
    const bool handled = answered != userValue || onAnswer(result);
    delete result;
    return handled;
  });
}

bool SyncManager::onUploadResult(IRPCValue* result) {
  const auto* code = rpcvalue::as<IntegerValue>(result, IRPCValue::TYPE_INTEGER);
  if (code && code->value == kSyncDone) {
    operation = IDLE;
    package.clear();
    tell(L"Upload successful.");
    keepTypedPassword();
    return true;
  }
  if (code && code->value == kSyncWrongAccount) {
    // Set before the question, as answerPassword accepts text only in the two password states.
    // package is kept, so the next try goes straight to SEND_UPLOAD.
    operation = UPLOAD_PASSWORD;
    askForPassword();
    tell(L"Wrong account id or password.");
    return true;
  }
  operation = IDLE;
  tell(L"Upload not successful.");
  return true;
}

void SyncManager::sendDownload() {
  fileName = packageNameOf(what);
  std::string nonce;
  if (!fetchNonce(nonce)) return;
  callAndWait("downloadUserData",
              {createRPCValue(services.account->accountId()), createRPCValue(password), createRPCValue(fileName),
               createRPCValue(nonce), createRPCValue(solveNonceChallenge(nonce, services.clientSecret))},
              kSyncDownloadCall, [this](IRPCValue* result) { return onDownloadResult(result); });
}

bool SyncManager::onDownloadResult(IRPCValue* result) {
  auto* answer = const_cast<ObjectValue*>(rpcvalue::as<ObjectValue>(result, IRPCValue::TYPE_OBJECT));
  // An answer that is no object, or a field of another type, ends as a null pointer here and so as
  // an unsuccessful download below.
  const auto* code = answer ? rpcvalue::as<IntegerValue>(getObjectField(answer, "resultCode", IRPCValue::TYPE_INTEGER),
                                                         IRPCValue::TYPE_INTEGER)
                            : nullptr;
  const auto* content = answer ? rpcvalue::as<StringValue>(getObjectField(answer, "content", IRPCValue::TYPE_STRING),
                                                           IRPCValue::TYPE_STRING)
                               : nullptr;
  if (code && code->value == kSyncDone && content) {
    // Stored before the package is applied: the service has accepted the password even if the data
    // turns out to be damaged.
    keepTypedPassword();
    package = content->value;
    operation = APPLY;
    updateState();
    return true;
  }
  if (code && code->value == kSyncWrongAccount) {
    operation = DOWNLOAD_PASSWORD;
    askForPassword();
    tell(L"Wrong account id or password.");
    return true;
  }
  operation = IDLE;
  if (code && code->value == kSyncNothingStored) {
    // This answer also means that the account and password were accepted.
    keepTypedPassword();
    tell(L"Requested data does not exist on remote server.");
    return true;
  }
  tell(L"Download not successful.");
  return true;
}

bool SyncManager::OnEvent(const SEvent& event) {
  if (event.EventType == EET_GUI_EVENT && event.GUIEvent.EventType == gui::EGET_BUTTON_CLICKED) {
    grab();  // a button may hide the dialog
    onButton(event.GUIEvent.Caller);
    drop();
    return true;
  }
  return gui::IGUIElement::OnEvent(event);
}
