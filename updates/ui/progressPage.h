#ifndef VANTREL_PROGRESSPAGE_H
#define VANTREL_PROGRESSPAGE_H

#include <functional>
#include <string>

class Context;

// What the full-screen progress page shows in one pass.
struct ProgressPageView {
  std::wstring text;
  double fraction = 0;
  // The work has ended: the page closes after showing this view once.
  bool finished = false;
};

// Shows the progress page, with its cancel button, over the hidden GUI while a worker thread runs:
// each pass reads the view and draws it while the window is active (and once in any case), then
// sleeps until the worker ends or a frame's time passed. True when the pilot pressed cancel (the caller stops the worker),
// false when the work ended or the program is closing.
bool showProgressPage(Context* context, const std::function<ProgressPageView()>& read,
                      const std::function<void(double seconds)>& waitForEnd);

#endif
