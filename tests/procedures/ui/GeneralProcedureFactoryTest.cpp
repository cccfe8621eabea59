// The common procedure factory on the NULL driver: its general dialog as the pilot types into it and
// leaves it, its standard values, the present position it answers and its name search.

#include "AircraftProfiles.h"
#include "Context.h"
#include "DirectProcedureFactory.h"
#include "EventReceiver.h"
#include "IChartElementSource.h"
#include "SamplePointElement.h"
#include "ScriptedDialogScreen.h"
#include "ScriptedFlight.h"
#include "panels/ScriptedSteps.h"
#include "widgets/InputEvents.h"

#include <IGUIButton.h>
#include <IGUIEditBox.h>
#include <IGUIEnvironment.h>
#include <IGUIListBox.h>
#include <IGUIWindow.h>
#include <irrlicht.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

using Box = GeneralProcedureDialog::Box;

namespace {

// Elements by index; the indexes in the map only.
struct SomeElements : IChartElementSource {
  IChartElement* getChartElement(int index) override {
    const auto found = elements.find(index);
    return found == elements.end() ? nullptr : found->second.get();
  }
  IArea* getArea(int) override { return nullptr; }
  std::map<int, std::unique_ptr<SamplePointElement>> elements;
};

// A factory of the common kind (the direct-to's) over a NULL device of 1200 x 800, with a scripted
// system step that plays the pilot's part in the dialog's loop.
class GeneralProcedureFactoryTest : public ::testing::Test, protected ScriptedDialogScreen {
 protected:
  DirectProcedureFactory& make(IAircraftManager* aircraft = nullptr) {
    ProcedureFactoryServices services;
    services.context = context.get();
    services.aircraft = aircraft;
    services.flight = flight.data();
    services.chart = [this]() -> IChartElementSource* { return &chart; };
    services.findByName = [this](const std::string& text, int limit) {
      asked.push_back(text + "/" + std::to_string(limit));
      return found;
    };
    factory = std::make_unique<DirectProcedureFactory>(services);
    return *factory;
  }
  GeneralProcedureDialog& dialog() { return *factory->getGeneralDialog(); }
  std::wstring shown(Box box) { return dialog().getBox(box)->getText(); }

  // What the pilot does in the dialog's loop: the text typed into a box, as the box tells it.
  std::function<void()> type(Box box, const wchar_t* text) {
    return [this, box, text] {
      dialog().getBox(box)->setText(text);
      receiver->OnEvent(guiEvent(irr::gui::EGET_EDITBOX_CHANGED, dialog().getBox(box)));
    };
  }
  std::function<void()> click(irr::gui::IGUIButton* (GeneralProcedureDialog::*button)() const) {
    return [this, button] { receiver->OnEvent(guiEvent(irr::gui::EGET_BUTTON_CLICKED, (dialog().*button)())); };
  }
  // Runs the dialog with one step per pass; the script must end it.
  bool run(std::vector<std::function<void()>> steps) {
    script.start(std::move(steps));
    const bool finished = factory->generalDialog();
    EXPECT_EQ(script.overrun, 0) << "the script did not leave the dialog";
    return finished;
  }

  ScriptedFlight flight{{ISensorData::POSITION}};
  SomeElements chart;
  std::list<int> found;
  std::vector<std::string> asked;
  std::unique_ptr<DirectProcedureFactory> factory;
};

}  // namespace

// The window covers the screen below the top sixth with the caption, the four boxes and their
// captions, and Back, Help and Finish along the bottom; the boxes filter decimals (turn rate) or
// integers. They show the standard values, the ground speed the current aircraft's Vno.
TEST_F(GeneralProcedureFactoryTest, TheDialogShowsTheStandardValuesInItsBoxes) {
  Profiles profiles;
  profiles.profiles.emplace_back(140);
  profiles.current = 0;
  make(&profiles);
  irr::gui::IGUIWindow* window = dialog().getWindow();
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(window->getRelativePosition(), irr::core::rect<int>(0, 0, 1200, 800));
  EXPECT_EQ(window->getChildren().getSize(), 16u) << "13 elements and the window's own three buttons";
  const int B = context->getRecommendedButtonHeight();
  const int T = 1200 / 6;
  EXPECT_EQ(dialog().getBox(GeneralProcedureDialog::TURN_RATE)->getRelativePosition(),
            irr::core::rect<int>(310, T + B + 20, 590, T + 2 * B + 20));
  EXPECT_EQ(dialog().getBox(GeneralProcedureDialog::TURN_RATE)->getID(), -2);
  EXPECT_EQ(dialog().getBox(GeneralProcedureDialog::ALTITUDE_TOLERANCE)->getRelativePosition(),
            irr::core::rect<int>(610, T + 4 * B + 50, 800, T + 5 * B + 50));
  EXPECT_EQ(dialog().getBox(GeneralProcedureDialog::GROUND_SPEED)->getID(), -1);
  EXPECT_EQ(dialog().getFinishButton()->getRelativePosition(), irr::core::rect<int>(857, 790 - B, 1028, 790));
  EXPECT_EQ(shown(GeneralProcedureDialog::TURN_RATE), L"2.5");
  EXPECT_EQ(shown(GeneralProcedureDialog::GROUND_SPEED), L"140");
  EXPECT_EQ(shown(GeneralProcedureDialog::POSITION_TOLERANCE), L"50");
  EXPECT_EQ(shown(GeneralProcedureDialog::ALTITUDE_TOLERANCE), L"50");
}

