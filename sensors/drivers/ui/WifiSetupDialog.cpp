/*
 * Runs a modal dialog of two windows, of which one is visible at a time. The constructor creates
 * both pages with placeholder sizes, and placePages gives every element its real rectangle from a
 * table, then again on each pass of the loop. A button click goes through onClick, which switches
 * the page, starts an action or returns a result. That result is kept in outcome, and the loop
 * runs while it is OPEN. Creating a hotspot stores the settings first and goes on only if that
 * worked.
 */
#include "WifiSetupDialog.h"

#include "CMBox.h"
#include "Context.h"
#include "IModalScreenHost.h"
#include "IPanelNotices.h"
#include "diagnostics.h"
#include "drawModalLayers.h"
#include "hostedModalLoop.h"
#include "utf8.h"

#include <IGUIButton.h>
#include <IGUIEditBox.h>
#include <IGUIEnvironment.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

using namespace irr;

namespace {

const wchar_t* const PAGE1_TEXT =
    L"For successful receiving/sending of UDP packets it is required to establish a network connection. Usually "
    L"one device is used to create a wifi hotspot and all other devices connect to this hotspot.\nNote: Not all "
    L"android devices support creation of hotspots.";
const wchar_t* const PAGE2_TEXT =
    L"A network connection must be established for successful UDP Forwarding. Do you wish to create a wifi hotspot?";
constexpr s32 EDIT_BOX_ID = -3;

// Where each element lies in its page, from the button height B and the dialog unit W.
struct Place {
  // Key into the elements map; build must have created an element of this name.
  const char* name;
  const char* page;
  // left, top, right, bottom = a + b·B + c·W each
  int l[3], t[3], r[3], b[3];
};
// With B = 40 and W = 200, bcreatehotspot gets left 10, top 35 + 5·40 = 235, right 10 + 2·200 =
// 410 and bottom 35 + 6·40 = 275. The constants add up the 10 pixel margins and the 5 pixel gaps
// between rows, so a new row shifts the constants and B factors of the rows below it and the page
// height in placePages.
const Place PLACES[] = {
    {"text1", "page1", {10, 0, 0}, {10, 0, 0}, {10, 0, 2}, {30, 5, 0}},
    {"bcreatehotspot", "page1", {10, 0, 0}, {35, 5, 0}, {10, 0, 2}, {35, 6, 0}},
    {"bconnect", "page1", {10, 0, 0}, {40, 6, 0}, {10, 0, 2}, {40, 7, 0}},
    {"bcancel1", "page1", {10, 0, 0}, {45, 7, 0}, {10, 0, 2}, {45, 8, 0}},
    {"text2", "page2", {10, 0, 0}, {10, 0, 0}, {20, 0, 2}, {10, 3, 0}},
    {"tssid", "page2", {10, 0, 0}, {15, 3, 0}, {10, 0, 1}, {15, 4, 0}},
    {"essid", "page2", {20, 0, 1}, {15, 3, 0}, {20, 0, 2}, {15, 4, 0}},
    {"tkey", "page2", {10, 0, 0}, {20, 4, 0}, {10, 0, 1}, {20, 5, 0}},
    {"ekey", "page2", {20, 0, 1}, {20, 4, 0}, {20, 0, 2}, {20, 5, 0}},
    {"bcancel2", "page2", {10, 0, 0}, {25, 5, 0}, {10, 0, 1}, {25, 6, 0}},
    {"bcreate", "page2", {20, 0, 1}, {25, 5, 0}, {20, 0, 2}, {25, 6, 0}},
};

s32 at(const int (&c)[3], s32 b, s32 w) { return c[0] + c[1] * b + c[2] * w; }

}  // namespace

WifiSetupDialog::WifiSetupDialog(Context* context, IModalScreenHost* screenHost, IPanelNotices* panels,
                                 WifiControl* control, HotspotSettings* settings)
    : context(context), screenHost(screenHost), panels(panels), control(control), settings(settings) {
  build();
}

