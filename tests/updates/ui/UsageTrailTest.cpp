// The trail of screens in the usage statistics, from what the GUI draws.
#include "AppTracker.h"
#include "TempDir.h"
#include "TrackGUIElement.h"
#include "widgets/WidgetHarness.h"

#include <IGUIEnvironment.h>
#include <IGUIWindow.h>

#include <gtest/gtest.h>

#include <memory>

TEST_F(WidgetTest, TheUsageTrailNamesTheScreensDrawnAndForgetsThoseGone) {
  TempDir tmp;
  AppTracker::Services services;
  services.windowActive = [] { return true; };
  services.epochNow = [] { return int64_t{1700000000}; };
  auto tracker = std::make_unique<AppTracker>(services, tmp.file("statistics.ini"), "device", "Vantrel-3.12", true);
  irr::gui::IGUIWindow* download = ui->env->addWindow(irr::core::recti(0, 0, 200, 200), false, L"Download");
  irr::gui::IGUIWindow* login = ui->env->addWindow(irr::core::recti(0, 0, 200, 200), false, L"Login");
  EXPECT_EQ(nullptr, TrackGUIElement::attach(*tracker, ui->env, nullptr, "None"));
  TrackGUIElement::attach(*tracker, ui->env, download, "NormalDownload");
  TrackGUIElement* loginTracker = TrackGUIElement::attach(*tracker, ui->env, login, "Login");
  const auto frame = [&] {
    ui->draw();
    tracker->update();
  };
  login->setVisible(false);
  frame();
  download->setVisible(false);
  frame();
  login->setVisible(true);
  frame();
  frame();
  EXPECT_EQ(" NormalDownload - Login", tracker->getData().lastVisibleGUIElements);
  // A screen that goes takes its tracker along; one left when the tracker goes is detached.
  download->remove();
  tracker.reset();
  for (irr::gui::IGUIElement* child : login->getChildren()) EXPECT_NE(child, loginTracker);
}
