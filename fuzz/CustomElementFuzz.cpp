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
#include <filesystem>
#include <list>
#include <string>
#include <vector>

namespace {

ChartFuzzHome& recordHome() {
  static const ElementRecordFactories records;
  static ChartFuzzHome instance(records.table(), nullptr);
  return instance;
}

const FuzzSetUp homeSetUp([] { std::filesystem::create_directories(recordHome().home + "/customElements"); });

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
