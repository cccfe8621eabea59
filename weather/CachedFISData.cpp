/*
 * Owns one airport's reports in an array indexed by report kind, where null marks an empty slot;
 * replacing, clearing and destroying the record delete what the slots held.
 */
#include "CachedFISData.h"

CachedFISData::~CachedFISData() {
  deleteReports();
}

void CachedFISData::deleteReports() {
  for (IChartElementReport*& report : reports) {
    delete report;
    report = nullptr;
  }
}

IChartElementReport* CachedFISData::getReport(IChartElementReport::Type type) const {
  return type >= 0 && type < IChartElementReport::typeCount ? reports[type] : nullptr;
}

bool CachedFISData::replaceReport(IChartElementReport* report, double t) {
  // The report must not be null, nor the one already in the slot, which is deleted before the new
  // one is stored.
  IChartElementReport*& slot = reports[report->getType()];
  const bool replaced = slot != nullptr;
  delete slot;
  slot = report;
  time = t;
  return replaced;
}

bool CachedFISData::empty() const {
  for (const IChartElementReport* report : reports) {
    if (report) return false;
  }
  return true;
}

bool CachedFISData::isAnyTranslatable() const {
  for (const IChartElementReport* report : reports) {
    if (report && report->isTranslatable()) return true;
  }
  return false;
}
