#ifndef VANTREL_LAMBDAMODALCONTENT_H
#define VANTREL_LAMBDAMODALCONTENT_H

#include "IModalContent.h"

#include <functional>

// A modal screen put together from functions, for a loop whose parts are the caller's own. A part
// left empty does nothing; without `done` only the device's end ends the loop.
class LambdaModalContent : public IModalContent {
 public:
  void update() override {
    if (onUpdate) onUpdate();
  }
  void processEvent(const irr::SEvent& event) override {
    if (onEvent) onEvent(event);
  }
  bool isDone() const override { return done && done(); }
  void onScreenChange(bool applied) override {
    if (onChange) onChange(applied);
  }
  void draw() override {
    if (onDraw) onDraw();
  }

  std::function<void()> onUpdate;
  std::function<void(const irr::SEvent& event)> onEvent;
  std::function<bool()> done;
  std::function<void(bool applied)> onChange;
  std::function<void()> onDraw;
};

#endif
