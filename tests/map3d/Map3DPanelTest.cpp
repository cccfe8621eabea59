// The 3D view on the NULL driver, without shaders: what it makes and removes, its buttons and their
// timer, its options and flying profiles, its terrain nodes, its video subscriptions and what the
// options window stores.

#include "IVideoStream.h"
#include "IVideoStreamSource.h"
#include "InstrumentFixture.h"
#include "ITerrainMeshes.h"
#include "Map3D.h"
#include "Map3DFactory.h"
#include "Map3DOptionsWindow.h"
#include "TerrainMesh.h"
#include "Traffic_Data.h"

#include <IGUIButton.h>
#include <IGUICheckBox.h>
#include <IGUIEnvironment.h>
#include <IMeshSceneNode.h>
#include <ISceneManager.h>

#include <filesystem>
#include <set>

using namespace irr;

namespace {

// Two triangles over a 1 km square at 400 m.
std::unique_ptr<TerrainMesh> squareMesh() {
  auto mesh = std::make_unique<TerrainMesh>();
  // x is the outer loop, so the corners are numbered 0 (-500, -500), 1 (-500, 500), 2 (500, -500)
  // and 3 (500, 500) in x and z. The indices below rely on this order.
  for (float x : {-500.0f, 500.0f}) {
    for (float z : {-500.0f, 500.0f}) {
      mesh->vertices.emplace_back(x, 400, z, 0, 1, 0, video::SColor(0xffffffff), x / 1000, z / 1000);
    }
  }
  // Both triangles share the diagonal from corner 1 to corner 2 and list their corners in the same
  // turning direction, so they face the same way.
  mesh->indices = {0, 1, 2, 1, 3, 2};
  // The box is flat, 400 at both ends of Y, because every vertex has that height. It is set by
  // hand and must change with the vertices.
  mesh->box = core::aabbox3df(-500, 400, -500, 500, 400, 500);
  return mesh;
}

struct FakeTerrainMeshes : ITerrainMeshes {
  const TerrainMesh* getActiveMesh() const override { return active.get(); }
  const TerrainMesh* getActiveWideMesh() const override { return wide.get(); }
  ChartPosition getActiveMeshPosition() const override { return {8, 50}; }
  ChartPosition getActiveWideMeshPosition() const override { return {8, 50}; }
  double getActiveMeshRadius() const override { return 10000; }
  double getMaxTerrainElevationInVicinity() const override { return 400; }
  double getMinTerrainElevationInVicinity() const override { return 400; }
  double getAverageTerrainElevationInVicinity() const override { return 400; }
  double getMaxWideTerrainElevation() const override { return 400; }
  double getMinWideTerrainElevation() const override { return 400; }
  bool isWholeMeshUndefined() const override { return false; }
  bool isWholeWideMeshUndefined() const override { return false; }
  float getCurrentElevation(bool) override { return 400; }

  std::unique_ptr<TerrainMesh> active = squareMesh();
  std::unique_ptr<TerrainMesh> wide = squareMesh();
};

// A stream that only keeps its viewers.
struct FakeStream : IVideoStream {
  irr::video::ITexture* getTexture() const override { return nullptr; }
  const std::string& getUID() const override { return id; }
  void update() override {}
  double getLastFrameTime() const override { return 0; }
  // The set holds a viewer once however often it subscribes, so the subscriber count is the number
  // of different viewers.
  void subscribe(const void* viewer) override { viewers.insert(viewer); }
  void unsubscribe(const void* viewer) override { viewers.erase(viewer); }
  bool good() const override { return true; }
  double getFrameRate() const override { return 0; }
  std::size_t getSubscriberCount() const { return viewers.size(); }
  bool isSubscribed(const void* viewer) const { return viewers.count(viewer) != 0; }

