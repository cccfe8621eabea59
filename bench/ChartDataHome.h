#ifndef VANTREL_CHARTDATAHOME_H
#define VANTREL_CHARTDATAHOME_H

#include "ChartPosition.h"
#include "ChartServices.h"
#include "IPathResolver.h"
#include "SampleElementFactories.h"

#include <functional>
#include <string>

// A data folder for the navigation database benchmarks: data/data.ini naming the vendor, the
// ChartData folder and the database services that resolve paths into the folder and make every
// record type with the sample factories. A new folder is made under /tmp and removed with the object; an
// existing one is only used.
class ChartDataHome : public IPathResolver {
 public:
  ChartDataHome();
  explicit ChartDataHome(std::string existing);
  ~ChartDataHome() override;
  ChartDataHome(const ChartDataHome&) = delete;
  ChartDataHome& operator=(const ChartDataHome&) = delete;

  std::string getAbsolutePath(std::string path) const override;
  const std::string& getFolder() const { return folder; }
  // What a database over the home is given: it reads sample records.
  const ChartServices& getServices() const { return services; }

  // Writes the records as data set "ChartData/<name>" with its description, every fifth an
  // airport and the others waypoints, each named by benchIdentifier.
  void install(const std::string& vendor, const std::string& name, int records,
               const std::function<ChartPosition(int)>& positionOf);

 private:
  std::string folder;
  bool owned;
  SampleElementFactories factories;
  ChartServices services;
};

// ICAO-like identifiers: "E" and four letters from the record number, so that from 456,976 records
// on they repeat, as identifiers do world-wide.
std::string benchIdentifier(int record);

#endif
