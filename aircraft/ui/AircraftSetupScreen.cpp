/*
 * Runs a window whose events arrive through processEvent; onButton matches each click to a button
 * by pointer, and the handlers work on the shared profile manager. A row of the combo box serves
 * as the profile's index, so deleting, editing and creating refill the list, and show refills it
 * once more. The window, the sensor configurator and the CAN dialog are built and removed
 * together, so a pointer to any of them is stale after a screen change. Changes stay in the
 * manager until confirm saves them or cancel reloads the profiles.
 */
#include "AircraftSetupScreen.h"

#include "AircraftManager.h"
#include "CMBox.h"
#include "CanMessagesDialog.h"
#include "Context.h"
#include "EngineSensorsConfigurator.h"
#include "EventReceiver.h"
#include "IManualView.h"
#include "IModalForms.h"
#include "IPanelReload.h"
#include "Skin.h"
#include "aircraftForms.h"
#include "aircraftPanels.h"
#include "aircraftPhrases.h"
#include "guiUtilities.h"
#include "reportError.h"
#include "utf8.h"

#include <IGUIButton.h>
#include <IGUIComboBox.h>
#include <IGUIEnvironment.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

using namespace irr;

namespace {

std::string profileSection(int i) { return "A" + std::to_string(i); }

}  // namespace

AircraftSetupScreen::AircraftSetupScreen(Context* context, IPanelReload* pages, IModalForms* forms, AircraftManager& profiles)
    : context(context), pages(pages), forms(forms), profiles(profiles) {
  build();
}

AircraftSetupScreen::~AircraftSetupScreen() { removeWindow(); }

// Clears only the three pointers it removes. Those to the window's buttons, text and list keep
// their old values until build sets them again, so nothing may use them in between. The null
// window makes isVisible answer false, and a second call does nothing.
void AircraftSetupScreen::removeWindow() {
  for (gui::IGUIElement* element : std::initializer_list<gui::IGUIElement*>{window, configurator, canDialog}) {
    if (element) element->remove();
  }
  window = nullptr;
  configurator = nullptr;
  canDialog = nullptr;
}

// Four button widths wide and seven button heights high, centred; three columns of buttons.
void AircraftSetupScreen::build() {
  IrrlichtDevice* device = context->getIrrlichtDevice();
  gui::IGUIEnvironment* environment = device->getGUIEnvironment();
  const core::dimension2du screen = device->getVideoDriver()->getScreenSize();
  const int bw = context->getRecommendedButtonWidth();
  const int bh = context->getRecommendedButtonHeight();
  const int sw = static_cast<int>(screen.Width);
  const int sh = static_cast<int>(screen.Height);
  const int m = (4 * bw) / 28;
  const int width = 4 * bw;
  const int height = 7 * bh + 2 * m;
  window = addFramelessWindow(
      environment, core::rect<int>(sw / 2 - width / 2, sh / 2 - height / 2, sw / 2 + width / 2, sh / 2 + height / 2),
      WindowDragging::DRAGGABLE);
  // With bw 140 the window is 560 wide and m is 20, so the columns run 60 to 180, 220 to 340 and
  // 380 to 500: buttons 120 wide, with 40 between them and 60 at either side.
  const int columns[3][2] = {{(4 * bw) / 7 - m, (8 * bw) / 7 + m},
                             {(12 * bw) / 7 - m, (16 * bw) / 7 + m},
                             {(20 * bw) / 7 - m, (24 * bw) / 7 + m}};
  // Rows count in button heights below the margin, fractions included: with bh 40 and m 20, row
  // 1.5 starts at 80.
  const auto rowTop = [&](double rows) { return m + static_cast<int>(rows * bh); };
  currentText = environment->addStaticText(aircraftPhrase(L"AircraftManager::CURRENT").c_str(),
                                           core::rect<int>(m, m, 2 * bw, m + bh), false, false, window);
  currentText->setTextAlignment(gui::EGUIA_LOWERRIGHT, gui::EGUIA_CENTER);
  list = environment->addComboBox(core::rect<int>(2 * bw, m, (24 * bw) / 7 + m, m + bh), window, -1);
  const auto button = [&](int left, int right, double row, const wchar_t* key, const char* style) {
    const int bottom = row >= 6 ? height - m : rowTop(row + 1);
    // The id carries the button's style, or -1 when no style is named or there is no skin. It
    // therefore does not tell the buttons apart, which is why onButton compares pointers.
    const s32 id = style && context->skin ? context->skin->getButtonStyle(style) : -1;
    return environment->addButton(core::rect<int>(left, rowTop(row), right, bottom), window, id,
                                  aircraftPhrase(key).c_str());
  };
  deleteButton = button(columns[0][0], columns[0][1], 1.5, L"DELETE", nullptr);
  editButton = button(columns[1][0], columns[1][1], 1.5, L"EDIT", nullptr);
  newButton = button(columns[2][0], columns[2][1], 1.5, L"NEW", nullptr);
  engineSensorsButton = button(columns[0][0], columns[2][1], 3, L"AircraftManager::ENGINESENSORS", nullptr);
  canButton = button(columns[0][0], columns[2][1], 4.5, L"AircraftManager::CAN", nullptr);
  cancelButton = button(columns[0][0], columns[0][1], 6, L"CANCEL", "cancellation");
  helpButton = button(columns[1][0], columns[1][1], 6, L"HELP", nullptr);
  okButton = button(columns[2][0], columns[2][1], 6, L"OK", "confirmation");
  window->setVisible(false);
  configurator = new EngineSensorsConfigurator(context, profiles);
  configurator->setVisible(false);
  canDialog = new CanMessagesDialog(context, forms);
  canDialog->setVisible(false);
  fillList(profiles.getCurrentAircraftIndex());
}

