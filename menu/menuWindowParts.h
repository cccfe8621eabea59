#ifndef VANTREL_MENUWINDOWPARTS_H
#define VANTREL_MENUWINDOWPARTS_H

#include <irrTypes.h>

class Context;

// What every window of the menu is made of.
namespace menuwindowparts {

// The element id that draws a button in the skin's style of that name; -1 without a skin.
irr::s32 buttonStyle(Context* context, const char* name);

}  // namespace menuwindowparts

#endif