  std::string id = "cam";
  std::set<const void*> viewers;
};

// Visits its two streams in a fixed order and hands out pointers to its own array, which stay
// valid as long as the fake does.
struct FakeStreams : IVideoStreamSource {
  void forEachVideoStream(const std::function<void(IVideoStream*)>& visit) override {
    for (FakeStream& stream : streams) visit(&stream);
  }
  FakeStream streams[2];
};

// Fixture that wires a view to the two fakes and to the panel manager's real stores. The services
// hold plain pointers into the fixture, so a view must be gone before it; the tests keep theirs in
// local unique_ptrs, which are destroyed first.
class Map3DPanelTest : public InstrumentTest {
 protected:
  Map3DPanelTest() {
    addPanel(0, 0, "A", 0, 0, 1, 1);
    load();
    // The terrain is handed over as a function, so the fake's address is looked up at each call
    // rather than stored in the services.
    services.terrain = [this] { return &meshes; };
    services.videos = &streams;
    services.flight = flight;
    services.pages = panels.get();
    services.messages = &panels->getMessageArea();
    services.shared = &panels->getSharedSettings();
    services.configuration = &panels->getLayoutStore();
    services.forms = &panels->getForms();
  }

  std::unique_ptr<Map3D> make(const Map3DOptions& options = Map3DOptions()) {
    return std::make_unique<Map3D>(context.get(), services, options);
  }
  static Map3DOptions withTerrain(bool terrain) {
    Map3DOptions options;
    options.filter.elements.terrain = terrain;
    return options;
  }

  // Counts the direct children of the root only; nodes hanging below another node do not change
  // the number.
  u32 sceneNodeCount() const { return device->getSceneManager()->getRootSceneNode()->getChildren().size(); }
  u32 guiElementCount() const { return device->getGUIEnvironment()->getRootGUIElement()->getChildren().size(); }

  // Sends the click straight to the view, without going through the GUI environment, and returns
  // what processEvent answers: the tests expect false for the view's own buttons and true for
  // another one.
  bool click(Map3D& view, gui::IGUIElement* caller) {
    SEvent event{};
    event.EventType = EET_GUI_EVENT;
    event.GUIEvent.EventType = gui::EGET_BUTTON_CLICKED;
    event.GUIEvent.Caller = caller;
    return view.processEvent(event);
  }
  void mouse(Map3D& view, EMOUSE_INPUT_EVENT kind, int x, int y, bool leftHeld) {
    SEvent event = mouseAt(kind, x, y);
    // The button mask is set separately from the kind of event, so a move can be sent with or
    // without the left button held.
    event.MouseInput.ButtonStates = leftHeld ? EMBSM_LEFT : 0;
    view.processEvent(event);
  }

  FakeTerrainMeshes meshes;
  FakeStreams streams;
  Map3DServices services;
  const core::rect<int> area{0, 0, 800, 600};
};

}  // namespace

TEST_F(Map3DPanelTest, IsMadeAndRemovedWithoutShadersLeavingNothingBehind) {
  // Both counts are taken before the view exists and compared again after the inner block, whose
  // end runs the view's destructor.
  const u32 nodes = sceneNodeCount();
  const u32 elements = guiElementCount();
  {
    std::unique_ptr<Map3D> view = make(withTerrain(true));
    EXPECT_EQ(view->getName(), "3D-Map");
    EXPECT_GT(sceneNodeCount(), nodes);
    EXPECT_GT(guiElementCount(), elements);
    // Made in flight, the view shows the terrain the terrain manager already holds.
    EXPECT_NE(view->getTerrainNode(), nullptr);
    EXPECT_NE(view->getWideTerrainNode(), nullptr);
    for (int b = 0; b < Map3D::BUTTON_COUNT; ++b) EXPECT_FALSE(view->getButton(static_cast<Map3D::Button>(b))->isVisible());
    view->render(area);
    view->render(core::rect<int>(0, 0, 0, 0));  // an empty rectangle draws nothing
  }
  EXPECT_EQ(sceneNodeCount(), nodes);
  EXPECT_EQ(guiElementCount(), elements);
  // The view's camera must not stay the active one, or the scene manager would go on using it
  // after the view is gone.
  EXPECT_EQ(device->getSceneManager()->getActiveCamera(), nullptr);
}

