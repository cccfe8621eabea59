/*
 * Draws a progress page from inside a long job and picks up a Cancel click on the way. renderAll
 * feeds the time estimator and, when a frame is due, runs one modal pass whose callbacks lead to
 * takeCancelClick and drawPage. drawInScene takes the same drawing path without the pass, for a
 * loop that already owns the frames. Other GUI elements can be hidden meanwhile; they are kept in
 * a list with a reference each until shown again.
 */
#include "ProgressDialog.h"

#include "Context.h"
#include "Drawer2D.h"
#include "LambdaModalContent.h"
#include "diagnostics.h"
#include "guiUtilities.h"
#include "humanReadableTime.h"
#include "redrawRequest.h"
#include "runModal.h"
#include "textWrapping.h"
#include "timing.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IGUIFont.h>
#include <IGUISkin.h>
#include <ITimer.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <cmath>

using namespace irr;

namespace {

const video::SColor lightGrey(255, 196, 196, 196);
const video::SColor white(255, 255, 255, 255);

}  // namespace

// The initializers build on one another in the order of declaration: the button needs the
// environment, the image the driver, the estimator the start time. The button's 10 by 10 rectangle
// is only provisional, since placeCancelButton sets the real one before a frame is drawn.
ProgressDialog::ProgressDialog(Context* appContext)
    : lastRenderTime(getSecs()),
      context(appContext),
      driver(appContext->getIrrlichtDevice()->getVideoDriver()),
      environment(appContext->getIrrlichtDevice()->getGUIEnvironment()),
      cancelButton(environment->addButton(core::rect<s32>(0, 0, 10, 10), environment->getRootGUIElement(), -1,
                                          L"Cancel", nullptr)),
      waitingImage(driver->getTexture(appContext->getPath("media/waiting.png").c_str())),
      estimator(0.0, lastRenderTime, 0.5),
      frames(appContext->getIrrlichtDevice()) {
  cancelButton->setVisible(false);
}

ProgressDialog::~ProgressDialog() {
  showOtherGUI();
  cancelButton->remove();
}

void ProgressDialog::setGUIVisible(bool visible) { cancelButton->setVisible(visible); }

void ProgressDialog::hideOtherGUI() {
  for (gui::IGUIElement* child : environment->getRootGUIElement()->getChildren()) {
    // Elements that are already invisible are left out of the list, otherwise showOtherGUI would
    // reveal them. For the same reason a second call does not record an element twice.
    if (child == cancelButton || !child->isVisible()) continue;
    child->setVisible(false);
    // Held until shown again, so an element removed meanwhile is never touched after its end.
    child->grab();
    hiddenElements.push_back(child);
  }
}

void ProgressDialog::showOtherGUI() {
  for (gui::IGUIElement* element : hiddenElements) {
    element->setVisible(true);
    element->drop();
  }
  // With the list empty, a further call, such as the destructor's, neither shows nor drops
  // anything again.
  hiddenElements.clear();
}

// With the button hidden, renderAll cannot report a stop because of a closing window, and its
// answer is not used here.
void ProgressDialog::putOutProgress(const wchar_t* text, double progress) {
  const bool offered = cancelButton->isVisible();
  cancelButton->setVisible(false);
  renderAll(text, progress, true, true);
  cancelButton->setVisible(offered);
}

// Centres the button horizontally with its top at three quarters of the height: on 800 by 600 with
// a dialog width of 400 it spans x 200 to 600 from y 450. It is computed anew for each frame, so
// it follows a change of screen size.
void ProgressDialog::placeCancelButton() {
  const core::dimension2du screen = driver->getScreenSize();
  const double W = screen.Width;
  const double H = screen.Height;
  const double k = context->dialogWidth;
  const double bh = context->getRecommendedButtonHeight();
  cancelButton->setRelativePosition(core::rect<s32>(static_cast<s32>((W - k) / 2), static_cast<s32>(0.75 * H),
                                                    static_cast<s32>((W + k) / 2), static_cast<s32>(0.75 * H + bh)));
  // Drawing and hit testing use the absolute rectangle, so it is brought up to date before the
  // pass.
  cancelButton->updateAbsolutePosition();
}

bool ProgressDialog::takeCancelClick(const SEvent& event) {
  if (event.EventType != EET_GUI_EVENT || event.GUIEvent.EventType != gui::EGET_BUTTON_CLICKED) return false;
  if (event.GUIEvent.Caller != cancelButton) return false;
  diag("Cancel pressed\n");
  showState(context->getIrrlichtDevice(), L"Please wait...");
  return true;
}

