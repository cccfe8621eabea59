/*
 * Edits a checklist through two text boxes and writes to it only after OK. The window is built
 * hidden and reused: edit fills the boxes, runs a ProcedureDialogLoop that passes GUI events to
 * onGUIEvent, and reads the boxes back if the answer is CONFIRMED. textOf and itemsOf convert
 * between items and lines of text. OnScreenChanged replaces the window with all its controls, so
 * edit holds the context's resize lock from filling the boxes until they are read.
 */
#include "CheckListEditor.h"

#include "Context.h"
#include "ProcedureDialogLoop.h"
#include "aircraftPhrases.h"
#include "guiUtilities.h"
#include "utf8.h"

#include <IGUIButton.h>
#include <IGUIEditBox.h>
#include <IGUIEnvironment.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <algorithm>
#include <cmath>

using namespace irr;

namespace {

// CLOSED is also handed to the loop as its last argument; edit changes the list for CONFIRMED
// alone.
enum Answer { CLOSED = 0, CONFIRMED = 1 };

}  // namespace

CheckListEditor::CheckListEditor(Context* context, IPageFrame* pages, IModalForms* forms)
    : context(context), pages(pages), forms(forms) {
  build();
}

CheckListEditor::~CheckListEditor() { remove(); }

void CheckListEditor::OnScreenChanged() {
  remove();
  build();
}

// Removing the window takes its controls with it; their pointers are valid again only after build.
void CheckListEditor::remove() {
  if (window) window->remove();
  window = nullptr;
}

// The items box ends min(7.5 bh, h/2) + 5 pixels above the bottom; the buttons sit in that strip.
void CheckListEditor::build() {
  gui::IGUIEnvironment* environment = context->getIrrlichtDevice()->getGUIEnvironment();
  const core::dimension2du size = context->getIrrlichtDevice()->getVideoDriver()->getScreenSize();
  const int w = static_cast<int>(size.Width);
  const int h = static_cast<int>(size.Height);
  const int bh = context->getRecommendedButtonHeight();
  screen = core::rect<int>(0, 0, w, h);
  window = addFramelessWindow(environment, screen, WindowDragging::FIXED);
  gui::IGUIStaticText* nameLabel = environment->addStaticText(
      aircraftPhrase(L"Aircraft::CHECKLIST_NAME").c_str(), core::rect<int>(10, 10, w / 3, bh + 10), false, false, window);
  nameLabel->setTextAlignment(gui::EGUIA_LOWERRIGHT, gui::EGUIA_CENTER);
  nameBox = environment->addEditBox(L"", core::rect<int>(w / 3, 10, w - 10, bh + 10), true, window, -3);
  gui::IGUIStaticText* title = environment->addStaticText(aircraftPhrase(L"Aircraft::CHECKLIST_TITLE").c_str(),
                                                          core::rect<int>(10, bh + 15, w - 10, 2 * bh + 15), false,
                                                          false, window);
  title->setTextAlignment(gui::EGUIA_CENTER, gui::EGUIA_CENTER);
  // With h 800 and bh 40 the smaller value is 60, so this gives 500 and the box ends at 495. With
  // h 480 it is 48, which gives 240: the strip never takes more than half of the height.
  const int itemsBottom = static_cast<int>(std::lround(h - 5 * std::min(1.5 * bh, h / 10.0)));
  itemsBox = environment->addEditBox(L"", core::rect<int>(10, 2 * bh + 20, w - 10, itemsBottom - 5), true, window, -5);
  // Each line is one item, so Enter has to start a new line in this box.
  itemsBox->setMultiLine(true);
  itemsBox->setAutoScroll(true);
  itemsBox->setTextAlignment(gui::EGUIA_UPPERLEFT, gui::EGUIA_UPPERLEFT);
  // The width is cut into sevenths and every second one is used: with w 700 the buttons run 100 to
  // 200, 300 to 400 and 500 to 600.
  const auto button = [&](int column, const wchar_t* key) {
    return environment->addButton(core::rect<int>(column * w / 7, h - 10 - bh, (column + 1) * w / 7, h - 10), window, -1,
                                  aircraftPhrase(key).c_str());
  };
  cancelButton = button(1, L"CANCEL");
  helpButton = button(3, L"HELP");
  okButton = button(5, L"OK");
  window->setVisible(false);
}

std::vector<std::string> CheckListEditor::itemsOf(const std::wstring& text) {
  std::vector<std::string> items;
  size_t start = 0;
  // start may equal the size, as after a final newline; that gives an empty line, which is
  // dropped. The last line sets start to one past the size, which ends the loop.
  while (start <= text.size()) {
    size_t end = text.find(L'\n', start);
    if (end == std::wstring::npos) end = text.size();
    std::wstring line = text.substr(start, end - start);
    // A line may end in CR LF, and the CR must not become part of the item. A line holding only
    // spaces still counts as an item.
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    if (!line.empty()) items.push_back(convertWStringToUtf8String(line));
    start = end + 1;
  }
  return items;
}

std::wstring CheckListEditor::textOf(const std::vector<std::string>& items) {
  std::wstring text;
  // An empty item becomes a blank line, which itemsOf drops, so it is gone once the list is
  // confirmed.
  for (const std::string& item : items) text += convertUtf8ToWString(item) + L"\n";
  return text;
}

bool CheckListEditor::edit(CheckList& list) {
  context->grabResizeLock();
  nameBox->setText(convertUtf8ToWString(list.name).c_str());
  itemsBox->setText(textOf(list.items).c_str());
  ProcedureDialogLoop loop(context, pages, forms);
  const int answer = loop.run(window, screen, cancelButton, [this](const SEvent::SGUIEvent& event) { return onGUIEvent(event); },
                              CLOSED);
  // The boxes are read while the lock is still held, because OnScreenChanged would replace them
  // with empty ones.
  if (answer == CONFIRMED) {
    list.name = convertWStringToUtf8String(nameBox->getText());
    list.items = itemsOf(itemsBox->getText());
  }
  context->dropResizeLock();
  return answer == CONFIRMED;
}

// Help comes back to the editor with what was typed.
int CheckListEditor::onGUIEvent(const SEvent::SGUIEvent& event) {
  if (event.EventType != gui::EGET_BUTTON_CLICKED) return ProcedureDialogLoop::GO_ON;
  if (event.Caller == okButton) return CONFIRMED;
  if (event.Caller == cancelButton) return CLOSED;
  // A second loop object shows the page from within the first one's handler. GO_ON then keeps the
  // editor running, and as the boxes are not filled again, the typed text remains.
  if (event.Caller == helpButton) ProcedureDialogLoop(context, pages, forms).showHelp("Checklists.hti");
  return ProcedureDialogLoop::GO_ON;
}
