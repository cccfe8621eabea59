#ifndef VANTREL_CACHEDFISDATA_H
#define VANTREL_CACHEDFISDATA_H

#include "IChartElementReport.h"

// The weather reports of one airport: at most one of each kind, owned by the record, and the time
// (program clock, seconds) it was last filled or asked for.
class CachedFISData {
 public:
  // Reports older than this are asked for again.
  static constexpr double validSeconds = 300.0;

  explicit CachedFISData(double time) : time(time) {}
  virtual ~CachedFISData();
  CachedFISData(const CachedFISData&) = delete;
  CachedFISData& operator=(const CachedFISData&) = delete;

  bool isValid(double now) const { return now - time < validSeconds; }
  // Empties every slot; the time stays.
  void deleteReports();
  IChartElementReport* getReport(IChartElementReport::Type type) const;
  // Takes the report into the slot of its kind and sets the time; true when it replaced one.
  bool replaceReport(IChartElementReport* report, double time);
  bool empty() const;
  bool isAnyTranslatable() const;
  void setTime(double t) { time = t; }
  double getTime() const { return time; }

 private:
  IChartElementReport* reports[IChartElementReport::typeCount] = {};
  double time;
};

#endif
