#ifndef VANTREL_ICHART_H
#define VANTREL_ICHART_H

#include "IArea.h"
#include "IChartElement.h"
#include "IChartElementSource.h"

#include <list>
#include <string>

namespace irr {
namespace video {
class ITexture;
}
}  // namespace irr

class AreaTable;
class BackgroundRegistry;
class IChartElementFactory;
class IIndexCorrectionCallback;
class IniFile;
class ITerrainManager;
struct OSMTileIndex;

// The navigation database as every other subsystem reads it: elements by element index, the
// factories by type, the name search, the area queries, the user's custom elements, the terrain
// manager, the chart vendors and the textures of background charts and map tiles. Pointers to
// elements belong to the database's element cache and are valid within the current frame.
class IChart : public IChartElementSource {
 public:
  // Gives memory back when the system runs short: caches are cleared and shrunk.
  virtual void OnMustFreeMemory() = 0;
  // Null while none exists.
  virtual ITerrainManager* getTerrainManager() = 0;
  // Deletes custom element index (-n to -1); the last one takes its place. False when the index is
  // not a custom element or its file could not be deleted (nothing changes then).
  virtual bool deleteCustomChartElement(int index) = 0;
  // Null for a value that is no element type.
  virtual IChartElementFactory* getChartElementFactory(IChartElement::Type type) = 0;
  // A new empty record of the type, owned by the caller, to be read from a record body or an ini
  // form; it keeps the callback for use while it reads.
  virtual IChartElement* makeRecord(IChartElement::Type type, IIndexCorrectionCallback* callback) = 0;
  // The records of the current vendor's data sets.
  virtual int getStaticElementCount() = 0;
  virtual int getCustomElementCount() = 0;
  // Indexes filed under names that begin with the query (byte for byte; names are filed
  // upper-cased), see Trie::getMatching.
  virtual std::list<int> getMatchingChartElements(std::string query, int limit) = 0;
  virtual std::string getName() = 0;
  // Clears the caches, keeping their capacities.
  virtual void deleteCache() = 0;
  // Stores a new custom element (the database takes it) and returns its index; 0 when nothing was
  // stored.
  virtual int addCustomChartElement(IChartElement* element) = 0;
  // Stores a new custom element described by an ini form; its index, or 0 when the form makes no
  // element or cannot be stored.
  virtual int addCustomChartElementFromIni(IniFile* ini) = 0;
  // Stores the ini form as custom element index: an existing one (-n to -1) or the next new one
  // (-(n + 1)). False when nothing was stored.
  virtual bool setCustomChartElementFromIni(IniFile* ini, int index) = 0;
  // Nothing to synchronise: reports false.
  virtual bool Sync() = 0;
  virtual bool doesAreaTreeContainCustomElements() = 0;
  // Element requests that missed the cache since construction.
  virtual unsigned int getElementCacheMissCount() = 0;

  // Reads the background descriptions of the image and log folders; the vendor's backgrounds (else
  // the first vendor's) are looked for first.
  virtual void loadBackgrounds(std::string vendor) = 0;
  // Forgets the background descriptions and empties the background texture caches.
  virtual void deleteBackgrounds() = 0;
  // The background descriptions read, by vendor.
  virtual const BackgroundRegistry& getBackgrounds() const = 0;
  // The world-wide area tree; null while none is built.
  virtual const AreaTable* getAreaTable() const = 0;

  // Vendors of chart data sets or background charts, in name order.
  virtual int getVendorCount() = 0;
  // Empty for an index outside 0 to getVendorCount() - 1.
  virtual std::string getVendorName(int index) = 0;
  // "n/A" without one.
  virtual std::string getCurrentVendorName() = 0;
  // -1 without one.
  virtual int getCurrentVendor() = 0;
  // Switches data sets, area tree, name search and preferred backgrounds to the vendor; deletes
  // the flight plan's procedures, and element indexes handed out before lose their meaning.
  virtual void setCurrentVendor(int index) = 0;

  // Texture requests never block: null until the image has been loaded in the background, and null
  // when no vendor has it or the database was given no textures. The texture stays valid for the
  // current frame.
  virtual irr::video::ITexture* getTexture(IArea::BgType kind, int area) = 0;
  virtual irr::video::ITexture* getTileTexture(const OSMTileIndex& tile) = 0;
};

#endif