// A typed number is taken when it lies in its value's range; a text that is no number gets the
// value in force back; an emptied box is being typed into; a number out of range is not taken
// (a turn rate of 0 would divide the turn radius by 0) and the pilot is told the range.
TEST_F(GeneralProcedureFactoryTest, WhatIsTypedIsTakenWhenItIsAUsableNumber) {
  make();
  const struct {
    const char* name;
    Box box;
    const wchar_t* typed;
    const wchar_t* shownAfter;
    double value;  // of the box's value afterwards
    bool refused;  // the range is told
  } cases[] = {
      {"turn rate 3.5", GeneralProcedureDialog::TURN_RATE, L"3.5", L"3.5", 3.5, false},
      {"turn rate with a comma", GeneralProcedureDialog::TURN_RATE, L"3,5", L"3.5", 3.5, false},
      {"turn rate 0", GeneralProcedureDialog::TURN_RATE, L"0", L"0", 3.5, true},
      {"ground speed 12a", GeneralProcedureDialog::GROUND_SPEED, L"12a", L"120", 120, false},
      {"ground speed emptied", GeneralProcedureDialog::GROUND_SPEED, L"", L"", 120, false},
      {"ground speed 95", GeneralProcedureDialog::GROUND_SPEED, L"95", L"95", 95, false},
      {"position tolerance -20", GeneralProcedureDialog::POSITION_TOLERANCE, L"-20", L"-20", 50, true},
      {"position tolerance 200", GeneralProcedureDialog::POSITION_TOLERANCE, L"200", L"200", 200, false},
      {"altitude tolerance 20000", GeneralProcedureDialog::ALTITUDE_TOLERANCE, L"20000", L"20000", 50, true},
  };
  // Each case starts from what the one before left in force.
  GeneralProcedureValues values = factory->getGeneralValues();
  for (const auto& c : cases) {
    dialog().getBox(c.box)->setText(c.typed);
    const std::wstring refusal = dialog().takeOver(dialog().getBox(c.box), values);
    EXPECT_EQ(shown(c.box), c.shownAfter) << c.name;
    const double value[] = {values.targetTurnRate, double(values.targetGroundSpeed),
                            double(values.positionToleranceFeet), double(values.altitudeToleranceFeet)};
    EXPECT_EQ(value[c.box], c.value) << c.name;
    EXPECT_EQ(!refusal.empty(), c.refused) << c.name;
  }
  dialog().getBox(GeneralProcedureDialog::TURN_RATE)->setText(L"0");
  EXPECT_EQ(dialog().takeOver(dialog().getBox(GeneralProcedureDialog::TURN_RATE), values),
            L"The turn rate lies between 0.5 and 10 °/s.");
  dialog().getBox(GeneralProcedureDialog::POSITION_TOLERANCE)->setText(L"0");
  EXPECT_EQ(dialog().takeOver(dialog().getBox(GeneralProcedureDialog::POSITION_TOLERANCE), values),
            L"The position tolerance lies between 1 and 30380 feet.");
}

