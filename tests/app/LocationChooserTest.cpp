/*
 * Runs the location chooser on a device with the null driver, from its layout file to the paths it
 * returns. A test hands build() a list of candidates, shows the chooser or lets run() do so, and
 * sends it GUI events through the device's receiver. It then reads the lists, the free-space
 * texts, the done state and the selections. show() makes the chooser the device's event receiver,
 * so events sent by guiEvent() reach it only from then on.
 */
#include "CMBox.h"
#include "DiagnosticsCapture.h"
#include "IniFile.h"
#include "LocationChooser.h"
#include "TempDir.h"

#include <IGUIComboBox.h>
#include <IGUIEnvironment.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>
#include <IrrlichtDevice.h>
#include <irrlicht.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace irr;

namespace {

// The numbers are free and total bytes. 5000000000 is shown as 5.00GB, 150000 as 0.15MB and 50000
// as 50.00KB, so the two entries cover three units.
const std::vector<MountPoint> twoLocations = {{"/opt/vantrel", "/opt/vantrel", 5000000000ull, 64000000000ull},
                                              {"User home: /home/u", "/home/u", 150000, 50000}};

// An element that calls back whenever it is drawn; its parent holds it.
class ClickingElement : public gui::IGUIElement {
 public:
  ClickingElement(gui::IGUIEnvironment* environment, gui::IGUIElement* parent, std::function<void()> onDraw)
      : gui::IGUIElement(gui::EGUIET_ELEMENT, environment, parent, -1, core::recti(0, 0, 10, 10)),
        onDraw(std::move(onDraw)) {
    // The parent took its own reference in the base constructor, so giving up the creator's leaves
    // the parent as the owner, and a plain new needs no delete. With a null parent this would
    // destroy the element within its own constructor.
    drop();
  }
  void draw() override { onDraw(); }

 private:
  std::function<void()> onDraw;
};

class LocationChooserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The null driver opens no window and draws nothing, yet the GUI environment still walks its
    // elements and calls their draw().
    device = createDevice(video::EDT_NULL, core::dimension2du(800, 480));
    layout = std::make_unique<IniFile>(sourceDir() + "/media/GUI/location.gui");
  }
  void TearDown() override {
    // The chooser uses the device, so it has to go before the device's reference is dropped.
    chooser.reset();
    device->drop();
  }
  void build(std::vector<MountPoint> candidates) {
    // The lambda keeps its own copy of the candidates, since the chooser may ask for them after
    // build() has returned.
    chooser = std::make_unique<LocationChooser>(device, *layout, [candidates] { return candidates; });
  }
  // A GUI event as the engine sends it through the device's receiver.
  void guiEvent(gui::EGUI_EVENT_TYPE type, gui::IGUIElement* caller) {
    SEvent event{};
    event.EventType = EET_GUI_EVENT;
    event.GUIEvent.EventType = type;
    event.GUIEvent.Caller = caller;
    // The device must have a receiver by now; show() or run() sees to that.
    device->getEventReceiver()->OnEvent(event);
  }
  size_t messageBoxes() const {
    size_t count = 0;
    for (gui::IGUIElement* child : device->getGUIEnvironment()->getRootGUIElement()->getChildren()) {
      // Adds 1 for each message box directly under the root and 0 for other elements.
      count += dynamic_cast<CMBox*>(child) != nullptr;
    }
    return count;
  }

  IrrlichtDevice* device = nullptr;
  std::unique_ptr<IniFile> layout;
  std::unique_ptr<LocationChooser> chooser;
  DiagnosticsCapture console;
};

TEST_F(LocationChooserTest, LayoutProvidesEveryElement) {
  build(twoLocations);
  for (int kind = 0; kind < LocationChooser::KIND_COUNT; ++kind) {
    const auto k = static_cast<LocationChooser::Kind>(kind);
    EXPECT_NE(chooser->getBox(k), nullptr) << kind;
    EXPECT_NE(chooser->getFreeText(k), nullptr) << kind;
  }
  EXPECT_NE(chooser->getOkButton(), nullptr);
  // Built hidden, over the screen, without title bar or close button.
  EXPECT_FALSE(chooser->getWindow()->isVisible());
  EXPECT_FALSE(chooser->getWindow()->getCloseButton()->isVisible());
}

TEST_F(LocationChooserTest, ListsOfferEveryCandidateWithTheFirstPreselected) {
  build(twoLocations);
  chooser->show();
  EXPECT_TRUE(chooser->getWindow()->isVisible());
  EXPECT_EQ(device->getEventReceiver(), chooser.get());
  EXPECT_FALSE(chooser->isDone());
  for (int kind = 0; kind < LocationChooser::KIND_COUNT; ++kind) {
    const auto k = static_cast<LocationChooser::Kind>(kind);
    ASSERT_EQ(chooser->getBox(k)->getItemCount(), 2u);
    EXPECT_EQ(std::wstring(chooser->getBox(k)->getItem(1)), L"User home: /home/u");
    EXPECT_EQ(chooser->getBox(k)->getSelected(), 0);
    EXPECT_EQ(std::wstring(chooser->getFreeText(k)->getText()), L"5.00GB free of 64.00GB");
  }
  // Choosing another entry shows its space next to that list only.
  chooser->getBox(LocationChooser::TERRAIN)->setSelected(1);
  // setSelected() sends no event of its own, so the change is announced by hand, as the combo box
  // does when a user picks an entry.
  guiEvent(gui::EGET_COMBO_BOX_CHANGED, chooser->getBox(LocationChooser::TERRAIN));
  EXPECT_EQ(std::wstring(chooser->getFreeText(LocationChooser::TERRAIN)->getText()), L"0.15MB free of 50.00KB");
  EXPECT_EQ(std::wstring(chooser->getFreeText(LocationChooser::LOGS)->getText()), L"5.00GB free of 64.00GB");

  guiEvent(gui::EGET_BUTTON_CLICKED, chooser->getOkButton());
  EXPECT_TRUE(chooser->isDone());
  chooser->hide();
  EXPECT_FALSE(chooser->getWindow()->isVisible());
  const auto chosen = chooser->selections();
  EXPECT_EQ(chosen[LocationChooser::IMAGES], "/opt/vantrel");
  // The result is the candidate's path and not its label: the entry shown as "User home: /home/u"
  // yields "/home/u".
  EXPECT_EQ(chosen[LocationChooser::TERRAIN], "/home/u");
  EXPECT_EQ(messageBoxes(), 0u);
}

