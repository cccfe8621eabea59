// The stored flight plans through the named-settings dialog: the active plan stored under a name,
// loaded back as the active one, and the file written after the dialog renamed and deleted plans.

#include "CMBox.h"
#include "DirectProcedureFactory.h"
#include "EditBoxDialog.h"
#include "FactoryDialogHarness.h"
#include "IniFile.h"
#include "LoadSaveSettingsDialog.h"
#include "NullProcedureFactory.h"
#include "ProcedureManager.h"
#include "SavedFlightPlansDialog.h"
#include "widgets/SkinHarness.h"

#include <IGUIButton.h>
#include <IGUIEditBox.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The harness base is built before these members and destroyed after them, so skins can take its
// device. plans is given raw pointers to the context and to manager, and is declared last so that
// it goes before either.
class SavedFlightPlansDialogTest : public ::testing::Test, protected FactoryDialogHarness {
 protected:
  SavedFlightPlansDialogTest() : skins(device) {
    chart.open();
    flight.flyTo(offset(0, -5000), 0.0);
    flight.hub->Update();
    context->skin = skins.skin;
    context->drawer = skins.drawer.get();
    ProcedureManagerServices services;
    services.flight = flight.data();
    services.chart = [this]() -> IChartElementSource* { return chart.chart.get(); };
    // Messages are collected, so a test can check that the pilot was told nothing.
    services.tellPilot = [this](const std::wstring& text) { told.push_back(text); };
    services.savedPlansPath = tmp.file("fpl.ini");
    manager = std::make_unique<ProcedureManager>(services);
    manager->addProcedureFactory(std::make_unique<NullProcedureFactory>());
    // The this-> is needed here: the local variable services hides the harness's method of the
    // same name.
    manager->addProcedureFactory(std::make_unique<DirectProcedureFactory>(this->services()));
    plans = std::make_unique<SavedFlightPlansDialog>(context.get(), manager.get());
  }
  // The dialog goes while the context still has its skin and drawer. Both pointers are then
  // cleared, because skins is destroyed right after this body while the harness's context lives
  // on.
  ~SavedFlightPlansDialogTest() override {
    plans.reset();
    context->skin = nullptr;
    context->drawer = nullptr;
  }

  // The second leg is added after the first, which is current by then, so the plan ends as LSZX,
  // LSZN with LSZN active.
  void flyToBoth() {
    manager->addDirectAfterCurrent(ProcedureLocation{offset(0, 0), 0});
    manager->addDirectAfterCurrent(ProcedureLocation{offset(20000, 0), 1});
  }
  // A star marks the current procedure, found by comparing pointers, since two procedures could
  // share a name.
  std::vector<std::string> plan() const {
    std::vector<std::string> names;
    for (const auto& procedure : manager->plan().getProcedures())
      names.push_back(procedure->getName() + (procedure.get() == manager->getCurrentProcedure() ? "*" : ""));
    return names;
  }
  LoadSaveSettingsDialog* open() {
    plans->show();
    return plans->getDialog();
  }
  // Hands the event straight to the target's handler, so neither a mouse position nor the focus
  // matters.
  static void click(irr::gui::IGUIElement* target, irr::gui::IGUIElement* caller) {
    irr::SEvent event{};
    event.EventType = irr::EET_GUI_EVENT;
    event.GUIEvent.EventType = irr::gui::EGET_BUTTON_CLICKED;
    event.GUIEvent.Caller = caller;
    target->OnEvent(event);
  }
  // Types the name and presses the dialog's button of the id.
  void choose(const wchar_t* name, const char* button) {
    // A failed ASSERT leaves only this method; the calling test goes on.
    LoadSaveSettingsDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    dialog->getNameBox()->setText(name);
    click(dialog, dialog->getButton(button));
  }
  // A missing name is reported as a failure, and row 0 is returned so that the caller still gets a
  // number.
  static size_t rowOf(LoadSaveSettingsDialog* dialog, const std::string& name) {
    const auto& rows = dialog->getRows();
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].name == name) return i;
    ADD_FAILURE() << "no row " << name;
    return 0;
  }
  // Parsed from the file on disk, so the tests see what was stored and not what the manager holds
  // in memory.
  IniFile written() const {
    IniFile file;
    file.setFromString(TempDir::read(tmp.file("fpl.ini")));
    return file;
  }

  SkinHarness skins;
  std::unique_ptr<ProcedureManager> manager;
  std::unique_ptr<SavedFlightPlansDialog> plans;
};

}  // namespace

TEST_F(SavedFlightPlansDialogTest, TheActivePlanIsStoredUnderANameAndLoadedBackFromItsStart) {
  flyToBoth();
  ASSERT_EQ(plan(), (std::vector<std::string>{"Direct: LSZX", "Direct: LSZN*"}));
  choose(L"Trip", "bsaveload");
  EXPECT_EQ(plans->getDialog(), nullptr);
  // Typed as Trip, the plan is filed under a section with a leading slash.
  EXPECT_EQ(written().get("/Trip", "cnt"), "2");
  EXPECT_EQ(written().get("/Trip", "proc[1].name"), "Direct");

  // The active plan is emptied first, so the legs found afterwards must come from the stored one.
  manager->deleteAllProcedures();
  choose(L"Trip", "bload");
  EXPECT_EQ(plans->getDialog(), nullptr);
  // Stored with LSZN active, the plan comes back with its first leg active instead.
  EXPECT_EQ(plan(), (std::vector<std::string>{"Direct: LSZX*", "Direct: LSZN"}));
  EXPECT_FALSE(manager->getCurrentProcedure()->getCourse().empty());
  EXPECT_TRUE(told.empty());
}

TEST_F(SavedFlightPlansDialogTest, PlansRenamedAndDeletedInTheDialogAreWrittenWhenItCloses) {
  flyToBoth();
  for (const char* name : {"/Alps", "/Coast"}) manager->insertFlightPlan(name);
  ASSERT_TRUE(manager->saveFlightPlans());
  LoadSaveSettingsDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  click(dialog, dialog->getDeleteButton(rowOf(dialog, "/Alps")));
  dialog->getOpenQuestion()->OnPositive();
  // The row is looked up again, as the deletion can have shifted the indices.
  click(dialog, dialog->getMoveButton(rowOf(dialog, "/Coast")));
  EditBoxDialog* question = dialog->getOpenNameQuestion();
  ASSERT_NE(question, nullptr);
  question->getEditBox()->setText(L"/Lakes");
  click(question, question->getOkButton());
  // Leaving by the cancel button must still put the deletion and the new name into the file.
  click(dialog, dialog->getButton("bcancel"));
  EXPECT_EQ(plans->getDialog(), nullptr);
  const IniFile file = written();
  std::vector<std::string> stored;
  for (const auto& [name, section] : file.getSections()) stored.push_back(name);
  EXPECT_EQ(stored, std::vector<std::string>{"/Lakes"});
  EXPECT_EQ(file.get("/Lakes", "cnt"), "2");
  // Changing stored plans leaves the active plan and its current leg as they were.
  EXPECT_EQ(plan(), (std::vector<std::string>{"Direct: LSZX", "Direct: LSZN*"}));
  // Opened again it lists what is stored; closing the program with it open removes it.
  dialog = open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getRows().size(), 1u);
}
