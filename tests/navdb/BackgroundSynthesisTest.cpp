/*
 * Checks how images of higher areas are averaged from those of their children, first through
 * BackgroundSynthesis alone and then through the BackgroundSyncJob that drives it. The early tests
 * write small leaf images and read single pixels of the computed parents. The later ones fill a
 * program home with packages, mark vendors dirty and run the job against recording pages and
 * panels. For a dirty vendor the job drops the old common description with its images, computes
 * the levels up to the root, writes a new common description and then clears the mark; Cancel or a
 * failed write leaves the mark set.
 */
#include "BackgroundFixtures.h"
#include "BackgroundSyncJob.h"
#include "BackgroundSynthesis.h"
#include "ChartHome.h"
#include "DiagnosticsCapture.h"
#include "IrrCompat.h"
#include "NavdbFakes.h"
#include "backgroundDescription.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <list>
#include <memory>
#include <string>
#include <vector>

using irr::video::SColor;

namespace {

// Transparent pixels are compared as whole ARGB values, so a computed pixel that received nothing
// must have zero colour channels too.
const SColor CLEAR(0, 0, 0, 0);
const SColor RED(255, 255, 0, 0);
const SColor BLUE(255, 0, 0, 255);

bool synthesisFileExists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// Reads a written image; its pixels as ARGB values row by row.
std::vector<irr::u32> pixelsOf(irr::video::IVideoDriver* driver, const std::string& path, unsigned* size = nullptr) {
  std::vector<irr::u32> pixels;
  irr::video::IImage* image = irrcompat::createImageFromFile(driver, path.c_str());
  // An unreadable file gives an empty vector and leaves size as the caller set it.
  if (!image) return pixels;
  const irr::core::dimension2du dimension = image->getDimension();
  if (size) *size = dimension.Width;
  for (unsigned y = 0; y < dimension.Height; ++y) {
    for (unsigned x = 0; x < dimension.Width; ++x) pixels.push_back(image->getPixel(x, y).color);
  }
  image->drop();
  return pixels;
}

SColor pixelAt(irr::video::IVideoDriver* driver, const std::string& path, unsigned x, unsigned y) {
  unsigned size = 0;
  const std::vector<irr::u32> pixels = pixelsOf(driver, path, &size);
  // The odd fallback colour matches none of the expected ones, so a missing image fails the
  // comparison instead of indexing an empty vector.
  return pixels.empty() ? SColor(1, 2, 3, 4) : SColor(pixels[y * size + x]);
}

// The two leaves of one parent of the lowest level (one degree by half a degree; west and east).
struct LeafPair {
  // Members are initialised in the order of their declaration, and each one here needs the one
  // before: west, then parent, then east. Reordering the fields would read unset values.
  explicit LeafPair(const AreaTable& areas, int under = 0)
      : west(firstLeafUnder(areas, under)),
        parent(areas.get(west)->getParentIndex()),
        east(childrenOf(areas, parent).back()) {}
  int west;
  int parent;
  int east;
};

// Every area above the leaf, lowest first.
std::list<int> ancestorsOf(const AreaTable& areas, int area) {
  std::list<int> chain;
  // The root has a negative parent index, which ends the loop, so the root itself is the last
  // entry. The job lists its common areas in this same order.
  for (int parent = areas.get(area)->getParentIndex(); parent >= 0; parent = areas.get(parent)->getParentIndex()) {
    chain.push_back(parent);
  }
  return chain;
}

class LevelSynthesisTest : public TempDirTest {
 protected:
  std::string prefix() const { return tmp.file("vfr_"); }
  std::string imageOf(int area) const { return prefix() + std::to_string(area) + ".png"; }

  NullDevice null;
  AreaTable areas;
  // Must stay below areas, from which it is initialised.
  LeafPair leaves{areas};
};

}  // namespace

