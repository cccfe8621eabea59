// Reports parsed per second: METARs and TAFs of the real-report corpus, each cut into words and
// change-group lines and every group read, then the same with the decoded markup written.
#include "GroupReader.h"
#include "Metar.h"
#include "changeGroupLines.h"
#include "stringUtils.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Neighbouring literals without a comma join into one string, so each of the two TAFs is a single
// entry and the list holds eight reports. The space that ends their first part keeps two words
// apart.
const std::vector<std::string> reports = {
    "METAR KFFO 051658Z 30008KT 4SM -SN FEW014 OVC019 M05/M07 A2996 RMK AO1A SLP159 P0000 T10471072",
    "METAR EGPU 092050Z AUTO 24025G35KT 210V270 9999 SCT021/// SCT033/// 12/11 Q1005 RERA",
    "METAR LSGG 092050Z VRB01KT CAVOK 19/14 Q1022 NOSIG",
    "METAR CYUX 072200Z 31020KT 5/8SM IC BLSN SCT002 BKN060 M29/M32 A2988 RMK BLSA3SF1SC3 SLP122",
    "SPECI LTBA 131616Z 03011KT 350V110 9999 -SHRA FEW018CB BKN028 24/20 Q1011 RETSRA TEMPO -TSRA",
    "TAF EGYD 261044Z 2612/2619 06012KT 9999 FEW015 SCT040 TEMPO 2612/2619 3000 -SHSN BKN015 PROB30 TEMPO "
    "2612/2619 1000 SHSN BKN003",
    "TAF CYHD 031938Z 0320/0408 24012KT P6SM BKN012 BKN120 TEMPO 0320/0323 4SM BR OVC007 PROB30 0320/0323 2SM -FZDZ "
    "BR OVC006 FM032300 24010KT 3SM BR OVC007 TEMPO 0323/0408 P6SM NSW OVC012",
    "METAR KADM 212155Z 31008KT 1 1/4SM +VCTSRA BKN007 OVC017 22/22 A2996 RMK LTG DSNT SE AND S",
};

ReportLines linesOf(const std::string& text) {
  std::list<std::string> words;
  parseSeparatedString(words, text, " ", true);
  return changeGroupLines(words);
}

// Cutting into words and lines happens inside the timed loop, so its cost counts with the reading
// of the groups.
void BM_ReadGroups(benchmark::State& state) {
  size_t groups = 0;
  for (auto _ : state) {
    for (const std::string& report : reports) {
      const auto lines = linesOf(report);
      // Only the first three letters decide, so the SPECI report is read as a METAR too.
      const auto kind = report.compare(0, 3, "TAF") == 0 ? IChartElementReport::TAF : IChartElementReport::METAR;
      // The address comparison marks the first line of the report. It works because line is a
      // reference into lines; a copy would never match.
      for (const auto& line : lines) groups += GroupReader::readLine(line, &line == &lines.front(), kind).size();
    }
  }
  benchmark::DoNotOptimize(groups);
  // An item is one report: 1000 passes over the eight count as 8000.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * reports.size()));
}
BENCHMARK(BM_ReadGroups);

void BM_TranslateToMarkup(benchmark::State& state) {
  size_t bytes = 0;
  for (auto _ : state) {
    // Each pass builds the Metar anew from freshly cut lines, so both are timed along with the
    // markup.
    for (const std::string& report : reports) bytes += Metar(linesOf(report)).calcAMLTranslation("", false).size();
  }
  benchmark::DoNotOptimize(bytes);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * reports.size()));
}
BENCHMARK(BM_TranslateToMarkup);

}  // namespace

BENCHMARK_MAIN();
