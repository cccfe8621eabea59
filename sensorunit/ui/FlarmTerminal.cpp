/*
 * Shows the port's text in a full-screen window and passes typed commands and firmware updates to
 * the functions it was given. Each rendered frame polls for received text, which is wrapped, added
 * to the stored text and arranged anew for display. Button and Enter events lead to sending,
 * pausing, help, closing or the flash question. A confirmed flash only sets a flag, and the next
 * frame then runs the update to its end inside the render call. Closing removes the element from
 * the GUI tree, so nothing may use its members afterwards.
 */
#include "FlarmTerminal.h"

#include "AggregateGUIElement.h"
#include "BeautifulGUIText.h"
#include "CMBox.h"
#include "Context.h"
#include "EmptyGUIElement.h"
#include "GUI.h"
#include "IniFile.h"
#include "ProgressDialog.h"
#include "ScrollBar.h"
#include "assetFiles.h"
#include "diagnostics.h"
#include "guiUtilities.h"
#include "iniSection.h"
#include "terminalScrollback.h"
#include "textWrapping.h"
#include "utf8.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IGUIFont.h>
#include <IGUISkin.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <utility>

using namespace irr;

namespace {

const core::rect<s32> kTerminalNoRect(0, 0, 0, 0);
const wchar_t* const kFlashQuestion =
    L"Do you want to flash the latest Flarm firmware?\nThis only works if Flarm hardware is present.\nExpires: ";
const wchar_t* const kFlashProgress = L"Executing Flarm Update...\nThis will take a long time. Do not exit.";

}  // namespace

const wchar_t* const FlarmTerminal::HELP_TEXT =
    L"The GNSS/Flarm Terminal shows the raw output which can be useful for diagnosis.\nIf the Flarm Firmware is "
    L"expired please press the corresponding button to update.\nIf there's no suitable update available please "
    L"update Vantrel first.";

// Hangs the element under the root GUI element at full screen size. The size is remembered because
// the layout is computed only once, for this screen. Of the three functions only fetch may be
// empty; send and update are called without a test.
FlarmTerminal::FlarmTerminal(Context* context_, Send send_, Fetch fetch_, Update update_)
    : IGUIElement(gui::EGUIET_ELEMENT, context_->getIrrlichtDevice()->getGUIEnvironment(),
                  context_->getIrrlichtDevice()->getGUIEnvironment()->getRootGUIElement(), -1,
                  core::rect<s32>(core::position2di(0, 0),
                                  context_->getIrrlichtDevice()->getVideoDriver()->getScreenSize())),
      context(context_),
      send(std::move(send_)),
      fetch(std::move(fetch_)),
      update(std::move(update_)),
      screenSize(context_->getIrrlichtDevice()->getVideoDriver()->getScreenSize()) {
  IrrlichtDevice* device = context->getIrrlichtDevice();
  gui::IGUIEnvironment* environment = device->getGUIEnvironment();
  const core::rect<s32> whole = getRelativePosition();
  window = addFramelessWindow(environment, whole, WindowDragging::FIXED, false, this);
  IniFile description;
  readIniWithAssetSupport(device->getFileSystem(), context->getPath("media/GUI/terminal.gui"), description);
  layout = std::make_unique<GUI>(environment, &description, whole, window, false);
  commandLine = layout->getElement("eCmdLine");
  sendButton = layout->getElement("bsend");
  closeButton = layout->getElement("bclose");
  flashButton = layout->getElement("bflash");
  helpButton = layout->getElement("bhelp");
  pauseButton = layout->getElement("bpause");
  terminalArea = layout->getSpecialRectangle("sterminal");
  const core::rect<s32> scrollArea = layout->getSpecialRectangle("sscroll");

  // Filling the text with line breaks first lets its full height be measured, so the row gets its
  // final size before anything arrives. A text 3000 pixels high in an area of 600 gives a space of
  // 5.0. Without a font or with an empty area, 1.0 avoids the null access and the division by
  // zero.
  text.assign(terminalscrollback::MAX_SEGMENTS, L'\n');
  gui::IGUIFont* font = environment->getSkin()->getFont();
  const f32 space = font && terminalArea.getHeight() > 0
                        ? static_cast<f32>(font->getDimension(text.c_str()).Height) / terminalArea.getHeight()
                        : 1.0f;
  diag("space: %f\n", static_cast<double>(space));
  auto* container = new AggregateGUIElement(environment, 1.0f, 1.0f, 1.0f, 1.0f, false, false, true, {}, {}, false,
                                            -1, nullptr, window, terminalArea);
  // The row is as high as the measured text. Its width is split into a margin of 0.005 and the
  // text with 0.995.
  auto* row = new AggregateGUIElement(environment, space, 1.0f, space, 1.0f, false, true, false, {}, {}, false, -1,
                                      nullptr, nullptr, kTerminalNoRect);
  row->addSubElement(
      new EmptyGUIElement(environment, 0.005f, 1.0f, 0.005f, 1.0f, false, false, -1, nullptr, nullptr, kTerminalNoRect));
  textElement = new BeautifulGUIText(L"", 0.0f, nullptr, false, false, environment, 0.995f, -1, 1.0f, nullptr,
                                     nullptr, kTerminalNoRect);
  row->addSubElement(textElement);
  container->addSubElement(row);
  auto* bar = new ScrollBar(environment, 1.0f, false, -1, nullptr, window, scrollArea);
  bar->linkToScrollable(container);
  shown = arrangeTerminalText(text);
  textElement->setText(shown.c_str());
}

