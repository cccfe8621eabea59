#ifndef VANTREL_TEST_REALRECORDS_H
#define VANTREL_TEST_REALRECORDS_H

#include "ChartServices.h"
#include "SampleElementFactories.h"
#include "emptyRecord.h"

#include <algorithm>
#include <vector>

// A maker of the database's records: the program's own record for the listed types, the sample
// record for the other types.
inline decltype(ChartServices::makeRecord) realRecordsFor(std::vector<IChartElement::Type> types) {
  return [types](IChartElement::Type type, IIndexCorrectionCallback* callback) {
    return std::find(types.begin(), types.end(), type) != types.end()
               ? makeEmptyRecord(type)
               : SampleElementFactories::makeRecord(type, callback);
  };
}

#endif
