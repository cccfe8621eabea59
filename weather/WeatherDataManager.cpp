/*
 * Keeps weather reports per airport and decides when to ask for new ones. Reports come in two
 * ways, as uplink text through addTextFISData and as replies to a search through request, send,
 * update and takeReply; both meet in addReport, which stores a copy under the airport's element
 * index. pending links the identifiers asked for to those indexes from send until update sees the
 * request end. update has to be called regularly, since it also sends the delayed notices to the
 * panels.
 */
#include "WeatherDataManager.h"

#include "GroupReader.h"
#include "Metar.h"
#include "Taf.h"
#include "WindsReport.h"
#include "changeGroupLines.h"
#include "diagnostics.h"
#include "stringUtils.h"
#include "timing.h"

namespace {

constexpr int initialCapacity = 1000;
// A large request raises the capacity up to this, never further.
constexpr int capacityLimit = 2000;

}  // namespace

WeatherDataManager::WeatherDataManager(std::unique_ptr<IFISDataSource> source, Services services)
    : source(std::move(source)), services(std::move(services)), cache(initialCapacity) {}

WeatherDataManager::~WeatherDataManager() = default;

void WeatherDataManager::addTextFISData(const std::string& text) {
  std::list<std::string> words;
  parseSeparatedString(words, text, " \n\t\r", true);
  // The code below reads the second word unchecked, so a kind without a station has to stop here.
  if (words.size() < 2) return;
  const std::string kind = words.front();
  const std::string station = *std::next(words.begin());
  if (kind == "METAR" || kind == "SPECI" || kind == "TAF" || kind == "TAF.AMD") {
    // "TAF AMD EGDM ... CNL": the station follows the amendment word; an amendment that cancels a
    // forecast must replace it.
    const auto identifier = GroupReader::stationOf(words);
    const int index = identifier == words.end() ? noElement : services.findAirport(*identifier);
    if (index == noElement) return;
    const ReportLines lines = changeGroupLines(words);
    if (kind.compare(0, 3, "TAF") == 0) {
      addReport(index, Taf(lines), getSecs());
    } else {
      addReport(index, Metar(lines), getSecs());
    }
    return;
  }
  if (kind != "WINDS") return;
  const std::string icao = services.icaoForIATA ? services.icaoForIATA(station) : std::string();
  const int index = icao.empty() ? noElement : services.findAirport(icao);
  if (index == noElement) return;
  addReport(index, WindsReport(icao, words), getSecs());
}

void WeatherDataManager::addReport(int elementIndex, const IChartElementReport& report, double time) {
  dataChanged = true;
  CachedFISData* record = lookUp(elementIndex);
  if (!record) {
    record = new CachedFISData(time);
    cache.addElement(elementIndex, record);
  }
  newReportKind = !record->replaceReport(report.newCopy(), time);
}

CachedFISData* WeatherDataManager::getCachedFISData(int elementIndex) {
  return lookUp(elementIndex);
}

CachedFISData* WeatherDataManager::lookUp(int elementIndex) {
  // The cache gives the address of its stored pointer, so it has to be tested before it is
  // followed.
  CachedFISData** found = cache.find(elementIndex);
  return found ? *found : nullptr;
}

WeatherDataManager::Step WeatherDataManager::update() {
  const double now = getSecs();
  Step step = Step::Nothing;
  switch (source->update()) {
    case IFISDataSource::Failed:
      lastError = source->getLastErrorMessage();
      forgetUnanswered();
      step = Step::Failed;
      break;
    case IFISDataSource::ReportsReady:
      takeReply(now);
      step = Step::ReplyTaken;
      break;
    case IFISDataSource::Nothing: break;
  }
  // Only now may pending go: takeReply and forgetUnanswered read it above.
  if (step != Step::Nothing) {
    requestInProgress = false;
    pending.clear();
  }
  // Runs on every call, so uplink reports are announced without any request.
  notifyIfDue(now);
  return step;
}

void WeatherDataManager::takeReply(double now) {
  for (IChartElementReport* report : source->getLastReports()) {
    const auto asked = pending.find(report->getIdentifier());
    if (asked == pending.end()) {
      diag("Error: Unknown identifier in weather reply: %s\n", report->getIdentifier().c_str());
      continue;
    }
    // The copy made there lets the source drop its own reports after the loop.
    addReport(asked->second, *report, now);
  }
  source->clear();
}

// A failed request is asked again at the next search, not only after 300 s.
void WeatherDataManager::forgetUnanswered() {
  for (const auto& entry : pending) {
    CachedFISData* record = lookUp(entry.second);
    // A record filled by the uplink in the meantime stays.
    if (record && record->empty()) cache.erase(entry.second);
  }
}

void WeatherDataManager::notifyIfDue(double now) {
  // Until the spacing has passed dataChanged stays set, so a burst of reports ends in one later
  // notice.
  if (!dataChanged || now - lastNotification <= notificationSpacingSeconds) return;
  dataChanged = false;
  lastNotification = now;
  if (services.notifyPanels) services.notifyPanels(newReportKind);
}

std::list<WeatherDataManager::Requested> WeatherDataManager::airportsNamedIn(const std::string& text) const {
  std::list<Requested> out;
  std::string word;
  // The added space ends the last word: without it the second name in "eddm, eddf" would never be
  // looked up.
  const std::string upper = convertStringToUpper(text) + " ";
  for (const char c : upper) {
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
      word += c;
      continue;
    }
    if (word.empty()) continue;
    const int index = services.findAirport(word);
    if (index != noElement) out.emplace_back(index, word);
    word.clear();
  }
  return out;
}

WeatherDataManager::Ask WeatherDataManager::request(const std::list<Requested>& elements) {
  if (requestInProgress) return Ask::Busy;
  requested = elements;
  return send();
}

WeatherDataManager::Ask WeatherDataManager::send() {
  const double now = getSecs();
  pending.clear();
  cache.grow(static_cast<int>(requested.size()), capacityLimit);
  for (const auto& [index, identifier] : requested) {
    CachedFISData* record = lookUp(index);
    if (record && record->isValid(now)) continue;
    if (record) {
      // An expired record is emptied, so forgetUnanswered can tell it from one that has received a
      // report since.
      record->deleteReports();
      record->setTime(now);
    } else {
      // The empty record with the current time marks the airport as asked, so one without any
      // report is not asked again at once.
      cache.addElement(index, new CachedFISData(now));
    }
    pending[identifier] = index;
  }
  // Tells an empty search from one whose airports all have valid records.
  if (pending.empty()) return requested.empty() ? Ask::NothingRequested : Ask::NothingToAsk;
  // Counted from here: the waiting frame's device step may take the pilot's next search.
  requestInProgress = true;
  if (services.beforeRequest) services.beforeRequest();
  if (!source->requestFISData(pending)) {
    requestInProgress = false;
    lastError = source->getLastErrorMessage();
    // Without this the fresh empty records would pass as valid and hold back the next search.
    for (const auto& entry : pending) cache.erase(entry.second);
    pending.clear();
    return Ask::Failed;
  }
  return Ask::Started;
}

void WeatherDataManager::OnChartChanged() {
  cache.clear();
  source->clear();
  // A download still running ends normally, but its reports then find no match in pending and are
  // skipped.
  pending.clear();
}
