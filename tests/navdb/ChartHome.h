/*
 * Gives the database tests a complete program home on disk and short ways to fill it. A test
 * installs data sets, custom elements and the preferred vendor, sets further services if it needs
 * them, and only then calls open(), as the chart reads the home while it is constructed. The free
 * functions build sample records and their ini form and read the name back from a served element.
 */
#ifndef VANTREL_TEST_CHARTHOME_H
#define VANTREL_TEST_CHARTHOME_H

#include "ChartDataSetWriter.h"
#include "ChartServices.h"
#include "ExtendedChart.h"
#include "HomePaths.h"
#include "IniFile.h"
#include "SampleElementFactories.h"
#include "SamplePointElement.h"
#include "TempDir.h"

#include <memory>
#include <string>
#include <vector>

// A program home in a temporary folder (data/data.ini, ChartData/, customElements/) with database
// services that resolve paths into it and know the sample factories, a database that reads sample records, and helpers to install data sets written by the tool.
class ChartHome {
 public:
  // paths takes the folder of tmp, so tmp must stay declared before it. The empty data.ini keeps
  // an ordinary opening from reporting a missing file.
  ChartHome() : paths(tmp.path()) {
    services.paths = &paths;
    services.factories = factories.table();
    services.makeRecord = SampleElementFactories::makeRecord;
    tmp.write("data/data.ini", "");
    tmp.write("ChartData/.keep", "");
  }

  std::string path(const std::string& relative) const { return tmp.file(relative); }

  // Replaces the whole of data.ini, so anything a test wrote there before is lost.
  void preferVendor(const std::string& vendor) { tmp.write("data/data.ini", "Vendor = " + vendor + "\n"); }

  // Writes the records as data set folder ChartData/<folder> with the description <folder>.sci.
  void installDataSet(const std::string& folder, const std::string& vendor,
                      const std::vector<SamplePointElement>& records, const std::string& sciName = "") {
    ChartDataSetWriter writer(path("ChartData/" + folder));
    // Copies each record, because add takes a pointer to a record it may change and the list is
    // const.
    for (SamplePointElement record : records) writer.add(&record);
    ASSERT_TRUE(writer.finish());
    describe(sciName.empty() ? folder : sciName, vendor, folder);
  }

  void describe(const std::string& sciName, const std::string& vendor, const std::string& location) {
    ASSERT_TRUE(ChartDataSetWriter::writeDescription(path("ChartData/" + sciName + ".sci"), vendor, sciName, 7,
                                                     location));
  }

  // Custom indices are negative, so -1 gives the file e-1.ini.
  void writeCustom(int index, const std::string& iniText) {
    tmp.write("customElements/e" + std::to_string(index) + ".ini", iniText);
  }

  std::unique_ptr<ExtendedChart> open(IProgressCallback* progress = nullptr, int cacheSize = 100000) {
    return std::make_unique<ExtendedChart>(true, progress, cacheSize, services);
  }

  TempDir tmp;
  HomePaths paths;
  SampleElementFactories factories;
  ChartServices services;
};

inline SamplePointElement airport(const std::string& name, double longitude, double latitude, uint8_t flags = 0) {
  return SamplePointElement(IChartElement::AIRPORT, name, {{longitude, latitude}}, flags);
}

inline SamplePointElement mark(const std::string& name, double longitude, double latitude) {
  return SamplePointElement(IChartElement::MARK, name, {{longitude, latitude}});
}

inline std::string markIni(const std::string& name, double longitude, double latitude) {
  return "Type = MARK\nname = " + name + "\npointCount = 1\nlon0 = " + std::to_string(longitude) +
         "\nlat0 = " + std::to_string(latitude) + "\n";
}

// The cast is unchecked and right only for elements made by the sample factories or by the tests
// themselves. Null gives "(none)", so a failed comparison prints instead of crashing.
inline std::string nameOf(IChartElement* element) {
  return element ? static_cast<SamplePointElement*>(element)->getName() : "(none)";
}

#endif
