/*
 * Turns a set of airport identifiers into one web request and its answer into report objects.
 * requestFISData hands the job to the retriever and marks the source busy; update, polled from
 * outside, notices the end of the download, frees the source for the next request and splits the
 * body. The reports stay owned here, and getLastReports lends plain pointers to them.
 */
#include "MetarTafSource.h"

#include "URLRetriever.h"
#include "metarReply.h"
#include "stringUtils.h"
#include "urlEncoding.h"

namespace {

// Seconds the destructor waits for a running download before leaving it to end by itself.
constexpr double abandonAfterSeconds = 1.0;

}  // namespace

MetarTafSource::MetarTafSource(Settings settings)
    : settings(std::move(settings)), retriever(std::make_shared<URLRetriever>(abandonAfterSeconds)) {}

MetarTafSource::~MetarTafSource() = default;

std::string MetarTafSource::requestPath(const std::map<std::string, int>& identifiers) {
  std::string ids;
  for (const auto& entry : identifiers) {
    // An encoded comma goes between identifiers, not before the first: eddf and eddm give
    // EDDF%2CEDDM.
    if (!ids.empty()) ids += "%2C";
    ids += urlEncoded(convertStringToUpper(entry.first));
  }
  return "/cgi-bin/data/metar.php?ids=" + ids + "&hours=0&order=id%2C-obs&sep=true&taf=true";
}

bool MetarTafSource::requestFISData(const std::map<std::string, int>& identifiers) {
  if (identifiers.empty()) {
    lastError = "Error: There is no airport to ask the weather for.";
    return false;
  }
  if (!idle) {
    lastError = "Weather receiving already in progress. Please wait...";
    return false;
  }
  auto* request = new URLRetriever::Request();
  request->url = settings.baseAddress + requestPath(identifiers);
  request->authorityFile = settings.authorityFile;
  request->connectTimeoutMs = settings.connectTimeoutMs;
  request->transferTimeoutMs = settings.transferTimeoutMs;
  if (!retriever->execute(nullptr, request)) {
    lastError = "Error: The weather could not be received: the download could not start.";
    return false;
  }
  // Set only once the job has started, so a failed start leaves the source free to ask again.
  idle = false;
  return true;
}

IFISDataSource::Result MetarTafSource::update() {
  if (idle || !retriever->isFinished()) return Nothing;
  // Comes before the reply is judged, so that a failed download also allows a new request.
  idle = true;
  const auto* reply = dynamic_cast<const URLRetriever::Reply*>(retriever->getResult());
  if (!reply || !reply->ok) {
    lastError = "Error: The weather could not be received: " +
                (reply ? reply->error : std::string("the download failed. Please try again later."));
    return Failed;
  }
  lastError.clear();
  reports = splitMetarReply(reply->body.data(), reply->body.size());
  return ReportsReady;
}

std::list<IChartElementReport*> MetarTafSource::getLastReports() const {
  std::list<IChartElementReport*> out;
  // Valid only until clear() or the next good reply replaces the list.
  for (const auto& report : reports) out.push_back(report.get());
  return out;
}

void MetarTafSource::clear() {
  reports.clear();
}
