// The position simulation's location dialog and its host on the NULL driver: what the pilot finds,
// types and starts, played by a script in the dialog's loop.

#include "AircraftProfiles.h"
#include "Altitude_Data.h"
#include "FactoryDialogHarness.h"
#include "GPS_Data.h"
#include "GroundSpeed_Data.h"
#include "Heading_Data.h"
#include "InputSystem.h"
#include "IrrCompat.h"
#include "LocationDialog.h"
#include "ManualClock.h"
#include "PositionSimulationHost.h"
#include "PositionSimulationSensor.h"
#include "Position_Data.h"
#include "ProcedureLayoutWindow.h"
#include "SearchBoxHandler.h"
#include "UnitConverter.h"

#include <IGUIEditBox.h>
#include <IGUIListBox.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using irr::gui::IGUIElement;

// LSZX (index 0) at the origin and LSZN (1) 20 km east; the current profile's Vno is 110 kt.
class LocationDialogTest : public ::testing::Test, protected FactoryDialogHarness {
 protected:
  LocationDialogTest() {
    chart.open();
    SearchBoxServices search;
    search.chart = [this]() -> IChart* { return chart.chart.get(); };
    search.recentPath = tmp.file("recent");
    handler = std::make_unique<SearchBoxHandler>(search);
    profiles.profiles.emplace_back(110);
    profiles.current = 0;
    host = std::make_unique<PositionSimulationHost>(dialogServices(), [this]() -> IAircraftManager* { return &profiles; });
    sensor = std::make_unique<PositionSimulationSensor>(host.get());
  }

  LocationDialogServices dialogServices() {
    LocationDialogServices services;
    services.context = context.get();
    services.search = handler.get();
    services.chart = [this]() -> IChart* { return chartShown ? chart.chart.get() : nullptr; };
    services.units = &converter;
    services.tellPilot = [this](const std::wstring& text) { toldOnPanels.push_back(text); };
    return services;
  }
  LocationDialog& dialog() { return host->getDialog(); }
  std::function<IGUIElement*()> element(const char* id) {
    return [this, id] { return dialog().getElement(id); };
  }
  std::function<void()> type(const char* id, const wchar_t* text) {
    return [this, id, text] {
      IGUIElement* box = dialog().getElement(id);
      box->setText(text);
      receiver->OnEvent(guiEvent(irr::gui::EGET_EDITBOX_CHANGED, box));
    };
  }
  template <typename Record>
  Record* record(ISensorData::Type type) {
    return static_cast<Record*>(sensor->getData(type));
  }

  units::UnitConverter converter{true};
  std::vector<std::wstring> toldOnPanels;
  Profiles profiles;
  bool chartShown = true;
  std::unique_ptr<SearchBoxHandler> handler;
  std::unique_ptr<PositionSimulationHost> host;
  std::unique_ptr<PositionSimulationSensor> sensor;
};

}  // namespace

// The typed name finds LSZN; Enter in the name box starts there with the heading brought into
// 0..359 (which the panels tell) and the altitude in whole metres, at the profile's Vno, and LSZN
// is the most recent destination.
TEST_F(LocationDialogTest, EnterInTheNameBoxStartsAtTheElementFound) {
  std::wstring caption;
  script.start({type("eheading", L"-90"), type("ealtitude", L"1000"), type("edest", L"LSZN"),
                [&] { caption = dialog().getElement("textaltitude")->getText(); },
                send(irr::gui::EGET_EDITBOX_ENTER, element("edest"))});
  EXPECT_TRUE(sensor->OnCalibrate());
  EXPECT_EQ(script.overrun, 0);
  EXPECT_EQ(caption, L"Altitude [ft]:");
  const ChartPosition lszn = offset(20000, 0);
  EXPECT_DOUBLE_EQ(record<Position_Data>(ISensorData::POSITION)->longitude, lszn.longitude);
  EXPECT_DOUBLE_EQ(record<GPS_Data>(ISensorData::GPS)->latitude, lszn.latitude);
  EXPECT_EQ(record<Heading_Data>(ISensorData::HEADING)->heading, 270.0);
  EXPECT_EQ(record<Altitude_Data>(ISensorData::ALTITUDE)->altitude, 305.0);
  EXPECT_EQ(record<GroundSpeed_Data>(ISensorData::GROUND_SPEED)->groundSpeed, 110.0);
  EXPECT_EQ(sensor->getWarning(ISensorData::GPS), ISensor::GOOD);
  EXPECT_EQ(handler->getRecent().inOrder().front(), 1);
  EXPECT_FALSE(irrcompat::isTrulyVisible(dialog().getElement("edest"))) << "the dialog is hidden once it ends";
  EXPECT_EQ(toldOnPanels, std::vector<std::wstring>{L"Heading -90\u00b0 taken as 270\u00b0."});
}

