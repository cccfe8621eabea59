/*
 * Builds a full-screen dialog from a layout file, lets the user tick a flying profile and a chart
 * style, and hands the choice to the chart and the panels. The constructor builds the window and
 * reads the stored answers, then either applies them at once or ticks the matching boxes. While
 * run loops, GUI events go to onGUIEvent and other events to onDescriptionTap; they refresh the
 * preview or lead to confirm. A successful confirm stores and applies the choice and sets
 * finished, which ends the loop.
 */
#include "PreferenceDialog.h"

#include "BeautifulGUIImage.h"
#include "BeautifulGUIText.h"
#include "CMBox.h"
#include "CallbackInsertGUIElement.h"
#include "Context.h"
#include "EventReceiver.h"
#include "GUI.h"
#include "IMainMenu.h"
#include "IPanelDisplay.h"
#include "IPanelEvents.h"
#include "IniFile.h"
#include "LambdaModalContent.h"
#include "Skin.h"
#include "assetFiles.h"
#include "diagnostics.h"
#include "guiUtilities.h"
#include "menuWindowParts.h"
#include "programVersion.h"
#include "reportError.h"
#include "runModal.h"
#include "textWrapping.h"
#include "utf8.h"

#include <IGUIButton.h>
#include <IGUICheckBox.h>
#include <IGUIEnvironment.h>
#include <IGUISkin.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <utility>

using namespace irr;

namespace {

// The position in this array is the profile number used throughout: it is stored, selects the
// description and is cast to IPanel::OptimizedSettings in apply. Moving an entry means moving it
// in descriptionIds and descriptionTexts too, and keeping step with that enumeration.
const char* const profileIds[preferences::profileCount] = {"cdefault", "cglider", "cvfr", "cifr", "cifrhigh"};
const char* const descriptionIds[preferences::profileCount] = {"sdefault", "sglider", "svfr", "sifr", "sifrhigh"};
// The position is the style number given to setChartStyle and previewFile. The fallback in
// preselect counts on the last entry being number 2.
const char* const styleIds[preferences::styleCount] = {"cdark", "clight", "clighttiles"};
const wchar_t* const descriptionTexts[preferences::profileCount] = {
    L"see also: Synthetic Vision / Moving Map Render Options and Menu -> Setup -> Panel Setup.",
    L"Like VFR Profile but with glider and ultralight / experimental airports.",
    L"Enables VFR typical chart elements (airspaces, landmarks, ...) but disables IFR airways/waypoints.",
    L"Enables low IFR airways/waypoints but disables VFR typical chart elements.",
    L"Enables high IFR airways/waypoints but disables VFR typical chart elements.",
};

// All four edges count as inside, so a point on an edge shared by two areas lies in both, and
// onDescriptionTap takes the lower profile number.
bool preferenceContains(const core::rect<int>& r, int x, int y) {
  return x >= r.UpperLeftCorner.X && x <= r.LowerRightCorner.X && y >= r.UpperLeftCorner.Y &&
         y <= r.LowerRightCorner.Y;
}

// confirm returns right after calling this, with finished still false, so the dialog goes on until
// an OK finds both groups ticked.
void showError(IrrlichtDevice* device, const wchar_t* text) {
  new CMBox(device, text, 0.75f, 0.75f, L"OK", nullptr, -1, -1, true, gui::EGUIA_CENTER, gui::EGUIA_CENTER);
}

}  // namespace

PreferenceDialog::PreferenceDialog(Context* context, const MenuServices& services, bool mayApplyStored,
                                   bool applyStoredNow, preferences::ProfileNoted noteProfile)
    : context(context),
      services(services),
      mayApplyStored(mayApplyStored),
      applyStoredNow(applyStoredNow),
      noteProfile(std::move(noteProfile)),
      path(context->getPath("data/preferences.ini")) {
  // The boxes have to exist before preselect can tick them, so the window is built even when the
  // stored answers are then applied without asking.
  build();
  const preferences::Stored stored = preferences::read(path);
  // Without mayApplyStored the dialog asks in any case. With it, valid answers are applied if the
  // user ticked remember, or regardless of that tick if applyStoredNow is set; run then finds
  // finished already true.
  if (mayApplyStored && (stored.remember || applyStoredNow) && stored.isValid()) {
    apply(stored);
    finished = true;
  } else {
    preselect(stored);
  }
  showPreview(stored.style, stored.profile);
}

