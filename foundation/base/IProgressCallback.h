#ifndef VANTREL_IPROGRESSCALLBACK_H
#define VANTREL_IPROGRESSCALLBACK_H

// A loading display that advances one step at a time (the loading screen at start-up).
class IProgressCallback {
 public:
  virtual ~IProgressCallback() = default;
  virtual void nextStep() = 0;
};

#endif