// Start without anything found says so and keeps the dialog open; Cancel then leaves the sensor as
// it was. In metres the altitude is taken as typed.
TEST_F(LocationDialogTest, StartWithoutALocationSaysSoAndCancelChangesNothing) {
  converter.defaultUnits[units::ALTITUDE] = units::METRES;
  bool told = false;
  bool stillOpen = false;
  script.start({type("edest", L"QQQQ"), send(irr::gui::EGET_BUTTON_CLICKED, element("bstart")),
                [&] {
                  told = showsText(LocationDialog::NO_LOCATION);
                  stillOpen = dialog().getElement("bstart") != nullptr;
                },
                send(irr::gui::EGET_BUTTON_CLICKED, element("bstop"))});
  EXPECT_TRUE(sensor->OnCalibrate());
  EXPECT_TRUE(told);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(sensor->getWarning(ISensorData::GPS), ISensor::WRONG);

  std::wstring caption;
  script.start({type("ealtitude", L"250"), type("edest", L"LSZX"),
                [&] { caption = dialog().getElement("textaltitude")->getText(); },
                send(irr::gui::EGET_BUTTON_CLICKED, element("bstart"))});
  EXPECT_TRUE(sensor->OnCalibrate());
  EXPECT_EQ(caption, L"Altitude [m]:");
  EXPECT_EQ(record<Altitude_Data>(ISensorData::ALTITUDE)->altitude, 250.0);
}

// Without installed chart data the calibration button explains why no location can be chosen, and
// the first steps do not open the dialog; the first step after the data came opens it once.
TEST_F(LocationDialogTest, TheDialogWaitsForChartData) {
  chartShown = false;
  EXPECT_FALSE(host->hasChartData());
  EXPECT_TRUE(sensor->OnCalibrate());
  EXPECT_TRUE(showsText(L"Error: No chart data installed.\nYou need to install chart data to use a location."));
  sensor->Update();
  chartShown = true;
  EXPECT_TRUE(host->hasChartData());
  script.start({type("edest", L"LSZX"), send(irr::gui::EGET_EDITBOX_ENTER, element("edest"))});
  sensor->Update();
  EXPECT_EQ(script.overrun, 0);
  EXPECT_EQ(sensor->getWarning(ISensorData::POSITION), ISensor::GOOD);
  script.start({});
  sensor->Update();
  EXPECT_EQ(script.overrun, 0) << "opened once";
  profiles.current = -1;
  EXPECT_EQ(host->getCruiseSpeed(), 0);
}

// The screen turns upright while the pilot has typed a name, chosen a row and a heading: the dialog
// comes back from the upright layout over the upper seven eighths with the text, the list, the
// choice and the heading, the name box still taking the keys; Enter then starts at the choice.
TEST_F(LocationDialogTest, ATurnedScreenRebuildsTheDialogUprightKeepingWhatWasTyped) {
  ManualClock clock;
  struct Shown {
    std::wstring name, heading;
    size_t rows = 0;
    int chosen = -1;
    irr::core::rect<int> edit, window;
    bool typing = false;
  };
  const auto look = [this](Shown& shown) {
    return [this, &shown] {
      auto* edit = static_cast<irr::gui::IGUIEditBox*>(dialog().getElement("edest"));
      shown.name = edit->getText();
      shown.heading = dialog().getElement("eheading")->getText();
      shown.chosen = handler->getSelectedChartElement();
      shown.edit = edit->getAbsolutePosition();
      shown.window = edit->getParent()->getAbsolutePosition();
      shown.typing = device->getGUIEnvironment()->getFocus() == edit;
    };
  };
  Shown before, after;
  script.start({type("eheading", L"45"), type("edest", L"LSZ"),
                [&] {
                  irr::gui::IGUIListBox* rows = dialog().getSearchElements().destinations;
                  rows->setSelected(1);
                  receiver->OnEvent(guiEvent(irr::gui::EGET_LISTBOX_CHANGED, rows));
                  device->getGUIEnvironment()->setFocus(dialog().getElement("edest"));
                },
                look(before), [&] { device->getVideoDriver()->OnResize(irr::core::dimension2du(800, 1200)); },
                [&] { clock.advanceSecs(2); }, look(after), send(irr::gui::EGET_EDITBOX_ENTER, element("edest"))});
  EXPECT_TRUE(sensor->OnCalibrate());
  EXPECT_EQ(script.overrun, 0);
  ASSERT_TRUE(context->portrait);
  EXPECT_EQ(before.window, irr::core::rect<int>(0, 0, 1200, 700));
  EXPECT_EQ(after.window, irr::core::rect<int>(0, 0, 800, 1050));
  EXPECT_EQ(after.name, L"LSZ");
  EXPECT_EQ(after.heading, L"45");
  EXPECT_EQ(before.chosen, 1);
  EXPECT_EQ(after.chosen, 1);
  EXPECT_TRUE(after.typing);
  const ProcedureLayoutWindow upright(context.get(), "simulation", after.window);
  EXPECT_EQ(after.edit, upright.element("edest")->getAbsolutePosition());
  EXPECT_NE(after.edit, before.edit);
  EXPECT_DOUBLE_EQ(record<Position_Data>(ISensorData::POSITION)->longitude, offset(20000, 0).longitude);
  EXPECT_EQ(record<Heading_Data>(ISensorData::HEADING)->heading, 45.0);
}

