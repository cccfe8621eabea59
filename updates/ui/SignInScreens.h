#ifndef VANTREL_SIGNINSCREENS_H
#define VANTREL_SIGNINSCREENS_H

#include "FullscreenLayout.h"

#include <IEventReceiver.h>

#include <functional>
#include <string>

class AppTracker;
class BlockingProcedureCaller;
class CMBox;
class Context;
class IRPC;
class IRPCValue;
class SpinningGUIImage;
class UpdateManager;
namespace irr {
namespace gui {
class IGUIButton;
}
}  // namespace irr

// The online service as the sign-in reaches it; without a service or its wait nothing is sent.
struct SignInServices {
  IRPC* service = nullptr;
  BlockingProcedureCaller* caller = nullptr;
  // The secret of the answers to the service's one-time values.
  std::string clientSecret;
  std::string deviceId;
  // The maker's site, for the password-reset hint.
  std::string site;
  // The usage statistics; null for none.
  AppTracker* tracker = nullptr;
};

// The sign-in screen (media/GUI/login.gui) and the account-creation screen
// (media/GUI/createAccount.gui) of the download manager. Input is checked before anything is
// sent; the service's answers are waited for modally. A successful sign-in or creation stores the
// account through the manager (the password in a file only its owner may read), closes both
// screens and asks for the package offer. The password is never logged or shown unless the pilot
// unmasks it.
class SignInScreens {
 public:
  enum Outcome { NOT_HANDLED, HANDLED, LEAVE_MANAGER };

  SignInScreens(Context* context, UpdateManager& manager, SignInServices services);
  ~SignInScreens();
  SignInScreens(const SignInScreens&) = delete;
  SignInScreens& operator=(const SignInScreens&) = delete;

  // Shows the sign-in screen; until the service's parameters are known, a waiting text and the
  // spinner stand where account creation is offered; without a service, the text that says so.
  void open(bool parametersKnown);
  // Offers the creation of an account in the program or points to the web site instead.
  void updateCreateAccountGUI(bool createInApp);
  // Ends the wait for the service's parameters once the manager has its answer.
  void followServiceParameters();
  Outcome processEvent(const irr::SEvent& event);
  void signIn();
  void createAccount();
  // The button the platform's back key presses while a screen of these is open; null otherwise.
  irr::gui::IGUIButton* backButton() const;
  bool isOpen() const { return login.isVisible() || creation.isVisible(); }
  bool hasService() const { return services.service != nullptr; }
  void hide();

  FullscreenLayout& getLogin() { return login; }
  FullscreenLayout& getCreation() { return creation; }
  CMBox* getOpenBox() const { return openBox; }

 private:
  void tell(const std::wstring& text, bool covering);
  // Sends the call and waits; onAnswer reads the answer (deleted afterwards). False without an answer.
  bool callAndWait(const char* method, const std::vector<IRPCValue*>& params, unsigned userValue,
                   const std::function<bool(const IRPCValue*)>& onAnswer);
  void togglePassword(const char* buttonId, std::initializer_list<const char*> editIds);
  void stored(const std::string& account, const std::string& password);

  Context* context;
  UpdateManager& manager;
  SignInServices services;
  FullscreenLayout login;
  FullscreenLayout creation;
  SpinningGUIImage* spinner = nullptr;
  CMBox* openBox = nullptr;
  bool waitingForParameters = false;
};

#endif
