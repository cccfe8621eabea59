/*
 * Runs the sign-in and account-creation screens, whose controls are looked up by id in two loaded
 * layouts. processEvent() turns clicks into actions; signIn() and createAccount() check the
 * fields, send their calls through callAndWait(), which blocks until the answer is in, and act on
 * its number. Success ends in stored(), which closes both screens and hands the account to the
 * manager; problems are shown by tell(). The creation screen opens over the sign-in screen, which
 * stays visible beneath it. While waitingForParameters is set, followServiceParameters() has to be
 * called repeatedly to end the wait.
 */
#include "SignInScreens.h"

#include "BlockingProcedureCaller.h"
#include "CMBox.h"
#include "CloudServiceClient.h"
#include "Context.h"
#include "IRPC.h"
#include "IRPCValue.h"
#include "SpinningGUIImage.h"
#include "UpdateManager.h"
#include "accountChecks.h"
#include "diagnostics.h"
#include "nonceAnswer.h"
#include "textWrapping.h"
#include "updateBoxes.h"
#include "utf8.h"

#include <IGUIButton.h>
#include <IGUIEditBox.h>
#include <IGUIEnvironment.h>
#include <IGUISkin.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

namespace {

// User values of the calls.
constexpr unsigned kAuthenticateCall = 0;
constexpr unsigned kNonceCall = 5;
constexpr unsigned kCreateAccountCall = 6;
constexpr wchar_t kPasswordMask = L'\u00B7';
constexpr double kSignInSpinnerRate = -0.3;

// A control the layout lacks reads as an empty string, so the checks treat it like an empty field.
std::string utf8TextOf(irr::gui::IGUIElement* element) {
  return element ? convertWStringToUtf8String(element->getText()) : std::string();
}

// An answer that is no integer becomes -1, which matches none of the codes compared later.
long answerCodeOf(const IRPCValue* value) {
  const auto* code = rpcvalue::as<IntegerValue>(value, IRPCValue::TYPE_INTEGER);
  return code ? code->value : -1;
}

}  // namespace

// The parameter is moved from, so the layouts read the tracker from the member through
// this->services. That relies on services being declared before login and creation in the class.
SignInScreens::SignInScreens(Context* context, UpdateManager& manager, SignInServices services)
    : context(context),
      manager(manager),
      services(std::move(services)),
      login(context, context->getPath("media/GUI/login.gui"), this->services.tracker, "Login"),
      creation(context, context->getPath("media/GUI/createAccount.gui"), this->services.tracker, "CreateAccount") {
  irr::IrrlichtDevice* device = context->getIrrlichtDevice();
  if (irr::gui::IGUIElement* webpage = login.get("webpageBut")) {
    webpage->setText(makeWordWrappedText(webpage->getText(), static_cast<unsigned>(webpage->getRelativePosition().getWidth()),
                                         device->getGUIEnvironment()->getSkin()->getFont(), false, true)
                         .c_str());
  }
  for (FullscreenLayout* screen : {&login, &creation}) {
    // Both screens are asked for all three ids; those a screen does not have give null and are
    // skipped.
    for (const char* id : {"passEdit", "epass", "erepeatpass"}) {
      if (auto* edit = static_cast<irr::gui::IGUIEditBox*>(screen->get(id))) edit->setPasswordBox(true, kPasswordMask);
    }
  }
  irr::video::ITexture* waiting = device->getVideoDriver()->getTexture(context->getPath("media/waiting.png").c_str());
  // As a child of the login window the spinner is drawn only while that screen is shown.
  spinner = new SpinningGUIImage(kSignInSpinnerRate, context->getDrawer(), waiting, device->getGUIEnvironment(), 1.0f,
                                 true, -1, irr::video::SColor(0xffffffff), nullptr, login.getWindow(),
                                 login.specialRectangle("swait"));
  // The plain eye stands for a masked field, matching the fields' state set above and the choice
  // in togglePassword().
  login.style("bshowpass", "eyeNormal");
  login.style("cancelBut", "cancellation");
  login.style("connectBut", "confirmation");
  creation.style("bcancel", "cancellation");
  creation.style("bcreate", "confirmation");
  creation.style("bshow", "eyeNormal");
  // Needs the spinner, which it hides, so it cannot move above its creation.
  updateCreateAccountGUI(manager.createsAccountInApp());
  irr::gui::IGUIElement* wait = login.get("twait");
  // Without a service the waiting text is replaced for good; open() then shows this notice in its
  // place.
  if (wait && !hasService()) wait->setText(CloudServiceClient::offNotice);
}