TEST_F(LocationDialogTest, EveryElementOfBothLayoutsShows) {
  for (const bool portrait : {false, true}) {
    context->portrait = portrait;
    std::vector<std::string> hidden;
    script.start({[&] {
                    for (const char* id : {"edest", "brecent", "eheading", "textaltitude", "ealtitude", "bstart", "bstop"}) {
                      if (!dialog().getElement(id)->isVisible()) hidden.push_back(id);
                    }
                  },
                  send(irr::gui::EGET_BUTTON_CLICKED, element("bstop"))});
    EXPECT_TRUE(sensor->OnCalibrate());
    EXPECT_TRUE(hidden.empty()) << (portrait ? "portrait: " : "landscape: ") << hidden.front();
  }
}

// The dialog is built once: a second opening shows the name, the list with its choice, the heading
// and the altitude as the pilot left them, and the list still starts at its rows' elements though
// the search served another dialog meanwhile. An altitude no aircraft flies is held to 60,000 ft and
// a heading past 359 brought into 0..359: the panels say so, and the boxes keep what was taken.
TEST_F(LocationDialogTest, ASecondOpeningShowsWhatThePilotLeft) {
  const auto choose = [this](int row) {
    return [this, row] {
      irr::gui::IGUIListBox* rows = dialog().getSearchElements().destinations;
      rows->setSelected(row);
      receiver->OnEvent(guiEvent(irr::gui::EGET_LISTBOX_CHANGED, rows));
    };
  };
  script.start({type("eheading", L"405"), type("ealtitude", L"1000000000"), type("edest", L"LSZ"), choose(0),
                send(irr::gui::EGET_BUTTON_CLICKED, element("bstart"))});
  EXPECT_TRUE(sensor->OnCalibrate());
  EXPECT_EQ(record<Heading_Data>(ISensorData::HEADING)->heading, 45.0);
  EXPECT_EQ(record<Altitude_Data>(ISensorData::ALTITUDE)->altitude, 18288.0);
  ASSERT_EQ(toldOnPanels.size(), 1u);
  EXPECT_EQ(toldOnPanels.front(),
            L"Heading 405\u00b0 taken as 45\u00b0.\nAltitude held to 60000 ft: the simulation flies from -1500 to "
            L"60000 ft.");

  // The procedure window's search in between.
  irr::gui::IGUIEnvironment* environment = device->getGUIEnvironment();
  irr::gui::IGUIEditBox* otherName = environment->addEditBox(L"", irr::core::rect<int>(0, 0, 100, 30));
  irr::gui::IGUIListBox* otherRows = environment->addListBox(irr::core::rect<int>(0, 40, 100, 200));
  handler->init(nullptr, 0, otherName, otherRows, nullptr, nullptr);
  otherName->setText(L"LSZN");
  handler->processEvent(guiEvent(irr::gui::EGET_EDITBOX_CHANGED, otherName));
  handler->unbind();

  std::wstring name, heading, altitude;
  size_t rows = 0;
  int chosen = -1;
  bool typing = false;
  script.start({[&] {
                  name = dialog().getElement("edest")->getText();
                  heading = dialog().getElement("eheading")->getText();
                  altitude = dialog().getElement("ealtitude")->getText();
                  rows = dialog().getSearchElements().destinations->getItemCount();
                  chosen = handler->getSelectedChartElement();
                  typing = environment->getFocus() == dialog().getElement("edest");
                },
                choose(1), send(irr::gui::EGET_EDITBOX_ENTER, element("edest"))});
  toldOnPanels.clear();
  EXPECT_TRUE(sensor->OnCalibrate());
  EXPECT_EQ(script.overrun, 0);
  EXPECT_EQ(name, L"LSZ");
  EXPECT_EQ(heading, L"45");
  EXPECT_EQ(altitude, L"60000");
  EXPECT_EQ(rows, 2u);
  EXPECT_EQ(chosen, 0);
  EXPECT_TRUE(typing);
  EXPECT_DOUBLE_EQ(record<Position_Data>(ISensorData::POSITION)->longitude, offset(20000, 0).longitude);
  EXPECT_TRUE(toldOnPanels.empty()) << "the values kept are taken as they are";
}

