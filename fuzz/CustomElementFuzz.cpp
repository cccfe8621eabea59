// Custom chart element files, read as the database adopts the files of its custom elements: the ini
// form of any element type, which its "Type" names. A file counts as an element file whatever it
// holds; it yields an element exactly when its type is one the database knows. Such an element
// must be found under each of its names, write an ini form that settles when read back, and once
// deleted leave neither its file nor its names behind.
#include "ChartFuzzHome.h"
#include "ChartRecordFuzzHarness.h"
#include "ElementRecordFactories.h"
#include "FuzzSupport.h"
#include "IChartElement.h"
#include "IniFile.h"
#include "Trie.h"
#include "stringUtils.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <list>
#include <string>
#include <vector>

namespace {

ChartFuzzHome& recordHome() {
  static const ElementRecordFactories records;
  static ChartFuzzHome instance(records.table());
  return instance;
}

const FuzzSetUp homeSetUp([] { std::filesystem::create_directories(recordHome().home + "/customElements"); });

// A list count as the readers take it: 1 to the limit, anything else none.
size_t statedCount(const IniFile& ini, const std::string& section, const std::string& key, int limit) {
  const int count = std::atoi(ini.get(section, key).c_str());
  return count > 0 && count <= limit ? static_cast<size_t>(count) : 0;
}

size_t statedEntries(const IniFile& ini) {
  const std::string& type = ini.get("", "Type");
  if (type == "AIRSPACE") return statedCount(ini, "", "VCount", 100000);
  if (type == "GROUNDGEOMETRY") return statedCount(ini, "", "posCount", 100000);
  if (type != "AIRPORT") return 0;
  const size_t runways = statedCount(ini, "", "RunCnt", 1000);
  size_t entries = runways;
  for (size_t i = 0; i < runways; ++i) {
    const std::string section = "Run" + std::to_string(i);
    entries += statedCount(ini, section, "App0Cnt", 1000) + statedCount(ini, section, "App1Cnt", 1000);
  }
  const size_t services = statedCount(ini, "", "FreqCnt", 1000);
  for (size_t k = 0; k < services; ++k) entries += 1 + statedCount(ini, "Freq" + std::to_string(k), "Count", 1000);
  return entries;
}

// The list counts of a file are taken as stated, and an airport's multiply: a few bytes can state
// hundreds of thousands of entries (millions for an airport), each built, placed and written in
// full. That slow path of the readers is known and reported; until they bound their totals by the
// file's size, files that state more entries than they have bytes are left out here, so that they
// hide no other finding.
bool statesMoreThanItHolds(const std::string& bytes) {
  IniFile ini;
  ini.setFromString(bytes);
  return statedEntries(ini) > bytes.size();
}

bool isElementType(const std::string& word) {
  for (int type = 0; type < IChartElement::TYPE_COUNT; ++type)
    if (IChartElement::getDescriptorWord(type) == word) return true;
  return false;
}

// The names the element is filed under (names too long for the name search are not).
std::vector<std::string> searchNames(IChartElement& element) {
  std::vector<std::string> names;
  for (int i = 0; i < element.getTrieInsertionNameCount(); ++i) {
    const std::string name = convertStringToUpper(element.getTrieInsertionName(i));
    if (name.size() <= static_cast<size_t>(Trie::MAX_NAME_LENGTH)) names.push_back(name);
  }
  return names;
}

bool finds(ExtendedChart& chart, const std::string& name, int index) {
  const std::list<int> found = chart.getMatchingChartElements(name, 0);
  return std::find(found.begin(), found.end(), index) != found.end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (statesMoreThanItHolds(std::string(reinterpret_cast<const char*>(data), size))) return 0;
  const InputTimeLimit time;
  ChartFuzzHome& home = recordHome();
  ExtendedChart& chart = *home.chart;
  const std::string path = home.write("customElements/e-1.ini", data, size);
  chart.buildTrieAndLoadCustomElements();
  time.check("adopting a custom element file");
  if (chart.getCustomElementCount() != 1) fuzzFailure("a custom element file not counted");

  IChartElement* element = chart.getChartElement(-1);
  if ((element != nullptr) != isElementType(IniFile(path).get("", "Type")))
    fuzzFailure("an element from a file of no known type, or none from one of a known type");
  std::vector<std::string> names;
  if (element) {
    names = searchNames(*element);
    for (const std::string& name : names)
      if (!finds(chart, name, -1)) fuzzFailure("a custom element not found under its name: " + name);
    // Ground geometry writes no "Type"; its editor adds it before the form is stored.
    const std::string& type = IChartElement::getDescriptorWord(element->getType());
    chartrecordfuzz::checkIniForm(*element, [&chart, &type](IniFile* ini) {
      if (!ini->isAvailable("", "Type")) ini->set("", "Type", type);
      return chart.createChartElementFromIni(ini);
    });
  }

  if (!chart.deleteCustomChartElement(-1)) fuzzFailure("a custom element could not be deleted");
  if (chart.getCustomElementCount() != 0 || std::filesystem::exists(path) || chart.getChartElement(-1))
    fuzzFailure("a deleted custom element left its file or itself behind");
  for (const std::string& name : names)
    if (finds(chart, name, -1)) fuzzFailure("a deleted custom element still found under its name: " + name);
  time.check("using a custom element");
  return 0;
}