WifiSetupDialog::~WifiSetupDialog() {
  // The screen host still holds the shown page's Cancel button, which goes with its page, so it
  // must let go of it first.
  if (screenHost) screenHost->setBackButton(nullptr);
  // Removing a page removes its children too; the other elements need no removal of their own.
  for (const char* page : {"page1", "page2"})
    if (elements[page]) elements[page]->remove();
}

gui::IGUIElement* WifiSetupDialog::getElement(const std::string& name) const {
  const auto found = elements.find(name);
  return found == elements.end() ? nullptr : found->second;
}

void WifiSetupDialog::build() {
  gui::IGUIEnvironment* environment = context->getIrrlichtDevice()->getGUIEnvironment();
  // The pages come first because every other element is created as a child of one of them.
  for (const char* page : {"page1", "page2"}) {
    gui::IGUIWindow* window = environment->addWindow(core::rect<s32>(0, 0, 1, 1), false, L"");
    // Irrlicht's close button would remove the window while the map still points to it; the pages'
    // own Cancel buttons are the way out.
    window->getCloseButton()->setVisible(false);
    window->setDraggable(false);
    elements[page] = window;
  }
  gui::IGUIElement* page1 = elements["page1"];
  gui::IGUIElement* page2 = elements["page2"];
  // A placeholder; placePages sets the real rectangles before anything is drawn.
  const core::rect<s32> none(0, 0, 1, 1);
  elements["text1"] = environment->addStaticText(PAGE1_TEXT, none, false, true, page1);
  elements["bcreatehotspot"] = environment->addButton(none, page1, -1, L"Create a hotspot");
  elements["bconnect"] = environment->addButton(none, page1, -1, L"Connect to an existing hotspot");
  elements["bcancel1"] = environment->addButton(none, page1, -1, L"Cancel");
  elements["text2"] = environment->addStaticText(PAGE2_TEXT, none, false, true, page2);
  elements["tssid"] = environment->addStaticText(L"Hotspot name (SSID):", none, false, false, page2);
  // The settings hold UTF-8 and the GUI takes wide text; createHotspot converts back.
  elements["essid"] = environment->addEditBox(convertUtf8ToWString(settings->getSSID()).c_str(), none, true, page2,
                                             EDIT_BOX_ID);
  elements["tkey"] = environment->addStaticText(L"Key (8 characters or more):", none, false, false, page2);
  elements["ekey"] = environment->addEditBox(convertUtf8ToWString(settings->getKey()).c_str(), none, true, page2,
                                            EDIT_BOX_ID);
  // The key is typed and kept, never shown.
  static_cast<gui::IGUIEditBox*>(elements["ekey"])->setPasswordBox(true);
  elements["bcancel2"] = environment->addButton(none, page2, -1, L"Cancel");
  elements["bcreate"] = environment->addButton(none, page2, -1, L"Create");
  for (const char* text : {"text1", "text2", "tssid", "tkey"})
    static_cast<gui::IGUIStaticText*>(elements[text])->setTextAlignment(gui::EGUIA_CENTER, gui::EGUIA_CENTER);
  // The button stays visible but disabled without hotspot support. It is the only way to the
  // second page, so that page then cannot be reached by a click.
  elements["bcreatehotspot"]->setEnabled(control->isHotspotSupported());
  // Needs the complete map: a name from the table that is missing there would yield a null pointer
  // and be dereferenced.
  placePages();
  showPage(1);
}