// The view sets the traffic against the own altitude from the frame's flight data alone.
TEST_F(Map3DPanelTest, TrafficIsDrawnFromTheFlightData) {
  auto* traffic = sensor->set(new Traffic_Data());
  auto target = std::make_unique<TrafficElement>();
  target->icaoAddress = 0x3c6544;
  target->longitude = 8.01;
  target->latitude = 50.0;
  target->altitude = 3000;
  // std::move is only a cast, so the key is still read from target; the pointer is emptied later,
  // by the assignment itself.
  traffic->traffic[target->icaoAddress] = std::move(target);
  // The view reads flight data, not the sensor, so the target has to be captured first. The two
  // assertions after this make sure that render() really meets traffic.
  capture();
  ASSERT_NE(flight->traffic(), nullptr);
  ASSERT_FALSE(flight->traffic()->empty());
  std::unique_ptr<Map3D> view = make();
  view->render(area);
}

TEST_F(Map3DPanelTest, TheOwnModelIsShownOnlyInTheOutsideView) {
  std::unique_ptr<Map3D> view = make();
  ASSERT_NE(view->getPlaneNode(), nullptr);
  view->setVisible(true);
  EXPECT_FALSE(view->getPlaneNode()->isVisible());
  // The zoom changes the view state alone. The second setVisible(true) carries it over to the
  // nodes, and by then eight steps out have led to the outside view.
  for (int i = 0; i < 8; ++i) view->getViewState().zoomOut();
  view->setVisible(true);
  EXPECT_TRUE(view->getPlaneNode()->isVisible());
  // The helicopter node may be missing; where there is one, it must not appear together with the
  // plane.
  if (view->getHelicopterNode()) {
    EXPECT_FALSE(view->getHelicopterNode()->isVisible());
  }
  view->setVisible(false);
  EXPECT_FALSE(view->getPlaneNode()->isVisible());
}

TEST_F(Map3DPanelTest, APressShowsFiveButtonsForFiveSeconds) {
  std::unique_ptr<Map3D> view = make();
  view->render(area);
  // The press is in the middle of the 800 x 600 area drawn by the frame before it.
  mouse(*view, EMIE_LMOUSE_PRESSED_DOWN, 400, 300, true);
  EXPECT_TRUE(view->areButtonsShown());
  for (Map3D::Button b : {Map3D::ALTIMETER, Map3D::ZOOM_IN, Map3D::ZOOM_OUT, Map3D::SETTINGS, Map3D::HELP})
    EXPECT_TRUE(view->getButton(b)->isVisible()) << b;
  EXPECT_FALSE(view->getButton(Map3D::RECENTRE)->isVisible());
  // A zoom leaves the normal view: the frame shows the re-centre button with the others.
  EXPECT_FALSE(click(*view, view->getButton(Map3D::ZOOM_IN)));
  // The re-centre button appears with the next frame only, but disappears at its own click,
  // without a render in between.
  view->render(area);
  EXPECT_TRUE(view->getButton(Map3D::RECENTRE)->isVisible());
  EXPECT_FALSE(click(*view, view->getButton(Map3D::RECENTRE)));
  EXPECT_TRUE(view->getViewState().isNormal());
  EXPECT_FALSE(view->getButton(Map3D::RECENTRE)->isVisible());
  // Exactly 5 s after the last interaction they stay; a millisecond later the frame hides them.
  clock.advanceSecs(5.0);
  view->render(area);
  EXPECT_TRUE(view->areButtonsShown());
  clock.advanceSecs(0.001);
  view->render(area);
  EXPECT_FALSE(view->areButtonsShown());
  EXPECT_FALSE(view->getButton(Map3D::ZOOM_IN)->isVisible());
}

TEST_F(Map3DPanelTest, AClickOnAnotherButtonHidesTheViewsButtonsAndDisarmsTheTap) {
  std::unique_ptr<Map3D> view = make();
  view->render(area);
  mouse(*view, EMIE_LMOUSE_PRESSED_DOWN, 400, 300, true);
  gui::IGUIButton* other = device->getGUIEnvironment()->addButton(core::rect<s32>(0, 0, 5, 5));
  // True here, unlike for the view's own buttons.
  EXPECT_TRUE(click(*view, other));
  EXPECT_FALSE(view->areButtonsShown());
  EXPECT_FALSE(view->getButton(Map3D::HELP)->isVisible());
  // The GUI environment owns the button, so it is removed from there and not dropped.
  other->remove();
}

