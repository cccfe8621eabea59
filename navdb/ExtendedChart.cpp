/*
 * Opens the chart database and serves elements, areas, names and textures from it. Loading reads
 * the data sets, builds the area tree and name search for the current vendor, then loads
 * backgrounds and evens out the two vendor lists. The area tree, the name search and the element
 * cache all hold element indexes that count within the current vendor's data sets, so a vendor
 * change empties and rebuilds them together. Custom elements have the indexes -1 to
 * -customElementCount, backed by ini files numbered without gaps.
 */
#include "ExtendedChart.h"

#include "AreaTable.h"
#include "IBackgroundTextures.h"
#include "IChartElementFactory.h"
#include "IFlightPlan.h"
#include "IPathResolver.h"
#include "IProgressCallback.h"
#include "IProgressOutput.h"
#include "ITerrainManager.h"
#include "ITerrainManagerFactory.h"
#include "IUserNotice.h"
#include "IniFile.h"
#include "NameSearch.h"
#include "SubChart.h"
#include "areaSummaries.h"
#include "areaTree.h"
#include "diagnostics.h"
#include "elementIndex.h"
#include "emptyRecord.h"
#include "readFileBytes.h"
#include "sortedFileList.h"
#include "stringUtils.h"
#include "utf8.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <unistd.h>

namespace {

// The bound for shrinking a cache, as a share of its size at construction: an element cache of
// 1000 gets the bound 400.
constexpr double SHRINK_BOUND = 0.4;
constexpr double SHRINK_FACTOR = 0.9;

void advance(IProgressCallback* progress) {
  if (progress) progress->nextStep();
}

}  // namespace

ExtendedChart::ExtendedChart(bool check, IProgressCallback* progress, int elementCacheSize,
                             const ChartServices& services)
    : services(services),
      elementCacheShrinkBound(static_cast<int>(elementCacheSize * SHRINK_BOUND)),
      elementCache(elementCacheSize),
      customFiles(pathOf("customElements/")),
      customsCallback(this) {
  loadData(progress, check);
  if (!checkStaticDataSanity(*areas, 0)) {
    diagText("Area summaries incomplete: loading again with every summary computed anew\n");
    // The first load must be taken down completely, since loadSCIs and loadBackgrounds add to the
    // lists they find and would otherwise hold each data set and description twice.
    deleteSCIs();
    deleteBackgrounds();
    terrainManager.reset();
    // Read by mergeAreaTree, so it has to be set before the second load.
    forceStaticDataRecalc = true;
    loadData(progress, false);
  }
  // Until a vendor is chosen, background images are looked for at every vendor in name order.
  backgrounds.setNoneCurrent();
  tellDamagedDataSets();
}

// The key is location and damage text together: the same damage is logged once even after a
// reload, while further damage to the same data set changes the text and is logged again.
void ExtendedChart::logDamageOnce(const SubChart& set) {
  // A refused data set has said why when it was refused.
  if (set.getDamage().empty() || !set.isUsable() || !damageLogged.insert(set.getLocation() + set.getDamage()).second) return;
  diag("Chart data set \"%s\" is damaged: %s\n", set.getName().c_str(), set.getDamage().c_str());
}

// Gathers unreadable descriptions and the current vendor's damaged data sets into one message. Cut
// summary files are noted as damage first, so that they appear in the data set's line.
void ExtendedChart::tellDamagedDataSets() {
  std::wstring told;
  for (const std::string& file : unreadableDescriptions) told += L"\n" + convertUtf8ToWString(file) + L": it cannot be read";
  if (currentVendor) {
    for (const auto& set : *currentVendor) {
      set->checkLastRecord();
      if (cutSummaryFiles.count(set->getLocation())) {
        // Summaries the file lacked make the whole database compute them anew at once.
        set->noteDamage(forceStaticDataRecalc ? "its summary file AreaLeafesAcc.dat was cut; the summaries were computed anew"
                                              : "its summary file AreaLeafesAcc.dat cannot be read whole");
      }
      if (set->getDamage().empty()) continue;
      logDamageOnce(*set);
      told += damageLine(*set);
    }
  }
  tellDamage(told);
}

std::wstring ExtendedChart::damageLine(const SubChart& set) {
  return L"\n" + convertUtf8ToWString(set.getName()) + L": " + convertUtf8ToWString(set.getDamage());
}