// Row i must be profile i, since the handlers pass the selected row to the profile manager as an
// index.
void AircraftSetupScreen::fillList(int selected) {
  list->clear();
  for (int i = 0; i < profiles.getAircraftCount(); ++i)
    list->addItem(convertUtf8ToWString(profiles.getProfile(i)->name).c_str());
  if (selected >= 0 && selected < static_cast<int>(list->getItemCount())) list->setSelected(selected);
}

void AircraftSetupScreen::show() {
  // The list is filled again because the profiles may have changed while the window was hidden, as
  // they do when cancel reloads them.
  fillList(profiles.getCurrentAircraftIndex());
  window->setVisible(true);
  bringToFrontRecursive(window);
  context->getIrrlichtDevice()->getGUIEnvironment()->setFocus(window);
}

bool AircraftSetupScreen::isVisible() const { return window && window->isVisible(); }

void AircraftSetupScreen::OnScreenChanged() {
  // The visibility is read first, because without a window isVisible answers false. The
  // configurator and the CAN dialog come back hidden even if one of them was open.
  const bool visible = isVisible();
  removeWindow();
  build();
  if (visible) show();
}

void AircraftSetupScreen::processEvent(const SEvent& event) {
  if (!isVisible()) return;
  // Set before the event type is tested, so that the back button is already in place when a key
  // event comes rather than a GUI event.
  if (EventReceiver* receiver = context->getEventReceiver()) receiver->setBackButton(cancelButton);
  if (event.EventType != EET_GUI_EVENT) return;
  const SEvent::SGUIEvent& gui = event.GUIEvent;
  if (gui.EventType == gui::EGET_BUTTON_CLICKED) onButton(gui.Caller);
  if (gui.EventType == gui::EGET_COMBO_BOX_CHANGED && gui.Caller == list)
    profiles.setCurrentAircraftIndex(list->getSelected());
}

void AircraftSetupScreen::onButton(gui::IGUIElement* button) {
  if (button == deleteButton) askToDelete();
  if (button == editButton) editSelected();
  if (button == newButton) createProfile();
  if (button == cancelButton) cancel();
  if (button == helpButton) showHelp();
  if (button == okButton) confirm();
  if (button == engineSensorsButton) configurator->activate(list->getSelected());
  // The dialog takes the profile itself, not its index, and activate does nothing when given null.
  if (button == canButton) canDialog->activate(profiles.getProfile(list->getSelected()));
}

