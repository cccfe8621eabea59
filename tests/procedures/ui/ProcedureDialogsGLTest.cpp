// Pictures of the procedure window and of the intercept and approach dialogs in landscape and portrait, as the pilot sees them
// over an NDB with airways and an airport, and of the approach's preview with its runway arrow.

#include "AirportRenderer.h"
#include "ApproachProcedureFactory.h"
#include "Context.h"
#include "Drawer2D.h"
#include "EventReceiver.h"
#include "GLTestWindow.h"
#include "HomePaths.h"
#include "DirectProcedureFactory.h"
#include "HoldingProcedureFactory.h"
#include "InterceptProcedureFactory.h"
#include "NullProcedureFactory.h"
#include "ProcedureManager.h"
#include "ProcedureWindow.h"
#include "SearchBoxHandler.h"
#include "ScriptedFlight.h"
#include "TempDir.h"
#include "panels/ScriptedSteps.h"
#include "procedures/AirportChart.h"
#include "shaderSource.h"
#include "widgets/InputEvents.h"

#include <IGUIEnvironment.h>
#include <IGUIEditBox.h>
#include <IGUIListBox.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <gtest/gtest.h>

#include <memory>

using irr::video::SColor;

namespace {

const SColor GREY(255, 128, 128, 128);

// A window of the orientation with the program's media, a chart of an airport and an NDB with two
// airways, and the factory's dialog drawn at its first system step.
class DialogPicture {
 public:
  DialogPicture(unsigned width, unsigned height) : window(width, height), media(sourceDir()) {
    if (!window.ok()) return;
    context = std::make_unique<Context>(window.device());
    context->pathResolver = &media;
    context->portrait = height > width;
    receiver = std::make_unique<EventReceiver>(context.get(), 200);
    context->eventReceiver = receiver.get();
    context->eventHub = receiver.get();
    script.device = window.device();
    context->managers = &script;
    chart.addNdb("HOC", offset(-30000, 0));
    chart.addAirway("A1", offset(-30000, 0), offset(10000, 0));
    chart.addAirway("UL613", offset(-30000, 0), offset(-30000, -40000));
    chart.open();
  }
  ~DialogPicture() {
    if (!context) return;
    context->managers = nullptr;
    context->eventReceiver = nullptr;
    context->eventHub = nullptr;
    receiver.reset();
  }

  ProcedureFactoryServices services() {
    ProcedureFactoryServices made;
    made.context = context.get();
    made.flight = flight.data();
    made.chart = [this]() -> IChartElementSource* { return chart.chart.get(); };
    return made;
  }
  // Draws the dialog the factory shows for its first offer at the element, saves it and leaves it.
  void shoot(IProcedureFactory& factory, int index, const std::string& name,
             std::function<void()> before = [] {}) {
    IChartElement* element = chart.chart->getChartElement(index);
    IndicatedProcedure offer = factory.getPossibleProcedures(element, index).front();
    script.start({before, [&] {
                    window.beginFrame(GREY);
                    window.device()->getGUIEnvironment()->drawAll();
                    window.endFrame();
                    window.save(artefactDir() + "/" + name);
                  },
                  [&] { receiver->OnEvent(guiEvent(irr::gui::EGET_BUTTON_CLICKED, back)); }});
    factory.setup(offer, element);
  }

  GLTestWindow window;
  HomePaths media;
  AirportChart chart;
  std::unique_ptr<Context> context;
  std::unique_ptr<EventReceiver> receiver;
  ScriptedSteps script;
  ScriptedFlight flight;
  irr::gui::IGUIElement* back = nullptr;
};

// What the previews draw with: the 2D drawer over the picture's window, the airport renderer and the
// media of the plane and the runway arrow, given to the factories through `services`.
class PreviewDrawing {
 public:
  explicit PreviewDrawing(DialogPicture& picture) : picture(picture) {
    setShaderDirectory(sourceDir() + "/media/Shaders/");
    Drawer2D::initStaticVars();
    drawer = std::make_unique<Drawer2D>(picture.window.device());
    picture.context->drawer = drawer.get();
    airports = std::make_unique<AirportRenderer>(picture.context.get());
    renderers[IChartElement::AIRPORT] = airports.get();
    services = picture.services();
    services.driver = picture.window.driver();
    services.drawer = drawer.get();
    services.renderers = renderers;
    services.planeTexturePath = sourceDir() + "/media/plane.png";
    services.runwayArrowTexturePath = sourceDir() + "/media/runArrow.png";
  }
  ~PreviewDrawing() { picture.context->drawer = nullptr; }
  PreviewDrawing(const PreviewDrawing&) = delete;
  PreviewDrawing& operator=(const PreviewDrawing&) = delete;

