/*
 * Checks free helper functions for Irrlicht GUIs: keeping rectangles within a bound, overlap
 * tests, colour interpolation, loading files and ini data, a waiting message and raising elements.
 * Rectangle limiting needs no device and runs as a table of cases. The other tests share a fixture
 * that builds a null device and a temporary directory anew for each test. The file tests write
 * their input into that directory and read it back through the engine's file system, so the
 * expected bytes are known exactly.
 */
#include "DiagnosticsCapture.h"
#include "IniFile.h"
#include "TempDir.h"
#include "WidgetHarness.h"
#include "assetFiles.h"
#include "guiUtilities.h"

#include <IFileSystem.h>
#include <IImage.h>
#include <IVideoDriver.h>

#include <gtest/gtest.h>

#include <memory>

using namespace irr;
using core::recti;

namespace {

struct LimitCase {
  recti r;
  recti expected;
};

class LimitRectTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(LimitRectTest, PullsInsideTheBound) {
  EXPECT_EQ(limitRect(GetParam().r, recti(0, 0, 100, 100)), GetParam().expected);
}

// The first case sticks out by 10 on the left, so it moves right by 10 and keeps its width of 50.
// The second is 50 too far right and 30 too low, so its corner moves from (90, 90) to (40, 60).
INSTANTIATE_TEST_SUITE_P(Cases, LimitRectTest,
                         ::testing::Values(LimitCase{{-10, 20, 40, 60}, {0, 20, 50, 60}},
                                           LimitCase{{90, 90, 150, 130}, {40, 60, 100, 100}},
                                           LimitCase{{20, 30, 60, 70}, {20, 30, 60, 70}},
                                           // Too wide: narrowed on both sides by half the excess.
                                           LimitCase{{-50, 0, 150, 40}, {0, 0, 100, 40}},
                                           // Too tall only: the height is narrowed instead.
                                           LimitCase{{0, -20, 40, 180}, {0, 0, 40, 100}},
                                           // Too wide and too tall: only the width is narrowed, and
                                           // the height is moved down and back up by the same 50.
                                           LimitCase{{-50, -50, 150, 150}, {0, -50, 100, 150}}));

// The device owns the GUI environment and the file system, so env and files are borrowed pointers
// that end with the drop in TearDown.
class GUIUtilitiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device = createNullDevice(640, 480);
    ASSERT_NE(device, nullptr);
    env = device->getGUIEnvironment();
    files = device->getFileSystem();
  }
  void TearDown() override { device->drop(); }

  IrrlichtDevice* device = nullptr;
  gui::IGUIEnvironment* env = nullptr;
  io::IFileSystem* files = nullptr;
  TempDir tmp;
};

TEST_F(GUIUtilitiesTest, OverlayTestsSeeOnlyVisibleElements) {
  gui::IGUIElement* panel = env->addStaticText(L"", recti(100, 100, 200, 200));
  // A child's rectangle is relative to its parent, so this one covers 110 to 120 on the screen in
  // both directions.
  gui::IGUIElement* child = env->addStaticText(L"", recti(10, 10, 20, 20), false, false, panel);
  // Touching edges do not overlap; a point on the border is inside.
  EXPECT_FALSE(isOverlayedBySingleGUIElement(panel, recti(200, 100, 300, 200)));
  // One pixel column, 199 to 200, is enough for an overlap.
  EXPECT_TRUE(isOverlayedBySingleGUIElement(panel, recti(199, 100, 300, 200)));
  EXPECT_TRUE(isOverlayedBySingleGUIElement(panel, core::position2di(200, 200)));
  EXPECT_FALSE(isOverlayedBySingleGUIElement(panel, core::position2di(201, 150)));
  // The root's children are searched, the root itself is not.
  gui::IGUIElement* root = env->getRootGUIElement();
  EXPECT_TRUE(isOverlayedByGUIElements(root, core::position2di(115, 115)));
  EXPECT_FALSE(isOverlayedByGUIElements(root, core::position2di(300, 300)));
  // The point lies in the panel but misses its child, and the element passed in does not count
  // itself.
  EXPECT_FALSE(isOverlayedByGUIElements(panel, core::position2di(150, 150)));
  EXPECT_TRUE(isOverlayedByGUIElements(panel, recti(115, 115, 116, 116)));
  // A hidden parent hides its children from both tests.
  panel->setVisible(false);
  // The child's own visible flag is still set, so the answer has to come from its parent.
  EXPECT_FALSE(isOverlayedBySingleGUIElement(child, core::position2di(115, 115)));
  EXPECT_FALSE(isOverlayedByGUIElements(root, recti(0, 0, 640, 480)));
}

