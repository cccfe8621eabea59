/*
 * Gathers the keyed messages of many owners into one box, then times, draws and dismisses that
 * box. Setting or removing a message changes the map and asks for a redraw; renderMessage then
 * expires and joins the messages, has showBox lay the box out again and draws it. The unkeyed
 * setMessage goes straight to showBox instead. start, duration and boxColour carry the fade from
 * one pass to the next. showBox reads the screen, the reserved y range and the panels' rectangles,
 * so these must be set before it runs.
 */
#include "MessageArea.h"

#include "Context.h"
#include "EventReceiver.h"
#include "IDownloadIndicator.h"
#include "panelColours.h"
#include "redrawRequest.h"
#include "textWrapping.h"
#include "timing.h"
#include "utf8.h"

#include <IGUIEnvironment.h>
#include <IGUIElement.h>
#include <IGUIFont.h>
#include <IGUISkin.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

using namespace irr;

namespace {

// Indexed by colour class and ordered by urgency, because joinKeyedMessages takes the largest
// class as the most urgent.
const video::SColor boxColours[] = {video::SColor(0x8000ff00), video::SColor(0xc8c8c8c8),
                                    video::SColor(0xc8ffff00), video::SColor(0xc8ff0000)};
// Must equal the table's length: clampedColour keeps every index below it.
constexpr int colourCount = 4;

// The x shift that puts the box wholly into one panel when a border between panels runs through
// it: into the panel, wide enough for it, whose middle is nearest the screen's middle (of two
// alike the right one, so a box between a flight display and the map goes onto the map).
int shiftIntoOnePanel(const core::rect<int>& box, const std::vector<core::rect<int>>& panels, int screenWidth) {
  // Only panels sharing some height with the box matter; one that merely touches its top or bottom
  // edge does not.
  const auto besideBox = [&box](const core::rect<int>& p) {
    return p.UpperLeftCorner.Y < box.LowerRightCorner.Y && box.UpperLeftCorner.Y < p.LowerRightCorner.Y;
  };
  // Strict, so a border lying exactly on the box's edge does not cut it.
  const auto crosses = [&box](int x) { return box.UpperLeftCorner.X < x && x < box.LowerRightCorner.X; };
  const bool crossed = std::any_of(panels.begin(), panels.end(), [&](const core::rect<int>& p) {
    return besideBox(p) && (crosses(p.UpperLeftCorner.X) || crosses(p.LowerRightCorner.X));
  });
  if (!crossed) return 0;
  const core::rect<int>* best = nullptr;
  for (const core::rect<int>& p : panels) {
    // A panel narrower than the box could not hold it; when none is wide enough the box stays
    // where it is.
    if (!besideBox(p) || p.getWidth() < box.getWidth()) continue;
    const int distance = std::abs(p.getCenter().X - screenWidth / 2);
    const int bestDistance = best ? std::abs(best->getCenter().X - screenWidth / 2) : 0;
    if (!best || distance < bestDistance || (distance == bestDistance && p.getCenter().X > best->getCenter().X))
      best = &p;
  }
  // With panels 0..500 and 500..1000 on a screen 1000 wide, a box 395..610 is cut at 500. Both
  // middles, 250 and 750, are 250 from the screen's middle, so the right one wins and the shift is
  // 750 - 502 = 248.
  return best ? best->getCenter().X - box.getCenter().X : 0;
}

bool isInside(const core::rect<int>& r, int x, int y) {
  return r.UpperLeftCorner.X <= x && x <= r.LowerRightCorner.X && r.UpperLeftCorner.Y <= y &&
         y <= r.LowerRightCorner.Y;
}

// Signed, because ages and expiry times are subtracted and compared with -1.
int64_t now() { return static_cast<int64_t>(getMilliSecs()); }

}  // namespace

MessageArea::MessageArea(Context* context) : context(context) {}

int MessageArea::clampedColour(int colour) { return std::clamp(colour, 0, colourCount - 1); }

video::SColor MessageArea::boxColorOf(int colour) { return boxColours[clampedColour(colour)]; }

