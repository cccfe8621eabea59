#ifndef VANTREL_TEST_CHARTVIEWGLTEST_H
#define VANTREL_TEST_CHARTVIEWGLTEST_H

#include "ChartElementKit.h"
#include "Context.h"
#include "ElementRecordFactories.h"
#include "HomePaths.h"
#include "InstrumentSensor.h"
#include "PanelHost.h"
#include "SharedGLWindowTest.h"
#include "TempDir.h"
#include "widgets/WidgetHarness.h"

#include <filesystem>
#include <memory>

// Fixture of a view drawn by itself over chart data on OpenGL: a home in a temporary folder with
// the program's media and an empty chart-data folder, the instruments' sensor hub, and a context
// with the program's skin and font that reads the chart's records. The suite's fixture writes its
// chart data and adds its renderers after this SetUp, then opens the panel host; its TearDown
// lets go of what it added before this one's.
class ChartViewGLTest : public SharedGLWindowTest {
 protected:
  ChartViewGLTest() : instruments(tmp.file("BAT0")) {}

  void SetUp() override {
    ASSERT_TRUE(window.ok());
    std::filesystem::create_directory_symlink(sourceDir() + "/media", tmp.file("media"));
    tmp.write("data/data.ini", "");
    tmp.write("ChartData/.keep", "");
    ui = std::make_unique<WidgetHarness>(window.device(), Skin::DARK);
    context = ui->makeContext(&paths);
    kit.factories = records.table();
  }
  void TearDown() override {
    host.reset();
    context.reset();
    ui.reset();
  }

  // The receiver and the panel manager with no panels, as around a view on a page.
  void openPanelHost() {
    host = std::make_unique<PanelHost>(context.get());
    host->openChart(kit.factories);
    host->loadNoPanels();
  }

  TempDir tmp;
  HomePaths paths{tmp.path()};
  InstrumentHub instruments;
  ElementRecordFactories records;
  // The views' renderers and factories; tests place the renderers they draw with.
  ChartElementKit kit;
  std::unique_ptr<WidgetHarness> ui;
  std::unique_ptr<Context> context;
  std::unique_ptr<PanelHost> host;
};

#endif
