/*
 * Drives the GDL90 calibration dialog without a visible screen and checks what it writes back to
 * the caller's calibration values. A test opens the dialog, scripts clicks and edits, and then
 * calls calibrate(), which runs until OK, Cancel or a screen change ends it. The scripted events
 * act on the values handed to that call, so they can be listed before the values are final. Fakes
 * record what leaves the dialog: notices, launched programs, the back button and the switching of
 * the attitude overlay.
 */
#include "GDL90CalibrationDialog.h"
#include "ui/ScreenFakes.h"
#include "ui/ScreenHubFixture.h"

#include <IGUIButton.h>
#include <IGUIComboBox.h>
#include <IGUIEditBox.h>
#include <IGUIWindow.h>

#include <gtest/gtest.h>

using namespace irr;

namespace {

// The panels' notices, with the attitude overlay the dialog switches.
class OverlayPanels : public FakePanels {
 public:
  // Keeps the order of the show and hide calls, but only the area of the latest call.
  void setAttitudeIndicatorOverlay(bool visible, const core::rect<s32>& area) override {
    overlays.push_back(visible);
    overlayArea = area;
  }
  std::vector<bool> overlays;
  core::rect<s32> overlayArea;
};

// The dialog on the engine's null driver with the program's media, answered by scripted events.
class GDL90CalibrationDialogTest : public ScreenHubTest {
 protected:
  GDL90CalibrationDialogTest() : device(quietNullDevice(1280, 800)) {
    useDevice(device);
    usePaths(&media);
    context.eventHub = &events;
    // Records only the last argument, which is where the page address stands, and starts no
    // program.
    context.launcher = [this](const std::vector<std::string>& arguments) {
      launched.push_back(arguments.back());
      return LaunchOutcome{};
    };
    makeHub();
    hub->getServices();
  }
  // Members are destroyed after this body, which would be too late for the dialog and the hub:
  // both must go before the device they were built on is dropped.
  ~GDL90CalibrationDialogTest() override {
    dialog.reset();
    hub.reset();
    device->drop();
  }

  // The new dialog is built before the assignment destroys the previous one. A reference returned
  // earlier is dangling after the next call.
  GDL90CalibrationDialog& open(GDL90Sensor::Flavor flavor) {
    dialog = std::make_unique<GDL90CalibrationDialog>(&context, hub->driverServices(), &screen, flavor,
                                                      "https://shop.example.org/unit");
    return *dialog;
  }
  // The element is passed as a lookup, not as a pointer. The lambda keeps only the id's address,
  // so callers must pass text that outlives the script, such as a literal; the same goes for the
  // text in type().
  void click(const char* id) {
    events.gui(gui::EGET_BUTTON_CLICKED, [this, id] { return dialog->getElement(id); });
  }
  void type(const char* id, const wchar_t* text) {
    events.gui(gui::EGET_EDITBOX_CHANGED, [this, id] { return dialog->getElement(id); },
               [this, id, text] { dialog->getElement(id)->setText(text); });
  }
  std::wstring textOf(const char* id) { return dialog->getElement(id)->getText(); }

  IrrlichtDevice* device;
  MediaAndDataPaths media{sourceDir(), tmp.path()};
  ScriptedEventHub events;
  CountingScreenHost screen;
  std::vector<std::string> launched;
  std::unique_ptr<GDL90CalibrationDialog> dialog;
};

// The services' panels are the overlay-recording ones.
class GDL90CalibrationOverlayTest : public GDL90CalibrationDialogTest {
 protected:
  // The base constructor has already made a hub with the plain panels. It is replaced here, before
  // open() passes the hub's services to a dialog.
  GDL90CalibrationOverlayTest() {
    services.panels = &overlayPanels;
    hub = std::make_unique<SensorManager>(services);
  }
  OverlayPanels overlayPanels;
};

}  // namespace

// Three clicks of 1 degree on a roll of 0.5 show 3.5, and one down from 0 shows -1.0. The boxes
// are read along with the Cancel click, while the edits still stand; afterwards the caller's
// values are 0.5 and 0 again.
TEST_F(GDL90CalibrationOverlayTest, CancelRestoresWhatTheButtonsChanged) {
  GDL90CalibrationDialog& calibration = open(GDL90Sensor::GENERIC);
  GDL90Calibration values;
  values.rollOffset = 0.5;
  std::wstring shown;
  for (int i = 0; i < 3; ++i) click("brollplus");
  click("bpitchminus");
  events.gui(gui::EGET_BUTTON_CLICKED, [&calibration] { return calibration.getElement("bcancel"); },
             [this, &shown] { shown = textOf("eroll") + L" " + textOf("epitch"); });
  calibration.calibrate(values);
  EXPECT_EQ(shown, L"3.5 -1.0");
  EXPECT_EQ(values.rollOffset, 0.5);
  EXPECT_EQ(values.pitchOffset, 0);
  EXPECT_FALSE(calibration.getWindow()->isVisible());
  // The host gets the Cancel button as its back button, so going back follows the same path.
  EXPECT_EQ(screen.backButton, calibration.getElement("bcancel"));
  // The attitude indicator shows in the layout's place while the dialog is open.
  EXPECT_EQ(overlayPanels.overlays, (std::vector<bool>{true, false}));
  EXPECT_GT(overlayPanels.overlayArea.getWidth(), 0);
}

