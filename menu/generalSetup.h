#ifndef VANTREL_GENERALSETUP_H
#define VANTREL_GENERALSETUP_H

#include <string>

class Context;
struct MenuServices;

// The "General Setup" of the set-up list: a settings form over the general keys of
// data/config.ini (terrain detail, airspace blacklist, font and size, frame rate, input colour,
// coloured menu buttons, messages, pre-landing reminder, traffic warnings, vertical speed from
// pressure, screen orientation, skin mode, track reference, air-quality warning and the units).
namespace generalsetup {

// The system's screen-orientation preference of a screenMode choice: Landscape 1, Portrait 2,
// Dynamic 3, anything else (Auto) 0.
int screenModePreference(const std::string& choice);

// Runs the form modally; on OK saves data/config.ini, applies the orientation and reads every
// setting anew, which replaces the panels and the main menu: true then, and the caller must not
// touch itself. False when cancelled, left by a screen change, or when the file could not be saved
// (told to the user; nothing is applied). The form runs in the services' panels with their units;
// without panels nothing is shown.
bool run(Context* context, const MenuServices& services);

}  // namespace generalsetup

#endif