PreferenceDialog::~PreferenceDialog() { close(); }

void PreferenceDialog::build() {
  IrrlichtDevice* device = context->getIrrlichtDevice();
  gui::IGUIEnvironment* environment = device->getGUIEnvironment();
  const core::dimension2du screen = device->getVideoDriver()->getScreenSize();
  const int w = static_cast<int>(screen.Width);
  const int h = static_cast<int>(screen.Height);
  IniFile description;
  // Upright screens have a layout of their own: the landscape one's columns leave the names a sliver.
  const char* file = context->portrait ? "media/GUI/optimized_new_portrait.gui" : "media/GUI/optimized_new.gui";
  readIniWithAssetSupport(device->getFileSystem(), context->getPath(file), description);
  // The window starts at 0,0, so positions inside it equal screen positions. The tap test and the
  // panes drawn by the backdrop both depend on this.
  window = addFramelessWindow(environment, core::rect<int>(0, 0, w, h), WindowDragging::DRAGGABLE);
  window->setDraggable(false);
  if (services.trackScreen) services.trackScreen(window, "Prefs");
  layout = std::make_unique<GUI>(environment, &description, core::rect<int>(10, 10, w - 10, h - 10), window, true);
  // Looks up a box by id and checks its type before the cast. A missing or different element gives
  // a logged null, which is why each later use of a box tests the pointer first.
  auto checkBox = [this](const char* id) {
    gui::IGUIElement* element = layout->getElement(id);
    if (element && element->getType() == gui::EGUIET_CHECK_BOX) return static_cast<gui::IGUICheckBox*>(element);
    diag("Preferences: the layout has no check box %s\n", id);
    return static_cast<gui::IGUICheckBox*>(nullptr);
  };
  for (int i = 0; i < preferences::profileCount; ++i) {
    profiles[static_cast<size_t>(i)] = checkBox(profileIds[i]);
    descriptions[static_cast<size_t>(i)] = layout->getSpecialRectangle(descriptionIds[i]);
  }
  for (int i = 0; i < preferences::styleCount; ++i) styles[static_cast<size_t>(i)] = checkBox(styleIds[i]);
  remember = checkBox("cremember");
  if (gui::IGUIElement* title = layout->getElement("ttitle"))
    title->setText((convertUtf8ToWString(programVersion) + L" - Preferences").c_str());
  okButton = layout->getElement("bok");
  // The id is taken up by the button style, so onGUIEvent recognises the button by its pointer
  // instead.
  if (okButton) okButton->setID(menuwindowparts::buttonStyle(context, "confirmation"));
  core::rect<int> panes[2] = {layout->getSpecialRectangle("stotal0"), layout->getSpecialRectangle("stotal1")};
  // Widens both panes by 5 pixels on each side, so that their frame stands clear of the contents:
  // a pane from x 10 to 400 is drawn from 5 to 405. The layout's 10 pixel margin leaves room for
  // it.
  for (core::rect<int>& pane : panes) {
    pane.UpperLeftCorner.X -= 5;
    pane.LowerRightCorner.X += 5;
  }
  const video::SColor frame = environment->getSkin()->getColor(gui::EGDC_SCROLLBAR);
  gui::IGUIFont* font = environment->getSkin()->getFont();
  for (int i = 0; i < preferences::profileCount; ++i) {
    const core::rect<int>& r = descriptions[static_cast<size_t>(i)];
    // The width is held at 0 or more before the cast, as a negative one would turn into a huge
    // unsigned number. Without a font nothing can be measured and the text stays unwrapped.
    const std::wstring text = font ? makeWordWrappedText(descriptionTexts[i], static_cast<unsigned>(std::max(0, r.getWidth())), font, true, true)
                                   : std::wstring(descriptionTexts[i]);
    // The window holds the text's only reference.
    new BeautifulGUIText(text.c_str(), environment->getSkin()->getColor(gui::EGDC_BUTTON_TEXT), 0.0f, nullptr, false,
                         false, environment, 0.0f, -1, 0.75f, nullptr, window, r);
  }
  Skin* skin = context->skin;
  // The lambda runs at each draw, long after build has returned, so it captures copies of the
  // rectangles and the colour. The skin is captured as a bare pointer and must outlive the window.
  auto* backdrop = new CallbackInsertGUIElement(environment, window, [skin, panes, frame] {
    if (!skin) return;
    for (const core::rect<int>& pane : panes) skin->draw3DSunkenPane(nullptr, frame, false, true, pane, nullptr);
  });
  // Children are drawn in order, so the backdrop has to come first or its panes would cover the
  // boxes and texts.
  window->sendToBack(backdrop);
  background = skin ? skin->getColor("bg") : video::SColor(255, 0, 0, 0);
  showMenuBar(false);
  environment->setFocus(window);
  // Starts without a texture; the constructor calls showPreview after build to fill it.
  preview = new BeautifulGUIImage(context->getDrawer(), nullptr, environment, 1.0f, true, 0,
                                  video::SColor(255, 255, 255, 255), nullptr, window,
                                  layout->getSpecialRectangle("spreview"));
}

