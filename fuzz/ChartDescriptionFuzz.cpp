// A ".sci" description: its location must stay inside the chart data and the data set it names
// must open without harm.

#include "ChartFuzzHome.h"
#include "IniFile.h"
#include "SubChart.h"

#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ChartFuzzHome& home = chartFuzzHome();
  IniFile description;
  description.setFromString(std::string(reinterpret_cast<const char*>(data), size).c_str());
  SubChart set(&home.context, home.chart.get(), &description, 0);
  for (unsigned int i = 0; i < set.getElementCount() && i < 16; ++i) {
    std::unique_ptr<IChartElement> element(set.loadChartElement(static_cast<int>(i)));
  }
  return 0;
}
