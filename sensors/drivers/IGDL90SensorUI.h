#ifndef VANTREL_IGDL90SENSORUI_H
#define VANTREL_IGDL90SENSORUI_H

#include <string>

struct GDL90Calibration;

// What a GDL90 sensor shows on the screen: its message boxes and its calibration dialog.
class IGDL90SensorUI {
 public:
  virtual ~IGDL90SensorUI() = default;
  // A message box with the button "OK"; does not wait for it.
  virtual void showMessage(const std::wstring& text) = 0;
  // Runs the calibration dialog over the values until the pilot leaves it; a cancelled dialog
  // leaves them as they were.
  virtual void calibrate(GDL90Calibration& calibration) = 0;
};

#endif
