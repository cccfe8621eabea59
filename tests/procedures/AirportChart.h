#ifndef VANTREL_TEST_AIRPORTCHART_H
#define VANTREL_TEST_AIRPORTCHART_H

// A chart of real element records around the fixture's origin, for the approaches and intercepts:
// airport 0 "LSZX" (1500 ft) with runway 0, 09L/27R, 2 km along 090 through the origin, and runway
// 1, 18/36; airport 1 "LSZN" (400 ft) 20 km east with one runway 36/18; then what the test adds.

#include "AirportElement.h"
#include "AirwayElement.h"
#include "ElementRecordFactories.h"
#include "IPilotMessages.h"
#include "NDBElement.h"
#include "ProcedureFixture.h"
#include "Runway.h"
#include "navdb/ChartHome.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// A runway through the centre along the direction (end 0 landed on in it), thresholds 1 km either
// side and stored.
inline Runway runwayThrough(double x, double z, int direction, const std::string& name0, const std::string& name1) {
  Runway runway;
  const double b = direction / DEGREES_PER_RADIAN;
  runway.direction = direction;
  runway.length = 6562;
  runway.name0 = name0;
  runway.name1 = name1;
  runway.threshold0 = offset(x - 1000 * std::sin(b), z - 1000 * std::cos(b));
  runway.threshold1 = offset(x + 1000 * std::sin(b), z + 1000 * std::cos(b));
  runway.threshold0Known = runway.threshold1Known = true;
  runway.accuracy = 3;
  return runway;
}

class AirportChart {
 public:
  AirportChart() {
    home.services.factories = recordFactories.table();
    home.services.makeRecord = nullptr;  // the program's own records
    add("LSZX", offset(0, 0), 1500, {runwayThrough(0, 0, 90, "09L", "27R"), runwayThrough(0, 0, 180, "18", "36")});
    add("LSZN", offset(20000, 0), 400, {runwayThrough(20000, 0, 0, "36", "18")});
  }

  AirportElement& add(const std::string& ident, const ChartPosition& at, int elevation, std::vector<Runway> runways) {
    auto* airport = new AirportElement();
    records.push_back(std::unique_ptr<IChartElement>(airport));
    airport->ident = airport->name = ident;
    airport->position = at;
    airport->elevation = elevation;
    airport->accuracy = 3;
    airport->runways = std::move(runways);
    return *airport;
  }
  // Any other record, appended; its index is the count before it.
  template <typename Record>
  Record& add(std::unique_ptr<Record> record) {
    Record& added = *record;
    records.push_back(std::move(record));
    return added;
  }
  // An NDB record of the identifier at the position.
  void addNdb(const std::string& identifier, const ChartPosition& at) {
    auto ndb = std::make_unique<NDBElement>();
    ndb->identifier = identifier;
    ndb->name = identifier;
    ndb->position = at;
    add(std::move(ndb));
  }
  void addAirway(const std::string& name, const ChartPosition& start, const ChartPosition& end) {
    auto segment = std::make_unique<AirwayElement>();
    segment->name = name;
    segment->start = start;
    segment->end = end;
    add(std::move(segment));
  }
  AirportElement& airport(size_t i) { return dynamic_cast<AirportElement&>(*records.at(i)); }

  // Writes the airports as they stand now and opens the chart over them.
  ExtendedChart* open() {
    chart.reset();
    ChartDataSetWriter writer(home.path("ChartData/airports"));
    for (const auto& record : records) writer.add(record.get());
    EXPECT_TRUE(writer.finish());
    home.describe("airports", "V", "airports");
    chart = home.open();
    return chart.get();
  }

  ChartHome home;
  ElementRecordFactories recordFactories;
  std::vector<std::unique_ptr<IChartElement>> records;
  std::unique_ptr<ExtendedChart> chart;
};

// The message area as a map of owner to the message it shows.
class ShownMessages : public IPilotMessages {
 public:
  void showUntilRemoved(const void* owner, const std::string& text) override { shown[owner] = text; }
  void showFor(const void* owner, const std::string& text, int durationMs) override {
    shown[owner] = text;
    durations[owner] = durationMs;
  }
  void remove(const void* owner) override { shown.erase(owner); }

  std::map<const void*, std::string> shown;
  std::map<const void*, int> durations;
};

#endif