// The lines bring their own leading line breaks, so they can follow the heading directly. Without
// lines no box is shown.
void ExtendedChart::tellDamage(const std::wstring& lines) {
  if (lines.empty() || !services.notices) return;
  services.notices->showMessageBox(L"Error: Chart data damaged; what cannot be read is left out. Please install "
                                   L"these chart data again:" + lines);
}

// Name files are found unreadable while searching, so this runs after a search. A refused file is
// matched to its data set by path, and the damage is noted on the set before its line is made.
void ExtendedChart::tellRefusedNameFiles() {
  if (!names || !currentVendor) return;
  const std::vector<std::string> refused = names->takeRefusedFiles();
  std::wstring told;
  for (const auto& set : *currentVendor) {
    if (std::find(refused.begin(), refused.end(), set->getTriePath()) == refused.end()) continue;
    set->noteDamage("its name file Names.dat cannot be read, so the search finds none of its names");
    logDamageOnce(*set);
    told += damageLine(*set);
  }
  tellDamage(told);
}

std::string ExtendedChart::pathOf(const std::string& relative) const {
  return services.paths ? services.paths->getAbsolutePath(relative) : relative;
}

ExtendedChart::~ExtendedChart() {
  deleteSCIs();
  deleteBackgrounds();
  terrainManager.reset();
}

// secureVendorPointer compares the vendors of data sets and backgrounds, so both must be loaded
// before it runs. A missing data.ini is logged and loading goes on; a vendor name that matches no
// data set makes loadSCIs fall back to the first entry.
void ExtendedChart::loadData(IProgressCallback* progress, bool check) {
  const std::string dataIni = pathOf("data/data.ini");
  if (access(dataIni.c_str(), F_OK) != 0) diag("File does not exist: %s\n", dataIni.c_str());
  const std::string vendor = IniFile(dataIni).get("", "Vendor");
  terrainPath = pathOf("Terrain/");
  chartDataPath = pathOf("ChartData/");
  imagePath = pathOf("Images/");
  diagText("loadSCIs\n");
  loadSCIs(vendor);
  advance(progress);
  diagText("loadBackgrounds\n");
  loadBackgrounds(vendor);
  advance(progress);
  diagText("secureVendorPointer\n");
  secureVendorPointer(vendor);
  advance(progress);
  diagText("new TerrainManager\n");
  if (services.terrainFactory) terrainManager.reset(services.terrainFactory->create(terrainPath, check, 0, 22));
}

// Reads the ".sci" descriptions into one list per vendor, chooses the current vendor, and builds
// the area tree and name search for it. Data sets of other vendors are opened too, but their names
// and areas are left for a vendor change.
void ExtendedChart::loadSCIs(const std::string& vendor) {
  diag("folder: %s\n", chartDataPath.c_str());
  const std::vector<std::string> files = sortedFileList(chartDataPath);
  diagText("building SubCharts\n");
  bool updateRequired = false;
  unreadableDescriptions.clear();
  for (size_t i = 0; i < files.size(); ++i) {
    diag("fname[%i]: %s\n", static_cast<int>(i), files[i].c_str());
    if (!isStringSuffixEqual(files[i], ".sci")) continue;
    const std::string fileName = files[i].substr(files[i].find_last_of('/') + 1);
    std::string text;
    if (!readFileBytes(files[i], text)) {
      // Without its description a data set has no vendor, name or location to be opened by.
      diag("Chart data set description cannot be read: %s: %s\n", files[i].c_str(), std::strerror(errno));
      unreadableDescriptions.push_back(fileName);
      continue;
    }
    IniFile description;
    description.setFromString(text);
    // A data set that cannot say its name is told by its file.
    if (description.get("", "AreaName").empty()) description.set("", "AreaName", fileName);
    DataSets& sets = dataSets[description.get("", "Vendor")];
    // The set's number becomes part of its element indexes, so the number of sets per vendor is
    // limited.
    if (sets.size() >= static_cast<size_t>(MAX_DATA_SETS_PER_VENDOR)) {
      diag("Chart data set ignored, its vendor has %i data sets already: %s\n", MAX_DATA_SETS_PER_VENDOR, files[i].c_str());
      continue;
    }
    keepWindowAlive();
    // The number passed is the position the set is about to take: with two sets in the list the
    // new one gets 2. getChartElement finds the set by that position, so sets must not be
    // reordered, and unusable ones keep their place.
    sets.emplace_back(new SubChart(this, &description, static_cast<int>(sets.size()), chartDataPath));
    updateRequired = updateRequired || sets.back()->isFormatUpdateRequired();
  }
  if (updateRequired && services.notices) {
    services.notices->showMessageBox(L"Error: Chart data and/or Vantrel Update required.\n");
  }
  const auto preferred = dataSets.find(vendor);
  currentVendor = preferred != dataSets.end() ? &preferred->second : dataSets.empty() ? nullptr : &dataSets.begin()->second;
  diagText("building AreaTree\n");
  // The tree must exist before the custom elements are loaded, because each is placed in it at
  // once.
  buildAreaTree();
  keepWindowAlive();
  diagText("building Trie\n");
  buildTrieAndLoadCustomElements();
  keepWindowAlive();
  mergeAreaTree();
}

