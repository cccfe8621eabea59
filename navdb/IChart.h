#ifndef VANTREL_ICHART_H
#define VANTREL_ICHART_H

#include "IChartElement.h"
#include "IChartElementSource.h"

#include <list>
#include <string>

class IChartElementFactory;
class IniFile;
class ITerrainManager;

// The navigation database as every other subsystem reads it: elements by element index, the
// factories by type, the name search, the area queries, the user's custom elements and the terrain
// manager. Pointers to elements belong to the database's element cache and are valid within the
// current frame.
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
};

#endif
