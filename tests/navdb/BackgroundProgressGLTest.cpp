/*
 * Runs a whole background synchronisation with a real window and looks at the pixels of the
 * progress page. A temporary home gets one leaf image, its description and a dirty mark; the job
 * then reports through PageCamera, which passes each call on to the ProgressDialog and keeps the
 * frame, text and fraction of the third report. The test compares these with the expected layout
 * and finally reads the mark again.
 */
#include "BackgroundFixtures.h"
#include "BackgroundSyncJob.h"
#include "ChartHome.h"
#include "GLTestWindow.h"
#include "ManualClock.h"
#include "ProgressDialog.h"
#include "TextInputHarness.h"
#include "backgroundDescription.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using irr::video::SColor;

namespace {

// The channels are summed, so slightly uneven dark pixels such as 9, 9, 9 (27) still count as
// black.
bool isBlack(SColor colour) { return colour.getRed() + colour.getGreen() + colour.getBlue() < 30; }

// The progress page, with the clock moved on before each report so that every report is drawn,
// and the frame of one chosen report kept for the test.
class PageCamera : public IProgressOutput {
 public:
  PageCamera(ProgressDialog& page, ManualClock& clock, GLTestWindow& window, int keptReport)
      : page(page), clock(clock), window(window), keptReport(keptReport) {}
  bool renderAll(const wchar_t* text, double fraction, bool estimate, bool input) override {
    clock.advanceSecs(1.0);
    const bool cancel = page.renderAll(text, fraction, estimate, input);
    // Counting starts at 1 and comes after the drawing, so the kept frame already shows this
    // report.
    if (++reports == keptReport) {
      window.keepFrame();
      keptText = page.getShownText();
      keptFraction = fraction;
    }
    return cancel;
  }
  void setGUIVisible(bool visible) override { page.setGUIVisible(visible); }
  void hideOtherGUI() override { page.hideOtherGUI(); }
  void showOtherGUI() override { page.showOtherGUI(); }

  ProgressDialog& page;
  ManualClock& clock;
  GLTestWindow& window;
  int keptReport;
  int reports = 0;
  std::wstring keptText;
  double keptFraction = -1;
};

constexpr int BUTTON_HEIGHT = 31;

}  // namespace

TEST(BackgroundProgressGLTest, TheSynchronisationShowsItsLevelsWithABarAndCancel) {
  GLTestWindow window(800, 480);
  ASSERT_TRUE(window.ok());
  WidgetHarness ui(window.device(), Skin::LIGHT);
  AppHarness app(ui, 78, BUTTON_HEIGHT);
  app.context.dialogWidth = 235;
  ManualClock clock(300.0);

  ChartHome home;
  AreaTable areas;
  const int leaf = firstLeafUnder(areas, 0);
  home.tmp.write("Images/V_Backgrounds/dirty.ini", "dirty = 1\n");
  writePlainPNG(window.driver(), home.path("Images/V_Backgrounds/vfr_" + std::to_string(leaf) + ".png"),
                SColor(255, 200, 0, 0));
  ASSERT_TRUE(writeBgFile(home.path("Images/V.bg"), "V", IArea::VFR, false, {leaf}));

  ProgressDialog page(&app.context);
  PageCamera camera(page, clock, window, 3);
  BackgroundSyncJob(window.device(), &home.paths, &camera, nullptr, nullptr).run(*home.open());
  // The leaf has seven areas above it, and each gives one report. The third comes with two levels
  // done, hence the fraction 2/7.
  ASSERT_EQ(camera.reports, 7);
  ASSERT_TRUE(window.hasFrame());
  EXPECT_NE(camera.keptText.find(L"Processing level 3 of 7."), std::wstring::npos);
  EXPECT_DOUBLE_EQ(camera.keptFraction, 2.0 / 7);

  // Text in the upper half, the bar below the centre filled to 2/7 from its left end (200 to 600),
  // the Cancel button in the lower quarter.
  int textPixels = 0;
  for (int y = 60; y < 200; ++y) {
    for (int x = 0; x < 800; x += 2) textPixels += isBlack(window.pixel(x, y)) ? 0 : 1;
  }
  EXPECT_GT(textPixels, 100);
  // The bar is 400 pixels wide, so 2/7 of it ends near x = 314: columns 230 and 300 are filled,
  // 400 is not. The row is 240 + 31 + 7 = 278.
  const int barY = 240 + BUTTON_HEIGHT + 7;
  EXPECT_FALSE(isBlack(window.pixel(230, barY)));
  EXPECT_FALSE(isBlack(window.pixel(300, barY)));
  EXPECT_TRUE(isBlack(window.pixel(400, barY)));
  EXPECT_FALSE(isBlack(window.pixel(400, 360 + BUTTON_HEIGHT / 2)));
  EXPECT_TRUE(isBlack(window.pixel(5, 5)));
  EXPECT_TRUE(window.save((std::filesystem::path(artefactDir()) / "background-synthesis-progress.png").string()));
  // The job was not cancelled, so it has reset the mark from 1 to 0.
  EXPECT_EQ(IniFile(home.path("Images/V_Backgrounds/dirty.ini")).get("", "dirty"), "0");
}