void ExtendedChart::buildAreaTree() { areas.reset(new AreaTable); }

void ExtendedChart::deleteAreaTree() { areas.reset(); }

// Builds the name search from the usable data sets and files the custom elements in it. Needs a
// fresh area tree, since the custom elements are placed there as well.
void ExtendedChart::buildTrieAndLoadCustomElements() {
  names.reset(new NameSearch(currentVendor ? services.iataToIcao : nullptr));
  if (currentVendor) {
    for (const auto& set : *currentVendor) {
      keepWindowAlive();
      if (set->isUsable()) names->addNameFile(set->getTriePath(), set.get());
    }
  }
  keepWindowAlive();
  // Counting starts again from zero so that each custom file is filed anew in the new name search
  // and area tree.
  customElementCount = 0;
  adoptCustomElementFiles();
}

// Adds the area records of each usable data set to the tree. The loop position is the set number
// that goes into the element indexes, so skipped sets must still count.
void ExtendedChart::mergeAreaTree() {
  if (!currentVendor || !areas) return;
  IProgressOutput* progressPage = services.progressPage;
  for (size_t i = 0; i < currentVendor->size(); ++i) {
    SubChart* set = (*currentVendor)[i].get();
    if (!set->isUsable()) continue;
    const std::string path = set->getAreaLeafesPath();
    keepWindowAlive();
    // Leaf lists go before the summaries of the same set, which describe the entries just added.
    if (!mergeAreaLeafes(path, static_cast<int>(i), *areas)) {
      set->noteDamage("its area file AreaLeafes.dat cannot be read whole, so the map lacks elements it lists");
    }
    keepWindowAlive();
    if (progressPage) progressPage->hideOtherGUI();
    if (!mergeAreaStaticData(set, static_cast<int>(i), *areas, progressPage, forceStaticDataRecalc)) {
      // Remembered by location, for tellDamagedDataSets to report at the end of construction.
      cutSummaryFiles.insert(set->getLocation());
    }
    if (progressPage) progressPage->showOtherGUI();
  }
}

void ExtendedChart::keepWindowAlive() {
  if (services.keepResponsive) services.keepResponsive();
}

// Looks in the cache, then loads a custom element from its ini file or a data set element from its
// record. Null for an index outside the custom range or the current vendor's sets, or for a record
// that cannot be loaded.
IChartElement* ExtendedChart::getChartElement(int index) {
  if (IChartElement** cached = elementCache.find(index)) {
    // A cached null counts as a miss, so an element that failed to load is tried again.
    if (*cached) return *cached;
  }
  if (index < 0) {
    // With three custom elements, -3 is the last valid index and -4 gives null.
    if (index < -customElementCount) return nullptr;
    IChartElement* element = loadCustomChartElement(index, false);
    elementCache.addElement(index, element);
    return element;
  }
  const size_t set = static_cast<size_t>(dataSetOfIndex(index));
  if (!currentVendor || set >= currentVendor->size()) return nullptr;
  SubChart& dataSet = *(*currentVendor)[set];
  IChartElement* element = dataSet.loadChartElement(recordOfIndex(index));
  if (element) {
    elementCache.addElement(index, element);
  } else {
    // A failed load may have found new damage; damage known already is not logged twice.
    logDamageOnce(dataSet);
  }
  return element;
}

IArea* ExtendedChart::getArea(int index) { return areas ? areas->get(index) : nullptr; }

IChartElementFactory* ExtendedChart::getChartElementFactory(IChartElement::Type type) {
  const unsigned int position = static_cast<unsigned int>(type);
  // The unsigned position makes a negative type too large, so one comparison covers both ends. The
  // list of factories may also be shorter than the number of types.
  return position < static_cast<unsigned int>(IChartElement::TYPE_COUNT) && position < services.factories.size()
             ? services.factories[position]
             : nullptr;
}