TEST_F(Map3DPanelTest, APageChangeLeavesEveryStreamOtherViewersKeepTheirs) {
  std::unique_ptr<Map3D> view = make();
  // Only the address of this variable matters: it is the identity of a second viewer.
  int otherViewer = 0;
  streams.streams[0].subscribe(&otherViewer);
  sensor->set(new Attitude_Data(Matrix3x3()));
  capture();
  view->render(area);
  view->render(area);  // subscribed once, however often drawn
  // Two on the first stream, the other viewer and the view; one on the second, the view alone.
  EXPECT_EQ(streams.streams[0].getSubscriberCount(), 2u);
  EXPECT_EQ(streams.streams[1].getSubscriberCount(), 1u);
  view->OnPageChange();
  EXPECT_FALSE(streams.streams[0].isSubscribed(view.get()));
  EXPECT_TRUE(streams.streams[0].isSubscribed(&otherViewer));
  EXPECT_EQ(streams.streams[1].getSubscriberCount(), 0u);
}

TEST_F(Map3DPanelTest, ProfilesChangeWhatIsShownAndTheOwnSettingsComeBack) {
  // The own settings are the opposite of profile 2 in both flags, heliports on and tunnel off, so
  // the switch to the profile and the way back both show.
  Map3DOptions options;
  options.filter.elements.heliports = true;
  options.filter.renderTunnel = false;
  std::unique_ptr<Map3D> view = make(options);
  view->applyOptimizedSettings(IPanel::PRESET_2);
  EXPECT_FALSE(view->getOptions().heliports);
  EXPECT_TRUE(view->getActiveFilter().renderTunnel);
  // 5 is no profile, so the filter of profile 2 stays in force instead of falling back to the own
  // settings.
  view->applyOptimizedSettings(static_cast<IPanel::OptimizedSettings>(5));
  EXPECT_FALSE(view->getOptions().heliports);
  view->applyOptimizedSettings(IPanel::OWN_SETTINGS);
  EXPECT_TRUE(view->getOptions().heliports);
  EXPECT_FALSE(view->getActiveFilter().renderTunnel);
  // Stored while profile 3 is on, its filter becomes the own one.
  view->applyOptimizedSettings(IPanel::PRESET_3);
  IniFile ini;
  view->applyCurrentConfiguration(&ini, "P4");
  EXPECT_EQ(ini.get("P4", "lowIFR"), "1");
  EXPECT_EQ(ini.get("P4", "heliports"), "0");
  EXPECT_EQ(ini.get("P4", "renderTunnel"), "1");
  EXPECT_EQ(ini.get("P4", "renderTrueAirspeed"), "1");
  // Fewer keys than the form's twenty-five records are written here; storing a further option
  // changes this number.
  EXPECT_EQ(ini.getSection("P4").size(), 12u);
  // Going back to the own settings now brings profile 3's filter, because storing has replaced the
  // earlier one.
  view->applyOptimizedSettings(IPanel::OWN_SETTINGS);
  EXPECT_TRUE(view->getOptions().lowIFR);
}