core::rect<int> PreferenceDialog::descriptionArea(int profile) const { return descriptions[static_cast<size_t>(profile)]; }

// With no stored profile nothing is ticked, so that confirm insists on a choice. Otherwise numbers
// out of range fall back to the last box of their group: profile 9 ticks box 4, and style 7 ticks
// box 2.
void PreferenceDialog::preselect(const preferences::Stored& stored) {
  if (stored.profile == preferences::noProfile) return;
  const int profile = stored.profile >= 0 && stored.profile < preferences::profileCount ? stored.profile : 4;
  const int style = stored.style == 0 || stored.style == 1 ? stored.style : 2;
  if (gui::IGUICheckBox* box = profiles[static_cast<size_t>(profile)]) box->setChecked(true);
  if (gui::IGUICheckBox* box = styles[static_cast<size_t>(style)]) box->setChecked(true);
  if (remember) remember->setChecked(stored.remember);
}

// Swaps the preview picture and keeps at most one loaded: the former texture is removed from the
// driver before the next is fetched. An empty file name leaves the image without a texture.
void PreferenceDialog::showPreview(int style, int profile) {
  video::IVideoDriver* driver = context->getIrrlichtDevice()->getVideoDriver();
  if (previewTexture) driver->removeTexture(previewTexture);
  previewTexture = nullptr;
  previewName = preferences::previewFile(style, profile);
  if (!previewName.empty()) previewTexture = driver->getTexture(context->getPath("media/" + previewName).c_str());
  if (preview) preview->setTexture(previewTexture);
}

// The result holds a usable number for both groups even when nothing is ticked (profile 4, style
// 2), so it cannot tell whether the user has chosen. Callers that need to know ask anyTicked
// first.
preferences::Stored PreferenceDialog::shown() const {
  preferences::Stored chosen;
  chosen.profile = preferences::profileCount - 1;
  for (int i = 0; i < preferences::profileCount; ++i) {
    gui::IGUICheckBox* box = profiles[static_cast<size_t>(i)];
    if (box && box->isChecked()) {
      chosen.profile = i;
      break;
    }
  }
  chosen.style = preferences::styleCount - 1;
  for (int i = 0; i < preferences::styleCount; ++i) {
    gui::IGUICheckBox* box = styles[static_cast<size_t>(i)];
    if (box && box->isChecked()) {
      chosen.style = i;
      break;
    }
  }
  chosen.remember = remember && remember->isChecked();
  return chosen;
}

bool PreferenceDialog::anyTicked(bool profileGroup) const {
  const auto ticked = [](gui::IGUICheckBox* box) { return box && box->isChecked(); };
  if (profileGroup) return std::any_of(profiles.begin(), profiles.end(), ticked);
  return std::any_of(styles.begin(), styles.end(), ticked);
}

// Reacts to the release of the left button only, so one tap toggles once rather than on press and
// again on release. Profiles whose box is missing are passed over.
bool PreferenceDialog::onDescriptionTap(const SEvent& event) {
  if (event.EventType != EET_MOUSE_INPUT_EVENT || event.MouseInput.Event != EMIE_LMOUSE_LEFT_UP) return false;
  // The descriptions lie in the window, which covers the screen from its corner.
  for (int i = 0; i < preferences::profileCount; ++i) {
    gui::IGUICheckBox* box = profiles[static_cast<size_t>(i)];
    if (!box || !preferenceContains(descriptions[static_cast<size_t>(i)], event.MouseInput.X, event.MouseInput.Y)) continue;
    box->setChecked(!box->isChecked());
    // Irrlicht's setChecked raises no event, so one is made up here and sent the same way as a
    // real click. Without it the layout and the preview would not learn of the change.
    SEvent changed{};
    changed.EventType = EET_GUI_EVENT;
    changed.GUIEvent.EventType = gui::EGET_CHECKBOX_CHANGED;
    changed.GUIEvent.Caller = box;
    onGUIEvent(changed.GUIEvent);
    return true;
  }
  return false;
}

