/*
 * Runs the screens that hold up their caller until the user is done, and owns the life of the
 * manual window. Forms and the manual both fill a LambdaModalContent with callbacks and hand it to
 * runModal, which returns once done reports true or the loop ends otherwise. The manual window is
 * built hidden, shown by setManualVisible and waited for by blockForManualExit; while it shows,
 * its Ok button stands in as the receiver's back button. After a screen size change the window has
 * to be removed and built again.
 */
#include "PanelForms.h"

#include "AMLBox.h"
#include "ConstantLanguagePhrases.h"
#include "Context.h"
#include "EventReceiver.h"
#include "IManualView.h"
#include "IPageFrame.h"
#include "IniEditor.h"
#include "IniFile.h"
#include "InputSystem.h"
#include "LambdaModalContent.h"
#include "LanguageManager.h"
#include "MessageArea.h"
#include "PanelSettingsConfigurator.h"
#include "Skin.h"
#include "diagnostics.h"
#include "guiUtilities.h"
#include "runModal.h"
#include "stringUtils.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IGUIWindow.h>
#include <IrrlichtDevice.h>

#include <utility>

using namespace irr;

// The device must already have its GUI environment, because the pointer is fetched once here and
// kept.
PanelForms::PanelForms(Context* context, PanelManagerServices::ManualViewMaker makeManualView, MessageArea& messages,
                       IPageFrame& frame, LayoutEditorServices layoutEditor)
    : context(context),
      makeManualView(std::move(makeManualView)),
      messages(messages),
      frame(frame),
      layoutEditor(std::move(layoutEditor)),
      gui(context->getIrrlichtDevice()->getGUIEnvironment()) {}

void PanelForms::buildManualWindow(int W, int H) {
  const int bw = context->getRecommendedButtonWidth();
  const int bh = context->getRecommendedButtonHeight();
  manualWindowRect = core::rect<int>(0, 0, W - 1, H - 1);
  manualWindow = gui->addWindow(manualWindowRect, false, L"", nullptr, -1);
  manualWindow->setDrawTitlebar(false);
  manualOkButton = gui->addButton(core::rect<int>(W / 2 - bw / 2, H - 10 - bh, W / 2 + bw / 2, H - 10), manualWindow, -1,
                                  L"Ok");
  if (makeManualView) {
    // The view ends 10 pixels above the Ok button: its lower edge is H - 20 - bh and the button
    // starts at H - 10 - bh.
    manualView = makeManualView(gui, manualWindow, core::rect<int>(10, 10, W - 10, H - 20 - bh), "index.hti",
                                         static_cast<int>(0.3 * W), bh, context->getPath("media/doc"));
    // Gives up the creator's reference; the GUI tree keeps the view alive, and the pointer is good
    // until the window is removed.
    manualView->drop();
  }
  // With no close button, the window is left through hideManual, which also restores the back
  // button.
  manualWindow->getCloseButton()->setVisible(false);
  manualWindow->setVisible(false);
  savedBackButton = nullptr;
}

void PanelForms::removeManualWindow() {
  if (!manualWindow) return;
  // Takes the button and the view along as children of the window, so their pointers are cleared
  // with it.
  manualWindow->remove();
  manualWindow = nullptr;
  manualOkButton = nullptr;
  manualView = nullptr;
}

void PanelForms::routeToManual(const SEvent& event) {
  if (event.EventType == EET_GUI_EVENT && event.GUIEvent.EventType == gui::EGET_BUTTON_CLICKED &&
      event.GUIEvent.Caller == manualOkButton) {
    hideManual();
  }
  // Undoes a move of the window by the event just handled, such as a drag.
  if (isManualVisible()) manualWindow->setRelativePosition(manualWindowRect);
}

void PanelForms::hideManual() {
  manualWindow->setVisible(false);
  // Gives the back button its previous target again; without this it would keep pointing at the
  // hidden manual's Ok button.
  if (EventReceiver* receiver = context->getEventReceiver()) receiver->setBackButton(savedBackButton);
}

// Needs a built window that is still hidden: a second call while it shows would save the Ok button
// itself as the one to restore.
void PanelForms::setManualVisible() {
  manualWindow->setVisible(true);
  if (EventReceiver* receiver = context->getEventReceiver()) {
    savedBackButton = receiver->getBackButton();
    receiver->setBackButton(manualOkButton);
  }
  gui->setFocus(manualWindow);
  bringToFrontRecursive(manualWindow);
}

