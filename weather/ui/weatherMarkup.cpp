/*
 * Joins the translatable reports of one airport's cache record into a single string, each report
 * writing its own markup.
 */
#include "weatherMarkup.h"

#include "CachedFISData.h"

std::string calcAMLTranslation(const CachedFISData* record, bool showMetar, bool showTaf, bool raw,
                               const std::string& attributes) {
  if (!record) return std::string();
  std::string out;
  for (const auto type : {IChartElementReport::METAR, IChartElementReport::TAF, IChartElementReport::WINDS}) {
    const IChartElementReport* report = record->getReport(type);
    // An absent report and one that cannot be translated are both left out, with nothing in their
    // place.
    if (!report || !report->isTranslatable()) continue;
    if ((type == IChartElementReport::METAR && !showMetar) || (type == IChartElementReport::TAF && !showTaf)) continue;
    out += report->calcAMLTranslation(attributes, raw);
  }
  return out;
}
