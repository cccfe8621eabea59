/*
 * Runs the installation calibration as a modal loop: run() prepares the screen, lets runModal
 * drive the private IModalContent methods, and puts the screen back afterwards. Each update()
 * reads the fusion's installation angles once, exchanges them with the edit boxes and uses them to
 * turn the acceleration back into the sensors' frame. The step and take buttons write only to the
 * boxes and set edited, so their change reaches the fusion in the next update(). leave() sends the
 * closing event and clears running, which ends the loop.
 */
#include "CalibrationRun.h"

#include "ACalibratedSensor.h"
#include "Acceleration_Data.h"
#include "CMBox.h"
#include "CalibrationScreen.h"
#include "Context.h"
#include "IModalScreenHost.h"
#include "IPanelNotices.h"
#include "ISensorFusion.h"
#include "Skin.h"
#include "convertTo.h"
#include "drawModalLayers.h"
#include "hostedModalLoop.h"
#include "mathUtils.h"
#include "matrix.h"
#include "redrawRequest.h"
#include "timing.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IGUISkin.h>
#include <IGUIWindow.h>
#include <IrrlichtDevice.h>

#include <cmath>
#include <string>

using namespace irr;

namespace {

// The smoothing of the measured acceleration: samples at least 10 ms apart, a Gaussian three
// seconds wide, so at most 900 samples.
constexpr double kAccelerationStep = 0.01;
constexpr double kAccelerationBlur = 3.0;
constexpr int kCalibratedMessageMs = 1000;

const wchar_t* const kLevelError =
    L"Pitch/Roll calibration error:\nPlease make sure your device is at rest.\nYou may also perform a gyro rate "
    L"calibration.";
const wchar_t* const kGyroQuestion =
    L"The gyro rate calibration needs ~15 seconds. During that time the sensor must not be touched, moved or rotated. "
    L"The gyro rate calibration must not be performed in flight. If your aircraft's engine is running, it is strongly "
    L"recommended to turn it off. (The gyro rate calibration is recommended for enhanced precision. When using good "
    L"sensors this may not be needed at all.)\nDo you whish to calibrate?";

// The order is that of the installation vector, X pitch, Y yaw, Z roll, and sendAngles() fills its
// array by this index, so the entries must not be rearranged.
const char* const kAngleBoxes[] = {"pitchEdit", "yawEdit", "rollEdit"};

// One decimal; a value that rounds to zero shows as 0.0, whichever side of it it lies.
std::wstring oneDecimal(double degrees) { return roundToString<wchar_t>(std::round(degrees * 10.0) / 10.0 + 0.0, 1); }

// Takes degrees. With yaw · pitch · roll a vector is rolled first, then pitched, then yawed.
// CalibrationScreen::modelRotation() multiplies in the same order, so both have to change together
// or the model no longer shows the installation in use.
Matrix3x3 installationMatrix(const core::vector3d<double>& installation) {
  return createYawMatrix(installation.Y / DEGREES_PER_RADIAN) * createPitchMatrix(installation.X / DEGREES_PER_RADIAN) *
         createRollMatrix(installation.Z / DEGREES_PER_RADIAN);
}

}  // namespace

CalibrationRun::CalibrationRun(Context* context, ACalibratedSensor& sensor, CalibrationScreen& screen,
                               ISensorFusion& fusion, const Hosts& hosts)
    : context(context),
      sensor(sensor),
      screen(screen),
      fusion(fusion),
      hosts(hosts),
      accelerations({0, 0, 0}, 0.0, nullptr, nullptr, kAccelerationStep, kAccelerationBlur, false, kAccelerationBlur),
      level({0, 0, 0}) {}

// Good for one run per object: nothing sets running back to true, so a second call would find
// isDone() true from the start.
void CalibrationRun::run() {
  start();
  runModal(hostedModalLoop(context, hosts.screens, video::SColor(kModalDialogGrey)), *this);
  finish();
}

