#ifndef VANTREL_IFUSIONSCREENS_H
#define VANTREL_IFUSIONSCREENS_H

#include "BluetoothDevice.h"

#include <string>

class IConfigSaveCallback;

// What a fusion shows the user on the main thread while it starts or calibrates: the GPS source
// dialog, message boxes and full-screen progress texts. The screens live with the program's GUI.
class IFusionScreens {
 public:
  // Where the fusion takes its GPS from.
  struct GpsSourceChoice {
    bool useExternalGps = false;
    bool haveExternalDevice = false;
    BluetoothDevice device;
  };

  virtual ~IFusionScreens() = default;
  // Lets the user choose the GPS source and stores the choice ("data/extSensorConfig.ini"; the
  // callback, when given, is told). False when the dialog was given up for a screen change: it is
  // to be shown again at the next frame, and nothing was stored.
  virtual bool chooseGpsSource(GpsSourceChoice& choice, IConfigSaveCallback* callback) = 0;
  // A message box with the single button "OK".
  virtual void showMessage(const std::wstring& text) = 0;
  // One frame showing the text, for progress that blocks the main thread.
  virtual void printMessage(const std::wstring& text) = 0;
  // A count-down of whole seconds before a procedure starts: "<text> starting in <n> seconds...".
  virtual void waitSeconds(const std::wstring& text, int seconds) = 0;
  // Lets the window handle its input while a procedure blocks the main thread.
  virtual void keepResponsive() = 0;
};

#endif