TEST_F(GUIUtilitiesTest, InterpolatedColourWeighsTheNeighbours) {
  video::IImage* image = device->getVideoDriver()->createImage(video::ECF_A8R8G8B8, core::dimension2du(8, 8));
  image->fill(video::SColor(255, 0, 0, 0));
  // The four pixels differ in red alone, so the blend at their middle shows there: (200 + 0 + 0 +
  // 0) / 4 = 50.
  image->setPixel(3, 4, video::SColor(255, 200, 100, 40));
  image->setPixel(4, 4, video::SColor(255, 0, 100, 40));
  image->setPixel(4, 5, video::SColor(255, 0, 100, 40));
  image->setPixel(3, 5, video::SColor(255, 0, 100, 40));
  EXPECT_EQ(getInterpolatedColor(image, 3.0, 4.0), video::SColor(255, 200, 100, 40));
  // Equal weights in the middle of four pixels.
  EXPECT_EQ(getInterpolatedColor(image, 3.5, 4.5), video::SColor(255, 50, 100, 40));
  // At the last column only the pixels inside the image count.
  image->setPixel(7, 0, video::SColor(255, 10, 20, 30));
  image->setPixel(7, 1, video::SColor(255, 10, 20, 30));
  // Column 8 would take part but lies outside. The mean of the two equal pixels left is their own
  // colour, while counting the missing ones as black would darken it.
  EXPECT_EQ(getInterpolatedColor(image, 7.5, 0.5), video::SColor(255, 10, 20, 30));
  // No neighbour inside the image: transparent black rather than a division by zero.
  EXPECT_EQ(getInterpolatedColor(image, 20.0, 20.0), video::SColor(0));
  image->drop();
}

TEST_F(GUIUtilitiesTest, FilesReadWholeThroughTheEngine) {
  // The explicit length keeps the zero byte and what follows it; without it the string would end
  // after "ab".
  const std::string path = tmp.write("data.bin", std::string("ab\0cd", 5));
  std::string text = "old";
  EXPECT_TRUE(loadFileWithAssetSupportIntoString(files, path, text));
  EXPECT_EQ(text, std::string("ab\0cd", 5));
  // Starts longer than the file, so leftover bytes would show if the vector were not cut to size.
  std::vector<char> bytes(100, 'x');
  EXPECT_TRUE(createLoadFileIntoVectorFunction(files, path)(bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), std::string("ab\0cd", 5));
  char* data = nullptr;
  long size = 0;
  ASSERT_TRUE(createLoadFileFunction(files, path)(data, size));
  // The loader hands over a new array that the caller must release with delete[].
  std::unique_ptr<char[]> owned(data);
  EXPECT_EQ(std::string(data, size), std::string("ab\0cd", 5));

  // An empty file is a success with no data.
  EXPECT_TRUE(loadFileWithAssetSupportIntoString(files, tmp.write("empty", ""), text));
  EXPECT_EQ(text, "");
  ASSERT_TRUE(loadFileWithAssetSupport(files, tmp.file("empty"), data, size));
  // Until here owned still holds the first array; the reset frees it and takes over the second
  // result.
  owned.reset(data);
  EXPECT_EQ(size, 0);
}

TEST_F(GUIUtilitiesTest, MissingFilesLeaveTargetsAlone) {
  DiagnosticsCapture messages;
  const std::string missing = tmp.file("missing.txt");
  std::string text = "kept";
  std::vector<char> bytes{'k'};
  EXPECT_FALSE(loadFileWithAssetSupportIntoString(files, missing, text));
  EXPECT_FALSE(loadFileWithAssetSupportIntoVector(files, missing, bytes));
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(bytes, std::vector<char>{'k'});
  // The string and vector variants fail silently; the raw variant below reports the path it could
  // not load.
  EXPECT_EQ(messages.take(), "");
  // Both outputs start with values other than null and zero, so the test sees that a failure
  // clears them.
  char* data = &text[0];
  long size = 7;
  EXPECT_FALSE(loadFileWithAssetSupport(files, missing, data, size));
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(messages.take(), "Unable to load file: " + missing + "\n");

  IniFile ini;
  ini.set("", "kept", "1");
  readIniWithAssetSupport(files, missing, ini);
  EXPECT_EQ(ini.getSection("").size(), 1u);
  // A readable file adds its keys to those held.
  readIniWithAssetSupport(files, tmp.write("layout.gui", "EleCount = 2\n[E0]\nType = Text\n"), ini);
  EXPECT_EQ(ini.get("", "kept"), "1");
  EXPECT_EQ(ini.get("", "EleCount"), "2");
  EXPECT_EQ(ini.get("E0", "Type"), "Text");
}

TEST_F(GUIUtilitiesTest, ShowStateRunsOneStep) {
  EXPECT_TRUE(showState(device, L"Please wait..."));
  // Closing the device is what turns the result to false; the arguments are the same as before.
  device->closeDevice();
  EXPECT_FALSE(showState(device, L"Please wait..."));
}

// The engine draws children in list order, so the last one is in front. Both inner and a start
// with a later sibling, and both have to end up last in their own parent's list.
TEST_F(GUIUtilitiesTest, BringToFrontRecursiveRaisesEveryAncestor) {
  gui::IGUIElement* a = env->addStaticText(L"", recti(0, 0, 10, 10));
  gui::IGUIElement* inner = env->addStaticText(L"", recti(0, 0, 5, 5), false, false, a);
  env->addStaticText(L"", recti(0, 0, 5, 5), false, false, a);
  env->addStaticText(L"", recti(0, 0, 10, 10));
  bringToFrontRecursive(inner);
  EXPECT_EQ(*a->getChildren().getLast(), inner);
  EXPECT_EQ(*env->getRootGUIElement()->getChildren().getLast(), a);
  bringToFrontRecursive(nullptr);
}

}  // namespace