void CalibrationRun::start() {
  // Held for the whole run and dropped as the last step of finish().
  if (hosts.screens) hosts.screens->grabResizeLock();
  gui::IGUISkin* skin = context->getIrrlichtDevice()->getGUIEnvironment()->getSkin();
  // The dark skin gives the instruments its first window colour and no outline; otherwise they
  // take the engine skin's highlight colour, outlined in the button text colour.
  if (context->skin && context->skin->getMode() == Skin::MODERN_DARK) {
    screen.setInstrumentColours(context->skin->getWindowColor()[0], nullptr);
  } else {
    const video::SColor text = skin->getColor(gui::EGDC_BUTTON_TEXT);
    screen.setInstrumentColours(skin->getColor(gui::EGDC_3D_HIGH_LIGHT), &text);
  }
  screen.getWindow()->setVisible(true);
  if (hosts.screens) {
    hosts.screens->setBackButton(static_cast<gui::IGUIButton*>(screen.getElement("cancelBut")));
    hosts.screens->setMessageOverlayVisible(false);
  }
  // With the focus on the window and not on an angle box, the first update() fills the boxes from
  // the fusion instead of sending it what they happen to hold.
  context->getIrrlichtDevice()->getGUIEnvironment()->setFocus(screen.getWindow());
}

void CalibrationRun::update() {
  // Fetched before exchangeAngles() can send new ones, so measure() undoes the rotation the fusion
  // held when the pass began.
  const core::vector3d<double> installation = fusion.getInstallationCalibration();
  exchangeAngles(installation);
  measure(installationMatrix(installation));
  // Cleared only after the exchange: a button's change is sent once, while a focused box is sent
  // in every pass.
  edited = false;
  requestRedraw();
}

void CalibrationRun::processEvent(const SEvent& event) {
  // The panels come first; an event they consume never reaches the calibration's buttons.
  if (hosts.panels && hosts.panels->processEvent(event)) return;
  if (event.EventType == EET_GUI_EVENT) handle(event.GUIEvent);
}

void CalibrationRun::onScreenChange(bool) { leave(ISensorFusion::RESTORE_INSTALLATION); }

void CalibrationRun::draw() { drawModalLayers(context->getIrrlichtDevice(), hosts.panels, hosts.screens); }

void CalibrationRun::finish() {
  if (hosts.screens) hosts.screens->setMessageOverlayVisible(true);
  gui::IGUIEnvironment* environment = context->getIrrlichtDevice()->getGUIEnvironment();
  // The focus leaves the window before it is hidden, so no invisible box goes on receiving keys.
  environment->setFocus(environment->getRootGUIElement());
  screen.getWindow()->setVisible(false);
  if (hosts.screens) hosts.screens->dropResizeLock();
}

// What the pilot is typing, or what a button just changed, goes to the fusion; otherwise the boxes
// show the fusion's angles.
void CalibrationRun::exchangeAngles(const core::vector3d<double>& installation) {
  const gui::IGUIElement* focus = context->getIrrlichtDevice()->getGUIEnvironment()->getFocus();
  // After a button click the focus need not be on a box. Without edited, the lines below would
  // then write the fusion's old angles over the change before it was sent.
  if (edited || isAngleBox(focus)) {
    sendAngles();
    return;
  }
  screen.writeAngle("pitchEdit", installation.X);
  screen.writeAngle("yawEdit", installation.Y);
  screen.writeAngle("rollEdit", installation.Z);
}

void CalibrationRun::sendAngles() {
  double angles[3];
  for (int i = 0; i < 3; ++i) angles[i] = screen.readAngle(kAngleBoxes[i]);
  fusion.OnCalibrationEvent(ISensorFusion::SET_INSTALLATION, angles, 3);
}

bool CalibrationRun::isAngleBox(const gui::IGUIElement* element) const {
  // A box the layout lacks is null too, so without this test a missing focus would match it and
  // count as editing.
  if (!element) return false;
  for (const char* id : kAngleBoxes)
    if (element == screen.getElement(id)) return true;
  return false;
}

// The acceleration turned back into the sensors' own frame, smoothed, read as pitch and roll.
void CalibrationRun::measure(const Matrix3x3& installation) {
  // Stays zero when the fusion has no acceleration, and that zero is still added as a sample and
  // pulls the smoothed value down. For a rotation matrix the transpose is the inverse, which is
  // why it undoes the installation.
  core::vector3d<double> a(0, 0, 0);
  if (auto* record = static_cast<Acceleration_Data*>(fusion.getData(ISensorData::ACCELERATION)))
    a = installation.getTranspose() * core::vector3d<double>(record->x, record->y, record->z);
  accelerations.addSample(a, getSecs());
  level = InstallationLevel(accelerations.calcLastValueBlured());
  if (gui::IGUIElement* text = screen.getElement("accText"))
    text->setText((L"Acc.: Pitch:" + oneDecimal(level.getPitch()) + L"\u00b0 Roll:" + oneDecimal(level.getRoll()) + L"\u00b0").c_str());
}