// A screen turned while the dialog is hidden: it opens in the new orientation with what it showed.
TEST_F(LocationDialogTest, ADialogHiddenWhileTheScreenTurnedOpensTurnedAsItWasLeft) {
  script.start({type("eheading", L"90"), type("edest", L"LSZN"), send(irr::gui::EGET_BUTTON_CLICKED, element("bstop"))});
  EXPECT_TRUE(sensor->OnCalibrate());
  device->getVideoDriver()->OnResize(irr::core::dimension2du(800, 1200));
  context->calculateScreenDependentParams();
  std::wstring name, heading;
  irr::core::rect<int> window;
  script.start({[&] {
                  IGUIElement* edit = dialog().getElement("edest");
                  name = edit->getText();
                  heading = dialog().getElement("eheading")->getText();
                  window = edit->getParent()->getAbsolutePosition();
                },
                send(irr::gui::EGET_EDITBOX_ENTER, element("edest"))});
  EXPECT_TRUE(sensor->OnCalibrate());
  EXPECT_EQ(window, irr::core::rect<int>(0, 0, 800, 1050));
  EXPECT_EQ(name, L"LSZN");
  EXPECT_EQ(heading, L"90");
  EXPECT_EQ(record<Heading_Data>(ISensorData::HEADING)->heading, 90.0);
  EXPECT_DOUBLE_EQ(record<Position_Data>(ISensorData::POSITION)->longitude, offset(20000, 0).longitude);
}

// The input method's change button stands in the screen's top-left corner while an edit box has the
// focus: in either orientation and at the common screen sizes no box the pilot types into lies
// under it, nor under another element of the dialog.
TEST_F(LocationDialogTest, NothingThePilotTypesIntoLiesUnderAnotherControl) {
  const char* const boxes[] = {"edest", "eheading", "ealtitude"};
  const char* const controls[] = {"brecent", "bstart", "bstop", "textheading", "textaltitude"};
  for (const irr::core::dimension2du size :
       {irr::core::dimension2du(1280, 720), irr::core::dimension2du(720, 1280), irr::core::dimension2du(1728, 972),
        irr::core::dimension2du(972, 1728), irr::core::dimension2du(1024, 768), irr::core::dimension2du(1920, 1200),
        irr::core::dimension2du(2560, 1080)}) {
    device->getVideoDriver()->OnResize(size);
    context->calculateScreenDependentParams();
    const irr::core::rect<int> button =
        InputSystem(context.get(), {}, "media/change.png", {}, false).getChangeButton().getRectangle();
    std::vector<std::string> covered;
    script.start({[&] {
                    for (const char* id : boxes) {
                      const irr::core::rect<int> box = dialog().getElement(id)->getAbsolutePosition();
                      if (box.isRectCollided(button)) covered.push_back(std::string(id) + " by the change button");
                      for (const char* other : controls)
                        if (box.isRectCollided(dialog().getElement(other)->getAbsolutePosition()))
                          covered.push_back(std::string(id) + " by " + other);
                      if (box.isRectCollided(dialog().getSearchElements().destinations->getAbsolutePosition()))
                        covered.push_back(std::string(id) + " by the list");
                    }
                  },
                  send(irr::gui::EGET_BUTTON_CLICKED, element("bstop"))});
    EXPECT_TRUE(sensor->OnCalibrate());
    EXPECT_TRUE(covered.empty()) << size.Width << "x" << size.Height << ": " << covered.front();
  }
}
