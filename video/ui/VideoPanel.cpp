/*
 * Draws one stream, found anew by id or name in each render(), and runs the two buttons laid over
 * it. render() subscribes the panel and OnPageChange() unsubscribes it, hides the buttons and
 * closes the chooser. processEvent() compares pointer events with the area stored by the last
 * render(); a release shows the buttons, and a click on one opens a dialog. As stale frames and
 * expired buttons change the picture without any event, redraws are requested for those moments.
 */
#include "VideoPanel.h"

#include "Context.h"
#include "EditBoxDialog.h"
#include "ISharedPanelSettings.h"
#include "IVideoStream.h"
#include "IrrCompat.h"
#include "Skin.h"
#include "VideoStreamDialogs.h"
#include "VideoStreamManager.h"
#include "redrawRequest.h"
#include "timing.h"
#include "videoPicture.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IGUIFont.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The slash tells the two apart: "mjpg/5000" is taken as an id, "front" as a name.
bool namesAStream(const std::string& text) { return text.find('/') == std::string::npos; }

// A mouse or touch event: where it is, and whether it releases the left button or the finger.
struct VideoPanelPointer {
  irr::core::position2di at;
  bool release = false;
};

bool readVideoPanelPointer(const irr::SEvent& event, VideoPanelPointer& pointer) {
  irrcompat::TouchEvent touch;
  if (irrcompat::readTouchEvent(event, touch)) {
    pointer = {{touch.x, touch.y}, touch.action == irrcompat::TouchAction::Released};
    return true;
  }
  if (event.EventType != irr::EET_MOUSE_INPUT_EVENT) return false;
  // Every mouse event yields a position, movement included; letting go of the left button is what
  // counts as a release.
  pointer = {{event.MouseInput.X, event.MouseInput.Y}, event.MouseInput.Event == irr::EMIE_LMOUSE_LEFT_UP};
  return true;
}

irr::gui::IGUIButton* addVideoPanelButton(Context* context, const char* style, const wchar_t* text) {
  const irr::s32 id = context->skin ? context->skin->getButtonStyle(style) : -1;
  return context->getIrrlichtDevice()->getGUIEnvironment()->addButton(irr::core::rect<irr::s32>(0, 0, 10, 10), nullptr,
                                                                      id, text);
}

}  // namespace

VideoPanel::VideoPanel(Context* context, ISharedPanelSettings* settings, VideoStreamDialogs* dialogs,
                       const std::string& streamText)
    : context(context),
      settings(settings),
      dialogs(dialogs),
      streamText(streamText),
      byName(namesAStream(streamText)),
      noVideo(context->getIrrlichtDevice()->getVideoDriver()->getTexture(context->getPath("media/novideo.png").c_str())),
      switchButton(addVideoPanelButton(context, "mapbutton", L"<->")),
      settingsButton(addVideoPanelButton(context, "mapsettings", L"")) {
  // Hides the two buttons just made, which stay hidden until the first tap.
  OnPageChange();
}

VideoPanel::~VideoPanel() {
  // Must come before the buttons are removed, because it still calls setVisible on them.
  OnPageChange();
  switchButton->remove();
  settingsButton->remove();
}

std::string VideoPanel::getName() { return factory ? factory->getName() : "VideoPanel"; }

std::shared_ptr<IVideoStream> VideoPanel::findStream(bool recreateIfBad) {
  VideoStreamManager* streams = dialogs->getStreams();
  return byName ? streams->getVideoStreamByName(streamText, recreateIfBad)
                : streams->getVideoStream(streamText, recreateIfBad);
}

void VideoPanel::OnPageChange() {
  VideoStreamManager* streams = dialogs->getStreams();
  if (byName) {
    if (auto stream = streams->getVideoStreamByName(streamText, false)) stream->unsubscribe(this);
  } else {
    streams->unsubscribe(streamText, this);
  }
  if (chooser) chooser->remove();
  chooser = nullptr;
  setGUIVisible(false);
}

void VideoPanel::setGUIVisible(bool visible) {
  controlsShown = visible;
  switchButton->setVisible(visible);
  settingsButton->setVisible(visible && !byName);
}

