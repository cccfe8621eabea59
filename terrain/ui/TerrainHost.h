#ifndef VANTREL_TERRAINHOST_H
#define VANTREL_TERRAINHOST_H

#include "ITerrainHost.h"

#include <functional>

class IProgressOutput;
class IPanelDisplay;
class IPanelMeshNotices;
class ISharedPanelSettings;
class FlightData;
namespace irr {
class IrrlichtDevice;
}
namespace units {
class UnitConverter;
}

// What the terrain manager uses of the program, handed over by the program's composition root.
// Each pointer may be null: the manager then goes without it. What they point at outlives the
// terrain manager.
struct TerrainHostServices {
  irr::IrrlichtDevice* device = nullptr;
  // The hub's flight data, which exists only from some point of the start-up on.
  std::function<const FlightData*()> flight;
  // The panels: their mesh hooks, their GUI and menu hidden during a preparation, the terrain detail.
  IPanelMeshNotices* meshNotices = nullptr;
  IPanelDisplay* display = nullptr;
  ISharedPanelSettings* shared = nullptr;
  const units::UnitConverter* units = nullptr;
  // The full-screen page of the terrain preparation.
  IProgressOutput* progress = nullptr;
};

// The terrain manager's host in the program: the aircraft from the default sensors, the panels'
// mesh hooks and image deliveries, the progress page and the screens a preparation hides.
class TerrainHost : public ITerrainHost {
 public:
  explicit TerrainHost(TerrainHostServices services) : services(std::move(services)) {}

  bool readAircraft(ChartPosition& position, double& altitude, bool& recordsPresent) override;
  units::LengthUnit distanceUnit() override;
  void onTerrainNodesDelete() override;
  void onTerrainMeshExchanged() override;
  void onWideTerrainNodesDelete() override;
  void onWideTerrainMeshExchanged() override;
  bool isValidPanel(IPanel* panel) override;
  void takeImagePixels(ImageCall& call) override;
  void deliverTerrainImage(const ImageCall& call) override;
  IProgressOutput* progressPage() override { return services.progress; }
  void hideScreensForPreparation() override;
  void showScreensAfterPreparation() override;
  void showState(const wchar_t* text) override;

  int terrainDetailLevel() const;
  void setPanels(IPanelMeshNotices* meshNotices, IPanelDisplay* display, ISharedPanelSettings* shared) {
    services.meshNotices = meshNotices;
    services.display = display;
    services.shared = shared;
  }

 private:
  TerrainHostServices services;
};

#endif