// Defined here because the unique_ptr needs the complete GUI type, which the header only declares.
FlarmTerminal::~FlarmTerminal() = default;

gui::IGUIElement* FlarmTerminal::getElement(const std::string& id) const { return layout->getElement(id); }

void FlarmTerminal::OnPostRender(u32 timeMs) {
  IGUIElement::OnPostRender(timeMs);
  if (flashRequested) {
    // Cleared before the run, so one answer starts one update.
    flashRequested = false;
    runFlash();
  }
  // Polled during a pause too: what arrives then is taken from the source and dropped, not kept
  // for later.
  const std::string received = fetch ? fetch() : std::string();
  if (!received.empty()) addTerminalContent(convertUtf8ToWString(received));
}

void FlarmTerminal::addTerminalContent(const std::wstring& added) {
  if (paused) return;
  gui::IGUIFont* font = Environment->getSkin()->getFont();
  // Slightly narrower than the text element's 99.5 percent, so wrapped lines fit: 990 of 1000
  // pixels against 995.
  const unsigned width = static_cast<unsigned>(terminalArea.getWidth() * 99 / 100);
  // Only the new part is wrapped, since the stored text already went through this step.
  text += font ? makeWordWrappedText(added, width, font, false, false) : added;
  shown = arrangeTerminalText(text);
  textElement->setText(shown.c_str());
}

void FlarmTerminal::addEditBoxTerminalContent() {
  const std::wstring typed = commandLine ? commandLine->getText() : L"";
  // An empty command still sends a bare line end and is echoed as a line with one space.
  const std::wstring echo = (typed.empty() ? L" " : L"") + typed + L"\n";
  // After a failure the typed command stays in the box for another try. During a pause a sent
  // command is cleared, but its echo is dropped.
  if (!send(convertWStringToUtf8String(typed) + "\r\n")) {
    showMessage(L"Error while sending");
    return;
  }
  addTerminalContent(echo);
  if (commandLine) commandLine->setText(L"");
}

bool FlarmTerminal::OnEvent(const SEvent& event) {
  // The own buttons come first. After either kind of closing, true is returned at once, so the
  // base class isn't called on a removed element.
  if (event.EventType == EET_GUI_EVENT && onGUIEvent(event.GUIEvent)) return true;
  if (closedByScreenChange()) return true;
  return IGUIElement::OnEvent(event);
}