  ProcedureFactoryServices services;

 private:
  DialogPicture& picture;
  std::unique_ptr<Drawer2D> drawer;
  std::unique_ptr<AirportRenderer> airports;
  IChartElementRenderer* renderers[IChartElement::TYPE_COUNT] = {};
};

// Whether the frame shows something other than the grey background in the rectangle's share of it.
bool drawnIn(const GLTestWindow& window, float x0, float y0, float x1, float y1) {
  const irr::core::dimension2du size = window.frameSize();
  for (int y = static_cast<int>(y0 * size.Height); y < static_cast<int>(y1 * size.Height); y += 2) {
    for (int x = static_cast<int>(x0 * size.Width); x < static_cast<int>(x1 * size.Width); x += 2) {
      if (window.pixel(x, y) != GREY) return true;
    }
  }
  return false;
}

}  // namespace

TEST(ProcedureDialogsGL, PicturesOfTheInterceptDialog) {
  for (const bool portrait : {false, true}) {
    DialogPicture picture(portrait ? 450 : 800, portrait ? 800 : 500);
    ASSERT_TRUE(picture.window.ok());
    picture.flight.flyTo(offset(-20000, 10000), 200);
    InterceptProcedureFactory factory(picture.services());
    picture.back = factory.getDialog()->element("back");
    picture.shoot(factory, 2, portrait ? "procedures-intercept-dialog-portrait.png" : "procedures-intercept-dialog.png");
    // The airway list on the left (above in portrait), the buttons at the bottom.
    EXPECT_TRUE(portrait ? drawnIn(picture.window, 0.05f, 0.2f, 0.95f, 0.45f) : drawnIn(picture.window, 0.05f, 0.3f, 0.45f, 0.8f));
    EXPECT_TRUE(drawnIn(picture.window, 0.05f, 0.9f, 0.95f, 0.97f));
    ASSERT_EQ(static_cast<irr::gui::IGUIListBox*>(factory.getDialog()->element("lbox"))->getItemCount(), 2u);
  }
}

TEST(ProcedureDialogsGL, PicturesOfTheApproachDialog) {
  for (const bool portrait : {false, true}) {
    DialogPicture picture(portrait ? 450 : 800, portrait ? 800 : 500);
    ASSERT_TRUE(picture.window.ok());
    ApproachProcedureFactory factory(picture.services());
    picture.back = factory.getDialog()->element("bback");
    picture.shoot(factory, 0, portrait ? "procedures-approach-dialog-portrait.png" : "procedures-approach-dialog.png");
    EXPECT_TRUE(portrait ? drawnIn(picture.window, 0.05f, 0.07f, 0.95f, 0.35f) : drawnIn(picture.window, 0.05f, 0.1f, 0.45f, 0.8f));
    EXPECT_TRUE(drawnIn(picture.window, 0.05f, 0.9f, 0.95f, 0.97f));
  }
}