TEST_F(LevelSynthesisTest, PixelsLandingTogetherAreAveragedAndTransparentOnesLeftOut) {
  // Four by four pixels per leaf and parent: a west pixel x lands on x / 2, an east one on x / 2 + 2.
  writePNG(null.driver(), imageOf(leaves.west), 4, 4, [](unsigned x, unsigned y) {
    if (y == 0 && x == 1) return RED;
    if (y == 0 && x == 2) return BLUE;
    if (y == 1 && x == 0) return SColor(1, 0, 200, 0);
    if (y == 1 && x == 3) return SColor(0, 255, 255, 255);
    return CLEAR;
  });
  writePNG(null.driver(), imageOf(leaves.east), 4, 4,
           [](unsigned x, unsigned y) { return y == 1 && x == 0 ? SColor(255, 10, 20, 30) : CLEAR; });
  // The last argument is the edge length of the computed image, here 4 to match the hand-made
  // leaves.
  BackgroundSynthesis synthesis(null.device, areas, nullptr, nullptr, 4);
  ASSERT_TRUE(synthesis.calculateMipMapLevel(leaves.parent, prefix()));

  const std::string parent = imageOf(leaves.parent);
  // Column 1 lands on 0.5, which rounds to 1, and column 2 lands on 1, so red and blue meet here.
  // 255 / 2 is cut to 127, and the alpha becomes 255.
  EXPECT_EQ(pixelAt(null.driver(), parent, 1, 0).color, SColor(255, 127, 0, 127).color) << "red and blue";
  EXPECT_EQ(pixelAt(null.driver(), parent, 0, 1).color, SColor(255, 0, 200, 0).color) << "alpha 1 counts fully";
  // West column 3 lands on 1.5, rounded to 2, the same pixel as east column 0. If the transparent
  // white counted, it would brighten this colour.
  EXPECT_EQ(pixelAt(null.driver(), parent, 2, 1).color, SColor(255, 10, 20, 30).color) << "alpha 0 counts not";
  EXPECT_EQ(pixelAt(null.driver(), parent, 0, 0).color, CLEAR.color);
  EXPECT_EQ(pixelAt(null.driver(), parent, 3, 3).color, CLEAR.color);
}

TEST_F(LevelSynthesisTest, RowsAndColumnsLandWhereTheChildLies) {
  // A 512-pixel parent from 512-pixel leaves: each leaf fills one half, its rows map one to one and
  // output column k takes the leaf's columns 2k - 1 and 2k (halves round away from zero).
  writePNG(null.driver(), imageOf(leaves.west), 512, 512,
           [](unsigned x, unsigned y) { return y < 256 ? (x % 2 ? BLUE : RED) : SColor(255, 0, 100, 0); });
  // Without a size argument the computed image is 512 pixels wide, as the size check below
  // confirms.
  BackgroundSynthesis synthesis(null.device, areas, nullptr, nullptr);
  ASSERT_TRUE(synthesis.calculateMipMapLevel(leaves.parent, prefix()));
  unsigned size = 0;
  const std::vector<irr::u32> pixels = pixelsOf(null.driver(), imageOf(leaves.parent), &size);
  ASSERT_EQ(size, 512u);
  // Column 0 has no left neighbour to share with, so it stays pure red. Column 100 mixes columns
  // 199 (blue) and 200 (red).
  EXPECT_EQ(SColor(pixels[0]).color, RED.color);
  EXPECT_EQ(SColor(pixels[100]).color, SColor(255, 127, 0, 127).color);
  EXPECT_EQ(SColor(pixels[255]).color, SColor(255, 127, 0, 127).color);
  EXPECT_EQ(SColor(pixels[256]).color, BLUE.color) << "only column 511 lands on 256";
  EXPECT_EQ(SColor(pixels[257]).color, CLEAR.color) << "the east leaf has no image";
  EXPECT_EQ(SColor(pixels[300 * 512 + 10]).color, SColor(255, 0, 100, 0).color);
}

