// ElementOffsets.dat and Elements.dat of one data set: the first byte tells how many of the
// following bytes (in units of 4) form the offset table, the rest is the record file. Every record
// the table names is read.

#include "ChartFuzzHome.h"
#include "IniFile.h"
#include "SubChart.h"

#include <algorithm>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  ChartFuzzHome& home = chartFuzzHome();
  const size_t tableSize = std::min<size_t>(size - 1, static_cast<size_t>(data[0]) * 4);
  home.write("ChartData/set/ElementOffsets.dat", data + 1, tableSize);
  home.write("ChartData/set/Elements.dat", data + 1 + tableSize, size - 1 - tableSize);
  IniFile description;
  description.set("", "Location", "set");
  SubChart set(home.chart.get(), &description, 3, home.chartDataFolder());
  for (unsigned int i = 0; i < set.getElementCount() && i < 256; ++i) {
    std::unique_ptr<IChartElement> element(set.loadChartElement(static_cast<int>(i)));
    if (element) element->getAreaDefiningPointCount();
  }
  return 0;
}
