#ifndef VANTREL_HELPPAINT_H
#define VANTREL_HELPPAINT_H

#include <position2d.h>
#include <rect.h>

#include <functional>
#include <string>

namespace irr {
namespace gui {
class IGUISkin;
}
namespace video {
class IVideoDriver;
}
}  // namespace irr

// What every box of a help page draws with in one frame.
struct HelpPaint {
  irr::video::IVideoDriver* driver = nullptr;
  irr::gui::IGUISkin* skin = nullptr;  // draws the link buttons
  irr::core::rect<irr::s32> clip;
  // The left button: up, held without a drag, or released in this frame after a press without a
  // drag (a click, which this frame alone sees).
  enum MouseState { UP, HELD, CLICKED };
  MouseState mouseState = UP;
  irr::core::position2d<irr::s32> pointer;
  // A link clicked in this frame asks for its page, which opens before the next frame.
  std::function<void(const std::string& page)> follow;
};

#endif
