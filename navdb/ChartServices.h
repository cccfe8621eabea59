#ifndef VANTREL_CHARTSERVICES_H
#define VANTREL_CHARTSERVICES_H

#include "iata2icao.h"

#include <functional>
#include <string>
#include <unordered_map>

class IFlightPlan;
class IPanelDisplay;
class IProgressOutput;
class ITerrainManagerFactory;
class ITextureLoader;
class IUserNotice;

// What the navigation database uses of the parts of the program beside and above it; each may be
// null, and the database then goes without it. What they point at outlives the database.
struct ChartServices {
  // The progress page of the summary computation and of the background synchronisation.
  IProgressOutput* progressPage = nullptr;
  // Message boxes and the one-frame notice before freeing memory.
  IUserNotice* notices = nullptr;
  // Creates the terrain manager that the database owns.
  ITerrainManagerFactory* terrainFactory = nullptr;
  // IATA to ICAO airport codes: airports are also found by their IATA code. The program's own
  // table unless the caller chooses another.
  const std::unordered_map<std::string, std::string>* iataToIcao = &iata2icao;
  // Loads the background and map-tile textures; without it none are loaded.
  ITextureLoader* textureLoader = nullptr;
  // Hidden while the background synchronisation shows its progress page.
  IPanelDisplay* panels = nullptr;
  // Emptied when the chart vendor changes, since element indexes then change their meaning.
  IFlightPlan* flightPlan = nullptr;
  // Called between the steps of a long computation so that the window stays responsive (the
  // program runs its events there); nothing when empty.
  std::function<void()> keepResponsive;
};

#endif
