// The full-screen progress page over a worker: it reads the work's view each pass, waits for the
// worker between passes, and ends once it has shown the finished view or the pilot pressed Cancel.

#include "DiagnosticsCapture.h"
#include "DownloadScreensFixture.h"
#include "progressPage.h"
#include "widgets/TextInputHarness.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IVideoDriver.h>

namespace {

class ProgressPageTest : public DownloadScreensTest {
 protected:
  ProgressPageTest() {
    device->setEventReceiver(&hub);
    context->eventHub = &hub;
    other = device->getGUIEnvironment()->addStaticText(L"Map", irr::core::rect<irr::s32>(0, 0, 100, 20));
  }
  ~ProgressPageTest() override { device->setEventReceiver(nullptr); }

  // The page's Cancel button, the one shown button of the screen while the page is up.
  irr::gui::IGUIElement* cancelButton() const {
    for (irr::gui::IGUIElement* child : device->getGUIEnvironment()->getRootGUIElement()->getChildren()) {
      if (child->getType() == irr::gui::EGUIET_BUTTON && child->isVisible()) return child;
    }
    return nullptr;
  }

  TestEventHub hub;
  irr::gui::IGUIElement* other = nullptr;
  int reads = 0;
  int waits = 0;
};

TEST_F(ProgressPageTest, ShowsTheWorkUntilTheFinishedViewWasShownThenGivesTheScreenBack) {
  const bool cancelled = showProgressPage(
      context.get(),
      [this] {
        ++reads;
        EXPECT_FALSE(other->isVisible());
        return ProgressPageView{L"Downloading", 0.25 * reads, reads == 4};
      },
      [this](double seconds) {
        EXPECT_GT(seconds, 0.0);
        ++waits;
      });
  EXPECT_FALSE(cancelled);
  EXPECT_EQ(reads, 4);
  EXPECT_EQ(waits, 3);
  EXPECT_TRUE(other->isVisible());
  EXPECT_EQ(cancelButton(), nullptr);
}

// Work that ended before the page came (a download that could not start) is shown once, also in a
// window that is not active (the NULL device's never is): the pilot sees the page, not nothing.
TEST_F(ProgressPageTest, WorkThatEndedBeforeThePageCameIsDrawnOnce) {
  const bool cancelled = showProgressPage(
      context.get(),
      [this] {
        ++reads;
        return ProgressPageView{L"Downloading", 1.0, true};
      },
      [this](double) { ++waits; });
  EXPECT_FALSE(cancelled);
  EXPECT_FALSE(device->isWindowActive());
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(waits, 0);
  EXPECT_GT(device->getVideoDriver()->getPrimitiveCountDrawn(), 0u) << "no frame of the page was drawn";
}

TEST_F(ProgressPageTest, CancelEndsThePageAndLeavesLaterInputQueued) {
  irr::SEvent key{};
  key.EventType = irr::EET_KEY_INPUT_EVENT;
  key.KeyInput.Key = irr::KEY_KEY_X;
  DiagnosticsCapture output;
  const bool cancelled = showProgressPage(
      context.get(),
      [&] {
        if (++reads == 2) {
          hub.queue.push_back(guiEventOf(cancelButton(), irr::gui::EGET_BUTTON_CLICKED));
          hub.queue.push_back(key);
        }
        return ProgressPageView{L"Downloading", 0.5, false};
      },
      [](double) {});
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(output.take(), "Cancel pressed\n");
  EXPECT_EQ(reads, 2);
  ASSERT_EQ(hub.queue.size(), 1u);
  EXPECT_EQ(hub.queue.front().EventType, irr::EET_KEY_INPUT_EVENT);
  EXPECT_TRUE(other->isVisible());
}

}  // namespace
