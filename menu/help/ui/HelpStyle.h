#ifndef VANTREL_HELPSTYLE_H
#define VANTREL_HELPSTYLE_H

#include <SColor.h>

class FlexibleFont;

// How a help page's text is drawn; it flows down the page's tree, each heading, style and link
// handing its children a changed copy.
struct HelpStyle {
  FlexibleFont* font = nullptr;  // not owned; without one, texts take no room and draw nothing
  float scale = 1.0f;
  irr::video::SColor textColor{255, 0, 0, 0};
  irr::video::SColor backgroundColor{255, 0, 0, 0};  // and the tint of images, while not pointed at
  irr::video::SColor hoverColor{255, 0, 0, 0};
  irr::video::SColor pressedColor{255, 0, 0, 0};
  bool drawBackground = false;
  bool drawFrame = false;  // outlines texts and images; texts inset by 3 pixels
  bool centered = false;

  // Same font, scales within 0.01, same colours and flags: a layout made with one fits the other.
  bool operator==(const HelpStyle& other) const;
  bool operator!=(const HelpStyle& other) const { return !(*this == other); }
};

#endif
