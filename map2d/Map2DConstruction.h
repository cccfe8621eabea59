#ifndef VANTREL_MAP2DCONSTRUCTION_H
#define VANTREL_MAP2DCONSTRUCTION_H

#include "Map2DTiles.h"

#include <functional>

class ChartElementKit;
class FlightData;
class IAircraftManager;
class IAircraftSource;
class IChart;
class IMapTileCatalogue;
class IPanelMessageControl;
class IProcedureManager;
class ITerrainShading2D;
class IModalForms;
class IPageControl;
class IPanelDisplay;
class IPanelEvents;
class IPanelConfiguration;
class IPanelMessages;
class ISharedPanelSettings;
class ISharedRenderTargets;
namespace units {
class UnitConverter;
}

// How a map panel is made: the fixed switches its factory passes, and the services of the program
// around it, which the composition root gives.
struct Map2DConstruction {
  // Pixels drawn beyond each panel edge (and the symbol size), as a share of the screen's
  // geometric mean side.
  double renderMarginFactor = 0.05;
  // Zoomed out beyond this measure no chart contents are drawn.
  float maxDegAreaOverScreenArea = 10000;
  // The aircraft symbols' size as a share of the screen's geometric mean side: the aeroplane's side
  // is 0.79 of it, the helicopter's width all of it.
  double symbolSizeFactor = 0.1;
  // A see-through map over other panels, and how opaque its charts and tiles are (0 to 255).
  bool translucent = false;
  int translucentAlpha = 128;
  // The chart contents go into texture tiles drawn over several frames; without frame-buffer
  // objects the map draws them directly every frame.
  bool useTextureTiles = true;
  // Where the tiles come from; the panel manager's shared render targets when not given. Given
  // tiles are used whatever the driver reports.
  Map2DTiles::MakeTile makeTile;
  Map2DTiles::DropTile dropTile;
  IMapTileCatalogue* tileCatalogue = nullptr;
  ITerrainShading2D* terrainShading = nullptr;
  // The frame's flight data, the sensor hub's; null: a map without an aircraft.
  const FlightData* flight = nullptr;
  // The navigation database the map shows, with its terrain; null while none is open.
  std::function<IChart*()> chart;
  // The chart elements' renderers, factories and drawing style; null: no chart elements, in the
  // dark style.
  ChartElementKit* kit = nullptr;
  // The panel framework the map is a panel of: its pages with the details page, the events to every
  // panel (north or track up) and the hiding of their GUI, the timed messages, the settings the maps
  // share, the shared tiles, the stored options and the settings form; all null: a map on its own.
  // Either way its texts are in the context's current font.
  IPageControl* pages = nullptr;
  IPanelEvents* events = nullptr;
  IPanelDisplay* display = nullptr;
  IPanelMessages* messages = nullptr;
  ISharedPanelSettings* shared = nullptr;
  ISharedRenderTargets* renderTargets = nullptr;
  IPanelConfiguration* configuration = nullptr;
  IModalForms* forms = nullptr;
  // The flight plan the map draws and edits; none while empty or null.
  std::function<IProcedureManager*()> procedures;
  // The own aircraft's identity, whose traffic target the map leaves out; null: none is.
  IAircraftSource* aircraft = nullptr;
  // The aircraft profiles, whose current one chooses the aeroplane's or the helicopter's symbol;
  // null: the aeroplane's.
  IAircraftManager* profiles = nullptr;
  // The user's units; null: the standard units.
  units::UnitConverter* units = nullptr;
  // The manual the help buttons open; null: none.
  IPanelMessageControl* manual = nullptr;
};

#endif
