// ElementOffsets.dat and Elements.dat of one data set: the first byte tells how many of the
// following bytes (in units of 4) form the offset table, the rest is the record file. Every record
// the table names is read, and one that gives no element although the program makes records of
// the type its first four bytes name (read here by hand) makes the data set count as damaged, so
// that it is told rather than silently missing.

#include "ChartFuzzHome.h"
#include "IniFile.h"
#include "SubChart.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// The type a record's first four bytes name, read from the two files by hand; -1 when the table or
// the record is too short to say.
int32_t typeNamedByRecord(const uint8_t* table, size_t tableSize, const uint8_t* records, size_t recordsSize,
                          unsigned int record) {
  const size_t entry = 8 + size_t{record} * 4;
  if (tableSize < entry + 4) return -1;
  uint32_t start = 0;
  std::memcpy(&start, table + entry, 4);
  if (recordsSize < 4 || start > recordsSize - 4) return -1;
  int32_t type = -1;
  std::memcpy(&type, records + start, 4);
  return type;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  ChartFuzzHome& home = chartFuzzHome();
  const size_t tableSize = std::min<size_t>(size - 1, static_cast<size_t>(data[0]) * 4);
  const uint8_t* table = data + 1;
  const uint8_t* records = data + 1 + tableSize;
  const size_t recordsSize = size - 1 - tableSize;
  home.write("ChartData/set/ElementOffsets.dat", table, tableSize);
  home.write("ChartData/set/Elements.dat", records, recordsSize);
  IniFile description;
  description.set("", "Location", "set");
  SubChart set(home.chart.get(), &description, 3, home.chartDataFolder());
  for (unsigned int i = 0; i < set.getElementCount() && i < 256; ++i) {
    std::unique_ptr<IChartElement> element(set.loadChartElement(static_cast<int>(i)));
    if (element) {
      element->getAreaDefiningPointCount();
      continue;
    }
    const int32_t type = typeNamedByRecord(table, tableSize, records, recordsSize, i);
    const bool made = IChartElement::isType(type) &&
                      std::unique_ptr<IChartElement>(home.chart->makeRecord(static_cast<IChartElement::Type>(type), &set));
    if (made && set.getDamage().empty()) fuzzFailure("a record that cannot be read leaves its data set whole");
  }
  return 0;
}