TEST_F(GDL90CalibrationDialogTest, TypedOffsetsAndTheAltitudeChoiceAreKeptOnOK) {
  GDL90CalibrationDialog& calibration = open(GDL90Sensor::GENERIC);
  GDL90Calibration values;
  type("epitch", L"2.5");
  type("eroll", L"roll");
  // The entry is selected in code, so the change event is scripted along with it. Index 2 must
  // remain the ellipsoid entry, because the check below expects WGS84_ELLIPSOID.
  events.gui(gui::EGET_COMBO_BOX_CHANGED, [&calibration] { return calibration.getElement("calt"); },
             [&calibration] { static_cast<gui::IGUIComboBox*>(calibration.getElement("calt"))->setSelected(2); });
  // A starting value other than 0 shows that the 0 expected below comes from the typed letters and
  // not from an untouched field.
  values.rollOffset = 4;
  click("bok");
  calibration.calibrate(values);
  EXPECT_EQ(values.pitchOffset, 2.5);
  EXPECT_EQ(values.rollOffset, 0);  // letters give 0
  EXPECT_EQ(values.altitudeInterpretation, GDL90Calibration::WGS84_ELLIPSOID);
  // The next run starts from the values it is given.
  values.rollOffset = -2;
  click("bok");
  calibration.calibrate(values);
  EXPECT_EQ(textOf("eroll"), L"-2.0");
  EXPECT_EQ(static_cast<gui::IGUIComboBox*>(calibration.getElement("calt"))->getSelected(), 2);
}

// Neither OK nor Cancel is scripted, so only the changed screen can end the run. It is reported in
// step 2 and the count stays at 2, so the dialog leaves in that same step, and the pitch click is
// discarded.
TEST_F(GDL90CalibrationDialogTest, AScreenChangeCancels) {
  GDL90CalibrationDialog& calibration = open(GDL90Sensor::GENERIC);
  GDL90Calibration values;
  click("bpitchplus");
  screen.onStep = [this](int step) {
    if (step == 2) screen.result = IModalScreenHost::SCREEN_CHANGED;
  };
  calibration.calibrate(values);
  EXPECT_EQ(values.pitchOffset, 0);
  EXPECT_EQ(screen.steps, 2);
  EXPECT_FALSE(calibration.getWindow()->isVisible());
}

// Hint and offer are separate choices: TALOS has the hint without the offer, while LEVIL has
// neither. The window stays hidden because calibrate() is not called here.
TEST_F(GDL90CalibrationDialogTest, EachFlavourShowsItsHintAndOffer) {
  const struct {
    GDL90Sensor::Flavor flavor;
    bool talosHint;
    bool offer;
  } flavours[] = {{GDL90Sensor::GENERIC, false, true},
                  {GDL90Sensor::TALOS, true, false},
                  {GDL90Sensor::LEVIL, false, false},
                  {GDL90Sensor::UAVIONIX, false, true}};
  for (const auto& f : flavours) {
    GDL90CalibrationDialog& calibration = open(f.flavor);
    const std::wstring hint = calibration.getElement("thint")->getText();
    EXPECT_EQ(hint == L"Please use the free Talos A-EFIS app for calibration.", f.talosHint) << f.flavor;
    EXPECT_EQ(calibration.getElement("tad")->isVisible(), f.offer) << f.flavor;
    EXPECT_EQ(calibration.getElement("bgetonline")->isVisible(), f.offer) << f.flavor;
    for (const char* button : {"brollplus", "brollminus", "bpitchplus", "bpitchminus", "bok", "bcancel"})
      EXPECT_EQ(std::wstring(calibration.getElement(button)->getText()), L"") << button;
    EXPECT_FALSE(calibration.getWindow()->isVisible());
  }
}

TEST_F(GDL90CalibrationDialogTest, TheOfferOpensTheShopPage) {
  GDL90CalibrationDialog& calibration = open(GDL90Sensor::GENERIC);
  GDL90Calibration values;
  // Opening the shop page does not end the dialog, so an OK has to follow for calibrate() to
  // return.
  click("bgetonline");
  click("bok");
  calibration.calibrate(values);
  EXPECT_EQ(panels.find(L"Browser starting..."), L"Browser starting...");
  EXPECT_EQ(launched, std::vector<std::string>{"https://shop.example.org/unit"});
}
