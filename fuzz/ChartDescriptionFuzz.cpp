// A ".sci" description, checked against the location rule the database applies: a data set it
// accepts lies in a relative location below the chart data that never climbs out with "..", or in
// an absolute folder that holds both record files; a refused one holds no records. An accepted
// set's records are read without harm.

#include "ChartDataSetWriter.h"
#include "ChartFuzzHome.h"
#include "FuzzSupport.h"
#include "IniFile.h"
#include "SamplePointElement.h"
#include "SubChart.h"

#include <sys/stat.h>

#include <memory>
#include <string>

namespace {

// A data set of two records in the folder "set" of the chart data, for the locations that name it.
const FuzzSetUp dataSet([] {
  ChartDataSetWriter writer(chartFuzzHome().home + "/ChartData/set");
  SamplePointElement airport(IChartElement::AIRPORT, "EDDF", {{8.57, 50.03}});
  SamplePointElement mark(IChartElement::MARK, "HOME", {{11.0, 47.5}, {11.1, 47.6}}, 0, 1);
  writer.add(&airport);
  writer.add(&mark);
  if (!writer.finish()) fuzzFailure("the data set of the locations could not be written");
});

bool isRegularFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool hasParentComponent(const std::string& path) {
  const std::string framed = "/" + path + "/";
  return framed.find("/../") != std::string::npos;
}

void checkLocation(const SubChart& set, const std::string& location, const std::string& chartData) {
  if (!set.isUsable()) {
    if (set.getElementCount() != 0) fuzzFailure("a refused data set that holds records");
    return;
  }
  if (location.empty() || hasParentComponent(location)) fuzzFailure("a location with \"..\" accepted: " + location);
  const std::string& folder = set.getLocation();
  if (location[0] != '/') {
    std::string expected = chartData + location;
    if (expected.back() == '/') expected.pop_back();
    if (folder != expected) fuzzFailure("a relative location outside the chart data: " + folder);
    return;
  }
  if (!isRegularFile(folder + "/ElementOffsets.dat") || !isRegularFile(folder + "/Elements.dat"))
    fuzzFailure("an absolute location without record files accepted: " + folder);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ChartFuzzHome& home = chartFuzzHome();
  IniFile description;
  description.setFromString(reinterpret_cast<const char*>(data), size);
  SubChart set(home.chart.get(), &description, 0, home.chartDataFolder());
  checkLocation(set, description.get("", "Location"), home.home + "/ChartData/");
  for (unsigned int i = 0; i < set.getElementCount() && i < 16; ++i) {
    std::unique_ptr<IChartElement> element(set.loadChartElement(static_cast<int>(i)));
  }
  return 0;
}
