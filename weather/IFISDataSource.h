#ifndef VANTREL_IFISDATASOURCE_H
#define VANTREL_IFISDATASOURCE_H

#include "IChartElementReport.h"

#include <list>
#include <map>
#include <string>

// A source of METAR and TAF reports that answers requests for named airports some time later.
// Polled once per frame on the main thread.
class IFISDataSource {
 public:
  enum Result { Nothing = 0, Failed = 1, ReportsReady = 2 };

  virtual ~IFISDataSource() = default;
  // Asks for the airports (identifier to element index; the source uses the identifiers). False
  // when nothing was asked or no request could start (getLastErrorMessage says why).
  virtual bool requestFISData(const std::map<std::string, int>& identifiers) = 0;
  virtual Result update() = 0;
  virtual const char* getLastErrorMessage() const = 0;
  // The reports of the last reply; the source keeps them until clear().
  virtual std::list<IChartElementReport*> getLastReports() const = 0;
  virtual void clear() = 0;
};

#endif
