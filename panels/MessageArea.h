#ifndef VANTREL_MESSAGEAREA_H
#define VANTREL_MESSAGEAREA_H

#include "IPanelMessages.h"

#include <IEventReceiver.h>
#include <SColor.h>
#include <rect.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class Context;
class IDownloadIndicator;
namespace irr {
namespace gui {
class IGUIElement;
}
}  // namespace irr

// The timed message area of the whole program: any component posts a message under an owner key of
// its own (a new one replaces the owner's old one), with a colour class and a duration. All current
// messages are shown joined in one box near the bottom of the screen in the colour of the most
// urgent class; the box fades out during its last second, moves above y ranges that panels reserve,
// hides while a dialog window covers it and is dismissed, with every message, by a tap. Every change
// asks for a redraw, and so do the moments when a message expires and the frames of a fade, so a
// screen that is not drawn again meanwhile still shows messages come and go. Main thread.
class MessageArea : public IPanelMessages {
 public:
  struct MessageContent {
    std::wstring text;
    // The colour class: 0 green, 1 grey, 2 yellow, 3 red; a higher class is more urgent.
    int colour;
    int64_t start;
    // Milliseconds; negative: until removed.
    int duration;
  };

  // What the box is placed by: the screen, the touch button height and the bottom of the page area.
  struct Screen {
    int width = 0;
    int height = 0;
    int buttonHeight = 0;
    int pageBottom = 0;
    bool portrait = false;
  };

  // The context's event receiver, once there is one, is told where the box is, so that taps on it
  // stay away from the engine's GUI.
  explicit MessageArea(Context* context);

  // The box colour of a colour class; a class outside the table is taken as the nearest in it.
  static irr::video::SColor boxColorOf(int colour);
  // The class a message is kept with: the given one brought into the table.
  static int clampedColour(int colour);

  void setScreen(const Screen& screen) { this->screen = screen; }
  // The rectangles of the current page's panels, given anew each frame: a box that a border between
  // them would cross moves into one of them. Kept without allocating once the page's are known.
  void clearPagePanels() { pagePanels.clear(); }
  void addPagePanel(const irr::core::rect<int>& rectangle) { pagePanels.push_back(rectangle); }
  void setDownloadIndicator(IDownloadIndicator* indicator) { downloads = indicator; }

  void setMessage(void* owner, std::wstring text, MESSAGECOLOR colour, int durationMs) override;
  // A UTF-8 text; dropped at once while not accepting.
  void setMessage(void* owner, std::string text, MESSAGECOLOR colour, int durationMs) override;
  void removeMessage(void* owner) override;
  void removeAllMessages();
  // Puts a text straight into the box.
  void setMessage(const std::wstring& text, irr::video::SColor boxColour, irr::video::SColor textColour, int durationMs,
                  bool withCloseButton);
  // Expires and joins the keyed messages, then draws the box; once per frame.
  void renderMessage();
  // The box's tap handling; true when the event is consumed.
  bool processTap(const irr::SEvent& event);
  // Takes the box away at once (the keyed messages stay).
  void hideBox();
  // Forgets a press that began in the box.
  void releasePress() { pressedInBox = false; }

  void setAcceptMessagesEnabled(bool enabled) override { acceptMessages = enabled; }
  bool isAcceptMessagesEnabled() const override { return acceptMessages; }
  void setMessagesDisabled(bool disabled);
  bool areMessagesDisabled() const { return messagesDisabled; }
  void setMessagesBlocked(bool blocked) override;
  bool areMessagesBlocked() const { return messagesBlocked; }

  // A y range the box must not cover, joined with the ones announced before.
  void updateNonMessageYArea(int top, int bottom) override;
  void clearNonMessageYArea() override;

  const std::map<void*, MessageContent>& getMessages() const { return messages; }
  bool isBoxShown() const { return shown; }
  const std::wstring& getBoxText() const { return wrapped; }
  const irr::core::rect<int>& getBoxRectangle() const { return boxRect; }
  const irr::core::rect<int>& getTextRectangle() const { return textRect; }
  irr::video::SColor getBoxColor() const { return boxColour; }

 private:
  void showBox(const std::wstring& text, irr::video::SColor boxColour, irr::video::SColor textColour, int durationMs,
               bool withCloseButton);
  void joinKeyedMessages(int64_t now);
  // The keyed messages are gone since the time: the box they kept fades out from then on.
  void releaseKeyedBox(int64_t since);
  // Asks for the redraws the box needs with time alone: when the first keyed message expires, and
  // at every pass while the box fades.
  void requestTimedRedraws(int64_t now) const;
  bool boxTakesPointer(const irr::SEvent& event) const;
  void drawBox(float remaining);

  void setOverlayVisible(bool visible);

  Context* context;
  IDownloadIndicator* downloads = nullptr;
  Screen screen;
  std::vector<irr::core::rect<int>> pagePanels;
  std::map<void*, MessageContent> messages;
  bool acceptMessages = true;
  bool messagesDisabled = false;
  bool messagesBlocked = false;

  bool closeButton = true;
  std::wstring wrapped;
  irr::core::rect<int> boxRect;
  irr::core::rect<int> textRect;
  irr::core::rect<int> closeRect;
  int64_t start = 0;
  int duration = 0;
  irr::video::SColor boxColour;
  irr::video::SColor textColour;
  bool shown = false;
  // The box shows the keyed messages, which renew it at every frame while they last.
  bool keyedBox = false;
  bool pressedInBox = false;

  int nonMessageTop = 0;
  int nonMessageBottom = 0;
};

// Whether a visible window below element (invisible elements hide their subtrees) overlaps rect
// with a positive area.
bool isWindowOnMsgRectVisible(irr::gui::IGUIElement* element, const irr::core::rect<int>& rect);

#endif
