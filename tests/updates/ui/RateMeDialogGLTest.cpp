// Pictures of the rating question and the feedback box in landscape and portrait, drawn by the
// program's skin on a real OpenGL window; they stay in the build tree for a person to look at.
#include "CMBox.h"
#include "EditBoxDialog.h"
#include "GLTestWindow.h"
#include "RateMeGUIElement.h"
#include "TempDir.h"
#include "widgets/WidgetHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Draws a few frames, keeps the last as the picture and counts the pixels of the area that differ
// from the background.
int drawRateMePicture(GLTestWindow& window, WidgetHarness& ui, const irr::core::recti& area, const std::string& name) {
  const irr::video::SColor background = ui.skin->getBackgroundColor();
  for (int i = 0; i < 3; ++i) {
    window.beginFrame(background);
    ui.env->drawAll();
    window.endFrame();
  }
  EXPECT_TRUE(window.save(artefactDir() + "/" + name));
  int drawn = 0;
  for (irr::s32 y = area.UpperLeftCorner.Y; y < area.LowerRightCorner.Y; y += 2) {
    for (irr::s32 x = area.UpperLeftCorner.X; x < area.LowerRightCorner.X; x += 2) drawn += window.pixel(x, y) != background;
  }
  return drawn;
}

void expectRateMePictures(unsigned width, unsigned height, const std::string& orientation) {
  GLTestWindow window(width, height);
  ASSERT_TRUE(window.ok());
  WidgetHarness ui(window.device());
  TempDir tmp;
  RateMeManager manager(tmp.file("rateMe.ini"), RateMeManager::Thresholds{}, [] { return int64_t{1700000000}; }, nullptr);
  const auto send = [](const std::string&) { return true; };
  const irr::s32 w = static_cast<irr::s32>(width), h = static_cast<irr::s32>(height);

  RateMeGUIElement* question =
      RateMeGUIElement::open(window.device(), [] {}, send, manager, nullptr, RateMeManager::RATING_QUESTION);
  // The box sits in the middle of the screen.
  EXPECT_GT(drawRateMePicture(window, ui, irr::core::recti(w / 4, h / 3, 3 * w / 4, 2 * h / 3),
                              "rateme-question-" + orientation + ".png"),
            2000);
  question->remove();

  RateMeGUIElement* feedback =
      RateMeGUIElement::open(window.device(), [] {}, send, manager, nullptr, RateMeManager::FEEDBACK_BOX);
  // The feedback box covers the upper half; the lower half stays free for the keyboard.
  const int upper = drawRateMePicture(window, ui, irr::core::recti(0, 0, w, h / 2), "rateme-feedback-" + orientation + ".png");
  const int lower = drawRateMePicture(window, ui, irr::core::recti(0, 3 * h / 4, w, h), "rateme-feedback-" + orientation + ".png");
  EXPECT_GT(upper, 2000);
  EXPECT_LT(lower, upper / 10);
  feedback->remove();
}

}  // namespace

TEST(RateMeDialogGLTest, QuestionAndFeedbackBoxInLandscape) { expectRateMePictures(1280, 720, "landscape"); }

TEST(RateMeDialogGLTest, QuestionAndFeedbackBoxInPortrait) { expectRateMePictures(720, 1280, "portrait"); }
