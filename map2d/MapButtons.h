#ifndef VANTREL_MAPBUTTONS_H
#define VANTREL_MAPBUTTONS_H

#include <rect.h>

class Skin;
namespace irr {
namespace gui {
class IGUIButton;
class IGUIElement;
class IGUIEnvironment;
}  // namespace gui
}  // namespace irr

// The map's own engine buttons, in the skin's styles: the menu button, the buttons of the map menu
// (settings, help, add an element, close), the direct-to button (which turns into the procedure
// button over an element that allows procedures) and the information button. Laid out every frame
// in a row above the zoom strip's top; the menu opens and closes here. Main thread only.
class MapButtons {
 public:
  enum Click { NONE, MENU, SETTINGS, HELP, ADD, CLOSE, DIRECT, PROCEDURE, INFO };

  MapButtons(irr::gui::IGUIEnvironment* gui, const Skin* skin);
  ~MapButtons();
  MapButtons(const MapButtons&) = delete;
  MapButtons& operator=(const MapButtons&) = delete;

  // Places and shows the buttons of this frame: screenX the panel's left edge on the screen,
  // compass the compass square in panel pixels (its left edge is also the row's gap), rowTop the
  // zoom strip's top. In free mode the direct-to button sits under the menu button.
  void layOut(int screenX, const irr::core::rect<int>& compass, int rowTop, bool freeMode, bool procedurePossible);
  // The open row's width from the panel's left edge, gaps included, for the compass square.
  static int rowWidth(const irr::core::rect<int>& compass);
  void hideAll();
  // Shows the information button at the rectangle (screen pixels), beside the chosen entry of the
  // selection list; the menu's close button gives way where the two would overlap.
  void showInfo(const irr::core::rect<int>& at);
  // What a button click asked for; the menu button toggles the menu and its close button closes it.
  Click clicked(const irr::gui::IGUIElement* caller);

  bool isMenuOpen() const { return menuOpen; }
  irr::gui::IGUIButton* get(Click which) const;

 private:
  static constexpr int COUNT = 7;
  irr::gui::IGUIButton* buttons[COUNT] = {};
  int directStyle = -1;
  int procedureStyle = -1;
  bool menuOpen = false;
};

#endif