TEST_F(LevelSynthesisTest, AParentWithoutChildImagesIsWrittenTransparentAndALeafIsLeftAlone) {
  BackgroundSynthesis synthesis(null.device, areas, nullptr, nullptr, 8);
  ASSERT_TRUE(synthesis.calculateMipMapLevel(leaves.parent, prefix()));
  EXPECT_EQ(pixelsOf(null.driver(), imageOf(leaves.parent)), std::vector<irr::u32>(64, 0));
  // True means that nothing failed, not that a file was written: a leaf has no children to compute
  // from. The missing folder below is a real failure and gives false.
  EXPECT_TRUE(synthesis.calculateMipMapLevel(leaves.west, prefix()));
  EXPECT_FALSE(synthesisFileExists(imageOf(leaves.west)));
  EXPECT_FALSE(synthesis.calculateMipMapLevel(leaves.parent, tmp.file("missing/vfr_")));
}

TEST_F(LevelSynthesisTest, TheWalkComputesEveryLevelUpToTheRoot) {
  RecordingProgressPage page;
  BackgroundSynthesis synthesis(null.device, areas, &page, nullptr, 2);
  EXPECT_EQ(synthesis.countLevels(leaves.west), 7);
  EXPECT_EQ(synthesis.countLevels(0), 0);

  // Two leaves under different areas of the second level: their ancestors meet only at the root.
  const int far = firstLeafUnder(areas, childrenOf(areas, 0).back());
  std::list<int> computed;
  // West and east share their parent, which is computed once. The index 999999 adds nothing to the
  // result and does not stop the walk.
  ASSERT_EQ(synthesis.calculateMipMaps({leaves.west, leaves.east, far, 999999}, prefix(), L"Base\n", computed),
            BackgroundSynthesis::COMPLETED);
  std::list<int> expected;
  std::list<int> mine = ancestorsOf(areas, leaves.west), theirs = ancestorsOf(areas, far);
  // Each level is finished before the next, with the lower area number first and a shared area
  // listed once. Both chains must be equally long, since the loop tests the end of the first one.
  for (auto a = mine.begin(), b = theirs.begin(); a != mine.end(); ++a, ++b) {
    expected.push_back(std::min(*a, *b));
    if (*a != *b) expected.push_back(std::max(*a, *b));
  }
  EXPECT_EQ(computed, expected);
  for (const int area : computed) EXPECT_TRUE(synthesisFileExists(imageOf(area))) << area;
  // One frame per computed area, not per level: two areas on each of six levels and the root make
  // 13. The fraction counts finished levels, so it ends at 6/7.
  EXPECT_EQ(page.renders, 13);
  EXPECT_EQ(page.lastText, L"Base\nProcessing level 7 of 7.");
  EXPECT_DOUBLE_EQ(page.lastFraction, 6.0 / 7);

  // The root alone has no parent to compute.
  ASSERT_EQ(synthesis.calculateMipMaps({0}, prefix(), L"", computed), BackgroundSynthesis::COMPLETED);
  // The list still held the 13 areas of the walk before, so this also shows that each call clears
  // it.
  EXPECT_TRUE(computed.empty());
  ASSERT_EQ(synthesis.calculateMipMaps({}, prefix(), L"", computed), BackgroundSynthesis::COMPLETED);
  EXPECT_TRUE(computed.empty());
}

namespace {

// A progress page whose Cancel is pressed at its n-th frame.
struct CancellingPage : RecordingProgressPage {
  explicit CancellingPage(int at) : at(at) {}
  bool renderAll(const wchar_t* text, double fraction, bool a, bool b) override {
    // The base call raises renders first, so at = 1 cancels on the very first frame. Later frames
    // no longer match and do not cancel.
    RecordingProgressPage::renderAll(text, fraction, a, b);
    return renders == at;
  }
  int at;
};

// A program home whose image folder holds background packages, opened on the NULL driver and
// synchronised with a progress page, panels and a main menu that record what the job does to them.
class BackgroundSyncTest : public ::testing::Test {
 protected:
  BackgroundSyncTest() : leaves(areas) {}