// The estimate is appended after wrapping, with its own line breaks, and only once the estimator
// has one.
std::wstring ProgressDialog::pageText(const wchar_t* text) const {
  gui::IGUIFont* font = environment->getSkin()->getFont(gui::EGDF_DEFAULT);
  std::wstring page = makeWordWrappedText(text, driver->getScreenSize().Width, font, true, true);
  if (!estimator.hasRemainingTime()) return page;
  const auto seconds = static_cast<unsigned long>(std::lround(estimator.getRemainingTime()));
  return page + L"\n\nRemaining time (rough estimate):\n" + getHumanReadableTime<wchar_t>(seconds, true);
}

bool ProgressDialog::renderAll(const wchar_t* text, double progress, bool unused, bool showBar) {
  const double now = getSecs();
  // Updated before the interval check, so calls that draw nothing still contribute to the
  // estimate.
  estimator.update(progress, now);
  // Calls 0.02, 0.04 and 0.06 s after the last frame draw only at the third; the first two return
  // without looking at input.
  if (now - lastRenderTime <= frameInterval) return false;
  placeCancelButton();
  lastRenderTime = now;
  bool cancelled = false;
  // The callbacks refer to locals of this call, so the page must not outlive the pass below.
  LambdaModalContent page;
  page.onEvent = [this, &cancelled](const SEvent& event) { cancelled = takeCancelClick(event); };
  page.done = [&cancelled] { return cancelled; };
  // The waiting image turns: every pass is a new frame.
  page.onUpdate = [] { requestRedraw(); };
  page.onDraw = [&] { drawPage(text, progress, showBar, now); };
  ModalLoop loop;
  loop.device = context->getIrrlichtDevice();
  loop.events = context->eventHub;
  // A pass that fails ends the job only if Cancel is on offer; a job that cannot be cancelled is
  // told to carry on.
  if (!runModalPass(loop, page, frames)) return cancelButton->isVisible();
  return cancelled;
}

// No interval check here, as the calling loop sets the pace. The frame time is still recorded, so
// a renderAll that follows waits its 0.05 s.
void ProgressDialog::drawInScene(const wchar_t* text, double progress, bool showBar) {
  const double now = getSecs();
  estimator.update(progress, now);
  placeCancelButton();
  lastRenderTime = now;
  drawPage(text, progress, showBar, now);
}

void ProgressDialog::drawPage(const wchar_t* text, double progress, bool showBar, double now) {
  shownText = pageText(text ? text : L"");
  const core::dimension2du screen = driver->getScreenSize();
  const s32 W = static_cast<s32>(screen.Width);
  const s32 H = static_cast<s32>(screen.Height);
  const s32 bh = context->getRecommendedButtonHeight();
  gui::IGUIFont* font = environment->getSkin()->getFont(gui::EGDF_DEFAULT);
  if (font) font->draw(shownText.c_str(), core::rect<s32>(0, 0, W, H / 2), white, true, true, nullptr);
  // Only this button is drawn, not the whole GUI, so the OnPostRender call that the environment
  // would otherwise make is made by hand.
  if (cancelButton->isVisible()) {
    cancelButton->draw();
    cancelButton->OnPostRender(context->getIrrlichtDevice()->getTimer()->getTime());
  }
  Drawer2D* drawer = context->getDrawer();
  drawer->setColor(lightGrey);
  if (showBar) {
    // The bar covers the middle half of the width and is half a button high: on 800 by 600 with
    // buttons of 60 it spans x 200 to 600 and y 360 to 390.
    drawer->drawRoundLoadingBar(video::SColor(200, 255, 255, 255),
                                core::rect<s32>(W / 4, H / 2 + bh, 3 * W / 4, static_cast<s32>(1.5 * bh + H / 2)),
                                static_cast<f32>(progress), 2.0f);
  }
  // Without its picture the page shows no turning square at all.
  if (waitingImage) {
    // 72 degrees per second make a full turn in 5 s: at 7 s, 504 % 360 = 144. The remainder is
    // taken before the conversion to float, which would lose precision on a large clock value.
    const long degrees = std::lround(now * 72.0) % 360;
    drawer->draw(waitingImage, core::vector2df(static_cast<f32>(W) / 2.0f, static_cast<f32>(H) / 2.0f),
                 core::dimension2df(static_cast<f32>(bh), static_cast<f32>(bh)), -static_cast<f32>(degrees),
                 core::vector2df(0.5f, 0.5f));
  }
  // The drawer belongs to the context and is shared, so the grey must not stay set for later
  // drawing.
  drawer->setColor(white);
}
