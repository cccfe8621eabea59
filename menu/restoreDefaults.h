#ifndef VANTREL_RESTOREDEFAULTS_H
#define VANTREL_RESTOREDEFAULTS_H

#include <functional>

class Context;
struct MenuServices;

// What the restore of the defaults does with the user's answer: 1 restores the default aircraft
// profiles (with the services' restoreDefaultAircraft, when given), 2 the standard configuration
// (through the system, with the built-in device settings), and then the settings are read anew. It
// holds the context and copies of the services only: the menu that offered the restore may be gone
// by then.
std::function<void(int flags)> restoreDefaultsCallback(Context* context, const MenuServices& services);

#endif