  // As the program opens the chart: the backgrounds are synchronised at once.
  std::unique_ptr<ExtendedChart> open() {
    std::unique_ptr<ExtendedChart> chart = home.open();
    synchronize(*chart);
    return chart;
  }
  // The page is taken from pageInUse at each call, so a test can put in another one before it
  // opens the chart.
  void synchronize(IChart& chart) { BackgroundSyncJob(null.device, &home.paths, pageInUse, &notices, &panels).run(chart); }

  std::string images() const { return home.path("Images") + "/"; }
  std::string folder(const std::string& vendor) const { return images() + vendor + "_Backgrounds/"; }
  std::string image(const std::string& vendor, const char* prefix, int area) const {
    return folder(vendor) + prefix + std::to_string(area) + ".png";
  }

  void package(const std::string& file, const std::string& vendor, IArea::BgType kind, const std::list<int>& leafAreas,
               SColor colour) {
    // Writing this small file creates the vendor's folder, which must exist before the images are
    // written into it.
    home.tmp.write("Images/" + vendor + "_Backgrounds/.keep", "");
    // A failed assertion leaves just this helper, not the test that called it.
    ASSERT_TRUE(writeBgFile(images() + file, vendor, kind, false, leafAreas));
    for (const int area : leafAreas) writePlainPNG(null.driver(), image(vendor, bgImagePrefix(kind), area), colour);
  }

  void markDirty(const std::string& vendor, const char* value = "1") {
    home.tmp.write("Images/" + vendor + "_Backgrounds/dirty.ini", std::string("dirty = ") + value + "\n");
  }
  std::string dirtyOf(const std::string& vendor) const {
    return IniFile(folder(vendor) + "dirty.ini").get("", "dirty");
  }

  // Null outputs are ones the caller does not want. A missing file also gives an empty list, so an
  // empty result alone does not prove that the description exists.
  std::list<int> listed(const std::string& file, IArea::BgType* kind = nullptr, bool* common = nullptr) const {
    return parseBgFile(images() + file, nullptr, nullptr, kind, common, nullptr);
  }

  NullDevice null;
  AreaTable areas;
  LeafPair leaves;
  ChartHome home;
  RecordingProgressPage page;
  RecordingNotices notices;
  RecordingPanels panels;
  IProgressOutput* pageInUse = &page;
};

}  // namespace

TEST_F(BackgroundSyncTest, ADirtyVendorGetsEveryLevelAndACommonDescription) {
  package("V.bg", "V", IArea::VFR, {leaves.west}, RED);
  markDirty("V");
  // Capturing must begin before open(), because the job already runs inside it.
  DiagnosticsCapture diagnostics;
  std::unique_ptr<ExtendedChart> chart = open();
  const std::string log = diagnostics.take();
  EXPECT_NE(log.find("dfile: " + folder("V") + "dirty.ini\ndirty: 1\n"), std::string::npos);
  EXPECT_NE(log.find("Dirty flag found...\n"), std::string::npos);

  const std::list<int> parents = ancestorsOf(areas, leaves.west);
  IArea::BgType kind = IArea::IFRH;
  bool common = false;
  EXPECT_EQ(listed("VCommon.bg", &kind, &common), parents);
  EXPECT_EQ(kind, IArea::VFR);
  EXPECT_TRUE(common);
  EXPECT_EQ(pixelAt(null.driver(), image("V", "vfr_", leaves.parent), 0, 0).color, RED.color);
  // The east leaf has no image, so the right half of the parent stays transparent.
  EXPECT_EQ(pixelAt(null.driver(), image("V", "vfr_", leaves.parent), 511, 0).color, CLEAR.color);
  for (const int area : parents) EXPECT_TRUE(synthesisFileExists(image("V", "vfr_", area))) << area;
  EXPECT_EQ(dirtyOf("V"), "0");

  EXPECT_EQ(page.renders, 7);
  EXPECT_EQ(
      page.lastText,
      L"Calculating MipMap levels for Background Charts...\nThis will take a long time.\nProcessing level 7 of 7.");
  EXPECT_FALSE(page.guiVisible);
  EXPECT_EQ(page.hidden, 1);
  EXPECT_EQ(page.shown, 1);
  // The order matters: panels and menu windows are closed before the menu is hidden, and the menu
  // comes back as the last step.
  EXPECT_EQ(panels.calls, (std::vector<std::string>{"hide panels", "close menu windows", "hide menu", "show menu"}));
  EXPECT_EQ(notices.states, std::vector<std::wstring>{L"Please wait..."});

  // The registry was loaded again and knows the computed areas.
  EXPECT_EQ(chart->getBackgrounds().getVendors().at("V").size(), 2u);
  EXPECT_EQ(BackgroundRegistry::getBackgroundTexturePath(&chart->getBackgrounds().getVendors().at("V"), IArea::VFR, 0),
            image("V", "vfr_", 0));

  // Marked again: computed again.
  markDirty("V");
  synchronize(*chart);
  EXPECT_EQ(page.renders, 14);
  EXPECT_EQ(listed("VCommon.bg"), parents) << "the old common description and its images were replaced";
  EXPECT_EQ(dirtyOf("V"), "0");

  // A later start finds nothing dirty.
  chart.reset();
  open();
  EXPECT_EQ(page.renders, 14);
}

