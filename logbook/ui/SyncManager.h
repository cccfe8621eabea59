#ifndef VANTREL_SYNCMANAGER_H
#define VANTREL_SYNCMANAGER_H

#include <IGUIElement.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class BlockingProcedureCaller;
class CMBox;
class Context;
class EditBoxDialog;
class GUI;
class IRPC;
class IRPCValue;
class IServiceAccount;
class IniFile;
namespace irr {
namespace gui {
class IGUIButton;
}
}  // namespace irr

// One kind of the user's data: its text as its owner gives it, and how the owner takes a text
// back (replacing its data, or merging when asked); false when the owner could not take it.
struct UserDataOwner {
  std::function<std::string()> exportText;
  std::function<bool(const std::string& text, bool merge)> importText;
};

struct SyncServices {
  // Aircraft profiles with their checklists, flight plans, the logbook, the panel layout.
  std::array<UserDataOwner, 4> owners;
  // The signed-in account; null or empty when the user has not signed in.
  IServiceAccount* account = nullptr;
  // The online service and the modal wait for its answers; null without a service.
  IRPC* service = nullptr;
  BlockingProcedureCaller* caller = nullptr;
  // The secret of the answers to the service's one-time values; empty turns the service off.
  std::string clientSecret;
  // Loads the help page into the manual and shows it.
  std::function<void(const std::string&)> showHelp;
};

// The dialog that moves one kind of the user's data at a time between the device and a package
// file or the user's account on the online service. A package is checked whole before anything is
// replaced with it; a password typed for a transfer is stored only once the service accepted it.
// The GUI root owns it; it hides itself and is shown again.
class SyncManager : public irr::gui::IGUIElement {
 public:
  enum Operation {
    IDLE = 0,
    IMPORT_ASKED = 1,
    EXPORT = 2,
    DOWNLOAD_ASKED = 3,
    UPLOAD = 4,
    SEND_UPLOAD = 5,
    UPLOAD_PASSWORD = 6,
    APPLY = 7,
    CHOOSE_IMPORT = 8,
    DOWNLOAD = 9,
    DOWNLOAD_PASSWORD = 10,
    SEND_DOWNLOAD = 11
  };
  enum Kind { AIRCRAFTS = 0, FLIGHTPLANS = 1, LOGBOOK = 2, PANEL = 3 };

  SyncManager(Context* context, SyncServices services);
  ~SyncManager() override;

  bool OnEvent(const irr::SEvent& event) override;
  // Advances the operation as far as it goes without the user.
  void updateState();
  void askForPassword();

  // The package name of a kind ("export.logbook"), also the name kept on the service.
  static std::string packageNameOf(int kind);
  // The file chooser's filter of a kind; any row above the logbook's gives the panel layout's.
  static std::string fileFilterOf(int kind);
  // The chosen file name with the package's extension appended unless it has it already.
  static std::string withPackageExtension(const std::string& path, int kind);

  // What the dialog's parts do, as the user reaches them.
  void exportTo(const std::string& path);
  void importFrom(const std::string& path);
  void answerPassword(const std::wstring& text, bool ok);

  irr::gui::IGUIElement* getElement(const std::string& id) const;
  Operation getOperation() const { return operation; }
  // The message box opened last; valid until it is answered.
  CMBox* getOpenBox() const { return openBox; }
  // The replace-or-merge question while it is open: Delete all, Merge with remote data, Cancel.
  const std::vector<irr::gui::IGUIButton*>& getChoiceButtons() const { return choiceButtons; }
  EditBoxDialog* getPasswordDialog() const { return passwordDialog; }

 private:
  void build();
  void onButton(irr::gui::IGUIElement* button);
  void start(Operation requested);
  void makePackage();
  void openChooser(bool save);
  void openChoice();
  void choose(size_t button);
  void closeChoice();
  void apply();
  // Sends the call and waits for its answer; false when no answer was handled.
  bool fetchNonce(std::string& nonce);
  void sendUpload();
  // Sends the call and waits for its answer, which onAnswer reads (the caller deletes it).
  void callAndWait(const char* method, const std::vector<IRPCValue*>& params, unsigned userValue,
                   const std::function<bool(IRPCValue*)>& onAnswer);
  void sendDownload();
  bool onUploadResult(IRPCValue* result);
  bool onDownloadResult(IRPCValue* result);
  // Once the service accepted the password typed for this transfer, it becomes the stored one.
  void keepTypedPassword();
  void tell(const std::wstring& text);

  Context* context;
  SyncServices services;
  irr::gui::IGUIElement* window = nullptr;
  std::unique_ptr<IniFile> layoutFile;
  std::unique_ptr<GUI> layout;
  Operation operation = IDLE;
  int what = 0;
  std::string fileName;
  std::string package;
  std::string password;
  bool passwordTyped = false;
  bool merge = false;
  CMBox* openBox = nullptr;
  EditBoxDialog* passwordDialog = nullptr;
  irr::gui::IGUIElement* choiceWindow = nullptr;
  irr::gui::IGUIElement* spentChoice = nullptr;
  std::vector<irr::gui::IGUIButton*> choiceButtons;
  // Answers of dialogs that outlive the dialog find it gone.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

#endif