IChartElement* ExtendedChart::makeRecord(IChartElement::Type type, IIndexCorrectionCallback* callback) {
  return services.makeRecord ? services.makeRecord(type, callback) : makeEmptyRecord(type);
}

int ExtendedChart::getStaticElementCount() {
  if (!currentVendor) return 0;
  // Summed in 64 bits and capped at INT32_MAX, because the sum over several sets could overflow an
  // int.
  int64_t count = 0;
  for (const auto& set : *currentVendor) count += set->getElementCount();
  return static_cast<int>(std::min<int64_t>(count, INT32_MAX));
}

int ExtendedChart::getUsableDataSetCount() const {
  if (!currentVendor) return 0;
  return static_cast<int>(std::count_if(currentVendor->begin(), currentVendor->end(),
                                        [](const std::unique_ptr<SubChart>& set) { return set->isUsable(); }));
}

// The result can be shorter than the limit, since matches whose element does not load are dropped
// after the search. Testing them loads each match, which also puts the found elements into the
// cache.
std::list<int> ExtendedChart::getMatchingChartElements(std::string query, int limit) {
  if (!names) return std::list<int>();
  std::list<int> found = names->getMatching(query, limit);
  tellRefusedNameFiles();
  // A name of a record that cannot be read leads nowhere.
  found.remove_if([this](int index) { return getChartElement(index) == nullptr; });
  return found;
}

// Names are filed in upper case. One that is too long is logged and skipped, and the element's
// other names are still filed.
void ExtendedChart::insertInTrie(IChartElement* element, int index) {
  if (!element || !names) return;
  for (int i = 0; i < element->getTrieInsertionNameCount(); ++i) {
    if (!names->insert(convertStringToUpper(element->getTrieInsertionName(i)), index)) {
      diag("Name of element %i too long for the name search, not filed\n", index);
    }
  }
}

// The terrain thread is asked to pause before the caches are cleared, and pauseThread runs before
// the terrain manager frees its own memory. The request is taken back last. Without a terrain
// manager the work ends after the caches.
void ExtendedChart::OnMustFreeMemory() {
  if (terrainManager) terrainManager->setPauseThreadRequest(true);
  if (services.notices) services.notices->showState(L"Please wait: Device has low memory. Clearing caches...");
  elementCache.clear();
  elementCache.shrink(SHRINK_FACTOR, elementCacheShrinkBound);
  if (services.textures) services.textures->shrinkBackgrounds(SHRINK_FACTOR, SHRINK_BOUND);
  if (!terrainManager) return;
  terrainManager->pauseThread(true);
  terrainManager->OnMustFreeMemory();
  terrainManager->setPauseThreadRequest(false);
}

// Empties the elements and textures; the data sets stay open and the elements are loaded again on
// request.
void ExtendedChart::deleteCache() {
  elementCache.clear();
  if (services.textures) services.textures->clearBackgrounds();
}

void ExtendedChart::deleteSCIs() {
  // Cached elements may hold their data set as callback, so they go first.
  elementCache.clear();
  names.reset();
  areas.reset();
  dataSets.clear();
  // Pointed into dataSets, which is empty now.
  currentVendor = nullptr;
  customElementCount = 0;
}

void ExtendedChart::deleteData() {
  deleteSCIs();
  deleteBackgrounds();
  terrainManager.reset();
}

void ExtendedChart::deleteTrie() { names.reset(); }

// Finds the type whose descriptor word equals the form's "Type" and fills an empty record from the
// form. The new element belongs to the caller. Null when no type has that word or no record could
// be made.
IChartElement* ExtendedChart::createChartElementFromIni(IniFile* ini) {
  if (!ini) return nullptr;
  const std::string& word = ini->get("", "Type");
  for (int t = 0; t < IChartElement::TYPE_COUNT; ++t) {
    if (IChartElement::getDescriptorWord(t) != word) continue;
    IChartElement* element = makeRecord(static_cast<IChartElement::Type>(t), &customsCallback);
    if (element) element->setFromIni(ini);
    return element;
  }
  return nullptr;
}

// With mustExist, a missing file gives null before an ini form is read from it.
IChartElement* ExtendedChart::loadCustomChartElement(int index, bool mustExist) {
  const std::string path = customFiles.pathOf(index);
  if (mustExist && !std::ifstream(path)) return nullptr;
  IniFile ini(path);
  return createChartElementFromIni(&ini);
}