TEST_F(BackgroundSyncTest, CancelKeepsTheMarkAndWritesNoCommonDescription) {
  package("A.bg", "A", IArea::VFR, {leaves.west}, RED);
  package("B.bg", "B", IArea::VFR, {leaves.west}, BLUE);
  // Stands for the result of an earlier run. The job removes this description and the image it
  // lists before the first frame, so both are gone even though nothing new was computed.
  ASSERT_TRUE(writeBgFile(images() + "ACommon.bg", "A", IArea::VFR, true, {leaves.parent}));
  writePlainPNG(null.driver(), image("A", "vfr_", leaves.parent), RED);
  markDirty("A");
  markDirty("B");
  CancellingPage cancelling(1);
  pageInUse = &cancelling;
  const std::unique_ptr<ExtendedChart> chart = open();

  EXPECT_EQ(dirtyOf("A"), "1");
  EXPECT_EQ(dirtyOf("B"), "1") << "the other vendors are not examined";
  EXPECT_FALSE(synthesisFileExists(images() + "ACommon.bg"));
  EXPECT_FALSE(synthesisFileExists(image("A", "vfr_", leaves.parent))) << "no image was computed before Cancel";
  EXPECT_FALSE(synthesisFileExists(images() + "BCommon.bg"));
  // The old common description listed the parent alone, so the leaf image from the package is not
  // deleted with it.
  EXPECT_TRUE(synthesisFileExists(image("A", "vfr_", leaves.west)));
  EXPECT_EQ(panels.calls.back(), "show menu");
  EXPECT_FALSE(cancelling.guiVisible);

  // Cancelled at a later level: the images so far stay, whole, and still no common description.
  cancelling.at = cancelling.renders + 4;
  synchronize(*chart);
  EXPECT_FALSE(synthesisFileExists(images() + "ACommon.bg"));
  const std::list<int> parents = ancestorsOf(areas, leaves.west);
  int written = 0;
  for (const int area : parents) written += synthesisFileExists(image("A", "vfr_", area));
  EXPECT_EQ(written, 3);
  EXPECT_EQ(pixelAt(null.driver(), image("A", "vfr_", leaves.parent), 0, 0).color, RED.color);
  EXPECT_EQ(dirtyOf("A"), "1");
}