void CalibrationRun::handle(const SEvent::SGUIEvent& event) {
  const bool answer = event.EventType == gui::EGET_MESSAGEBOX_YES || event.EventType == gui::EGET_MESSAGEBOX_NO;
  // Only the box opened by askForGyroCalibration() counts; answers to other message boxes fall
  // through and do nothing here. Yes starts the calibration, No merely forgets the question.
  if (answer && gyroQuestion && event.Caller == gyroQuestion) {
    gyroQuestion = nullptr;
    if (event.EventType == gui::EGET_MESSAGEBOX_YES) fusion.OnCalibrationEvent(ISensorFusion::CALIBRATE_GYRO, nullptr, 0);
    return;
  }
  if (event.EventType == gui::EGET_BUTTON_CLICKED) handleButton(event.Caller);
}

void CalibrationRun::handleButton(const gui::IGUIElement* button) {
  // Compares element pointers, looked up anew for each call, because styleButtons() overwrites the
  // numeric ids. The null test keeps an event without a caller from matching a button the layout
  // lacks.
  const auto is = [this, button](const char* id) { return button && button == screen.getElement(id); };
  if (is("cancelBut")) return leave(ISensorFusion::RESTORE_INSTALLATION);
  if (is("okBut")) return leave(ISensorFusion::SAVE_INSTALLATION);
  if (is("helpBut")) {
    // Leaves first, so the trial angles are discarded and the loop ends before the help page is
    // asked for.
    leave(ISensorFusion::RESTORE_INSTALLATION);
    if (hosts.panels) hosts.panels->showHelpPage("Calibration.hti");
    return;
  }
  if (is("takeBut")) return takeLevel();
  if (is("bextra")) return sensor.OnExtraButtonPressed();
  if (is("gyroRateBut")) return askForGyroCalibration();
  if (is("bbuiltin")) {
    sensor.editAutopilotSettings();
    return;
  }
  // Each click moves one box by a whole degree: rollMinus with 5 in rollEdit writes 4.
  const struct {
    const char* button;
    const char* box;
    double change;
  } steps[] = {{"rollMinus", "rollEdit", -1}, {"rollPlus", "rollEdit", 1},   {"pitchMinus", "pitchEdit", -1},
               {"pitchPlus", "pitchEdit", 1}, {"yawMinus", "yawEdit", -1},   {"yawPlus", "yawEdit", 1}};
  for (const auto& s : steps)
    if (is(s.button)) step(s.box, s.change);
}

void CalibrationRun::takeLevel() {
  // level dates from the latest update(). When it is not at rest the boxes keep their angles and
  // the pilot gets the message instead.
  if (!level.isAtRest()) {
    new CMBox(context->getIrrlichtDevice(), kLevelError, 0.75f, 0.75f, L"OK", nullptr, -1, -1, true,
              gui::EGUIA_CENTER, gui::EGUIA_CENTER);
    return;
  }
  if (hosts.panels) hosts.panels->setMessage(&sensor, L"Pitch/Roll calibrated", IPanelNotices::NORMAL, kCalibratedMessageMs);
  // Yaw is left alone, since the direction of gravity says nothing about heading. The values go in
  // as measured, not rounded to one decimal as in accText.
  screen.writeAngle("rollEdit", level.getRoll());
  screen.writeAngle("pitchEdit", level.getPitch());
  edited = true;
}

void CalibrationRun::step(const char* editBox, double change) {
  // Builds on the box and not on the fusion, so clicks handled between two updates add up: two on
  // a plus button take 5 to 7, and the fusion gets 7.
  screen.writeAngle(editBox, screen.readAngle(editBox) + change);
  edited = true;
}

void CalibrationRun::askForGyroCalibration() {
  // Without a skin both buttons get style -1, as the OK button in takeLevel() does.
  const s32 confirmation = context->skin ? context->skin->getButtonStyle("confirmation") : -1;
  const s32 cancellation = context->skin ? context->skin->getButtonStyle("cancellation") : -1;
  gyroQuestion = new CMBox(context->getIrrlichtDevice(), kGyroQuestion, 0.75f, 0.75f, L"Yes", L"No", confirmation,
                           cancellation, true, gui::EGUIA_CENTER, gui::EGUIA_CENTER);
}

// The first way out counts: a screen change after OK keeps what OK kept.
void CalibrationRun::leave(int calibrationEvent) {
  // running also guards the event: once SAVE_INSTALLATION has gone out, a later
  // RESTORE_INSTALLATION is not sent and cannot undo it.
  if (!running) return;
  fusion.OnCalibrationEvent(static_cast<ISensorFusion::CALIBRATION_EVENT>(calibrationEvent), nullptr, 0);
  running = false;
}
