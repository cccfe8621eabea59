#ifndef VANTREL_MAP3DSERVICES_H
#define VANTREL_MAP3DSERVICES_H

#include <functional>

class ChartElementKit;
class FlightData;
class IAircraftManager;
class IChart;
class IPanelMessageControl;
class IProcedureManager;
class IRadarMeshes;
class ITerrainMeshes;
class IVideoStreamRenderer;
class IModalForms;
class IPageControl;
class IPanelConfiguration;
class IPanelMessages;
class ISharedPanelSettings;
class IVideoStreamSource;
class MaterialManager;
namespace units {
class UnitConverter;
}

// What a 3D view is made with besides the context.
struct Map3DServices {
  // The named materials; null draws with the engine's solid materials.
  MaterialManager* materials = nullptr;
  // The terrain meshes around the aircraft, null while there are none.
  std::function<ITerrainMeshes*()> terrain;
  // The received video streams the view subscribes to while it is drawn; null without any.
  IVideoStreamSource* videos = nullptr;
  // Projects each of them where its camera looks; null draws none.
  IVideoStreamRenderer* videoRenderer = nullptr;
  // The radar obstacles and the helicopter's landing site around the aircraft; null draws neither.
  IRadarMeshes* radar = nullptr;
  // The frame's flight data: the aircraft, its instruments and the traffic; null draws no aircraft.
  const FlightData* flight = nullptr;
  // The navigation database whose airports, obstacles and fixes the view shows; null while none is
  // open.
  std::function<IChart*()> chart;
  // The renderers that draw the chart elements; null draws none.
  const ChartElementKit* kit = nullptr;
  // The panel framework the view is a panel of: its pages with the main menu's altimeter setting,
  // the free screen areas of the message area, the shared font and map settings, the stored options
  // and the settings form; all null: a view on its own.
  IPageControl* pages = nullptr;
  IPanelMessages* messages = nullptr;
  ISharedPanelSettings* shared = nullptr;
  IPanelConfiguration* configuration = nullptr;
  IModalForms* forms = nullptr;
  // The flight plan whose tunnel and course the view shows; none while empty or null.
  std::function<IProcedureManager*()> procedures;
  // The aircraft profiles: whether the current one is a helicopter; null: none.
  IAircraftManager* aircraft = nullptr;
  // The user's units; null: the standard units.
  units::UnitConverter* units = nullptr;
  // The manual the help button opens; null: none.
  IPanelMessageControl* manual = nullptr;
};

#endif