TEST_F(Map3DPanelTest, TerrainNodesFollowTheExchangesAndTheTerrainOption) {
  std::unique_ptr<Map3D> view = make(withTerrain(false));
  view->OnTerrainMeshExchanged();
  view->OnWideTerrainMeshExchanged();
  EXPECT_EQ(view->getTerrainNode(), nullptr);
  view->OnTerrainNodesDelete();  // nothing to delete
  view->applyOptimizedSettings(IPanel::PRESET_2);  // terrain on
  // Counted after profile 2 has switched the terrain on. Ending two nodes higher shows that the
  // switch made none itself: the exchanges did.
  const u32 nodes = sceneNodeCount();
  // The second round deletes real nodes; if they stayed, the count after it would exceed two.
  for (int twice = 0; twice < 2; ++twice) {
    view->OnTerrainNodesDelete();
    view->OnWideTerrainNodesDelete();
    view->OnTerrainMeshExchanged();
    view->OnWideTerrainMeshExchanged();
  }
  EXPECT_EQ(sceneNodeCount(), nodes + 2);
  // These references point into the nodes and end with them, so they must not be used after the
  // deletions below.
  const video::SMaterial& active = view->getTerrainNode()->getMaterial(0);
  const video::SMaterial& wide = view->getWideTerrainNode()->getMaterial(0);
  EXPECT_EQ(active.ZBuffer, video::ECFN_LESSEQUAL);
  EXPECT_TRUE(active.FogEnable);
  // The wide terrain writes no depth, so it cannot hide the active terrain, which is depth-tested,
  // even though both lie at 400 m here.
  EXPECT_EQ(wide.ZBuffer, video::ECFN_NEVER);
  EXPECT_FALSE(wide.FogEnable);
  EXPECT_FALSE(wide.ZWriteEnable);
  // Nodes made before the option went off are removed all the same.
  view->applyOptimizedSettings(IPanel::OWN_SETTINGS);
  view->OnTerrainNodesDelete();
  view->OnWideTerrainNodesDelete();
  EXPECT_EQ(sceneNodeCount(), nodes);
}

TEST_F(Map3DPanelTest, OkStoresTheOptionsAndSaysSoOnlyWhenTheyWereSaved) {
  std::unique_ptr<Map3D> view = make();
  view->render(area);
  mouse(*view, EMIE_LMOUSE_PRESSED_DOWN, 400, 300, true);
  click(*view, view->getButton(Map3D::SETTINGS));
  const Map3DOptionsWindow& window = view->getOptionsWindow();
  ASSERT_TRUE(window.isVisible());
  // Elements are found by a letter and a name: "c" before the option key for this check box, "b"
  // before "optOk" for the button. The cast is unchecked, so the element has to be a check box.
  auto* heliports = static_cast<gui::IGUICheckBox*>(window.getElement("cheliports"));
  ASSERT_NE(heliports, nullptr);
  heliports->setChecked(true);
  // The configuration cannot be written where a folder stands.
  std::filesystem::create_directories(tmp.file("data/config.ini"));
  // The failed save does not undo the change: the view already uses the option, and only the
  // message is left out.
  EXPECT_FALSE(click(*view, window.getElement("boptOk")));
  EXPECT_TRUE(view->getOptions().heliports);
  EXPECT_EQ(panels->getMessageArea().getMessages().count(view.get()), 0u);
  // With the empty folder gone the file can be written, so the second OK succeeds.
  std::filesystem::remove(tmp.file("data/config.ini"));
  click(*view, view->getButton(Map3D::SETTINGS));
  EXPECT_FALSE(click(*view, window.getElement("boptOk")));
  ASSERT_EQ(panels->getMessageArea().getMessages().count(view.get()), 1u);
  EXPECT_EQ(panels->getMessageArea().getMessages().at(view.get()).text,
            L"Changes successfully saved in \"Custom\" profile.");
  // Options set by hand are the Custom profile's from now on, saved or not: they are in use.
  EXPECT_EQ(log.count("profile.0"), 2);
}

TEST_F(Map3DPanelTest, TheFactoryMakesViewsWithTheSectionsOptions) {
  Map3DFactory factory(context.get(), services);
  IniFile ini;
  ini.set("P1", "flavor", "Hovering");
  ini.set("P1", "renderTunnel", "0");
  // The section has to be loaded before Create(), which gives the new view the options read here.
  factory.loadSetupFromIni(&ini, "P1");
  // Create() returns a plain pointer that the caller owns. Declared after the factory, the panel
  // is destroyed first, while its factory pointer is still valid.
  std::unique_ptr<IPanel> panel(factory.Create());
  auto* view = dynamic_cast<Map3D*>(panel.get());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->factory, &factory);
  EXPECT_EQ(view->getViewState().getFlavor(), Map3DFlavor::HOVERING);
  EXPECT_FLOAT_EQ(view->getViewState().getViewPitch(), 90);
  EXPECT_FALSE(view->getActiveFilter().renderTunnel);
  EXPECT_EQ(factory.getName(), "3D-Map");
}