SignInScreens::~SignInScreens() = default;

void SignInScreens::updateCreateAccountGUI(bool createInApp) {
  diag("createAccountInApp: %d\n", createInApp ? 1 : 0);
  // The button and the hint exclude each other: one opens the creation screen, the other points to
  // the web site.
  if (irr::gui::IGUIElement* webpage = login.get("webpageBut")) webpage->setVisible(createInApp);
  if (irr::gui::IGUIElement* hint = login.get("thomepage")) hint->setVisible(!createInApp);
  if (irr::gui::IGUIElement* wait = login.get("twait")) wait->setVisible(false);
  spinner->setVisible(false);
  waitingForParameters = false;
}

void SignInScreens::followServiceParameters() {
  // Acts once for each wait, because updateCreateAccountGUI() clears the flag. Without a service
  // the flag is not set, so the notice stays.
  if (waitingForParameters && manager.hasGlobalFeatures()) updateCreateAccountGUI(manager.createsAccountInApp());
}

// Until the service's parameters are known, the waiting text and the spinner stand where account
// creation is offered; without a service, the text that says so stands there for good.
void SignInScreens::open(bool parametersKnown) {
  if (!hasService() || !parametersKnown) {
    for (const char* id : {"thomepage", "webpageBut"}) {
      if (irr::gui::IGUIElement* element = login.get(id)) element->setVisible(false);
    }
    if (irr::gui::IGUIElement* wait = login.get("twait")) wait->setVisible(true);
  }
  // Only a service can still deliver the parameters, so only then do the spinner and the flag
  // start a wait.
  if (hasService() && !parametersKnown) {
    spinner->setVisible(true);
    waitingForParameters = true;
  }
  login.show(true);
}

void SignInScreens::hide() {
  login.show(false);
  creation.show(false);
}

irr::gui::IGUIButton* SignInScreens::backButton() const {
  // Tested first because the sign-in screen is still visible under the creation screen; the back
  // key must close the upper one.
  if (creation.isVisible()) return static_cast<irr::gui::IGUIButton*>(creation.get("bcancel"));
  if (login.isVisible()) return static_cast<irr::gui::IGUIButton*>(login.get("cancelBut"));
  return nullptr;
}

SignInScreens::Outcome SignInScreens::processEvent(const irr::SEvent& event) {
  if (event.EventType != irr::EET_GUI_EVENT || event.GUIEvent.EventType != irr::gui::EGET_BUTTON_CLICKED)
    return NOT_HANDLED;
  irr::gui::IGUIElement* caller = event.GUIEvent.Caller;
  // A missing control also looks up as null, so a null caller would match it in the comparisons
  // below.
  if (!caller) return NOT_HANDLED;
  if (caller == login.get("cancelBut")) {
    login.show(false);
    return LEAVE_MANAGER;
  }
  if (caller == login.get("bshowpass")) {
    togglePassword("bshowpass", {"passEdit"});
  } else if (caller == login.get("connectBut")) {
    // While the manager's service is busy the click is swallowed: nothing is sent, yet it counts
    // as handled.
    if (manager.getServiceState() == UpdateManager::SERVICE_IDLE) signIn();
  } else if (caller == login.get("webpageBut")) {
    creation.show(true);
  } else if (caller == creation.get("bcancel")) {
    creation.show(false);
  } else if (caller == creation.get("bshow")) {
    togglePassword("bshow", {"epass", "erepeatpass"});
  } else if (caller == creation.get("bcreate")) {
    createAccount();
  } else {
    return NOT_HANDLED;
  }
  return HANDLED;
}

// The new mode comes from the first field, so both fields always show alike.
void SignInScreens::togglePassword(const char* buttonId, std::initializer_list<const char*> editIds) {
  // The screen is the one that owns the button, so the ids in editIds must belong to that screen
  // too. The list must not be empty, as its first entry is read next.
  FullscreenLayout& screen = login.get(buttonId) ? login : creation;
  auto* first = static_cast<irr::gui::IGUIEditBox*>(screen.get(*editIds.begin()));
  if (!first) return;
  // Holds the new state: a masked field gives false, so the text becomes readable and the button
  // gets the crossed eye.
  const bool masked = !first->isPasswordBox();
  for (const char* id : editIds) {
    if (auto* edit = static_cast<irr::gui::IGUIEditBox*>(screen.get(id))) edit->setPasswordBox(masked, kPasswordMask);
  }
  screen.style(buttonId, masked ? "eyeNormal" : "eyeCrossedNormal");
}

