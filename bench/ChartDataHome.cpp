/*
 * Sets up a chart data folder and fills it with made-up records. Both constructors go through the
 * one taking a folder, which wires the services; the default one then takes ownership if a new
 * folder could be made. install writes the vendor file, the records and last the description.
 */
#include "ChartDataHome.h"

#include "ChartDataSetWriter.h"
#include "SamplePointElement.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// Gives an empty string when no folder could be made; the object then owns nothing, and the
// destructor removes nothing.
std::string makeFolder() {
  char pattern[] = "/tmp/navdb-bench-XXXXXX";
  const char* made = mkdtemp(pattern);
  return made ? made : "";
}

}  // namespace

ChartDataHome::ChartDataHome() : ChartDataHome(makeFolder()) {
  owned = !folder.empty();
  if (!owned) return;
  std::filesystem::create_directories(folder + "/data");
  std::filesystem::create_directories(folder + "/ChartData");
}

ChartDataHome::ChartDataHome(std::string existing) : folder(std::move(existing)), owned(false) {
  // Points to this very object, so a copy would still resolve paths through the original; copying
  // is therefore deleted.
  services.paths = this;
  services.factories = factories.table();
  services.makeRecord = SampleElementFactories::makeRecord;
}

ChartDataHome::~ChartDataHome() {
  if (owned) std::filesystem::remove_all(folder);
}

std::string ChartDataHome::getAbsolutePath(std::string path) const {
  return !path.empty() && path[0] == '/' ? path : folder + "/" + path;
}

void ChartDataHome::install(const std::string& vendor, const std::string& name, int records,
                            const std::function<ChartPosition(int)>& positionOf) {
  std::ofstream(folder + "/data/data.ini") << "Vendor = " << vendor << "\n";
  ChartDataSetWriter writer(folder + "/ChartData/" + name);
  for (int i = 0; i < records; ++i) {
    // Records 0, 5, 10 and so on are airports.
    SamplePointElement record(i % 5 == 0 ? IChartElement::AIRPORT : IChartElement::WAYPOINT, benchIdentifier(i),
                              {positionOf(i)});
    writer.add(&record);
  }
  writer.finish();
  ChartDataSetWriter::writeDescription(folder + "/ChartData/" + name + ".sci", vendor, name, 1, name);
}

std::string benchIdentifier(int record) {
  std::string name = "E";
  // The lowest base-26 digit comes first: record 1 gives EBAAA, and record 27, which is 1 + 1 *
  // 26, gives EBBAA.
  for (int i = 0, n = record; i < 4; ++i, n /= 26) name += static_cast<char>('A' + n % 26);
  return name;
}