void PreferenceDialog::onGUIEvent(const SEvent::SGUIEvent& event) {
  // The layout sees the event first, so that the ticks read below include whatever it changes in
  // response.
  layout->Update(event);
  if (event.EventType == gui::EGET_BUTTON_CLICKED && okButton && event.Caller == okButton) {
    confirm();
    return;
  }
  // A profile is noted and previewed only once both groups have a tick. After the first tick in a
  // fresh dialog, say a profile without a style, nothing happens yet.
  if (event.EventType != gui::EGET_CHECKBOX_CHANGED || !anyTicked(true) || !anyTicked(false)) return;
  const preferences::Stored chosen = shown();
  diag("Preferences: profile %s\n", preferences::profileName(chosen.profile));
  if (noteProfile) noteProfile(preferences::profileName(chosen.profile));
  showPreview(chosen.style, chosen.profile);
}

void PreferenceDialog::confirm() {
  IrrlichtDevice* device = context->getIrrlichtDevice();
  // Both groups are tested before shown is called, because shown would silently put the last entry
  // in place of a missing choice.
  if (!anyTicked(true)) return showError(device, L"Error: Please select your profile.");
  if (!anyTicked(false)) return showError(device, L"Error: Please select your preferred style.");
  const preferences::Stored chosen = shown();
  // A failed write is reported but does not stop the choice: it is applied and the dialog closes
  // all the same.
  if (!preferences::write(path, chosen))
    reportError(device, L"Error: the preferences could not be saved to " + convertUtf8ToWString(path) +
                            L". They apply until the program ends.");
  apply(chosen);
  finished = true;
}

// Also called from the constructor for stored answers. Each service is optional, and one that is
// absent is skipped. The cast expects a profile number within the range of profileIds.
void PreferenceDialog::apply(const preferences::Stored& chosen) {
  if (services.setChartStyle) services.setChartStyle(chosen.style);
  if (services.events) services.events->applyOptimizedSettings(static_cast<IPanel::OptimizedSettings>(chosen.profile));
}

// Loops until confirm sets finished or a screen change sets reopen. The lambdas hold reopen by
// reference, which is fine because runModal returns before it goes out of scope.
void PreferenceDialog::run() {
  bool reopen = false;
  LambdaModalContent dialog;
  dialog.onEvent = [this](const SEvent& event) {
    if (event.EventType == EET_GUI_EVENT) onGUIEvent(event.GUIEvent);
    else onDescriptionTap(event);
  };
  dialog.done = [this, &reopen] { return finished || reopen; };
  dialog.onChange = [&reopen](bool applied) { reopen = applied; };
  dialog.onDraw = [this] { context->getIrrlichtDevice()->getGUIEnvironment()->drawAll(); };
  runModal(modalLoopOf(context, background), dialog);
  if (!reopen) return;
  // The choices shown so far are kept, and the dialog opens again for the new screen.
  if (!preferences::write(path, shown())) diag("Preferences: %s could not be written\n", path.c_str());
  // This window must go before the next one is built: close brings the menu bar back, and the new
  // dialog's build hides it again. In the other order the bar would stay visible over the new
  // dialog.
  close();
  // The successor is a temporary whose run lasts until it is confirmed, so each further screen
  // change nests one call deeper. It reads back the file written just above.
  PreferenceDialog(context, services, mayApplyStored, applyStoredNow, noteProfile).run();
}

// May be called twice: after run has closed the dialog for a screen change, the destructor finds
// window null and leaves the menu bar alone.
void PreferenceDialog::close() {
  if (!window) return;
  if (previewTexture) context->getIrrlichtDevice()->getVideoDriver()->removeTexture(previewTexture);
  previewTexture = nullptr;
  // The layout goes while its elements still exist; removing the window then takes the child
  // elements with it, and the box pointers must not be used afterwards.
  layout.reset();
  window->remove();
  window = nullptr;
  showMenuBar(true);
}

void PreferenceDialog::showMenuBar(bool visible) {
  if (IMainMenu* menu = services.display ? services.display->getMainMenu() : nullptr) menu->setVisible(visible);
}
