/*
 * Builds the replay controls and couples them to the sensors in both directions. processEvent()
 * carries a click, a scroll or a typed position to the sensors, while update() reads the replay's
 * position, loop flag and state back into the widgets. The replay's position runs from 0 to 1 and
 * the widgets' from 1 to 1000; positionOf() and playPositionOf() convert between them. Without
 * sensors the window is still built, but processEvent() then turns every event down.
 */
#include "PlaybackWindow.h"

#include "Context.h"
#include "ISensorPlayback.h"
#include "guiUtilities.h"
#include "ISeekableSensor.h"
#include "convertTo.h"
#include "flightPlanText.h"

#include <IGUIButton.h>
#include <IGUICheckBox.h>
#include <IGUIEditBox.h>
#include <IGUIEnvironment.h>
#include <IGUIScrollBar.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>
#include <IrrlichtDevice.h>

#include <cmath>

using namespace irr;

namespace {

int part(double f, int c) { return static_cast<int>(f * c); }

}  // namespace

PlaybackWindow::PlaybackWindow(Context* context, ISensorPlayback* sensors, const core::rect<int>& area, int c)
    : sensors(sensors), area(area) {
  gui::IGUIEnvironment* gui = context->getIrrlichtDevice()->getGUIEnvironment();
  const int bh = context->getRecommendedButtonHeight();
  window = addFramelessWindow(gui, area, WindowDragging::DRAGGABLE);
  // The factors 0.6 and 0.7 are the doubles just above, as 0.1 + 0.5 and 0.1 + 0.6 give them.
  const double f6 = 0.6000000000000001;
  const double f7 = 0.7000000000000001;
  const int row1 = bh + 15;
  const int row2 = 2 * bh + 20;
  gui->addStaticText(L"Playback Options:", core::rect<int>(10, 15, part(f7, c) + 10, bh + 15), false, false, window, -1,
                     false);
  loop = gui->addCheckBox(sensors && sensors->getPlaybackLoop(), core::rect<int>(part(f7, c) + 10, 10, c + 10, bh + 10),
                          window, 1, L"Loop");
  // Takes its left and right edges as fractions of the width c. Neighbours pass the same fraction
  // for their common edge, so they meet without a gap: with c = 500, Stop spans 10 to 110 and
  // Pause 110 to 210.
  auto button = [gui, this, row1, bh](double from, double to, int c, const wchar_t* text) {
    return gui->addButton(core::rect<int>(part(from, c) + 10, row1, part(to, c) + 10, row1 + bh), window, -1, text);
  };
  stop = button(0.0, 0.2, c, L"Stop");
  pause = button(0.2, 0.4, c, L"Pause");
  slower = button(0.4, f6, c, L"<<");
  speed = gui->addStaticText(speedText(sensors ? sensors->getPlaybackSpeed() : 1.0f).c_str(),
                             core::rect<int>(part(f6, c) + 10, row1, part(0.8, c) + 10, row1 + bh), false, false, window,
                             -1, false);
  speed->setTextAlignment(gui::EGUIA_CENTER, gui::EGUIA_CENTER);
  faster = button(0.8, 1.0, c, L">>");
  positionBox = gui->addEditBox(L"0001", core::rect<int>(10, row2, part(0.2, c) + 10, row2 + bh), true, window, -1);
  positionBar = gui->addScrollBar(true, core::rect<int>(part(0.2, c) + 10, row2, c + 10, row2 + bh), window, -1);
  positionBar->setMin(1);
  positionBar->setMax(1000);
  positionBar->setLargeStep(100);
  positionBar->setSmallStep(1);
  window->setVisible(false);
}

PlaybackWindow::~PlaybackWindow() { window->remove(); }

// Cuts the text after four characters and does not round it.
std::wstring PlaybackWindow::speedText(float value) { return convertToWString(value).substr(0, 4); }

