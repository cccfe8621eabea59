#ifndef VANTREL_INTERCEPTPROCEDURE_H
#define VANTREL_INTERCEPTPROCEDURE_H

#include "AProcedure.h"

#include <memory>

// Brings the aircraft from its present position and track onto a straight line through a chart
// element (an airway segment ending there, or one of its radials), joining it at the intercept
// angle and then following it: towards the element's far side when "to" is set (the course list
// ends on courseToElement + 180), else on courseToElement. The course ends 100 m past the join.
class InterceptProcedure : public AProcedure {
 public:
  // The name of an intercept without a chart or away from any chart element.
  static constexpr const char* UNPLACED_NAME = "Intercept Procedure";

  // Through the chart's element of the index; null (and said in the log) when the chart has no such
  // element, so that no line is flown through a position that was never given.
  static std::unique_ptr<InterceptProcedure> atElement(IChartElementSource* chart, int index, double courseToElement,
                                                       double interceptOffset, bool to, IProcedureFactory* factory);
  // From a saved flight plan: the common keys, then "courseToElement", "interceptOffset" and "to",
  // taken as they are (0, 0 and false when missing or unreadable).
  InterceptProcedure(IChartElementSource* chart, const IniFile& file, const std::string& section, unsigned index,
                     IProcedureFactory* factory);

  Type getType() const override { return INTERCEPT; }
  std::string getName() const override { return name; }
  bool isLocationAltitudeMutable() const override { return true; }
  void calculateCourseList(ChartPosition position, double altitude, double heading) override;
  // "Intercept: ", the element's short label and the radial or outbound course with " (to)" or
  // " (from)"; unchanged when the chart no longer holds the element.
  void recalculateName(IChartElementSource* chart) override;
  void insertInIni(IChartElementSource* chart, IniFile* file, const std::string& section,
                   unsigned index) const override;

  // Degrees true, the line's course towards the element.
  double getCourseToElement() const { return courseToElement; }
  double getInterceptOffset() const { return interceptOffset; }
  bool isTo() const { return to; }

 private:
  InterceptProcedure(IChartElementSource* chart, IChartElement* element, int index, double courseToElement,
                     double interceptOffset, bool to, IProcedureFactory* factory);

  std::string name;
  double courseToElement = 0.0;
  double interceptOffset = 0.0;
  bool to = false;
};

#endif
