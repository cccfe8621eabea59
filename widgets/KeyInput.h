#ifndef VANTREL_KEYINPUT_H
#define VANTREL_KEYINPUT_H

#include "IInput.h"

class ICommonAppContext;

// The platform's own keyboard: it draws nothing and lets every event through; showing and hiding
// it asks the context to show or hide the platform's soft keyboard, where there is one.
class KeyInput : public IInput {
 public:
  KeyInput(ICommonAppContext* context, bool preferred);

  void render() override {}
  bool processEvent(const irr::SEvent& event) override { return true; }
  void OnSelect() override;
  void setColor(irr::video::SColor color) override {}
  void OnDeSelect() override;
  bool isPreferredInput(int editBoxId) override { return preferred; }

  void setPreferred(bool isPreferred) { preferred = isPreferred; }
  bool isPreferred() const { return preferred; }

 private:
  ICommonAppContext* context;
  bool preferred;
};

#endif
