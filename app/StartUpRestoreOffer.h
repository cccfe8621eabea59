#ifndef VANTREL_STARTUPRESTOREOFFER_H
#define VANTREL_STARTUPRESTOREOFFER_H

#include <functional>

class Context;
class RestoreConfigElement;
class SystemManager;

// The start-up's offer to restore the standard configuration after an update from a 3.3 to 3.9
// configuration: it waits in a loop of its own until the user answers, the offer closes itself
// (a change of the screen size: nothing is restored or recorded then, so it is offered again at
// the next start) or the window goes.
class StartUpRestoreOffer {
 public:
  struct Outcome {
    // The default aircraft profile is to be restored once the aircraft manager exists.
    bool restoreAircraft = false;
    // data/config.ini was replaced by the standard configuration: the caller reopens it, and the
    // managers restore their defaults as after a replacement by the version check.
    bool configReplaced = false;
  };

  // system writes the standard configuration; without it the answer only records.
  StartUpRestoreOffer(Context* context, SystemManager* system) : context(context), system(system) {}

  // Shows the offer and waits, one paced pass at a time, drawing the skin's background and the GUI
  // when the screen changed; eachPass (may be empty) runs in every pass.
  Outcome run(const std::function<void()>& eachPass = nullptr);
  // The offer while it is shown; null before and after.
  RestoreConfigElement* getElement() const { return element; }

  // What an answer of the offer (its bit set) does; the offer calls it once.
  void answer(int bits);
  const Outcome& getOutcome() const { return outcome; }

 private:
  Context* context;
  SystemManager* system;
  RestoreConfigElement* element = nullptr;
  bool waiting = false;
  Outcome outcome;
};

#endif
