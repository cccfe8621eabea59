#ifndef VANTREL_EXTENDEDCHART_H
#define VANTREL_EXTENDEDCHART_H

#include "BackgroundRegistry.h"
#include "CallbackForCustoms.h"
#include "ChartServices.h"
#include "CustomElementFiles.h"
#include "IChart.h"
#include "LRUCache.h"

#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

class AreaTable;
class IProgressCallback;
class ITerrainManager;
class NameSearch;
class SubChart;

// The navigation database: the chart data sets of the chart-data folder grouped by vendor (one
// vendor current at a time), the world-wide area tree with the leaf lists and summaries of the
// current vendor's data sets, the name search, the user's custom elements and an element cache.
// Everything runs on the main thread.
class ExtendedChart : public IChart {
 public:
  // Loads the whole database; progress (may be null) advances three steps per loading pass.
  ExtendedChart(bool check, IProgressCallback* progress, int elementCacheSize,
                const ChartServices& services = ChartServices());
  ~ExtendedChart() override;
  ExtendedChart(const ExtendedChart&) = delete;
  ExtendedChart& operator=(const ExtendedChart&) = delete;

  IChartElement* getChartElement(int index) override;
  IArea* getArea(int index) override;
  void OnMustFreeMemory() override;
  ITerrainManager* getTerrainManager() override { return terrainManager.get(); }
  bool deleteCustomChartElement(int index) override;
  IChartElementFactory* getChartElementFactory(IChartElement::Type type) override;
  IChartElement* makeRecord(IChartElement::Type type, IIndexCorrectionCallback* callback) override;
  int getStaticElementCount() override;
  // The current vendor's data sets that could be read.
  int getUsableDataSetCount() const;
  int getCustomElementCount() override { return customElementCount; }
  std::list<int> getMatchingChartElements(std::string query, int limit) override;
  std::string getName() override { return "Extended Chart"; }
  void deleteCache() override;
  int addCustomChartElement(IChartElement* element) override;
  int addCustomChartElementFromIni(IniFile* ini) override;
  bool setCustomChartElementFromIni(IniFile* ini, int index) override;
  bool Sync() override { return false; }
  bool doesAreaTreeContainCustomElements() override { return true; }
  unsigned int getElementCacheMissCount() override { return elementCache.getMissCount(); }
  void loadBackgrounds(std::string vendor) override;
  void deleteBackgrounds() override;
  const BackgroundRegistry& getBackgrounds() const override { return backgrounds; }
  const AreaTable* getAreaTable() const override { return areas.get(); }
  int getVendorCount() override { return static_cast<int>(vendorNames.size()); }
  std::string getVendorName(int index) override;
  std::string getCurrentVendorName() override;
  int getCurrentVendor() override;
  void setCurrentVendor(int index) override;
  irr::video::ITexture* getTexture(IArea::BgType kind, int area) override;
  irr::video::ITexture* getTileTexture(const OSMTileIndex& tile) override;

  // Files the element's search names, upper-cased, under the index.
  void insertInTrie(IChartElement* element, int index);
  // A new name search from the current vendor's name files and the IATA codes, then the custom
  // elements read from their files. The name files are read here and merged at the first search.
  void buildTrieAndLoadCustomElements();
  // Releases the cache's elements, the name search, the area tree and every data set.
  void deleteSCIs();
  void deleteData();
  void deleteTrie();
  void loadData(IProgressCallback* progress, bool check);
  // Reads the data sets of the chart-data folder and builds the area tree and name search of the
  // current vendor (the preferred one if it has data sets, else the first by name).
  void loadSCIs(const std::string& vendor);
  void buildAreaTree();
  void deleteAreaTree();
  // Merges the leaf lists and summaries of the current vendor's data sets into the area tree.
  void mergeAreaTree();
  // A new element from an ini form whose "Type" is an element type's descriptor word, or null.
  IChartElement* createChartElementFromIni(IniFile* ini);
  // A new element from the file of custom element index, or null.
  IChartElement* loadCustomChartElement(int index, bool mustExist);

  // Gives every vendor of data sets or backgrounds an entry in both, so each is listed once; the
  // named vendor becomes current where its entry is new.
  void secureVendorPointer(const std::string& vendor);

  int getElementCacheCapacity() const { return elementCache.getCapacity(); }

 private:
  using DataSets = std::vector<std::unique_ptr<SubChart>>;

  void keepWindowAlive();
  // Checks the last record of each data set of the current vendor (a file cut short cuts it first)
  // and tells the user once of every data set found damaged or refused while loading.
  void tellDamagedDataSets();
  // Logs the data set's damage the first time it is found (by the data set's folder and damage).
  void logDamageOnce(const SubChart& set);
  // The line of the data set in the damage box: its name and what cannot be read.
  static std::wstring damageLine(const SubChart& set);
  // The damage box with the lines, when there are any.
  void tellDamage(const std::wstring& lines);
  // Name files the first search found cut or damaged make their data sets damaged, and are told.
  void tellRefusedNameFiles();
  // Reads every custom element file that follows the counted ones, so that no new element is
  // stored over an existing file.
  void adoptCustomElementFiles();
  // Files the element in the name search and the area tree; the cache takes it.
  void fileCustomElement(IChartElement* element, int index);
  void placeInAreaTree(IChartElement* element, int index);
  void forgetCustomElement(int index);

  // The program's folder of the relative path, through the services' resolver.
  std::string pathOf(const std::string& relative) const;

  ChartServices services;
  const int elementCacheShrinkBound;
  LRUCache<int, IChartElement*> elementCache;
  std::unique_ptr<AreaTable> areas;
  std::map<std::string, DataSets> dataSets;
  DataSets* currentVendor = nullptr;
  std::unique_ptr<NameSearch> names;
  CustomElementFiles customFiles;
  CallbackForCustoms customsCallback;
  int customElementCount = 0;
  std::unique_ptr<ITerrainManager> terrainManager;
  std::string terrainPath;
  std::string chartDataPath;
  std::string imagePath;
  bool forceStaticDataRecalc = false;
  BackgroundRegistry backgrounds;
  // The names of the data-set map, which after secureVendorPointer names every vendor.
  std::vector<std::string> vendorNames;
  std::set<std::string> damageLogged;
  // The folders of the data sets whose summary file was read only in part while loading.
  std::set<std::string> cutSummaryFiles;
  // The file names of the data-set descriptions that could not be read at the last loading.
  std::vector<std::string> unreadableDescriptions;
};

#endif
