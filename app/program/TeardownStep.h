#ifndef VANTREL_TEARDOWNSTEP_H
#define VANTREL_TEARDOWNSTEP_H

#include <functional>
#include <utility>

// A step of the root's teardown that is no plain destruction of a member (a manager told to let go
// of what it holds, a reference cleared), run when the step is destroyed. Placed among the members,
// it runs at its place in their reverse order: after the members declared behind it are gone and
// before those declared ahead of it go.
class TeardownStep {
 public:
  explicit TeardownStep(std::function<void()> step) : step(std::move(step)) {}
  ~TeardownStep() {
    if (step) step();
  }
  TeardownStep(const TeardownStep&) = delete;
  TeardownStep& operator=(const TeardownStep&) = delete;

 private:
  std::function<void()> step;
};

#endif
