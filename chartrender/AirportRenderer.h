#ifndef VANTREL_AIRPORTRENDERER_H
#define VANTREL_AIRPORTRENDERER_H

#include "AirportSketch.h"
#include "AirportSymbolTextures.h"
#include "ChartRenderServices.h"
#include "IChartElementRenderer.h"
#include "LazyTexture.h"
#include "SymbolPart.h"
#include "shapes2D.h"

#include <SColor.h>

#include <memory>
#include <vector>

class AirportElement;
class Context;
class IMaterialTypes;
class IProcedureTargets;
class IStationWeather;
struct Runway;
namespace irr {
namespace scene {
class IMesh;
class IMeshSceneNode;
class ISceneManager;
}  // namespace scene
namespace video {
class IVideoDriver;
}
}  // namespace irr

// Draws airports on the moving map in the symbol of the chart style, or close in as a runway
// diagram (the runways as lines between their thresholds, labelled with their designators); the
// next airport of the flight plan gets its runways' centre lines extended by 10 NM (10 km). In the
// 3D view each runway is a slab with its number painted on, under a label; the details page shows
// the airport's diagram. Also the pointer test and the texts of lists and the details page.
class AirportRenderer : public IChartElementRenderer {
 public:
  // The airport symbol of one chart style, with its label.
  class IStyle {
   public:
    virtual ~IStyle() = default;
    // Draws the symbol of the airport at p in the size and, with labels, queues its label.
    virtual void render2DIcon(IMap2D* map, AirportElement* airport, bool selected, bool water, bool hard,
                              bool towered, irr::core::dimension2d<int> size, bool labels,
                              irr::core::vector2d<int> p) = 0;
    // The text and border colours of runway-designator labels, over a raster background or not.
    virtual irr::video::SColor getRunwayLabelColor(bool raster) const = 0;
    virtual const irr::video::SColor* getRunwayLabelBgColor(bool raster) const = 0;
  };

  // services: the style and units they draw with (see ChartRenderServices).
  explicit AirportRenderer(Context* context, const ChartRenderServices& services = ChartRenderServices());
  ~AirportRenderer() override;
  AirportRenderer(const AirportRenderer&) = delete;
  AirportRenderer& operator=(const AirportRenderer&) = delete;

  // The flight plan; without one no airport is a target.
  void setProcedureTargets(const IProcedureTargets* targets) { procedureTargets = targets; }
  // The station weather symbols; without them none is queued.
  void setStationWeather(IStationWeather* weather) { stationWeather = weather; }
  // The 3D view's named materials for the runway slabs; without them the engine's solid material.
  void setMaterialTypes(IMaterialTypes* materials);

  float renderSketch(IChartElement* element, irr::core::rect<int> area) override;
  bool hasSketch() override { return true; }
  void render3D(IChartElement* element, IMap3D* map, int index) override;
  void render2D(IChartElement* element, IMap2D* map, int index, bool toRTT, bool selected) override;
  void render2DText(IChartElement* element, IMap2D* map, int index, bool toRTT, bool selected) override;
  bool isMouseOver2D(IMap2D* map, IChartElement* element, int index, const irr::core::vector2d<int>& pointer) override;
  int getPriority(IChartElement* element) override { return 750; }
  int getSelectPriority(IChartElement* element) override;
  bool isPotentiallyRenderable(int index, IMap2D* map, const char* summary) override;
  bool isPotentiallyRenderable3D(int index, IMap3D* map, const char* summary) override;
  std::string getSelectionListLabel(IChartElement* element, units::UnitConverter* units) override;
  std::vector<std::string> getSelectionListDetails(IChartElement* element, units::UnitConverter* units,
                                                   bool detailed) override;
  void getTitles(std::wstring& title, std::wstring& subtitle, IChartElement* element,
                 units::UnitConverter* units) override;

  // The visibility rule of the map with the target flag the caller chooses.
  bool shallDrawAirport(bool target, IMap2D* map, const AirportElement& airport) const;
  // The symbol's side in pixels at the map's zoom.
  static int symbolSide(IMap2D* map);
  // Whether the airport is drawn as its runway diagram: it has one and is larger on the screen
  // than its symbol.
  static bool isDiagramForm(IMap2D* map, const AirportElement& airport, irr::core::vector2d<int> p, bool toRTT);
  // The runway-number texture a slab shows: the number of a designator beginning with two digits,
  // else the bearing's tenth, both modulo 36.
  static int runwayNumberIndex(const Runway& runway, double bearing);
  // Surface colours of runway lines; a surface outside the table is drawn as unknown.
  static irr::video::SColor runwaySurfaceColor(int surface);
  // The parts of the runway diagram's centre: halo when selected and the surface symbol.
  SymbolParts diagramCentre(const AirportElement& airport, irr::core::vector2d<int> p, int size, bool selected) const;
  IStyle* getStyle(int style2D) const { return styles[style2D].get(); }
  irr::scene::IMesh* getAirportMesh() const { return airportMesh; }
  irr::scene::IMeshSceneNode* getAirportNode() const { return airportNode; }
  irr::video::ITexture* getRunwayTexture(int number) const { return runwayTextures[static_cast<size_t>(number)].get(); }

 private:
  bool isTarget(int index) const;
  bool isInFlightplan(int index) const;
  void queueStationWeather(IMap2D* map, const AirportElement& airport, int index, int size);
  void drawCentreLines(IMap2D* map, AirportElement& airport, bool toRTT, bool labels, const IStyle& style, bool raster);
  void drawRunwayDiagram(IMap2D* map, AirportElement& airport, bool toRTT, bool selected, bool labels,
                         const IStyle& style, bool raster, irr::core::vector2d<int> p, int size);
  // Queues the designators of both ends of the runway at the two positions, beyond them as seen
  // from the runway; i is the runway's place in the list.
  void queueDesignators(IMap2D* map, const AirportSketch::RunwayEnds& runway, size_t i, ChartPosition end0,
                        ChartPosition end1, bool forced, const IStyle& style, bool raster) const;
  void drawSlab(const AirportElement& airport, const AirportSketch::RunwayEnds& ends, IMap3D* map);
  void drawIdent(IMap2D* map, const AirportElement& airport, irr::core::vector2d<int> p, bool toRTT) const;

  Context* context;
  ChartRenderServices services;
  irr::video::IVideoDriver* driver;
  irr::scene::ISceneManager* sceneManager;
  irr::scene::IMesh* airportMesh;
  irr::scene::IMeshSceneNode* airportNode = nullptr;
  AirportSymbolTextures symbols;
  irr::video::ITexture* georefTexture;
  irr::video::ITexture* patternArrowTexture;
  irr::video::ITexture* finalLineTexture;
  static constexpr int RUNWAY_NUMBERS = 36;
  // Loaded as slabs show them: most numbers never do.
  std::vector<LazyTexture> runwayTextures;
  int screenWidth;
  int screenHeight;
  double screenSize;
  Points2D linePoints;
  std::unique_ptr<IStyle> styles[STYLE_COUNT];
  const IProcedureTargets* procedureTargets = nullptr;
  IStationWeather* stationWeather = nullptr;
};

#endif