// Counts and files the custom files that follow the last known one, up to the first gap: with two
// counted it looks for -3, then -4. It runs before each addition too, so files that appeared in
// the folder meanwhile are taken in and their numbers are not given out again.
void ExtendedChart::adoptCustomElementFiles() {
  while (customFiles.exists(-(customElementCount + 1))) {
    const int index = -(customElementCount + 1);
    IChartElement* element = loadCustomChartElement(index, true);
    // A file without a usable element still takes its number; otherwise the loop would stop there
    // and miss the files behind it.
    ++customElementCount;
    if (element) {
      fileCustomElement(element, index);
    } else {
      diag("Custom element file holds no element: %s\n", customFiles.pathOf(index).c_str());
    }
  }
}

// Files the names and the place of the element, then hands it to the cache; it must not be null.
void ExtendedChart::fileCustomElement(IChartElement* element, int index) {
  insertInTrie(element, index);
  placeInAreaTree(element, index);
  elementCache.addElement(index, element);
}

void ExtendedChart::placeInAreaTree(IChartElement* element, int index) {
  if (areas) updateAreaTree(areas->get(0), element, index, areas.get());
}

// Removes the index from the tree and the name search. The cache is not touched, so callers clear
// it themselves.
void ExtendedChart::forgetCustomElement(int index) {
  if (areas) deleteElementFromAreaTree(index, *areas);
  if (names) names->removeElement(index);
}

// Takes over the element: it goes to the cache on success and is deleted when its file cannot be
// written. Returns the new index, or 0 for failure, which no custom element has.
int ExtendedChart::addCustomChartElement(IChartElement* element) {
  if (!element) return 0;
  adoptCustomElementFiles();
  const int index = -(customElementCount + 1);
  IniFile ini;
  element->writeToIni(&ini);
  if (!customFiles.save(ini, index)) {
    diag("Could not store custom element: %s\n", customFiles.pathOf(index).c_str());
    delete element;
    return 0;
  }
  // The count rises after the file is saved, so a failed save leaves the numbering as it was.
  ++customElementCount;
  placeInAreaTree(element, index);
  elementCache.addElement(index, element);
  return index;
}

int ExtendedChart::addCustomChartElementFromIni(IniFile* ini) {
  if (!ini) return 0;
  adoptCustomElementFiles();
  const int index = -(customElementCount + 1);
  return setCustomChartElementFromIni(ini, index) ? index : 0;
}

// Replaces a custom element or, for the index just past the last, adds one: with two elements, -1
// and -2 replace and -3 adds. The form is saved as given, and the ini object stays the caller's.
bool ExtendedChart::setCustomChartElementFromIni(IniFile* ini, int index) {
  if (!ini || index > -1 || index < -(customElementCount + 1)) return false;
  const bool isNew = index == -(customElementCount + 1);
  if (isNew) adoptCustomElementFiles();
  // Adopting raises the count when a file of this index exists. With two counted and "e-3.ini"
  // present, the next free index becomes -4, so a request for -3 is refused.
  if (isNew && index != -(customElementCount + 1)) {
    diag("Custom element file exists already, not overwritten: %s\n", customFiles.pathOf(index).c_str());
    return false;
  }
  // Made before saving, so a form of unknown type does not overwrite a good file.
  std::unique_ptr<IChartElement> element(createChartElementFromIni(ini));
  if (!element) {
    diag("Custom element not stored: no element type is called \"%s\"\n", ini->get("", "Type").c_str());
    return false;
  }
  if (!customFiles.save(*ini, index)) {
    diag("Could not store custom element: %s\n", customFiles.pathOf(index).c_str());
    return false;
  }
  if (isNew) {
    ++customElementCount;
  } else {
    elementCache.clear();
    // The old place and names must go before the new ones are filed, or the element would also be
    // found under its former ones.
    forgetCustomElement(index);
  }
  // The element serves just to file its place and names and is freed on return; getChartElement
  // loads it from the saved file when asked.
  placeInAreaTree(element.get(), index);
  insertInTrie(element.get(), index);
  return true;
}

