#ifndef VANTREL_CHARTFUZZHOME_H
#define VANTREL_CHARTFUZZHOME_H

// A program home in a fresh temporary folder, with a table of element
// factories and a database over an empty chart-data folder that reads the records a maker gives, shared by every input of one fuzzing
// process and built before the first (the database's world-wide area tree takes seconds). Inputs
// that are files are written into it.

#include "ExtendedChart.h"
#include "FuzzSupport.h"
#include "IChartElementFactory.h"
#include "IPathResolver.h"
#include "SampleElementFactories.h"
#include "diagnostics.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ChartFuzzHome : public IPathResolver {
 public:
  // The factories outlive the home; an empty maker reads the program's own records.
  ChartFuzzHome(const std::vector<IChartElementFactory*>& factories, decltype(ChartServices::makeRecord) makeRecord) {
    setDiagnosticsSink([](const std::string&) {});
    char folder[] = "/tmp/chart-fuzz-XXXXXX";
    home = mkdtemp(folder);
    std::filesystem::create_directories(home + "/data");
    std::filesystem::create_directories(home + "/ChartData/set");
    ChartServices services;
    services.paths = this;
    services.factories = factories;
    services.makeRecord = std::move(makeRecord);
    chart = std::make_unique<ExtendedChart>(false, nullptr, 64, services);
  }
  ~ChartFuzzHome() override { std::filesystem::remove_all(home); }

  std::string getAbsolutePath(std::string path) const override {
    return !path.empty() && path[0] == '/' ? path : home + "/" + path;
  }

  // Replaces the file (relative to the home) by the bytes and returns its path.
  std::string write(const std::string& relative, const uint8_t* data, size_t size) const {
    const std::string path = home + "/" + relative;
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    return path;
  }

  // The chart-data folder that relative data-set locations lie in.
  std::string chartDataFolder() const { return getAbsolutePath("ChartData/"); }

  std::string home;
  std::unique_ptr<ExtendedChart> chart;
};

// The home of the targets whose records are all sample records.
inline ChartFuzzHome& chartFuzzHome() {
  static const SampleElementFactories samples;
  static ChartFuzzHome instance(samples.table(), SampleElementFactories::makeRecord);
  return instance;
}

inline const FuzzSetUp chartFuzzHomeSetUp([] { chartFuzzHome(); });

#endif
