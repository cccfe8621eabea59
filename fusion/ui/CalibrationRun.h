#ifndef VANTREL_CALIBRATIONRUN_H
#define VANTREL_CALIBRATIONRUN_H

#include "IModalContent.h"
#include "InstallationLevel.h"
#include "SampleList.h"

#include <IEventReceiver.h>
#include <vector3d.h>

class ACalibratedSensor;
class CalibrationScreen;
class CMBox;
class Context;
class IModalScreenHost;
class IPanelNotices;
class ISensorFusion;
class Matrix3x3;

// One run of the installation calibration on its screen, until the pilot leaves it. Each pass keeps
// the angle boxes and the fusion's installation angles in step (what the pilot types or steps
// reaches the fusion at once, the fusion's angles show while no box is edited), measures pitch and
// roll from the acceleration smoothed over seconds, handles the buttons, keeps every sensor running
// and draws the screen. OK keeps the new angles in the fusion; Cancel, Help and a screen change
// discard them.
class CalibrationRun : private IModalContent {
 public:
  struct Hosts {
    IModalScreenHost* screens = nullptr;
    IPanelNotices* panels = nullptr;
  };

  CalibrationRun(Context* context, ACalibratedSensor& sensor, CalibrationScreen& screen, ISensorFusion& fusion,
                 const Hosts& hosts);
  CalibrationRun(const CalibrationRun&) = delete;
  CalibrationRun& operator=(const CalibrationRun&) = delete;

  void run();

 private:
  void start();
  // The measurement and the sensors; the screen shows live values and is drawn every pass.
  void update() override;
  void processEvent(const irr::SEvent& event) override;
  bool isDone() const override { return !running; }
  void onScreenChange(bool) override;
  void draw() override;
  void finish();
  void exchangeAngles(const irr::core::vector3d<double>& installation);
  void measure(const Matrix3x3& installation);
  void handle(const irr::SEvent::SGUIEvent& event);
  void handleButton(const irr::gui::IGUIElement* button);
  void takeLevel();
  void step(const char* editBox, double change);
  void askForGyroCalibration();
  void leave(int calibrationEvent);
  void sendAngles();
  bool isAngleBox(const irr::gui::IGUIElement* element) const;

  Context* context;
  ACalibratedSensor& sensor;
  CalibrationScreen& screen;
  ISensorFusion& fusion;
  Hosts hosts;
  SampleList<irr::core::vector3d<double>> accelerations;
  bool edited = false;
  bool running = true;
  // Measured from the smoothed acceleration in the latest pass.
  InstallationLevel level;
  CMBox* gyroQuestion = nullptr;
};

#endif