bool FlarmTerminal::onGUIEvent(const SEvent::SGUIEvent& event) {
  const bool clicked = event.EventType == gui::EGET_BUTTON_CLICKED;
  if ((clicked && event.Caller == sendButton) ||
      (event.EventType == gui::EGET_EDITBOX_ENTER && event.Caller == commandLine)) {
    addEditBoxTerminalContent();
    return true;
  }
  if (clicked && event.Caller == closeButton) {
    close();
    return true;
  }
  if (clicked && event.Caller == pauseButton) {
    // The label names what the next click will do, and is chosen from the state before it flips:
    // pausing shows Continue.
    pauseButton->setText(paused ? L"Pause" : L"Continue");
    paused = !paused;
  } else if (clicked && event.Caller == helpButton) {
    showMessage(HELP_TEXT);
  } else if (clicked && event.Caller == flashButton) {
    askToFlash();
  }
  // Pause, help and flash clicks are handled but not consumed, so they go on to the base class.
  return false;
}

void FlarmTerminal::askToFlash() {
  IniFile ini;
  readIniWithAssetSupport(context->getIrrlichtDevice()->getFileSystem(), context->getPath("media/Flarm/flarm.ini"),
                          ini);
  const auto& latest = ini.getSection("latest");
  // Kept as a member because the flash runs in a later frame. If the entry is missing the name is
  // empty, the question shows 0/0, and runFlash reports that it can't load the firmware.
  firmwareFile = getFromIniSection(latest, "file", std::string());
  const int year = getFromIniSection(latest, "expireYear", 0);
  const int month = getFromIniSection(latest, "expireMonth", 0);
  const std::wstring question = kFlashQuestion + std::to_wstring(month) + L"/" + std::to_wstring(year);
  pendingQuestion = new CMBox(context->getIrrlichtDevice(), question, 0.75f, 0.75f, L"Yes", L"No", -1, -1, true,
                              gui::EGUIA_CENTER, gui::EGUIA_CENTER);
  // The box runs its callback inside its own event: the flash starts with the next frame.
  pendingQuestion->setPositiveCallback([this] {
    pendingQuestion = nullptr;
    flashRequested = true;
  });
  // Both answers clear the pointer, so getPendingQuestion doesn't hand out an answered box.
  pendingQuestion->setNegativeCallback([this] { pendingQuestion = nullptr; });
}

void FlarmTerminal::runFlash() {
  std::string file;
  if (firmwareFile.empty() ||
      !loadFileWithAssetSupportIntoString(context->getIrrlichtDevice()->getFileSystem(),
                                          context->getPath("media/Flarm/" + firmwareFile), file)) {
    showMessage(L"Unable to load firmware.");
    return;
  }
  std::wstring outcome;
  {
    // The inner block ends the progress dialog before the outcome is shown in a message box.
    ProgressDialog progress(context);
    progress.setGUIVisible(true);
    progress.hideOtherGUI();
    // The update blocks this frame and calls the function to keep the dialog drawn. A true from
    // renderAll is inverted and tells the update to stop.
    outcome = update(file, [&progress] { return !progress.renderAll(kFlashProgress, 0.0, false, false); });
    progress.setGUIVisible(false);
    progress.showOtherGUI();
  }
  if (!outcome.empty()) showMessage(outcome);
}

void FlarmTerminal::showMessage(const std::wstring& message) {
  new CMBox(context->getIrrlichtDevice(), message, 0.75f, 0.75f, L"OK", nullptr, -1, -1, true, gui::EGUIA_CENTER,
            gui::EGUIA_CENTER);
}

bool FlarmTerminal::closedByScreenChange() {
  // The sizes taken from the layout fit only the screen it was built for, so a change closes the
  // terminal instead of rearranging it.
  if (Environment->getVideoDriver()->getScreenSize() == screenSize) return false;
  close();
  return true;
}

void FlarmTerminal::close() {
  // Without a parent the element is already out of the tree, so a second close does nothing.
  // Removal can delete the object and has to stay the last step.
  if (Parent) remove();
}