void SignInScreens::signIn() {
  const std::string account = utf8TextOf(login.get("accountEdit"));
  const std::string password = utf8TextOf(login.get("passEdit"));
  // An empty text means that the input passed; otherwise it is the message to show, and nothing is
  // sent.
  const std::wstring problem = signInProblem(account, password);
  if (!problem.empty()) return tell(problem, false);
  long code = -1;
  // The lambda writes to a local variable by reference, which works because callAndWait() returns
  // only after the wait is over.
  const bool answered = callAndWait(
      "authenticate", {createRPCValue(account), createRPCValue(password), createRPCValue(services.deviceId)},
      kAuthenticateCall, [&code](const IRPCValue* value) {
        code = answerCodeOf(value);
        return true;
      });
  if (!answered) return;
  if (code == 1) return tell(L"Incorrect password. Please try again...", true);
  if (code == 2) return tell(L"Incorrect account id. Please try again...", true);
  if (code == 0) stored(account, password);
}

void SignInScreens::createAccount() {
  // The trimmed id is the one checked, sent and later stored; the password is taken as typed.
  const std::string account = trimmedAccountId(utf8TextOf(creation.get("eaccountid")));
  const std::string password = utf8TextOf(creation.get("epass"));
  const std::wstring problem = newAccountProblem(account, password, utf8TextOf(creation.get("erepeatpass")));
  if (!problem.empty()) return tell(problem, true);
  std::string nonce;
  bool gotNonce = false;
  // getNonce() sends this request itself, so callAndWait() gets a null method and only waits for
  // the answer with the same user value.
  if (services.service) getNonce(services.service, services.caller, kNonceCall);
  const bool answered = callAndWait(nullptr, {}, kNonceCall, [&](const IRPCValue* value) {
    const auto* text = rpcvalue::as<StringValue>(value, IRPCValue::TYPE_STRING);
    // Tells an answer of the wrong type from a string; without a string the creation call is not
    // sent.
    gotNonce = text != nullptr;
    if (text) nonce = text->value;
    return gotNonce;
  });
  if (!answered || !gotNonce) return;
  long code = -1;
  if (!callAndWait("createAccount",
                   {createRPCValue(account), createRPCValue(password), createRPCValue(nonce),
                    createRPCValue(solveNonceChallenge(nonce, services.clientSecret)), new IntegerValue(0)},
                   kCreateAccountCall, [&code](const IRPCValue* value) {
                     code = answerCodeOf(value);
                     return true;
                   })) {
    return;
  }
  // The codes differ from those of signIn(): there 0 is success, here 0 is a refused nonce, 1 an
  // existing account and 2 success.
  if (code == 0) return tell(L"Error: Bad nonce, please try again.", true);
  if (code == 1) {
    return tell(L"Error: Account already exists. Please try to log in instead creating a new account.\nIf you forgot "
                L"your password, reset it on " +
                    convertUtf8ToWString(services.site) + L"/login/ or write to support@vantrel.invalid.",
                true);
  }
  if (code == 2) stored(account, password);
}

// Takes over params: they go to the service with the call, or are deleted here when there is
// nothing to send it with. With a null method nobody deletes them, so the list must then be empty.
bool SignInScreens::callAndWait(const char* method, const std::vector<IRPCValue*>& params, unsigned userValue,
                                const std::function<bool(const IRPCValue*)>& onAnswer) {
  if (!hasService() || !services.caller) {
    for (IRPCValue* param : params) delete param;
    tell(CloudServiceClient::offNotice, true);
    return false;
  }
  if (method) services.service->callRemoteProcedure(method, params, services.caller, userValue, true);
  return services.caller->blockForResult(userValue, [userValue, &onAnswer](IRPCValue* value, unsigned answered) {
    // An answer to another call is not passed to onAnswer, which is why the user values must
    // differ. The value is deleted in either case, so onAnswer has to copy what it needs.
    const bool handled = answered == userValue && onAnswer(value);
    delete value;
    return handled;
  });
}

void SignInScreens::stored(const std::string& account, const std::string& password) {
  // Closed first, so isOpen() is already false while the manager saves the account.
  hide();
  manager.saveSubId(account, password);
}

// Opens a box with only an OK button and returns without waiting for it; openBox then names the
// newest one.
void SignInScreens::tell(const std::wstring& text, bool covering) {
  openBox = openUpdateBox(context->getIrrlichtDevice(), text, 0.75f, 0.75f, L"OK", nullptr, covering);
}
