#include "progressPage.h"

#include "Context.h"
#include "IModalContent.h"
#include "ProgressDialog.h"
#include "redrawRequest.h"
#include "runModal.h"

#include <IrrlichtDevice.h>

namespace {

constexpr double kProgressFrameSeconds = 0.04;

// The page over a worker: each pass (after the first) waits for the worker's end or a frame's time,
// then reads the view; the page shows it while the window is active and closes once it has shown a
// finished view. While the window cannot show it, the page is drawn once (the first pass always
// draws, so work that ended before the page came is not gone without a frame) and closes as soon as
// the work has ended.
class ProgressPageScreen : public IModalContent {
 public:
  ProgressPageScreen(Context* context, const std::function<ProgressPageView()>& read,
                     const std::function<void(double seconds)>& waitForEnd)
      : device(context->getIrrlichtDevice()), page(context), read(read), waitForEnd(waitForEnd) {
    page.setGUIVisible(true);
    page.hideOtherGUI();
  }

  void update() override {
    if (viewRead) waitForEnd(kProgressFrameSeconds);
    view = read();
    viewRead = true;
    if (device->isWindowActive())
      requestRedraw();
    else
      ended = view.finished && drawn;
  }
  void processEvent(const irr::SEvent& event) override { cancelled = cancelled || page.takeCancelClick(event); }
  bool isDone() const override { return cancelled || ended; }
  void onScreenChange(bool) override {}
  void draw() override {
    page.drawInScene(view.text.c_str(), view.fraction, true);
    drawn = true;
    ended = view.finished;
  }

  bool wasCancelled() const { return cancelled; }

 private:
  irr::IrrlichtDevice* device;
  ProgressDialog page;
  const std::function<ProgressPageView()>& read;
  const std::function<void(double seconds)>& waitForEnd;
  ProgressPageView view;
  bool viewRead = false;
  bool drawn = false;
  bool cancelled = false;
  bool ended = false;
};

}  // namespace

bool showProgressPage(Context* context, const std::function<ProgressPageView()>& read,
                      const std::function<void(double seconds)>& waitForEnd) {
  ProgressPageScreen screen(context, read, waitForEnd);
  // Black frames, the page's Cancel from the program's queue; the worker's wait paces the loop.
  ModalLoop loop = modalLoopOf(context, irr::video::SColor(255, 0, 0, 0));
  loop.systemStep = nullptr;
  runModal(loop, screen);
  return screen.wasCancelled();
}
