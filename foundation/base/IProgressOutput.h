#ifndef VANTREL_IPROGRESSOUTPUT_H
#define VANTREL_IPROGRESSOUTPUT_H

// The full-screen progress page of a long job: text, percentage and remaining time.
class IProgressOutput {
 public:
  virtual ~IProgressOutput() = default;
  // Shows the text and the fraction done (0 to 1), redrawing at most every 0.05 s; true when the
  // user pressed "Cancel".
  virtual bool renderAll(const wchar_t* text, double fraction, bool estimateTime, bool takeInput) = 0;
  virtual void setGUIVisible(bool visible) = 0;
  // Hides every other GUI element while the page is in use; showOtherGUI() shows them again.
  virtual void hideOtherGUI() = 0;
  virtual void showOtherGUI() = 0;
};

#endif