// Faster doubles the speed; slower halves it and adds 0.1, so repeated steps down level off
// towards 0.2 and not zero. A result above 0.9 loses its fraction: 4 slows to 2.1 and so to 2, 1
// slows to 0.6, and 0.6 doubles to 1.2 and so returns to 1.
float PlaybackWindow::nextSpeed(float value, bool fasterNow) {
  double next = fasterNow ? static_cast<double>(value) + value : value * 0.5 + 0.1;
  if (next > 0.9) next = std::trunc(next);
  return static_cast<float>(next);
}

// Maps 0 to 1 and 1 to 1000, rounding to the nearest step: 0.5 gives 500.5 and so 501.
int PlaybackWindow::positionOf(float playPosition) {
  return static_cast<int>(std::lround(static_cast<double>(playPosition * 999.0f + 1.0f)));
}

float PlaybackWindow::playPositionOf(int position) { return static_cast<float>(position - 1) / 999.0f; }

// The window can be dragged, so each toggle first puts it back at its original place.
void PlaybackWindow::toggle() {
  window->setRelativePosition(area);
  window->setVisible(!window->isVisible());
}

// Without a replay the widgets keep what they last showed. The speed text is not touched here, as
// changeSpeed() writes it.
void PlaybackWindow::update() {
  ISeekableSensor* replay = sensors ? sensors->getPrimarySeekableSensor() : nullptr;
  if (!replay) return;
  const int position = positionOf(replay->getPlayPosition());
  positionBox->setText(std::to_wstring(position).c_str());
  positionBar->setPos(position);
  loop->setChecked(sensors->getPlaybackLoop());
  pause->setText(sensors->getPlaybackState() == ISensorPlayback::PLAYING ? L"Pause" : L"Play");
}

void PlaybackWindow::changeSpeed(bool fasterNow) {
  if (!sensors) return;
  const float next = nextSpeed(sensors->getPlaybackSpeed(), fasterNow);
  sensors->setPlaybackSpeed(next);
  speed->setText(speedText(next).c_str());
}

void PlaybackWindow::seek(int position) {
  ISeekableSensor* replay = sensors ? sensors->getPrimarySeekableSensor() : nullptr;
  if (replay) replay->setPlayPosition(playPositionOf(position));
}

bool PlaybackWindow::processEvent(const SEvent::SGUIEvent& event) {
  if (!sensors || !event.Caller) return false;
  if (event.EventType == gui::EGET_CHECKBOX_CHANGED && event.Caller == loop) {
    sensors->setPlaybackLoop(loop->isChecked());
    return true;
  }
  if (event.EventType == gui::EGET_SCROLL_BAR_CHANGED && event.Caller == positionBar) {
    positionBox->setText(std::to_wstring(positionBar->getPos()).c_str());
    seek(positionBar->getPos());
    return true;
  }
  if (event.EventType == gui::EGET_EDITBOX_CHANGED && event.Caller == positionBox) {
    const double typed = flightplantext::number(positionBox->getText());
    // Limits the entry to the bar's range and drops a fraction: 0 becomes 1, 2500 becomes 1000 and
    // 12.7 becomes 12. The box is rewritten only when that changed the number, so a valid entry
    // stays as typed.
    const int position = typed < 1 ? 1 : typed > 1000 ? 1000 : static_cast<int>(typed);
    if (position != typed) positionBox->setText(std::to_wstring(position).c_str());
    positionBar->setPos(position);
    seek(position);
    return true;
  }
  if (event.EventType != gui::EGET_BUTTON_CLICKED) return false;
  if (event.Caller == stop) {
    sensors->setPlaybackState(ISensorPlayback::STOPPED);
    pause->setText(L"Play");
  } else if (event.Caller == pause) {
    // The state is read before it changes, since the new label depends on the old state: the
    // button names what the next click will do. A stopped replay starts playing, just like a
    // paused one.
    const bool playing = sensors->getPlaybackState() == ISensorPlayback::PLAYING;
    sensors->setPlaybackState(playing ? ISensorPlayback::PAUSED : ISensorPlayback::PLAYING);
    pause->setText(playing ? L"Play" : L"Pause");
  } else if (event.Caller == slower || event.Caller == faster) {
    changeSpeed(event.Caller == faster);
  } else {
    return false;
  }
  return true;
}