// Finish and Back both keep what was taken, and new procedures are flown with it; Back answers
// false. A box left out of range shows the value in force again.
TEST_F(GeneralProcedureFactoryTest, FinishAndBackKeepTheValuesTakenAndOnlyFinishConfirms) {
  make();
  EXPECT_TRUE(run({type(GeneralProcedureDialog::TURN_RATE, L"3"), type(GeneralProcedureDialog::POSITION_TOLERANCE, L"100"),
                   click(&GeneralProcedureDialog::getFinishButton)}));
  EXPECT_FALSE(dialog().getWindow()->isVisible());
  ProcedureSettings settings;
  factory->writeGeneralValues(settings);
  EXPECT_EQ(settings.targetTurnRate, 3.0);
  EXPECT_DOUBLE_EQ(settings.positionTolerance, 30.48);

  EXPECT_FALSE(run({type(GeneralProcedureDialog::GROUND_SPEED, L"90"), type(GeneralProcedureDialog::ALTITUDE_TOLERANCE, L"-5"),
                    click(&GeneralProcedureDialog::getBackButton)}));
  EXPECT_EQ(factory->getGeneralValues().targetGroundSpeed, 90);
  EXPECT_EQ(factory->getGeneralValues().altitudeToleranceFeet, 50);
  EXPECT_EQ(shown(GeneralProcedureDialog::ALTITUDE_TOLERANCE), L"50");

  // The back key presses Back while the dialog runs, and the former back button returns after.
  EXPECT_FALSE(run({[this] { EXPECT_EQ(receiver->getBackButton(), dialog().getBackButton()); },
                    click(&GeneralProcedureDialog::getBackButton)}));
  EXPECT_EQ(receiver->getBackButton(), nullptr);

  // The standard values undo the dialog's.
  factory->setGeneralStandardValues();
  EXPECT_EQ(factory->getGeneralValues().targetTurnRate, 2.5);
  EXPECT_EQ(shown(GeneralProcedureDialog::GROUND_SPEED), L"120");
}

// A screen change rebuilds the dialog with empty boxes and keeps the values; a device that stops
// ends the dialog unconfirmed.
TEST_F(GeneralProcedureFactoryTest, AScreenChangeRebuildsTheDialogAndTheValuesStay) {
  make();
  run({type(GeneralProcedureDialog::GROUND_SPEED, L"100"), click(&GeneralProcedureDialog::getFinishButton)});
  factory->OnScreenChanged();
  EXPECT_EQ(shown(GeneralProcedureDialog::GROUND_SPEED), L"");
  EXPECT_EQ(factory->getGeneralValues().targetGroundSpeed, 100);
  EXPECT_EQ(device->getGUIEnvironment()->getRootGUIElement()->getChildren().getSize(), 1u) << "the old window is gone";

  script.start({[this] { device->closeDevice(); }});
  EXPECT_FALSE(factory->generalDialog());
}

// The present position is the default position sensor's; without its record the position stays as
// the caller set it.
TEST_F(GeneralProcedureFactoryTest, ThePresentPositionIsThePositionSensors) {
  make();
  ChartPosition at{-1, -1};
  EXPECT_FALSE(factory->presentPosition(at));
  EXPECT_EQ(at.latitude, -1);
  flight.flyTo({8.5, 47.25}, -1);
  EXPECT_TRUE(factory->presentPosition(at));
  EXPECT_EQ(at.latitude, 47.25);
  EXPECT_EQ(at.longitude, 8.5);
}

// The search is asked in upper case for at most 10 elements; the list shows them in index order,
// once each, and an index without an element stays without a row.
TEST_F(GeneralProcedureFactoryTest, TheNameSearchListsTheMatchesInIndexOrder) {
  make();
  chart.elements[3] = std::make_unique<SamplePointElement>(IChartElement::VOR, "KLO", std::vector<ChartPosition>{{8.5, 47.4}});
  chart.elements[7] = std::make_unique<SamplePointElement>(IChartElement::NDB, "KL", std::vector<ChartPosition>{{8.6, 47.5}});
  found = {7, 3, 7, 12};
  irr::gui::IGUIEnvironment* gui = device->getGUIEnvironment();
  irr::gui::IGUIEditBox* box = gui->addEditBox(L"kl", irr::core::rect<int>(0, 0, 100, 30));
  irr::gui::IGUIListBox* list = gui->addListBox(irr::core::rect<int>(0, 40, 100, 200));
  list->addItem(L"old");
  std::list<int> indexes{99};
  factory->findMatchingElements(box, list, indexes);
  EXPECT_EQ(asked, std::vector<std::string>{"KL/10"});
  EXPECT_EQ(indexes, (std::list<int>{3, 7, 12}));
  ASSERT_EQ(list->getItemCount(), 2u);
  EXPECT_NE(std::wstring(list->getListItem(0)).find(L"KLO"), std::wstring::npos);
  EXPECT_EQ(std::wstring(list->getListItem(1)).find(L"KLO"), std::wstring::npos);
}