// Chart data installed before the first start (as make run installs the sample airports in the
// user's home) are where every list points at first, so that the data stay together.
TEST_F(LocationChooserTest, ALocationWithChartDataIsPreselected) {
  TempDir tmp;
  const std::vector<MountPoint> candidates = {{"/opt/vantrel", tmp.file("app"), 5000000000ull, 64000000000ull},
                                              {"Elsewhere", tmp.file("elsewhere"), 2000000, 64000000},
                                              {"User home", tmp.file("user"), 150000, 50000}};
  // A ChartData directory holding just a text file does not count: index 1 is passed over for
  // index 2, whose directory holds a .sci file.
  tmp.write("elsewhere/.Vantrel/ChartData/notes.txt", "no data set\n");
  tmp.write("user/.Vantrel/ChartData/SampleAirports.sci", "Vendor = OurAirports\n");
  build(candidates);
  chooser->show();
  for (int kind = 0; kind < LocationChooser::KIND_COUNT; ++kind) {
    const auto k = static_cast<LocationChooser::Kind>(kind);
    EXPECT_EQ(chooser->getBox(k)->getSelected(), 2) << kind;
    EXPECT_EQ(std::wstring(chooser->getFreeText(k)->getText()), L"0.15MB free of 50.00KB") << kind;
  }
  guiEvent(gui::EGET_BUTTON_CLICKED, chooser->getOkButton());
  chooser->hide();
  for (const std::string& chosen : chooser->selections()) EXPECT_EQ(chosen, tmp.file("user"));
}

TEST_F(LocationChooserTest, OkWithoutLocationsAsksForOne) {
  build({});
  chooser->show();
  guiEvent(gui::EGET_BUTTON_CLICKED, chooser->getOkButton());
  // OK is refused while there is nothing to choose: the chooser stays open for another try and
  // puts up one message box.
  EXPECT_FALSE(chooser->isDone());
  EXPECT_EQ(messageBoxes(), 1u);
  chooser->hide();
  // With empty lists the selection is an empty string, so callers can read it without a check for
  // missing entries.
  EXPECT_EQ(chooser->selections()[LocationChooser::LOGS], "");
}

// The runner's passes hold the window where it was laid out and draw the engine's GUI; run() ends
// with the pass in which OK was accepted. OK is clicked from within a drawn frame, as the pilot
// could click it once the screen shows.
TEST_F(LocationChooserTest, RunHoldsTheScreenUntilOkIsAccepted) {
  build(twoLocations);
  chooser->show();
  const core::recti laidOut = chooser->getWindow()->getRelativePosition();
  // Shifts the window by 30 and 40 pixels, as a drag would; the next update() has to put it back.
  chooser->getWindow()->setRelativePosition(laidOut + core::position2di(30, 40));
  chooser->update();
  EXPECT_EQ(chooser->getWindow()->getRelativePosition(), laidOut);
  // Undoes the show() above, so that run() starts from a hidden window and has to show it itself.
  chooser->hide();

  int frames = 0;
  // As a child of the chooser's window it is drawn only while that window is visible, which is
  // during run(). It lives on until the window goes, but its lambda refers to the local counter,
  // so nothing may draw the window after this test body.
  new ClickingElement(device->getGUIEnvironment(), chooser->getWindow(), [&] {
    ++frames;
    guiEvent(gui::EGET_BUTTON_CLICKED, chooser->getOkButton());
  });
  // Taken while the chooser is hidden, so this is the receiver that run() has to put back.
  irr::IEventReceiver* before = device->getEventReceiver();
  const auto chosen = chooser->run();
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ((*chosen)[LocationChooser::CHART_DATA], "/opt/vantrel");
  // The click came within the first frame, and no further frame was drawn after it.
  EXPECT_EQ(frames, 1);
  EXPECT_FALSE(chooser->getWindow()->isVisible());
  EXPECT_EQ(device->getEventReceiver(), before);
}

TEST_F(LocationChooserTest, ClosingTheWindowCancelsTheChoice) {
  build(twoLocations);
  irr::IEventReceiver* before = device->getEventReceiver();
  // The device is told to close before run() begins, so no OK can come. The empty optional tells a
  // cancelled choice from an accepted one.
  device->closeDevice();
  EXPECT_FALSE(chooser->run().has_value());
  EXPECT_EQ(device->getEventReceiver(), before);
}

TEST_F(LocationChooserTest, OtherEventsPassThrough) {
  build(twoLocations);
  SEvent key{};
  key.EventType = EET_KEY_INPUT_EVENT;
  // False tells the engine that the event is not used up, so keys still reach the GUI.
  EXPECT_FALSE(chooser->OnEvent(key));
}

}  // namespace