void MessageArea::setMessage(void* owner, std::wstring text, MESSAGECOLOR colour, int durationMs) {
  if (!acceptMessages) return;
  // The content keeps the clamped class, so later look-ups and comparisons use the same value.
  const MessageContent content{text, clampedColour(colour), now(), durationMs};
  const auto shown = messages.find(owner);
  // A sensor may repeat its message in every frame: only a new text, colour or duration is worth
  // another frame (a repeated timed message runs from its last setting all the same).
  const bool same = shown != messages.end() && shown->second.text == text && shown->second.colour == content.colour &&
                    shown->second.duration == durationMs;
  // Stored even when nothing visible changed, since the new start time extends a timed message.
  // The comparison has to come before this, as shown points to the entry overwritten here.
  messages[owner] = content;
  if (!same) requestRedraw();
}

void MessageArea::setMessage(void* owner, std::string text, MESSAGECOLOR colour, int durationMs) {
  // Checked here as well, to spare the conversion of a text that would be dropped.
  if (!acceptMessages) return;
  setMessage(owner, convertUtf8ToWString(text), colour, durationMs);
}

void MessageArea::removeMessage(void* owner) {
  if (messages.erase(owner) == 0) return;
  // While other messages remain, the next pass joins those and renews the box; only the last one's
  // removal starts the fade.
  if (messages.empty()) releaseKeyedBox(now());
  requestRedraw();
}

void MessageArea::removeAllMessages() {
  if (messages.empty()) return;
  messages.clear();
  releaseKeyedBox(now());
  requestRedraw();
}

void MessageArea::setMessage(const std::wstring& text, video::SColor boxColour, video::SColor textColour,
                             int durationMs, bool withCloseButton) {
  if (text.empty()) return;
  showBox(text, boxColour, textColour, durationMs, withCloseButton);
  // Keeps releaseKeyedBox from moving this box's start. Should keyed messages be held, the next
  // renderMessage puts their joined text in its place.
  keyedBox = false;
  requestRedraw();
}

void MessageArea::setMessagesDisabled(bool disabled) {
  if (disabled != messagesDisabled) requestRedraw();
  messagesDisabled = disabled;
}

void MessageArea::setMessagesBlocked(bool blocked) {
  if (blocked != messagesBlocked) requestRedraw();
  messagesBlocked = blocked;
}

void MessageArea::showBox(const std::wstring& text, video::SColor boxColour, video::SColor textColour, int durationMs,
                          bool withCloseButton) {
  closeButton = withCloseButton;
  const int W = screen.width;
  const int bh = screen.buttonHeight;
  gui::IGUIFont* font = context->getIrrlichtDevice()->getGUIEnvironment()->getSkin()->getFont();
  // Wrapped to nine tenths of the screen's width; the size measured from the wrapped text drives
  // the whole placement below.
  wrapped = makeWordWrappedText(text, static_cast<unsigned>(0.9 * W), font, true, true);
  const core::dimension2du size = font ? font->getDimension(wrapped.c_str()) : core::dimension2du(0, 0);
  const int w = static_cast<int>(size.Width);
  const int h = static_cast<int>(size.Height);

  const double g = 0.5 * W - 0.5 * w;
  int x0 = g > 0 ? static_cast<int>(g + 0.5) : 0;

  const int margin = static_cast<int>(0.1 * bh);
  const int base = screen.pageBottom - (screen.portrait ? 0 : bh);
  // Without an indicator the page's base counts alone; otherwise the box stands above the higher
  // of the two.
  const int indicator = downloads ? downloads->getDownloadIndicationY() : base;
  const int extra = withCloseButton ? bh + 10 : 0;
  // For a button height of 100 and a base of 1900, yb is 1900 - 5 - 10 = 1885; the box's border
  // adds 5 again, leaving a gap of 10 below it.
  int yb = std::min(base, indicator) - 5 - margin;
  int yt = yb - h - extra;
  const int A = nonMessageTop;
  const int M = nonMessageBottom;
  // Three ways to meet the reserved band: the top edge in it, the bottom edge in it, or the box
  // spanning it. M > A is false for the empty band that clearNonMessageYArea leaves.
  const bool raised = M > A && ((A <= yt && yt <= M) || (A <= yb && yb <= M) || (yt <= A && yb >= M));
  if (raised) {
    yb = A - 5 - margin;
    yt = yb - h - extra;
  } else {
    // At its place at the page's bottom; raised above a panel's band it stays in the middle, where
    // the windows opened over the page are.
    x0 += shiftIntoOnePanel(core::rect<int>(x0 - 5, yt - 5, x0 + w + 10, yb + 5), pagePanels, W);
  }
  const int left = x0 - 5;
  const int right = x0 + w;

  boxRect = core::rect<int>(left, yt - 5, right + 10, yb + 5);
  // With a close button the text ends a button height and 10 pixels higher, the room that extra
  // added above.
  textRect = core::rect<int>(x0, yt, right, withCloseButton ? yb - bh - 10 : yb);
  const double F = (right + 10) - left;
  closeRect = core::rect<int>(static_cast<int>(0.125 * F + x0), static_cast<int>(yb - 0.5 * bh),
                              static_cast<int>(0.375 * F + x0), yb);

  // Sets the full colour again, undoing the alpha that earlier fading passes took from the member.
  this->boxColour = boxColour;
  this->textColour = textColour;
  duration = durationMs;
  start = now();
  shown = true;
  if (EventReceiver* receiver = context->getEventReceiver()) receiver->setMessageOverlayBox(&boxRect);
}