void AircraftSetupScreen::askToDelete() {
  IrrlichtDevice* device = context->getIrrlichtDevice();
  // The last profile cannot be deleted: with fewer than two, a plain message takes the place of
  // the question.
  if (list->getItemCount() < 2) {
    new CMBox(device, aircraftPhrase(L"AircraftManager::ERROR_DELETE"), 0.75f, 0.75f, L"OK", nullptr, -1, -1, true,
              gui::EGUIA_UPPERLEFT, gui::EGUIA_UPPERLEFT);
    return;
  }
  CMBox* box = new CMBox(device, aircraftPhrase(L"AircraftManager::CONFIRM_DELETE"), 0.75f, 0.75f,
                         aircraftPhrase(L"YES").c_str(), aircraftPhrase(L"NO").c_str(), -1, -1, true,
                         gui::EGUIA_UPPERLEFT, gui::EGUIA_UPPERLEFT);
  deleteConfirmBox = box;
  // The callback carries its own box, so that deleteSelected can compare it with the last one
  // asked. It also holds this screen, which must therefore outlive the box.
  box->setPositiveCallback([this, box] { deleteSelected(box); });
}

void AircraftSetupScreen::deleteSelected(CMBox* box) {
  if (box != deleteConfirmBox || !isVisible()) return;
  // Cleared before the removal, so that one box can delete only once. The row is read now, not
  // when the question was asked, so the profile selected at the time of the answer is the one that
  // goes.
  deleteConfirmBox = nullptr;
  const int selected = list->getSelected();
  if (selected < 0) return;
  profiles.removeAircraft(selected);
  fillList(0);
  // Selecting a row from code sends no combo box event, so the manager is told here which profile
  // is current. A list without a selection counts as index 0.
  profiles.setCurrentAircraftIndex(list->getSelected() < 0 ? 0 : list->getSelected());
}

void AircraftSetupScreen::editSelected() {
  const int selected = list->getSelected();
  Aircraft* profile = profiles.getProfile(selected);
  if (!profile) return;
  editAircraftProfile(context, forms, *profile, profiles.getStore(), profileSection(selected));
  // The profile was edited in place and may have a new name, so the list is refilled whether or
  // not the form was confirmed.
  fillList(selected);
}

// A new profile stays only when its form is confirmed.
void AircraftSetupScreen::createProfile() {
  auto profile = std::make_unique<Aircraft>();
  // The profile count is one past the last index: with A0 to A2 in use the form gets A3. If the
  // form is not confirmed, the unique_ptr frees the new profile and the manager never sees it.
  if (!editAircraftProfile(context, forms, *profile, profiles.getStore(), profileSection(profiles.getAircraftCount())))
    return;
  const int index = profiles.addAircraft(std::move(profile));
  fillList(index);
}

void AircraftSetupScreen::confirm() {
  showState(context->getIrrlichtDevice(), aircraftPhrase(L"PLEASE_WAIT").c_str());
  // A failed save is only reported; the steps after it run all the same, so the panels are
  // reloaded from the profiles in memory.
  if (!profiles.saveAircrafts(true))
    reportError(context->getIrrlichtDevice(), L"The aircraft profiles could not be saved; they stay as they are until the program ends.");
  profiles.extractIniValues();
  window->setVisible(false);
  reloadProfilePanels(context, pages);
}

void AircraftSetupScreen::cancel() {
  // The list is not refilled here, since show does that before the window is seen again.
  profiles.reloadFromDisk();
  window->setVisible(false);
}

void AircraftSetupScreen::showHelp() {
  if (!forms || !forms->getManualView()) return;
  // The page is chosen before the manual becomes visible, so that it opens on the right one.
  forms->getManualView()->gotoFile("AircraftData.hti");
  forms->setManualVisible();
  forms->blockForManualExit();
}
