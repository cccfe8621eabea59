#include "progressPage.h"

#include "Context.h"
#include "ProgressDialog.h"

#include <IrrlichtDevice.h>

namespace {

constexpr double kProgressFrameSeconds = 0.04;

}  // namespace

bool showProgressPage(Context* context, const std::function<ProgressPageView()>& read,
                      const std::function<void(double seconds)>& waitForEnd) {
  ProgressDialog page(context);
  page.setGUIVisible(true);
  page.hideOtherGUI();
  irr::IrrlichtDevice* device = context->getIrrlichtDevice();
  while (device->run()) {
    const ProgressPageView view = read();
    if (device->isWindowActive() && page.renderAll(view.text.c_str(), view.fraction, false, true)) return true;
    if (view.finished) break;
    waitForEnd(kProgressFrameSeconds);
  }
  return false;
}
