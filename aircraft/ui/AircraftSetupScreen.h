#ifndef VANTREL_AIRCRAFTSETUPSCREEN_H
#define VANTREL_AIRCRAFTSETUPSCREEN_H

#include <IEventReceiver.h>

class AircraftManager;
class CMBox;
class CanMessagesDialog;
class Context;
class EngineSensorsConfigurator;
class IModalForms;
class IPanelReload;
namespace irr {
namespace gui {
class IGUIButton;
class IGUIComboBox;
class IGUIStaticText;
class IGUIWindow;
}  // namespace gui
}  // namespace irr

// The one place where the pilot manages the aircraft profiles: the current profile in a list, and
// Delete, Edit and New for profiles, the engine sensors and the CAN messages of the chosen one,
// Help, Cancel and OK. Every change lives in the profiles' store in memory: OK saves it (a failed
// save is told) and rebuilds the panels, Cancel reads the file again. The back key acts as Cancel.
// Main thread only.
class AircraftSetupScreen {
 public:
  AircraftSetupScreen(Context* context, IPanelReload* pages, IModalForms* forms, AircraftManager& profiles);
  ~AircraftSetupScreen();
  AircraftSetupScreen(const AircraftSetupScreen&) = delete;
  AircraftSetupScreen& operator=(const AircraftSetupScreen&) = delete;

  // Shows the screen with the current profile chosen; what the main menu calls.
  void show();
  bool isVisible() const;
  // Every event of the main loop; none is consumed. Nothing happens while the screen is hidden.
  void processEvent(const irr::SEvent& event);
  // Builds the screen anew for the screen's size or language, as visible as it was.
  void OnScreenChanged();

  irr::gui::IGUIWindow* getWindow() const { return window; }
  irr::gui::IGUIComboBox* getList() const { return list; }
  irr::gui::IGUIButton* getDeleteButton() const { return deleteButton; }
  irr::gui::IGUIButton* getEditButton() const { return editButton; }
  irr::gui::IGUIButton* getNewButton() const { return newButton; }
  irr::gui::IGUIButton* getEngineSensorsButton() const { return engineSensorsButton; }
  irr::gui::IGUIButton* getCanButton() const { return canButton; }
  irr::gui::IGUIButton* getCancelButton() const { return cancelButton; }
  irr::gui::IGUIButton* getHelpButton() const { return helpButton; }
  irr::gui::IGUIButton* getOkButton() const { return okButton; }
  CMBox* getDeleteConfirmBox() const { return deleteConfirmBox; }
  EngineSensorsConfigurator* getEngineSensorsConfigurator() const { return configurator; }
  CanMessagesDialog* getCanMessagesDialog() const { return canDialog; }

 private:
  void build();
  void removeWindow();
  // The list anew from the profiles, with the entry selected (none when out of range).
  void fillList(int selected);
  void onButton(irr::gui::IGUIElement* button);
  void askToDelete();
  void deleteSelected(CMBox* box);
  void editSelected();
  void createProfile();
  void confirm();
  void cancel();
  void showHelp();

  Context* context;
  IPanelReload* pages;
  IModalForms* forms;
  AircraftManager& profiles;
  irr::gui::IGUIWindow* window = nullptr;
  irr::gui::IGUIStaticText* currentText = nullptr;
  irr::gui::IGUIComboBox* list = nullptr;
  irr::gui::IGUIButton* deleteButton = nullptr;
  irr::gui::IGUIButton* editButton = nullptr;
  irr::gui::IGUIButton* newButton = nullptr;
  irr::gui::IGUIButton* engineSensorsButton = nullptr;
  irr::gui::IGUIButton* canButton = nullptr;
  irr::gui::IGUIButton* cancelButton = nullptr;
  irr::gui::IGUIButton* helpButton = nullptr;
  irr::gui::IGUIButton* okButton = nullptr;
  // The last confirmation asked; an older box's answer is not heeded.
  CMBox* deleteConfirmBox = nullptr;
  // Full-screen elements of the GUI root, hidden until asked for.
  EngineSensorsConfigurator* configurator = nullptr;
  CanMessagesDialog* canDialog = nullptr;
};

#endif