void MessageArea::joinKeyedMessages(int64_t time) {
  std::wstring joined;
  int colour = 0;
  int64_t lastExpiry = -1;
  for (auto it = messages.begin(); it != messages.end();) {
    const MessageContent& message = it->second;
    // Strictly later: a message set at 1000 for 500 ms still shows at 1500 and goes at 1501, with
    // 1500 kept as its expiry.
    if (message.duration >= 0 && time - message.start > message.duration) {
      lastExpiry = std::max(lastExpiry, message.start + message.duration);
      it = messages.erase(it);
      continue;
    }
    if (!joined.empty()) joined += L'\n';
    joined += message.text;
    colour = std::max(colour, message.colour);
    ++it;
  }
  if (!joined.empty()) {
    // A box of 1000 ms laid out anew at each pass: it stays at full strength while messages last,
    // and its fade begins as soon as the renewing stops.
    showBox(joined, boxColorOf(colour), PANEL_BLACK, 1000, false);
    keyedBox = true;
    return;
  }
  // Reached when no text is left. The fade counts from the expiry itself, not from this possibly
  // much later pass.
  if (lastExpiry >= 0) releaseKeyedBox(lastExpiry);
}

// Drawn at every pass, the box was renewed until the moment its messages went; drawn only when
// something changed, it is set back to that moment, so that it fades out all the same.
void MessageArea::releaseKeyedBox(int64_t since) {
  // max never moves start back: a box last renewed at 1200 whose message expired at 1500 fades
  // from 1500 to 2500.
  if (keyedBox) start = std::max(start, since);
}

void MessageArea::requestTimedRedraws(int64_t time) const {
  if (!messages.empty()) {
    int64_t firstExpiry = std::numeric_limits<int64_t>::max();
    for (const auto& entry : messages) {
      const MessageContent& message = entry.second;
      // One millisecond past the duration, since joinKeyedMessages still keeps a message whose age
      // equals it.
      if (message.duration >= 0) firstExpiry = std::min(firstExpiry, message.start + message.duration + 1);
    }
    if (firstExpiry != std::numeric_limits<int64_t>::max()) requestRedrawAt(static_cast<uint64_t>(firstExpiry));
    return;
  }
  // A box started at 5000 for 3000 ms needs no frame until 7000; from then on each pass asks for
  // the next, until renderMessage hides the box.
  const int64_t fadeStart = start + duration - 1000;
  if (time >= fadeStart) {
    requestRedraw();
    return;
  }
  requestRedrawAt(static_cast<uint64_t>(fadeStart));
}

void MessageArea::renderMessage() {
  const int64_t time = now();
  // Before the checks for hiding, so that messages expire even while the box may not be drawn.
  if (!messages.empty()) joinKeyedMessages(time);
  if (!shown || messagesDisabled || messagesBlocked) {
    setOverlayVisible(false);
    return;
  }
  if (isWindowOnMsgRectVisible(context->getIrrlichtDevice()->getGUIEnvironment()->getRootGUIElement(), boxRect)) {
    setOverlayVisible(false);
    return;
  }
  const int64_t age = time - start;
  if (age > duration) {
    hideBox();
    return;
  }
  const float remaining = static_cast<float>(duration - age) / 1000.0f;
  // Scales the alpha left by the previous pass: 200 becomes 180 at 0.9 s remaining, then 144 at
  // 0.8 s.
  if (remaining <= 1.0f) boxColour.setAlpha(static_cast<u32>(boxColour.getAlpha() * remaining + 0.5f));
  drawBox(remaining);
  setOverlayVisible(true);
  requestTimedRedraws(time);
}

