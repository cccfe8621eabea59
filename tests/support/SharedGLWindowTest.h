#ifndef VANTREL_TEST_SHAREDGLWINDOWTEST_H
#define VANTREL_TEST_SHAREDGLWINDOWTEST_H

#include "GLTestWindow.h"

#include <gtest/gtest.h>

// Fixture of a test suite whose tests all draw into one OpenGL window, opened before the suite's
// first test and closed after its last: opening a GL context costs more than most tests take.
// 320 x 240 pixels unless the suite's fixture opens another size from its own SetUpTestSuite:
//   static void SetUpTestSuite() { openWindow(480, 320); }
// The engine state a test changes (viewport, transforms, GUI elements) stays for the next test
// unless the test or its fixture puts it back.
class SharedGLWindowTest : public ::testing::Test {
 public:
  static void SetUpTestSuite() { openWindow(320, 240); }
  static void TearDownTestSuite() {
    delete sharedWindow;
    sharedWindow = nullptr;
  }

 protected:
  SharedGLWindowTest() : window(*sharedWindow) {}

  static void openWindow(unsigned width, unsigned height) {
    delete sharedWindow;
    sharedWindow = new GLTestWindow(width, height);
  }

  GLTestWindow& window;

 private:
  static inline GLTestWindow* sharedWindow = nullptr;
};

#endif
