#ifndef VANTREL_CHARTSERVICES_H
#define VANTREL_CHARTSERVICES_H

#include "IChartElement.h"
#include "iata2icao.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class IBackgroundTextures;
class IChartElementFactory;
class IFlightPlan;
class IIndexCorrectionCallback;
class IPathResolver;
class IProgressOutput;
class ITerrainManagerFactory;
class IUserNotice;

// What the navigation database uses of the parts of the program beside and above it; each may be
// null, and the database then goes without it. What they point at outlives the database.
struct ChartServices {
  // Turns the program's relative folders (data/, ChartData/, Images/, Logs/, Terrain/,
  // customElements/) into absolute ones; without it they stay relative to the working folder.
  const IPathResolver* paths = nullptr;
  // The element factories by element type, which make elements from forms; whoever made them owns
  // them. Without one for a type, elements of that type are not made from forms.
  std::vector<IChartElementFactory*> factories;
  // The progress page of the summary computation.
  IProgressOutput* progressPage = nullptr;
  // Message boxes and the one-frame notice before freeing memory.
  IUserNotice* notices = nullptr;
  // Creates the terrain manager that the database owns.
  ITerrainManagerFactory* terrainFactory = nullptr;
  // IATA to ICAO airport codes: airports are also found by their IATA code. The program's own
  // table unless the caller chooses another.
  const std::unordered_map<std::string, std::string>* iataToIcao = &iata2icao;
  // Makes the empty records that data-set bodies and custom element forms are read into, owned by
  // the caller; the callback corrects the element indexes a record holds while it reads.
  // makeEmptyRecord when empty; tests give records of their own.
  std::function<IChartElement*(IChartElement::Type type, IIndexCorrectionCallback* callback)> makeRecord;
  // Makes and caches the background and map-tile textures; without it there are none.
  IBackgroundTextures* textures = nullptr;
  // Emptied when the chart vendor changes, since element indexes then change their meaning.
  IFlightPlan* flightPlan = nullptr;
  // Called between the steps of a long computation so that the window stays responsive (the
  // program runs its events there); nothing when empty.
  std::function<void()> keepResponsive;
};

#endif
