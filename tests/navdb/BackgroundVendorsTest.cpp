/*
 * Checks how vendors known from chart data sets and vendors known from background descriptions are
 * merged into one list, and what choosing one of them changes. The chart gathers both at opening,
 * so data sets, descriptions and the preferred vendor are written first. Which background wins is
 * read from the path the fake loader is asked for, and a real change of vendor from the number of
 * flight plan deletions. The last tests cover which description files are read and which are
 * refused.
 */
#include "BackgroundFixtures.h"
#include "BackgroundTextures.h"
#include "ChartHome.h"
#include "DiagnosticsCapture.h"
#include "NavdbFakes.h"
#include "backgroundDescription.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace {

// The loader and the cache take the driver in the constructor, so the declaration order of null,
// loader and textures matters. The services hold plain pointers to members of this fixture, which
// outlive the charts opened in the test bodies.
class BackgroundVendorsTest : public ::testing::Test {
 protected:
  BackgroundVendorsTest() : loader(null.driver()), textures(80, &loader, null.driver()) {
    home.services.textures = &textures;
    home.services.flightPlan = &flightPlan;
  }

  std::string folderOf(const std::string& directory) const { return home.path(directory) + "/"; }

  // The description may have a file name of its own, but the image folder follows the vendor:
  // "b.bg" for vendor "V" with area 2 puts the image at V_Backgrounds/vfr_2.png beside it.
  void describe(const std::string& directory, const std::string& file, const std::string& vendor, IArea::BgType kind,
                const std::list<int>& areas) {
    for (const int area : areas) {
      // Empty image files are enough, since these tests look at the path asked for and not at the
      // picture.
      home.tmp.write(directory + "/" + vendor + "_Backgrounds/" + bgImagePrefix(kind) + std::to_string(area) + ".png",
                     "");
    }
    ASSERT_TRUE(writeBgFile(folderOf(directory) + file, vendor, kind, false, areas));
  }

  // The position in the result is the index that setCurrentVendor takes.
  std::vector<std::string> vendors(ExtendedChart& chart) {
    std::vector<std::string> names;
    for (int i = 0; i < chart.getVendorCount(); ++i) names.push_back(chart.getVendorName(i));
    return names;
  }

  // The image the first request of the area asks the loader for.
  std::string requestedImage(ExtendedChart& chart, IArea::BgType kind, int area) {
    // "(none)" means that nothing new was queued, which is also the case for an area already
    // cached or loading. Ask for an area once only, unless the cache was cleared in between.
    const size_t before = loader.requested.size();
    chart.getTexture(kind, area);
    return loader.requested.size() > before ? loader.requested.back() : "(none)";
  }

  NullDevice null;
  ChartHome home;
  FakeTextureLoader loader;
  BackgroundTextures textures;
  CountingFlightPlan flightPlan;
};

}  // namespace

TEST_F(BackgroundVendorsTest, WithoutAnyVendor) {
  const std::unique_ptr<ExtendedChart> chart = home.open();
  EXPECT_EQ(chart->getCurrentVendorName(), "n/A");
  EXPECT_EQ(chart->getCurrentVendor(), -1);
  EXPECT_EQ(chart->getVendorCount(), 0);
  EXPECT_EQ(chart->getVendorName(0), "");
  // With an empty list index 0 is out of range already, so the call must not touch the flight
  // plan.
  chart->setCurrentVendor(0);
  EXPECT_EQ(flightPlan.deletions, 0);
}

