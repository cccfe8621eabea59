#ifndef VANTREL_IPROFILEENVIRONMENT_H
#define VANTREL_IPROFILEENVIRONMENT_H

#include <string>
#include <vector>

// What the ready-made sensor profiles ask of the program while they set up: a choice from a list,
// message boxes, and probes of the device's own sensors and of the first-generation sensor unit,
// which belong to the fusion and sensor-unit parts of the program.
class IProfileEnvironment {
 public:
  virtual ~IProfileEnvironment() = default;
  // The position of the chosen item; any other value (the last item is "Cancel") cancels.
  virtual int chooseFromList(const std::wstring& title, const std::vector<std::wstring>& items) = 0;
  // A message box with the single button "OK"; does not wait for it.
  virtual void showMessage(const std::wstring& text) = 0;
  // One frame of text while a step takes its time.
  virtual void showState(const std::wstring& text) = 0;
  // Which of gyroscope, accelerometer, magnetometer and GNSS receiver the device has.
  virtual void probeDeviceSensors(bool& gyroscope, bool& accelerometer, bool& magnetometer, bool& gnss) = 0;
  // Whether the first-generation sensor unit answers over its Wi-Fi; shows its own error box.
  virtual bool connectFirstGenerationUnit() = 0;
};

#endif