// Deletes a custom element and closes the gap with the last one, which changes its index. Of five
// elements, deleting -2 renames "e-5.ini" to "e-2.ini", forgets -2 and -5 and files the moved
// element as -2. Indexes of -5 held elsewhere are no longer valid afterwards.
bool ExtendedChart::deleteCustomChartElement(int index) {
  if (index > -1 || index < -customElementCount) return false;
  const int last = -customElementCount;
  const bool moveLast = index != last;
  // Renaming the last file over the deleted one keeps the files contiguous in one step.
  if (!(moveLast ? customFiles.move(last, index) : customFiles.remove(index))) {
    diag("Could not delete custom element file: %s\n", customFiles.pathOf(index).c_str());
    return false;
  }
  // The cache may hold the deleted element under this index, and the moved one under its old
  // index.
  elementCache.clear();
  forgetCustomElement(index);
  --customElementCount;
  if (!moveLast) return true;
  forgetCustomElement(last);
  // If the moved file holds no element, its index stays counted but has no names or place.
  if (IChartElement* moved = loadCustomChartElement(index, true)) fileCustomElement(moved, index);
  return true;
}

void ExtendedChart::loadBackgrounds(std::string vendor) {
  // Descriptions from Images/ come before those from Logs/, so they are asked first for a vendor
  // found in both.
  backgrounds.load({pathOf("Images/"), pathOf("Logs/")}, vendor, [this] { keepWindowAlive(); });
}

void ExtendedChart::deleteBackgrounds() {
  if (services.textures) services.textures->clearBackgrounds();
  backgrounds.clear();
}

// Gives data sets and backgrounds the same vendors by adding empty entries on either side. A
// vendor known from backgrounds alone can then be chosen like the others, with an empty list of
// data sets.
void ExtendedChart::secureVendorPointer(const std::string& vendor) {
  for (const auto& sets : dataSets) {
    if (backgrounds.contains(sets.first)) continue;
    backgrounds.add(sets.first);
    if (sets.first == vendor) backgrounds.setCurrent(vendor);
  }
  for (const auto& group : backgrounds.getVendors()) {
    if (dataSets.count(group.first)) continue;
    DataSets& created = dataSets[group.first];
    if (group.first == vendor) currentVendor = &created;
  }
  // The position in this list is the vendor index that getVendorName and setCurrentVendor take, so
  // it is rebuilt after both sides have been evened out.
  vendorNames.clear();
  for (const auto& sets : dataSets) vendorNames.push_back(sets.first);
}

std::string ExtendedChart::getVendorName(int index) {
  return index >= 0 && index < getVendorCount() ? vendorNames[static_cast<size_t>(index)] : std::string();
}

// Compares addresses, since currentVendor points at a list within dataSets and does not carry its
// name.
std::string ExtendedChart::getCurrentVendorName() {
  for (const auto& sets : dataSets) {
    if (&sets.second == currentVendor) return sets.first;
  }
  return "n/A";
}

// -1 when no vendor is current or its name is not listed.
int ExtendedChart::getCurrentVendor() {
  const auto found = std::find(vendorNames.begin(), vendorNames.end(), getCurrentVendorName());
  return found == vendorNames.end() ? -1 : static_cast<int>(found - vendorNames.begin());
}

// Switches vendor by dropping what holds element indexes, then building it again in the order
// loadSCIs uses. The data sets of the former vendor stay open, so switching back reads no
// descriptions. An unknown index, or that of the current vendor, changes nothing.
void ExtendedChart::setCurrentVendor(int index) {
  if (index == getCurrentVendor() || index < 0 || index >= getVendorCount()) return;
  const auto found = dataSets.find(vendorNames[static_cast<size_t>(index)]);
  if (found == dataSets.end()) return;
  if (backgrounds.contains(found->first)) backgrounds.setCurrent(found->first);
  if (services.flightPlan) services.flightPlan->deleteAllProcedures();
  // The caches must be emptied before the new vendor is set, as the same index would otherwise
  // return an element of the old one.
  deleteCache();
  deleteAreaTree();
  deleteTrie();
  currentVendor = &found->second;
  buildAreaTree();
  keepWindowAlive();
  buildTrieAndLoadCustomElements();
  keepWindowAlive();
  mergeAreaTree();
}

irr::video::ITexture* ExtendedChart::getTexture(IArea::BgType kind, int area) {
  return services.textures ? services.textures->getTexture(kind, area, backgrounds) : nullptr;
}

irr::video::ITexture* ExtendedChart::getTileTexture(const OSMTileIndex& tile) {
  return services.textures ? services.textures->getTileTexture(tile, imagePath) : nullptr;
}