bool PanelForms::isManualVisible() const { return manualWindow && manualWindow->isVisible(); }

void PanelForms::blockForManualExit() {
  // Holds back the applying of a screen change while the manual's loop runs; released as the last
  // step, after the message setting is back.
  context->grabResizeLock();
  // Remembered so that messages which were already off stay off afterwards.
  const bool accepted = messages.isAcceptMessagesEnabled();
  messages.setAcceptMessagesEnabled(false);
  messages.hideBox();
  messages.removeAllMessages();
  LambdaModalContent screen;
  // Events go through the page frame, not straight to the window, so the normal routing gets to
  // see the click on Ok.
  screen.onEvent = [this](const SEvent& event) { frame.processEvent(event); };
  bool changed = false;
  screen.done = [this, &changed] { return changed || !isManualVisible(); };
  // Either kind of change ends the loop. After an applied one the window is left alone here.
  screen.onChange = [this, &changed](bool applied) {
    changed = true;
    // The change is applied once the lock is free: the manual closes as if left with Ok.
    if (!applied) hideManual();
  };
  screen.onDraw = [this] { gui->drawAll(); };
  runModal(modalLoopOf(context, video::SColor(0xff000000)), screen);
  messages.setAcceptMessagesEnabled(accepted);
  context->dropResizeLock();
}

void PanelForms::gotoAMLManualPage(const std::string& page) const {
  // Checked before the name is appended to the manual's directory, so a page with a parent
  // component never reaches gotoFile.
  if (page.empty() || hasParentComponent(page)) {
    diag("goto aml: refused page outside the manual: %s\n", page.c_str());
    return;
  }
  // Without a language manager the box gets an empty language name and the plain "OK" caption.
  const std::string language = lmgr ? lmgr->getLanguageDirectoryName(lmgr->getCurrentLanguageIndex()) : "";
  // Built at the first call and kept, as the fallback when the current language has no phrase for
  // the button.
  static const ConstantLanguagePhrases defaults(std::vector<ConstantLanguagePhrases::Phrase>{{L"OK", L"OK"}});
  const std::wstring ok = lmgr ? lmgr->getPhrases()->getPhrase(L"OK", &defaults) : L"OK";
  const irr::s32 buttonStyle = context->skin ? context->skin->getButtonStyle("lightNormal") : -1;
  // The GUI tree holds the box, which closes itself.
  video::SColor black(0xff000000);
  auto* box = new AMLBox(context, 9, 4, 11, nullptr, language, 1.0f, 1.0f, ok.c_str(), buttonStyle, true, -1, &black);
  box->gotoFile(context->getPath("media/amlDoc/" + page));
  box->setNotClipped(true);
  box->updateAbsolutePosition();
  diag("goto aml: %s\n", page.c_str());
}

bool PanelForms::runIniSetup(IniFile* ini, const std::string& section, const std::wstring& descriptor) {
  IniEditor editor(context, section, descriptor, nullptr);
  editor.edit(ini);
  const bool result = runIniEditor(editor);
  // Written after the form has closed, whether it was confirmed or not.
  ini->set(section, "SensorCount", "0");
  return result;
}

bool PanelForms::runIniEditor(IniEditor& editor) {
  // The callbacks refer to the editor and to this local object, which works because runModal
  // returns before either goes away.
  LambdaModalContent screen;
  screen.onEvent = [&editor](const SEvent& event) { editor.processEvent(event); };
  screen.done = [&editor] { return !editor.isVisible(); };
  // The form was laid out for the old screen, and a change about to be applied would rebuild the
  // panels under the caller: either way the form closes unconfirmed.
  screen.onChange = [&editor](bool) { editor.cancelEdit(); };
  // The order is the stacking: the GUI first, then the form over it, the frame's late drawing, and
  // the input system on top.
  screen.onDraw = [this, &editor] {
    gui->drawAll();
    editor.render();
    frame.RenderAfterGUI();
    if (context->inputSystem) context->inputSystem->render();
  };
  runModal(modalLoopOf(context, video::SColor(0xff808080)), screen);
  // Read after the loop, when the form has settled; a cancelled edit reports no success.
  return editor.lastSuccess();
}

// The configurator exists only for this call, so each run starts from a new one.
bool PanelForms::selectPanelSettings() { return PanelSettingsConfigurator(context, layoutEditor).selectPanelSettings(); }
