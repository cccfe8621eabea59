#ifndef VANTREL_MENUSERVICES_H
#define VANTREL_MENUSERVICES_H

#include <functional>

class Context;
class IMenuDestinations;
class IProcedureManager;

// What the main menu reaches of the subsystems around it that the context does not hold. Each may
// be empty; the menu then offers nothing in its place.
struct MenuServices {
  // The flight plan of the procedure buttons and the flight-plan window.
  IProcedureManager* procedures = nullptr;
  // The screens of other subsystems the menu window and the set-up list open.
  IMenuDestinations* destinations = nullptr;
  // The preference dialog (context, mayApplyStored, applyStoredNow).
  std::function<void(Context*, bool, bool)> preferences;
};

#endif