void VideoPanel::render(irr::core::rect<int> rect) {
  const double now = getSecs();
  // Expiry is checked while drawing, so it takes the redraw requested below to make the buttons go
  // on time.
  if (controlsShown && now - lastTouch > controlsShownSecs) setGUIVisible(false);
  if (controlsShown) redrawAtSecs(lastTouch + controlsShownSecs);
  area = rect;
  irr::video::IVideoDriver* driver = context->getIrrlichtDevice()->getVideoDriver();
  const std::shared_ptr<IVideoStream> stream = findStream(false);
  if (!stream) {
    renderVideoTexture(driver, context->getDrawer(), rect, noVideo, true);
    return;
  }
  // Subscribing on each draw brings the panel back after OnPageChange() has unsubscribed it, with
  // no separate call for being shown again.
  stream->subscribe(this);
  renderVideoTexture(driver, context->getDrawer(), rect, stream->getTexture(), true);
  const double lastFrame = stream->getLastFrameTime();
  if (now - lastFrame > staleFrameSecs) {
    renderVideoTexture(driver, context->getDrawer(), rect, noVideo, false);
  } else {
    // While frames keep coming this moment moves on; if they stop, the redraw brings up the
    // no-video picture.
    redrawAtSecs(lastFrame + staleFrameSecs);
  }
  if (settings && settings->isDrawFPS()) drawFrameRate(*stream);
}

// For example, 12.3454 s is 12345.4 ms, which rounds up to 12346 and is requested as 12347.
void VideoPanel::redrawAtSecs(double secs) {
  // A millisecond late, so that the moment has passed when the frame is drawn.
  requestRedrawAt(static_cast<uint64_t>(std::ceil(secs * 1000.0)) + 1);
}

void VideoPanel::drawFrameRate(const IVideoStream& stream) {
  irr::gui::IGUIFont* font = context->skin ? context->skin->getFont() : nullptr;
  if (!font) return;
  wchar_t text[32];
  std::swprintf(text, 32, L"%.1f", stream.getFrameRate());
  font->draw(text, area, irr::video::SColor(255, 255, 255, 255), true, true);
}

bool VideoPanel::processEvent(irr::SEvent event) {
  VideoPanelPointer pointer;
  if (readVideoPanelPointer(event, pointer)) {
    // True is returned for events the panel has no use for, false for those it has dealt with.
    if (!area.isPointInside(pointer.at)) return true;
    if (pointer.release) {
      showControls();
    } else if (controlsShown) {
      // Mere movement over the panel also restarts the time until the buttons go.
      lastTouch = getSecs();
    }
    return false;
  }
  if (event.EventType != irr::EET_GUI_EVENT || event.GUIEvent.EventType != irr::gui::EGET_BUTTON_CLICKED) return true;
  if (event.GUIEvent.Caller == switchButton) {
    chooseStream();
    return false;
  }
  if (event.GUIEvent.Caller == settingsButton) {
    dialogs->startEditSettings(streamText);
    return false;
  }
  return true;
}

void VideoPanel::showControls() {
  lastTouch = getSecs();
  // Two buttons and the margin below them take 2.2 times s, at most 0.99 of the height, so the
  // pair fits. With a height of 400 and a recommended width of 300, s is min(180, 150) = 150 and m
  // is 30, using 330 pixels.
  const int s = std::min(area.getHeight() * 9 / 20, context->getRecommendedButtonWidth() / 2);
  const int m = s / 5;
  const int right = area.LowerRightCorner.X;
  const int bottom = area.LowerRightCorner.Y;
  settingsButton->setRelativePosition(irr::core::rect<irr::s32>(right - m - s, bottom - m - s, right - m, bottom - m));
  switchButton->setRelativePosition(
      irr::core::rect<irr::s32>(right - m - s, bottom - m - 2 * s, right - m, bottom - m - s));
  setGUIVisible(true);
  redrawAtSecs(lastTouch + controlsShownSecs);
}

void VideoPanel::chooseStream() {
  // The callback captures this; OnPageChange(), which the destructor also runs, removes a chooser
  // that is still open.
  chooser = dialogs->startUserConfig([this](const std::string& text) { takeChoice(text); }, streamText);
}

void VideoPanel::takeChoice(const std::string& text) {
  // The chooser is still reporting: it removes itself afterwards, so it is only forgotten here.
  chooser = nullptr;
  // Must run before streamText and byName change, since it uses them to find the old stream to
  // unsubscribe from.
  OnPageChange();
  streamText = text;
  byName = namesAStream(text);
  // Choosing a stream is the moment at which one that is not good is made anew; render() passes
  // false and leaves it as it is.
  findStream(true);
}
