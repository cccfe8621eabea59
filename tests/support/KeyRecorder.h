#ifndef VANTREL_TEST_KEYRECORDER_H
#define VANTREL_TEST_KEYRECORDER_H

#include <IEventReceiver.h>

#include <vector>

// Keeps the key events that pass it, and passes them on.
class KeyRecorder : public irr::IEventReceiver {
 public:
  bool OnEvent(const irr::SEvent& event) override {
    if (event.EventType == irr::EET_KEY_INPUT_EVENT) keys.push_back(event.KeyInput);
    return false;
  }
  std::vector<irr::SEvent::SKeyInput> keys;
};

#endif
