/*
 * Builds a dialog of labelled buttons and can run it as a blocking choice.
 * createChooseFromListDialog computes the sizes from the screen, the font and the labels, and
 * fills the caller's button vector. ChooseFromListLoop passes its receiver's vector there, so a
 * click is matched against the buttons of the current dialog even after a new layout. Its run
 * method swaps the event receiver, draws and waits, and puts the previous receiver back at the
 * end.
 */
#include "ChooseFromListDialog.h"

#include "AggregatableGUIElementAdapter.h"
#include "AggregateGUIElement.h"
#include "ChooseFromListEventReceiver.h"
#include "EmptyGUIElement.h"
#include "FrameGate.h"
#include "IrrCompat.h"
#include "OutsideCancelWindow.h"
#include "ScreenSizes.h"
#include "StepPacer.h"
#include "guiUtilities.h"
#include "redrawRequest.h"
#include "timing.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IGUIFont.h>
#include <IGUISkin.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <algorithm>

using namespace irr;

namespace {

// Seconds the screen size must stay put before the dialog is laid out again.
constexpr double relayoutDelay = 0.33;

// Without a font the text counts as 0 wide, leaving only the margins to set the width.
u32 textWidth(gui::IGUIFont* font, const std::wstring& text) {
  return font ? font->getDimension(text.c_str()).Width : 0u;
}

void addSpacer(gui::IGUIEnvironment* environment, AggregateGUIElement* list, f32 rowShare, s32 itemId) {
  const f32 space = 0.2f * rowShare;
  list->addSubElement(new EmptyGUIElement(environment, space, 1.0f, space, 1.0f, false, false, itemId, nullptr,
                                          nullptr, core::rect<s32>()));
}

}  // namespace

gui::IGUIWindow* createChooseFromListDialog(IrrlichtDevice* device, std::vector<gui::IGUIButton*>& buttons,
                                            const std::vector<s32>& ids, const std::vector<std::wstring>& labels,
                                            const std::wstring& title, s32 listId, s32 itemId, bool modal,
                                            bool cancelOnOutsideClick) {
  gui::IGUIEnvironment* environment = device->getGUIEnvironment();
  const core::dimension2du screen = device->getVideoDriver()->getScreenSize();
  const s32 W = static_cast<s32>(screen.Width);
  const s32 H = static_cast<s32>(screen.Height);
  gui::IGUIFont* font = environment->getSkin()->getFont(gui::EGDF_DEFAULT);

  const ScreenSizes touch = ScreenSizes::of(screen.Width, screen.Height);
  const s32 rh = touch.buttonHeight;
  const s32 m = static_cast<s32>(0.01 * touch.unit + 0.5);
  u32 widest = 4u * static_cast<u32>(m) + textWidth(font, title);
  for (const std::wstring& label : labels) widest = std::max(widest, 4u * static_cast<u32>(m) + textWidth(font, label));
  const s32 ww = static_cast<s32>(widest);
  // The height is exactly title, margins and list: with rh 50, m 10 and three labels it is 30 + 60
  // + 180 = 270. The list area then spans 70 to 260, and its 190 pixels hold three rows of 50 and
  // four spacers of 10.
  const s32 wh = static_cast<s32>(3.0 * m + 1.2 * rh + rh * 1.2 * static_cast<double>(labels.size()));

  gui::IGUIWindow* window =
      addFramelessWindow(environment, core::rect<s32>(W / 2 - ww / 2, H / 2 - wh / 2, W / 2 + ww / 2, H / 2 + wh / 2),
                         WindowDragging::FIXED, modal);

  gui::IGUIStaticText* caption =
      environment->addStaticText(title.c_str(), core::rect<s32>(m, m, ww - m, m + rh), false, false, window, -1, false);
  caption->setTextAlignment(gui::EGUIA_CENTER, gui::EGUIA_CENTER);

  const core::rect<s32> listArea(m, rh + 2 * m, ww - m, wh - m);
  // Rows are given as shares of the list's height: in that example 50 / 190, so that 3 rows plus 4
  // spacers of 0.2 rows add up to 1.
  const f32 rowShare = static_cast<f32>(rh) / static_cast<f32>(listArea.getHeight());
  auto* list = new AggregateGUIElement(environment, 1.0f, 1.0f, 1.0f, 1.0f, false, false, true, {}, {}, false, listId,
                                       nullptr, window, listArea);
  addSpacer(environment, list, rowShare, itemId);
  // The vector's old contents are overwritten, so pointers into a removed dialog do not survive a
  // second build.
  buttons.resize(labels.size());
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const s32 id = i < ids.size() ? ids[i] : -1;
    buttons[i] = environment->addButton(core::rect<s32>(), nullptr, id, labels[i].c_str(), nullptr);
    list->addSubElement(new AggregatableGUIElementAdapter(environment, rowShare, 4.0f, false, buttons[i], false,
                                                          itemId, nullptr, nullptr, core::rect<s32>()));
    addSpacer(environment, list, rowShare, itemId);
  }
  if (!cancelOnOutsideClick) return window;
  return new OutsideCancelWindow(environment, window, -1);
}