TEST_F(BackgroundVendorsTest, ChartVendorsAndBackgroundOnlyVendorsFormOneList) {
  home.installDataSet("a", "A", {mark("A0", 8.5, 47.1)});
  home.installDataSet("b", "B", {mark("B0", 9.5, 47.1)});
  // A has a data set and backgrounds, B only a data set and C only backgrounds. A must still
  // appear once in the list, and the order is by name, not by installation.
  describe("Images", "C.bg", "C", IArea::VFR, {100});
  describe("Images", "A.bg", "A", IArea::VFR, {100, 200});
  home.preferVendor("B");
  const std::unique_ptr<ExtendedChart> chart = home.open();
  ASSERT_EQ(vendors(*chart), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(chart->getVendorName(-1), "");
  EXPECT_EQ(chart->getVendorName(3), "");
  EXPECT_EQ(chart->getCurrentVendorName(), "B");
  EXPECT_EQ(chart->getCurrentVendor(), 1);
  // No vendor is preferred for backgrounds until one is chosen: the first by name has the image.
  EXPECT_EQ(requestedImage(*chart, IArea::VFR, 100), folderOf("Images") + "A_Backgrounds/vfr_100.png");
  // Delivered so that the texture can serve as a witness below: it is still there only if the
  // cache was not cleared.
  loader.deliverAll();

  // Choosing the current one changes nothing.
  chart->setCurrentVendor(1);
  EXPECT_EQ(flightPlan.deletions, 0);
  EXPECT_NE(chart->getTexture(IArea::VFR, 100), nullptr);

  chart->setCurrentVendor(2);
  EXPECT_EQ(flightPlan.deletions, 1);
  EXPECT_EQ(chart->getCurrentVendorName(), "C");
  EXPECT_EQ(chart->getCurrentVendor(), 2);
  // C brings backgrounds but no data set, so the elements of B are gone and nothing replaces them.
  EXPECT_EQ(chart->getStaticElementCount(), 0);
  EXPECT_EQ(chart->getChartElement(0), nullptr);
  EXPECT_EQ(requestedImage(*chart, IArea::VFR, 100), folderOf("Images") + "C_Backgrounds/vfr_100.png")
      << "the cache was cleared and C's backgrounds come first";
  // C lists only area 100, so the request for 200 falls back to A.
  EXPECT_EQ(requestedImage(*chart, IArea::VFR, 200), folderOf("Images") + "A_Backgrounds/vfr_200.png");

  chart->setCurrentVendor(0);
  EXPECT_EQ(nameOf(chart->getChartElement(0)), "A0");
  // The name search has to follow the change of vendor as well and give numbers valid for A.
  EXPECT_EQ(chart->getMatchingChartElements("A0", 5), std::list<int>{0});
  chart->setCurrentVendor(7);
  chart->setCurrentVendor(-1);
  EXPECT_EQ(chart->getCurrentVendorName(), "A");
  // One deletion for the change to C and one for the change to A; the indices 7 and -1 are ignored
  // and add none.
  EXPECT_EQ(flightPlan.deletions, 2);
}

TEST_F(BackgroundVendorsTest, TheCurrentBackgroundVendorComesFirstThenTheOthersByName) {
  home.installDataSet("a", "A", {mark("A0", 8.5, 47.1)});
  home.installDataSet("m", "M", {mark("M0", 8.5, 47.1)});
  describe("Images", "Z.bg", "Z", IArea::VFR, {7});
  describe("Images", "K.bg", "K", IArea::VFR, {5, 7});
  describe("Images", "M.bg", "M", IArea::VFR, {5});
  const std::unique_ptr<ExtendedChart> chart = home.open();
  ASSERT_EQ(vendors(*chart), (std::vector<std::string>{"A", "K", "M", "Z"}));
  chart->setCurrentVendor(2);
  ASSERT_EQ(chart->getCurrentVendorName(), "M");
  // K and M both list area 5. K is first by name, but the chosen M goes before it.
  EXPECT_EQ(requestedImage(*chart, IArea::VFR, 5), folderOf("Images") + "M_Backgrounds/vfr_5.png");
  // M has no area 7, so the others are tried by name and K comes before Z, although Z.bg was
  // written first.
  EXPECT_EQ(requestedImage(*chart, IArea::VFR, 7), folderOf("Images") + "K_Backgrounds/vfr_7.png");
}

TEST_F(BackgroundVendorsTest, ScanOfTheImageAndLogFolders) {
  describe("Logs", "V.bg", "V", IArea::VFR, {1, 2});
  describe("Images", "b.bg", "V", IArea::VFR, {2});
  describe("Images", "a.bg", "V", IArea::VFR, {3});
  // Only names that end in ".bg" exactly are taken: neither the upper case ending here nor the
  // bare name "bg" in the next line appears among the loaded files.
  describe("Images", "x.BG", "V", IArea::VFR, {4});
  describe("Images", "bg", "V", IArea::VFR, {5});
  // Subfolders are not searched, so area 6 finds no image below.
  home.tmp.write("Images/sub/V.bg", "V\nPlaceholder\nvfr\n0\n6\nPlaceholder");
  const std::unique_ptr<ExtendedChart> chart = home.open();
  const BackgroundRegistry::Vendors& registry = chart->getBackgrounds().getVendors();
  ASSERT_EQ(registry.count("V"), 1u);
  std::vector<std::string> loaded;
  for (const auto& description : registry.at("V")) loaded.push_back(description->getBgFilePath());
  // The image folder comes before the log folder, and files are sorted by name within a folder:
  // a.bg precedes b.bg although it was written later.
  EXPECT_EQ(loaded, (std::vector<std::string>{folderOf("Images") + "a.bg", folderOf("Images") + "b.bg",
                                              folderOf("Logs") + "V.bg"}));
  // Images of descriptions in the log folder lie beside them; the image folder's come first.
  EXPECT_EQ(requestedImage(*chart, IArea::VFR, 2), folderOf("Images") + "V_Backgrounds/vfr_2.png");
  EXPECT_EQ(requestedImage(*chart, IArea::VFR, 1), folderOf("Logs") + "V_Backgrounds/vfr_1.png");
  EXPECT_EQ(requestedImage(*chart, IArea::VFR, 4), "(none)");
  EXPECT_EQ(requestedImage(*chart, IArea::VFR, 6), "(none)");
  EXPECT_EQ(vendors(*chart), std::vector<std::string>{"V"});
}

TEST_F(BackgroundVendorsTest, DescriptionsWhoseVendorNameLeavesTheFolderAreRefused) {
  // Seen from Images, the folder of this vendor is ../outside_Backgrounds, which lies in the home
  // beside Images.
  describe("Images", "evil.bg", "../outside", IArea::VFR, {100});
  describe("Images", "tab.bg", "a\tb", IArea::VFR, {101});
  // A description with an acceptable name must still load after two refusals.
  describe("Images", "good.bg", "V", IArea::VFR, {102});
  // A marker where the refused vendor's folder would be: nothing may be computed or deleted there.
  home.tmp.write("outside_Backgrounds/dirty.ini", "dirty = 1\n");
  home.tmp.write("outside_Backgrounds/vfr_100.png", "leaf");
  // Has to exist before the chart is opened, because the refusal is reported while the folders are
  // scanned.
  DiagnosticsCapture diagnostics;
  const std::unique_ptr<ExtendedChart> chart = home.open();
  EXPECT_NE(diagnostics.take().find("Background description refused"), std::string::npos);
  EXPECT_EQ(vendors(*chart), std::vector<std::string>{"V"});
  EXPECT_EQ(requestedImage(*chart, IArea::VFR, 100), "(none)");
  // Both marker files must keep their content, which shows that the refusal comes before any work
  // on the images.
  EXPECT_EQ(TempDir::read(home.path("outside_Backgrounds/dirty.ini")), "dirty = 1\n");
  EXPECT_EQ(TempDir::read(home.path("outside_Backgrounds/vfr_100.png")), "leaf");
  EXPECT_EQ(TempDir::read(home.path("outsideCommon.bg")), "");
}