TEST_F(BackgroundSyncTest, EveryKindOfAVendorKeepsItsImages) {
  package("V.bg", "V", IArea::VFR, {leaves.west}, RED);
  package("V_ifr.bg", "V", IArea::IFR, {leaves.east}, BLUE);
  markDirty("V");
  std::unique_ptr<ExtendedChart> chart = open();
  // The second run has to remove the common images of both kinds and compute them again, without
  // one kind deleting what the other has just written.
  markDirty("V");
  synchronize(*chart);

  // West and east have the same parent, so this one chain is the expected list for both kinds.
  const std::list<int> parents = ancestorsOf(areas, leaves.west);
  IArea::BgType kind = IArea::IFRH;
  EXPECT_EQ(listed("VCommon.bg", &kind), parents);
  EXPECT_EQ(kind, IArea::VFR);
  EXPECT_EQ(listed("VCommon_ifr.bg", &kind), parents);
  EXPECT_EQ(kind, IArea::IFR);
  for (const int area : parents) {
    EXPECT_TRUE(synthesisFileExists(image("V", "vfr_", area))) << area;
    EXPECT_TRUE(synthesisFileExists(image("V", "ifr_", area))) << area;
  }
  EXPECT_TRUE(synthesisFileExists(image("V", "vfr_", leaves.west)));
  EXPECT_TRUE(synthesisFileExists(image("V", "ifr_", leaves.east)));
  // Each kind from its own leaves: red in the west half of the VFR parent, blue in the east of the IFR one.
  EXPECT_EQ(pixelAt(null.driver(), image("V", "vfr_", leaves.parent), 0, 0).color, RED.color);
  EXPECT_EQ(pixelAt(null.driver(), image("V", "vfr_", leaves.parent), 511, 0).color, CLEAR.color);
  EXPECT_EQ(pixelAt(null.driver(), image("V", "ifr_", leaves.parent), 0, 0).color, CLEAR.color);
  // The east leaf fills columns 256 to 511 of the parent, and its column 0 lands exactly on 256.
  EXPECT_EQ(pixelAt(null.driver(), image("V", "ifr_", leaves.parent), 256, 0).color, BLUE.color);
  EXPECT_EQ(dirtyOf("V"), "0");
}

TEST_F(BackgroundSyncTest, GroupsWithoutLeavesToWalk) {
  // Only a common description: it and its images go, and an empty one takes its place.
  home.tmp.write("Images/C_Backgrounds/.keep", "");
  // IFR is the single kind of this vendor, and its common description keeps the plain name,
  // without the _ifr ending seen when VFR is there too.
  ASSERT_TRUE(writeBgFile(images() + "CCommon.bg", "C", IArea::IFR, true, {leaves.parent}));
  writePlainPNG(null.driver(), image("C", "ifr_", leaves.parent), RED);
  markDirty("C");
  // Area 0 as a leaf: nothing to compute.
  package("R.bg", "R", IArea::VFR, {0}, RED);
  // A mark of 7 works like 1: the group is processed and the mark set to 0.
  markDirty("R", "7");
  open();

  bool common = false;
  IArea::BgType kind = IArea::VFR;
  EXPECT_TRUE(listed("CCommon.bg", &kind, &common).empty());
  EXPECT_TRUE(common);
  // The kind proves that the file was really read, since a missing one would leave it unset while
  // still giving an empty list and a true flag.
  EXPECT_EQ(kind, IArea::IFR);
  EXPECT_FALSE(synthesisFileExists(image("C", "ifr_", leaves.parent)));
  EXPECT_TRUE(listed("RCommon.bg").empty());
  EXPECT_TRUE(synthesisFileExists(images() + "RCommon.bg"));
  EXPECT_EQ(dirtyOf("C"), "0");
  EXPECT_EQ(dirtyOf("R"), "0");
  // Frames are drawn per computed area, and neither group has one.
  EXPECT_EQ(page.renders, 0);
}

TEST_F(BackgroundSyncTest, AFailedWriteKeepsTheMark) {
  package("V.bg", "V", IArea::VFR, {leaves.west}, RED);
  markDirty("V");
  // A folder where the common description should be written.
  home.tmp.write("Images/VCommon.bg/x", "");
  DiagnosticsCapture diagnostics;
  open();
  EXPECT_NE(diagnostics.take().find("Could not write the background description"), std::string::npos);
  // The images are written before the description and the mark is cleared last. A failure in
  // between therefore keeps the finished images, and the next run starts on this vendor again.
  EXPECT_EQ(dirtyOf("V"), "1");
  EXPECT_TRUE(synthesisFileExists(image("V", "vfr_", leaves.parent)));
}
