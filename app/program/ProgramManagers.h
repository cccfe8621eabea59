#ifndef VANTREL_PROGRAMMANAGERS_H
#define VANTREL_PROGRAMMANAGERS_H

#include "IContextManagers.h"

class Context;
class InputSystem;

// What the program's managers do at the context's shared moments (the system step, an applied
// screen change, low memory), over the managers the start-up created. The managers of subsystems
// not built yet have their places marked where they join.
class ProgramManagers : public IContextManagers {
 public:
  explicit ProgramManagers(Context* context) : context(context) {}

  void serveStep() override;
  void beginScreenChange() override;
  void finishScreenChange() override;
  void freeMemory() override;

  // The text input system as every start and screen change makes it: the on-screen keyboards,
  // the swipe input and the change button.
  static InputSystem* createInputSystem(Context* context);

 private:
  Context* context;
};

#endif