namespace {

// Keeps references to the caller's ids, labels and title, which must outlive it. One object serves
// one run, because receiver.running stays false after a choice.
class ChooseFromListLoop {
 public:
  ChooseFromListLoop(IrrlichtDevice* engine, const std::vector<s32>& buttonIds, const std::vector<std::wstring>& texts,
                     const std::wstring& caption, s32 list, s32 item, bool isModal)
      : device(engine), ids(buttonIds), labels(texts), title(caption), listId(list), itemId(item), modal(isModal) {}

  int run(video::SColor background) {
    video::IVideoDriver* driver = device->getVideoDriver();
    IEventReceiver* previous = device->getEventReceiver();
    device->setEventReceiver(&receiver);
    core::dimension2du screen = driver->getScreenSize();
    double sizeChanged = getSecs();
    bool relayoutPending = false;
    build();
    FrameGate frames(device);
    StepPacer pacer;
    // device->run() delivers the events, so it comes first and a click ends the loop before
    // another frame is drawn.
    while (device->run() && receiver.running) {
      if (frames.shallDraw()) {
        irrcompat::beginScene(driver, background);
        device->getGUIEnvironment()->drawAll();
        driver->endScene();
      }
      pacer.pace();
      // Each change restarts the wait: with changes at 10.0 and 10.2 s, a single new layout
      // follows after 10.53 s instead of one for each step of a resize.
      if (relayoutPending && getSecs() - sizeChanged > relayoutDelay) {
        dialog->remove();
        build();
        relayoutPending = false;
      }
      if (driver->getScreenSize() != screen) {
        screen = driver->getScreenSize();
        sizeChanged = getSecs();
        relayoutPending = true;
      }
    }
    dialog->remove();
    // The receiver is a member and dies with this object, so the device must let go of it first.
    device->setEventReceiver(previous);
    // Still -1 when the device stopped without a click, which has to stay equal to
    // chooseFromListClosed.
    return receiver.result;
  }

 private:
  void build() {
    // An outside click does not cancel here, since the loop ends only by a choice or the device
    // stopping.
    dialog = createChooseFromListDialog(device, receiver.buttons, ids, labels, title, listId, itemId, modal, false);
    dialog->getParent()->sendToBack(dialog);
    requestRedraw();
  }

  IrrlichtDevice* device;
  const std::vector<s32>& ids;
  const std::vector<std::wstring>& labels;
  const std::wstring& title;
  s32 listId;
  s32 itemId;
  bool modal;
  ChooseFromListEventReceiver receiver;
  gui::IGUIWindow* dialog = nullptr;
};

}  // namespace

int startChooseFromListDialog(IrrlichtDevice* device, const std::vector<s32>& ids,
                              const std::vector<std::wstring>& labels, const std::wstring& title, s32 listId,
                              s32 itemId, video::SColor background, bool modal) {
  // Without a choice nothing could end the wait but closing the program.
  if (labels.empty()) return chooseFromListClosed;
  ChooseFromListLoop loop(device, ids, labels, title, listId, itemId, modal);
  return loop.run(background);
}