// Works from the current screen size and button height and keeps no state, so repeating it on
// every pass is harmless and follows a resized screen.
void WifiSetupDialog::placePages() {
  const core::dimension2du screen = context->getIrrlichtDevice()->getVideoDriver()->getScreenSize();
  const s32 b = context->getRecommendedButtonHeight();
  const s32 w = context->dialogWidth;
  const s32 cx = static_cast<s32>(screen.Width / 2), cy = static_cast<s32>(screen.Height / 2);
  const auto centred = [cx, cy](s32 halfWidth, s32 halfHeight) {
    return core::rect<s32>(cx - halfWidth, cy - halfHeight, cx + halfWidth, cy + halfHeight);
  };
  // The width 2·W + 20 leaves 10 pixels on each side of the elements. With B = 40 and W = 200 the
  // page is 420 wide and 394 high, since half of 395 is cut to 197. The second page is 10 wider
  // for the gap between its two columns.
  elements["page1"]->setRelativePosition(centred(w + 10, (8 * b + 75) / 2));
  elements["page2"]->setRelativePosition(centred(w + 15, (6 * b + 55) / 2));
  for (const Place& place : PLACES)
    elements[place.name]->setRelativePosition(
        core::rect<s32>(at(place.l, b, w), at(place.t, b, w), at(place.r, b, w), at(place.b, b, w)));
}

// Any number but 1 or 2 would hide both pages.
void WifiSetupDialog::showPage(int page) {
  elements["page1"]->setVisible(page == 1);
  elements["page2"]->setVisible(page == 2);
  // The back key acts as the shown page's Cancel.
  if (screenHost)
    screenHost->setBackButton(static_cast<gui::IGUIButton*>(elements[page == 1 ? "bcancel1" : "bcancel2"]));
}

WifiControl::SetupResult WifiSetupDialog::run() {
  outcome = OPEN;
  runModal(hostedModalLoop(context, screenHost, video::SColor(kModalDialogGrey)), *this);
  // OPEN is -1 so that it differs from every SetupResult, whose CANCELLED is 0. It is left over
  // when the loop ended without a choice and must not reach the cast.
  return outcome == OPEN ? WifiControl::CANCELLED : static_cast<WifiControl::SetupResult>(outcome);
}

void WifiSetupDialog::processEvent(const SEvent& event) {
  // The panels' answer is not used, so the dialog sees the event as well.
  if (panels) panels->processEvent(event);
  // Other GUI events leave the outcome as it is.
  if (event.EventType == EET_GUI_EVENT && event.GUIEvent.EventType == gui::EGET_BUTTON_CLICKED)
    outcome = onClick(event.GUIEvent.Caller);
}

int WifiSetupDialog::onClick(gui::IGUIElement* caller) {
  if (caller == nullptr) return OPEN;
  if (caller == elements["bcancel1"]) return WifiControl::CANCELLED;
  if (caller == elements["bconnect"]) {
    // The message does not wait for the user, so the dialog ends right after opening it.
    control->gotoWifiSettings();
    return WifiControl::CONNECT_TO_HOTSPOT;
  }
  // Switching pages is no result: these two fall through to OPEN, and the text typed on the second
  // page survives going back and forth.
  if (caller == elements["bcreatehotspot"]) showPage(2);
  if (caller == elements["bcancel2"]) showPage(1);
  if (caller == elements["bcreate"]) return createHotspot();
  return OPEN;
}

int WifiSetupDialog::createHotspot() {
  const std::string ssid = convertWStringToUtf8String(elements["essid"]->getText());
  const std::string key = convertWStringToUtf8String(elements["ekey"]->getText());
  // On either failure the second page stays open with its text, so the user can correct it and try
  // again.
  switch (settings->store(ssid, key)) {
    case HotspotSettings::KEY_TOO_SHORT:
      showMessage(L"Error: Key length too short. (Minimum: 8 characters)");
      return OPEN;
    case HotspotSettings::WRITE_FAILED:
      showMessage(L"Error: The hotspot settings could not be saved.");
      return OPEN;
    case HotspotSettings::STORED:
      break;
  }
  control->setWPAHotspot(ssid, key, true);
  diag("Creating Hotspot...\n");
  return WifiControl::HOTSPOT_CREATED;
}

void WifiSetupDialog::showMessage(const wchar_t* text) {
  new CMBox(context->getIrrlichtDevice(), text, 0.75f, 0.75f, L"OK", nullptr, -1, -1, true, gui::EGUIA_CENTER,
            gui::EGUIA_CENTER);
}

void WifiSetupDialog::draw() { drawModalLayers(context->getIrrlichtDevice(), panels, screenHost); }