// The preview of the approach to 27R: the airport's diagram, the aircraft on the rim and the
// magenta arrow at the threshold, pointing west.
TEST(ProcedureDialogsGL, PictureOfAnApproachPreview) {
  DialogPicture picture(320, 240);
  ASSERT_TRUE(picture.window.ok());
  PreviewDrawing drawing(picture);
  ApproachProcedureFactory factory(drawing.services);
  picture.flight.flyTo(offset(15000, 8000), 270);
  std::list<IndicatedProcedure> offers = factory.getPossibleProcedures(picture.chart.chart->getChartElement(0), 0);
  IndicatedProcedure west = *std::next(offers.begin());
  const irr::core::rect<int> preview(60, 20, 260, 220);
  picture.window.beginFrame(SColor(0xff303848));
  factory.renderPreview(&west, preview);
  picture.window.endFrame();
  picture.window.save(artefactDir() + "/procedures-approach-preview.png");
  // Magenta at the east end of the runway (the threshold of 27R), right of the middle.
  bool arrow = false;
  for (int y = 60; y < 180; ++y) {
    for (int x = 160; x < 260; ++x) {
      const SColor c = picture.window.pixel(x, y);
      arrow = arrow || (c.getRed() > 150 && c.getBlue() > 150 && c.getGreen() < 80);
    }
  }
  EXPECT_TRUE(arrow);
}

// The procedure window over LSZX, as the pilot sees it after typing the identifier: the destination
// list, distance and bearing, the offers (the approaches, the holding, the direct-to last) and the
// chosen approach's preview.
TEST(ProcedureDialogsGL, PicturesOfTheProcedureWindow) {
  for (const bool portrait : {false, true}) {
    DialogPicture picture(portrait ? 450 : 800, portrait ? 800 : 500);
    ASSERT_TRUE(picture.window.ok());
    PreviewDrawing drawing(picture);
    const ProcedureFactoryServices& services = drawing.services;
    picture.flight.flyTo(offset(15000, 8000), 270);
    ProcedureManagerServices planServices;
    planServices.flight = picture.flight.data();
    planServices.chart = [&picture]() -> IChartElementSource* { return picture.chart.chart.get(); };
    ProcedureManager manager(planServices);
    manager.addProcedureFactory(std::make_unique<NullProcedureFactory>());
    manager.addProcedureFactory(std::make_unique<DirectProcedureFactory>(services));
    manager.addProcedureFactory(std::make_unique<HoldingProcedureFactory>(services));
    manager.addProcedureFactory(std::make_unique<ApproachProcedureFactory>(services));
    TempDir tmp;
    SearchBoxServices searchServices;
    searchServices.chart = [&picture]() -> IChart* { return picture.chart.chart.get(); };
    searchServices.flight = [&picture] { return picture.flight.data(); };
    searchServices.procedures = [&manager] { return &manager; };
    searchServices.recentPath = tmp.file("recent");
    SearchBoxHandler search(searchServices);
    ProcedureWindowServices windowServices;
    windowServices.context = picture.context.get();
    windowServices.procedures = &manager;
    windowServices.search = &search;
    windowServices.chart = searchServices.chart;
    ProcedureWindow window(windowServices);
    size_t offers = 0;
    picture.script.start(
        {[&] {
           window.getSearchElements().edit->setText(L"LSZX");
           picture.receiver->OnEvent(guiEvent(irr::gui::EGET_EDITBOX_CHANGED, window.getSearchElements().edit));
         },
         [&] {
           offers = window.getSearchElements().procedures->getItemCount();
           picture.window.beginFrame(GREY);
           picture.window.device()->getGUIEnvironment()->drawAll();
           window.drawOverGUI();
           picture.window.endFrame();
           picture.window.save(artefactDir() + (portrait ? "/procedures-window-portrait.png" : "/procedures-window.png"));
         },
         [&] { picture.receiver->OnEvent(guiEvent(irr::gui::EGET_BUTTON_CLICKED, window.getElement("bcancel"))); }});
    window.newProcedure(nullptr, 0, false);
    EXPECT_GE(offers, 3u);
    // The lists in the upper part, the buttons at the bottom.
    EXPECT_TRUE(portrait ? drawnIn(picture.window, 0.05f, 0.15f, 0.95f, 0.35f)
                         : drawnIn(picture.window, 0.05f, 0.25f, 0.45f, 0.6f));
    EXPECT_TRUE(drawnIn(picture.window, 0.05f, 0.9f, 0.95f, 0.97f));
  }
}
