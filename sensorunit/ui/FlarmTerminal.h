#ifndef VANTREL_FLARMTERMINAL_H
#define VANTREL_FLARMTERMINAL_H

#include <IGUIElement.h>

#include <functional>
#include <memory>
#include <string>

class AggregateGUIElement;
class BeautifulGUIText;
class CMBox;
class Context;
class GUI;

namespace irr {
namespace gui {
class IGUIWindow;
}  // namespace gui
}  // namespace irr

// The full-screen terminal of the FLARM/GNSS port behind the sensor unit: the port's raw text,
// newest line on top, a command line to send to it, a pause, a help text and the update of the
// FLARM's firmware to the one shipped in media/Flarm/. It knows the unit only through the three
// functions it is given. The GUI tree owns it; it closes itself on Close and when the screen size
// changes.
class FlarmTerminal : public irr::gui::IGUIElement {
 public:
  using Send = std::function<bool(const std::string& text)>;
  using Fetch = std::function<std::string()>;
  // The whole firmware file and a keep-going function; returns what to tell the pilot, empty after
  // success.
  using Update = std::function<std::wstring(const std::string& file, const std::function<bool()>& keepGoing)>;

  FlarmTerminal(Context* context, Send send, Fetch fetch, Update update);
  ~FlarmTerminal() override;

  bool OnEvent(const irr::SEvent& event) override;
  void OnPostRender(irr::u32 timeMs) override;

  // Appends text (dropped while paused) and shows the newest of it.
  void addTerminalContent(const std::wstring& text);
  // Sends the command line with "\r\n" and echoes it.
  void addEditBoxTerminalContent();
  const std::wstring& getShownText() const { return shown; }
  // A layout element by its id (eCmdLine, bsend, bpause, bflash, bhelp, bclose), or null.
  irr::gui::IGUIElement* getElement(const std::string& id) const;
  // The open flash question, or null.
  CMBox* getPendingQuestion() const { return pendingQuestion; }
  bool isPaused() const { return paused; }

  static const wchar_t* const HELP_TEXT;

 private:
  bool onGUIEvent(const irr::SEvent::SGUIEvent& event);
  void askToFlash();
  void runFlash();
  void showMessage(const std::wstring& text);
  bool closedByScreenChange();
  void close();

  Context* context;
  Send send;
  Fetch fetch;
  Update update;
  std::unique_ptr<GUI> layout;
  irr::gui::IGUIWindow* window = nullptr;
  irr::gui::IGUIElement* commandLine = nullptr;
  irr::gui::IGUIElement* sendButton = nullptr;
  irr::gui::IGUIElement* closeButton = nullptr;
  irr::gui::IGUIElement* flashButton = nullptr;
  irr::gui::IGUIElement* helpButton = nullptr;
  irr::gui::IGUIElement* pauseButton = nullptr;
  irr::core::rect<irr::s32> terminalArea;
  bool paused = false;
  bool flashRequested = false;
  std::string firmwareFile;
  std::wstring text;
  std::wstring shown;
  BeautifulGUIText* textElement = nullptr;
  CMBox* pendingQuestion = nullptr;
  irr::core::dimension2du screenSize;
};

#endif
