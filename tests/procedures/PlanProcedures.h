/*
 * Gives plan tests courses they can predict and procedures they can recognise. Each course has
 * just two points, a counter shows how often it was built, and the label is saved with the common
 * keys, so that a procedure read back through the factory can be matched with the one written.
 */
#ifndef VANTREL_TEST_PLANPROCEDURES_H
#define VANTREL_TEST_PLANPROCEDURES_H

// Procedures for flight plan tests: a named procedure flying straight from where it starts to its
// location, and the factory that makes and rebuilds them.

#include "ProcedureFixture.h"

#include <memory>
#include <string>

class StraightTo : public AProcedure {
 public:
  StraightTo(std::string label, ChartPosition target, IProcedureFactory* factory = nullptr)
      : AProcedure(factory), label(std::move(label)) {
    locationType = FREE_LOCATION;
    location = target;
  }
  // Reads the label under the same key that insertInIni writes; change both together.
  StraightTo(IChartElementSource* chart, const IniFile& file, const std::string& section, unsigned index,
             IProcedureFactory* factory)
      : AProcedure(chart, factory, file, section, index), label(file.get(section, keyPrefix(index) + "label")) {}

  Type getType() const override { return DIRECT; }
  std::string getName() const override { return label; }
  // Both points take the altitude and heading passed in, so the course is level and its bearing
  // need not point at the location.
  void calculateCourseList(ChartPosition start, double altitude, double heading) override {
    CourseElement from{start, altitude, heading, false};
    CourseElement to{location, altitude, heading, false};
    setCourse({from, to});
    ++builds;
  }
  void insertInIni(IChartElementSource* chart, IniFile* file, const std::string& section,
                   unsigned index) const override {
    AProcedure::insertInIni(chart, file, section, index);
    file->set(section, keyPrefix(index) + "label", label);
  }
  // Moves the location only: the course still ends at the old place until calculateCourseList runs
  // again.
  void place(int index, ChartPosition at) {
    locationType = CHART_ELEMENT_LOCATION;
    locationChartIndex = index;
    location = at;
  }

  std::string label;
  int builds = 0;
};

class StraightFactory : public FixtureFactory {
 public:
  explicit StraightFactory(std::string name = "Straight") : name(std::move(name)) {}
  std::string getName() const override { return name; }
  IProcedure::Type getType() const override { return IProcedure::DIRECT; }
  std::unique_ptr<IProcedure> CreateFromIni(IChartElementSource* chart, const IniFile& file, const std::string& section,
                                            unsigned index) override {
    return std::make_unique<StraightTo>(chart, file, section, index, this);
  }
  // Returns the concrete type, so tests reach place and builds without a cast.
  std::unique_ptr<StraightTo> make(const std::string& label, ChartPosition at) {
    return std::make_unique<StraightTo>(label, at, this);
  }

  std::string name;
};

#endif