void MessageArea::setOverlayVisible(bool visible) {
  if (EventReceiver* receiver = context->getEventReceiver()) receiver->setMessageOverlayVisible(visible);
}

void MessageArea::drawBox(float remaining) {
  IrrlichtDevice* device = context->getIrrlichtDevice();
  video::IVideoDriver* driver = device->getVideoDriver();
  driver->draw2DRectangle(boxColour, boxRect);
  const u32 alpha = boxColour.getAlpha();
  // While the box fades its outline fades with it: never an outline left where the box has gone.
  video::SColor outline = PANEL_BLACK;
  if (remaining <= 1.0f) outline.setAlpha(alpha);
  driver->draw2DRectangleOutline(boxRect, outline);

  // The text takes the box's alpha and so fades along with it.
  const video::SColor text(alpha, textColour.getRed(), textColour.getGreen(), textColour.getBlue());
  gui::IGUIFont* font = device->getGUIEnvironment()->getSkin()->getFont();
  if (closeButton) {
    // Only drawn: processTap tests the whole box, so a tap beside this button dismisses too.
    driver->draw2DRectangleOutline(closeRect, video::SColor(alpha, 0, 0, 0));
    if (font) font->draw(L"Close", closeRect, text, true, true);
  }
  if (font) font->draw(wrapped.c_str(), textRect, text, true, true);
}

bool MessageArea::boxTakesPointer(const SEvent& event) const {
  return shown && !messagesDisabled && !messagesBlocked && event.EventType == EET_MOUSE_INPUT_EVENT;
}

bool MessageArea::processTap(const SEvent& event) {
  if (!boxTakesPointer(event)) return false;
  const bool inside = isInside(boxRect, event.MouseInput.X, event.MouseInput.Y);
  switch (event.MouseInput.Event) {
    case EMIE_LMOUSE_PRESSED_DOWN:
      // A press outside clears the mark, so its release goes on to the panels.
      pressedInBox = inside;
      return inside;
    case EMIE_LMOUSE_LEFT_UP: {
      if (!pressedInBox) return false;
      // The press ends here wherever the pointer is, so later moves reach the panels again.
      pressedInBox = false;
      // Pressed in the box but released elsewhere: consumed, yet nothing is dismissed.
      if (!inside) return true;
      hideBox();
      // Needed besides hideBox, as messages still held would bring the box back at the next pass.
      removeAllMessages();
      return true;
    }
    // Moves are consumed only during a press that began in the box.
    default: return pressedInBox;
  }
}

void MessageArea::hideBox() {
  if (shown) requestRedraw();
  shown = false;
  pressedInBox = false;
  if (EventReceiver* receiver = context->getEventReceiver()) receiver->setMessageOverlayBox(nullptr);
}

void MessageArea::updateNonMessageYArea(int top, int bottom) {
  // The ranges merge into one band: 100..200 and 400..500 reserve 100..500, the gap included.
  nonMessageTop = std::min(nonMessageTop, top);
  nonMessageBottom = std::max(nonMessageBottom, bottom);
}

void MessageArea::clearNonMessageYArea() {
  // An inverted range, so the first update sets both ends. Uses the screen's height, hence
  // setScreen comes first.
  nonMessageTop = screen.height;
  nonMessageBottom = 0;
}

bool isWindowOnMsgRectVisible(gui::IGUIElement* element, const core::rect<int>& rect) {
  for (gui::IGUIElement* child : element->getChildren()) {
    if (!child->isVisible()) continue;
    const core::rect<int>& c = child->getAbsolutePosition();
    const bool overlaps = rect.LowerRightCorner.Y > c.UpperLeftCorner.Y && rect.UpperLeftCorner.Y < c.LowerRightCorner.Y &&
                          rect.LowerRightCorner.X > c.UpperLeftCorner.X && rect.UpperLeftCorner.X < c.LowerRightCorner.X;
    if (child->getType() == gui::EGUIET_WINDOW && overlaps) return true;
    // Searched whether or not the child itself overlaps, as only windows count and one may sit
    // deeper in the tree.
    if (isWindowOnMsgRectVisible(child, rect)) return true;
  }
  return false;
}
