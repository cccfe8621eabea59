/*
 * Loads panel layouts from an ini configuration through a PanelManager and checks where the panels
 * end up: page, section, pixel rectangle and the neighbours that overlap them. The fixture owns
 * the device, configuration and services; a test fills the configuration, calls load and then
 * looks placements up by label. Whatever a test wants loaded has to be set before load, and a test
 * that loads again first unloads or drops the earlier panels. The remaining tests cover general
 * keys, render targets and models.
 */
#include "IniFile.h"
#include "IrrCompat.h"
#include "PageLayout.h"
#include "PanelManagerFixture.h"
#include "convertTo.h"
#include "panelLayoutPages.h"

#include <IMeshCache.h>
#include <ISceneManager.h>

#include <utility>
#include <vector>

using irr::core::rect;

namespace {

// Keeps the order of the placements, so comparing the result checks the loading order too.
std::vector<std::string> labelsOf(const PanelManager& manager) {
  std::vector<std::string> labels;
  for (const PageLayout::Placement& placement : manager.getLayout().getPlacements())
    labels.push_back(placement.panel->getName());
  return labels;
}

TEST(PanelRectangle, FractionsOfThePageAreaAreTruncatedTowardZero) {
  // Truncation shows in 2/3 of 1000, which gives 666 and not 667, and in -1.5, which gives -1. In
  // the second portrait row the area is 1217 - 63 = 1154 high, so the bottom is 63 + 0.75 * 1154 =
  // 928.5, cut to 928.
  const struct {
    double sx, sy, tx, ty;
    int width, top, bottom;
    rect<int> expected;
  } cases[] = {
      {0, 0, 0.5, 1, 1000, 0, 600, {0, 0, 500, 600}},
      {1.0 / 3, 0.1, 2.0 / 3, 0.9, 1000, 0, 600, {333, 60, 666, 540}},
      // Portrait: the page area starts below the top bar.
      {0, 0, 1, 1, 720, 63, 1217, {0, 63, 720, 1217}},
      {0.25, 0.5, 0.75, 0.75, 720, 63, 1217, {180, 640, 540, 928}},
      {-0.0015, -0.01, 0, 0, 1000, 0, 600, {-1, -6, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PageLayout::panelRectangle(c.sx, c.sy, c.tx, c.ty, c.width, c.top, c.bottom), c.expected)
        << c.sx << " " << c.sy << " " << c.tx << " " << c.ty;
  }
}

TEST_F(PanelManagerTest, LoadPlacesThePanelsOfTheCurrentOrientationOnTheirPagesInSectionOrder) {
  // The arguments are section, page, label and the four fractions, followed by the factory index
  // and the portrait flag.
  addPanel(0, 0, "A", 0, 0, 0.5, 1);
  addPanel(1, 3, "portrait", 0, 0, 1, 1, 0, true);
  addPanel(2, 4, "C", 0.25, 0.1, 0.75, 0.9, 1);
  addPanel(3, 1, "no factory", 0, 0, 1, 1, 3);
  addPanel(4, 2, "negative factory", 0, 0, 1, 1, -1);
  config.set("P5", "Label", "D");  // nothing else: landscape, page 0, factory 0, no rectangle (the smallest)
  // P5 was written directly, so the count has to cover it: a section at or beyond the count is not
  // loaded.
  config.set("", "PanelCount", "6");
  PanelManager& manager = load();

  EXPECT_EQ(labelsOf(manager), (std::vector<std::string>{"A", "C", "D"}));
  // Pages 0 to 4: sections without a usable factory still count their page, the portrait one does not.
  EXPECT_EQ(manager.getPageCount(), 5);
  EXPECT_EQ(placementOf("A")->rect, rect<int>(0, 0, 500, 600));
  EXPECT_EQ(placementOf("C")->rect, rect<int>(250, 60, 750, 540));
  // The missing rectangle reads as zeros and grows to 0.01 each way, which is 10 by 6 pixels on a
  // page area of 1000 by 600.
  EXPECT_EQ(placementOf("D")->rect, rect<int>(0, 0, 10, 6));
  EXPECT_EQ(placementOf("C")->page, 4);
  EXPECT_EQ(placementOf("C")->section, 2);
  EXPECT_EQ(placementOf("D")->section, 5);
  // Two panels of one factory are independent panels, each with its own section's options.
  EXPECT_NE(panel("A"), panel("D"));
  EXPECT_TRUE(manager.getBroadcast().isValidPanel(panel("C")));
  EXPECT_FALSE(manager.getBroadcast().isValidPanel(nullptr));
  // Every load tells every panel to hide its GUI.
  EXPECT_EQ(log.count("A.OnHideGUI"), 1);
}

// The running layout and the layout editor see the same panels: the sections that are there.
TEST_F(PanelManagerTest, OnlyTheSectionsThatAreThereArePanelsWhateverTheCountPromises) {
  const struct {
    // The first two rows promise panels without any section, and the load must neither invent them
    // nor run through the whole count. In the last row 11 is the highest number that a count of 12
    // allows.
    const char* count;
    std::vector<int> sections;
  } cases[] = {{"3000", {}}, {"2147483647", {}}, {"3000", {0, 7}}, {"12", {2, 3, 11}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    config.clear();
    // Odd sections go to page 1. The section numbers are chosen so that collecting page by page
    // still gives ascending order, which lets both lists be compared with c.sections.
    for (const int i : c.sections) addPanel(i, i % 2, "P" + std::to_string(i), 0, 0, 1, 1);
    // Set after the panels are added, so that the count under test is the one that stays.
    config.set("", "PanelCount", c.count);
    panels.reset();
    const PanelManager& manager = load();
    std::vector<int> placed;
    for (const PageLayout::Placement& placement : manager.getLayout().getPlacements()) placed.push_back(placement.section);
    std::vector<int> edited;
    for (int page = 0; page < countLayoutPages(config, false); ++page)
      for (const int i : layoutPagePanels(config, page, false)) edited.push_back(i);
    EXPECT_EQ(placed, c.sections);
    EXPECT_EQ(edited, c.sections);
    EXPECT_EQ(manager.getPageCount(), countLayoutPages(config, false));
  }
}

TEST_F(PanelManagerTest, StoredRectanglesAreBroughtOntoThePageByTheEditorsRule) {
  const struct {
    const char* what;
    double sx, sy, tx, ty;
    rect<int> placed;
  } cases[] = {
      {"kept", 0.2, 0.3, 0.6, 0.9, {200, 180, 600, 540}},
      {"no height", 0, 0, 1, 0, {0, 0, 1000, 6}},
      {"no width and height in the middle", 0.5, 0.5, 0.5, 0.5, {490, 294, 500, 300}},
      {"far right", 1e10, 0, 0.5, 1, {490, 0, 500, 600}},
      {"far out each way", -1.28e303, -5, 1.28e303, 7, {0, 0, 1000, 600}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    config.clear();
    addPanel(0, 0, "A", 0, 0, 1, 1);
    // Replaces the full-page rectangle that addPanel was given with the values under test.
    for (const auto& [key, value] : {std::pair{"ViewPortSX", c.sx}, {"ViewPortSY", c.sy}, {"ViewPortTX", c.tx},
                                     {"ViewPortTY", c.ty}})
      config.set("P0", key, convertToString(value));
    panels.reset();
    load();
    EXPECT_EQ(placementOf("A")->rect, c.placed);
    // The editor shows it where it runs.
    const LayoutRect shown = layoutRectangles(config, {0}).front();
    EXPECT_TRUE(isValidLayoutRect(shown));
    EXPECT_EQ(PageLayout::panelRectangle(shown.UpperLeftCorner.X, shown.UpperLeftCorner.Y, shown.LowerRightCorner.X,
                                         shown.LowerRightCorner.Y, 1000, 0, 600),
              c.placed);
  }
}

TEST_F(PanelManagerTest, TheHighestPageNumberAddsNoPage) {
  addPanel(0, 0, "A", 0, 0, 1, 1);
  addPanel(1, 0, "B", 0, 0, 1, 1);
  // One more than this number does not fit an int, so B is left out of the count and page 0 of A
  // remains the only page.
  config.set("P1", "Page", "2147483647");
  EXPECT_EQ(load().getPageCount(), 1);
}

TEST_F(PanelManagerTest, WithoutPanelSectionsThereIsOnePageAndItIsShown) {
  PanelManager& manager = load();
  EXPECT_TRUE(manager.getLayout().getPlacements().empty());
  EXPECT_EQ(manager.getPageCount(), 1);
  EXPECT_EQ(manager.getCurrentPage(), 0);

  // The first load had no count at all. After unloading, the second one has a count of zero and
  // must end with the same single page.
  manager.unload();
  config.set("", "PanelCount", "0");
  manager.loadPanelSettingsFromIni(&config, nullptr, false, false);
  EXPECT_EQ(manager.getPageCount(), 1);
}

TEST_F(PanelManagerTest, PortraitScreensLoadThePortraitLayoutBelowTheTopBar) {
  // The fixture's device is given up for one that is higher than wide, which is what selects the
  // portrait layout.
  device->drop();
  openDevice(600, 1000);
  // Has to be replaced before load. The menu's limits of 50 and 950 leave a page area 900 high, so
  // half of it ends at 50 + 450 = 500. The raw pointer is handed out while ownedMenu keeps the
  // ownership.
  services.makeMainMenu = [this](Context*, bool) {
    ownedMenu = std::make_unique<FakeMenu>(50, 950, &log);
    return menu = ownedMenu.get();
  };
  addPanel(0, 0, "landscape", 0, 0, 1, 1);
  addPanel(1, 0, "portrait", 0, 0, 1, 0.5, 0, true);
  PanelManager& manager = load();
  EXPECT_EQ(labelsOf(manager), std::vector<std::string>{"portrait"});
  EXPECT_EQ(placementOf("portrait")->rect, rect<int>(0, 50, 600, 500));
}

TEST_F(PanelManagerTest, OverlapListsHoldTheLaterOverlappingPanelsOfThePageByLeftEdge) {
  addPanel(0, 0, "A", 0, 0, 1, 1);
  addPanel(1, 0, "B", 0.6, 0, 1, 0.5);
  addPanel(2, 0, "C", 0.1, 2.0 / 3, 0.3, 1);
  addPanel(3, 0, "D", 0, 0, 0.1, 1);  // touches C at x 100 only
  addPanel(4, 1, "E", 0, 0, 1, 1);    // another page
  load();
  // The left edges are 0, 100 and 600, which is not the section order. Lists look forward only, so
  // B does not name A, and C does not name D, which comes later but merely shares its edge at x
  // 100.
  const std::vector<rect<int>> expected = {placementOf("D")->rect, placementOf("C")->rect, placementOf("B")->rect};
  EXPECT_EQ(placementOf("A")->overlaps, expected);
  EXPECT_TRUE(placementOf("B")->overlaps.empty());
  EXPECT_TRUE(placementOf("C")->overlaps.empty());
  EXPECT_TRUE(placementOf("E")->overlaps.empty());
}

TEST_F(PanelManagerTest, OverlapFreeBoundariesGiveWayToTheNearerEdge) {
  addPanel(0, 0, "A", 0, 0, 1, 1);
  addPanel(1, 0, "bottom strip", 0, 0.75, 0.5, 1);
  addPanel(2, 0, "top strip", 0.6, 0, 1, 1.0 / 6);
  PanelManager& manager = load();
  const struct {
    int column, top, bottom;
  } cases[] = {{550, 0, 600}, {250, 0, 450}, {500, 0, 450}, {800, 100, 600}};
  for (const auto& c : cases) {
    // Starts at a value that no case expects, so a result left unset would be noticed.
    int top = -1;
    int bottom = -1;
    manager.getYOverlapFreeBoundaries(top, bottom, panel("A"), c.column);
    EXPECT_EQ(top, c.top) << "column " << c.column;
    EXPECT_EQ(bottom, c.bottom) << "column " << c.column;
  }
}

TEST_F(PanelManagerTest, LoadingReadsTheGeneralKeys) {
  // Blanks around the names are dropped for the lookup, although the diagnostics print them as
  // stored. Upper and lower case are told apart.
  config.set("", "blacklist", " FIR, CTA ,E");
  config.set("", "drawFPS", "1");
  config.set("", "terrainDetailLevel", "MEDIUM");
  PanelManager& manager = load();
  EXPECT_TRUE(manager.getSharedSettings().isIrrelevantAirspace("FIR"));
  EXPECT_TRUE(manager.getSharedSettings().isIrrelevantAirspace("CTA"));
  EXPECT_TRUE(manager.getSharedSettings().isIrrelevantAirspace("E"));
  EXPECT_FALSE(manager.getSharedSettings().isIrrelevantAirspace("fir"));
  EXPECT_NE(diagnostics.take().find("irrelevantAirspaces:  CTA \n"), std::string::npos);
  EXPECT_TRUE(manager.getSharedSettings().isDrawFPS());
  EXPECT_EQ(manager.getSharedSettings().getTerrainDetailLevel(), ISharedPanelSettings::MEDIUM);

  manager.unload();
  // Only the exact spelling counts, so lower-case high is not recognised and the level falls back
  // to LOW.
  config.set("", "terrainDetailLevel", "high");
  manager.loadPanelSettingsFromIni(&config, nullptr, false, false);
  EXPECT_EQ(manager.getSharedSettings().getTerrainDetailLevel(), ISharedPanelSettings::LOW);
}

TEST_F(PanelManagerTest, RenderTargetImagesAreMirroredOnlyOnTheOpenGLES2Driver) {
  EXPECT_FALSE(makeManager().getRenderTargets().shallMirrorRTTsVertically());
  // The driver type is set before a new manager is made, since the answer is asked of that
  // manager's render targets.
  services.driverType = irrcompat::EDT_OGLES2;
  EXPECT_TRUE(makeManager().getRenderTargets().shallMirrorRTTsVertically());
  services.driverType = irr::video::EDT_OPENGL;
  EXPECT_FALSE(makeManager().getRenderTargets().shallMirrorRTTsVertically());
}

TEST_F(PanelManagerTest, AMissingModelGivesNoMeshAndIsNotCached) {
  irr::scene::IMeshCache* cache = device->getSceneManager()->getMeshCache();
  // The count before and after shows that a failed load leaves no entry behind in the mesh cache.
  const irr::u32 before = cache->getMeshCount();
  EXPECT_EQ(makeManager().getMeshHWMapped(tmp.file("missing.obj").c_str()), nullptr);
  EXPECT_EQ(cache->getMeshCount(), before);
}

TEST_F(PanelManagerTest, AModelIsLoadedOnceIntoStaticBuffers) {
  // A unit square made of two triangles, enough to give a mesh with at least one buffer.
  const std::string file = tmp.write("square.obj", "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3\nf 1 3 4\n");
  PanelManager& manager = makeManager();
  irr::scene::IMesh* mesh = manager.getMeshHWMapped(file.c_str());
  ASSERT_NE(mesh, nullptr);
  ASSERT_GT(mesh->getMeshBufferCount(), 0u);
  EXPECT_EQ(mesh->getMeshBuffer(0)->getHardwareMappingHint_Vertex(), irr::scene::EHM_STATIC);
  EXPECT_EQ(mesh->getMeshBuffer(0)->getHardwareMappingHint_Index(), irr::scene::EHM_STATIC);
  // The same pointer means that the second request was met from the mesh already loaded.
  EXPECT_EQ(manager.getMeshHWMapped(file.c_str()), mesh);
}

}  // namespace
