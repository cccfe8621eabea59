/*
 * Leads the pilot through downloading the map tiles around one place, from the question to the
 * closing message. run() does it all in one blocking call: it works out the area, estimates the
 * space, asks, starts the downloader, shows its progress and records the tiles in an index. The
 * downloader is made on first need and reused by later runs. The static text functions depend only
 * on their arguments.
 */
#include "AreaTileDownloadUI.h"

#include "areaTileIndex.h"
#include "diagnostics.h"
#include "mathUtils.h"
#include "progressPage.h"
#include "serviceAnswers.h"

#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

namespace {

// Widens byte by byte, which is right for ASCII text only.
std::wstring wideAreaText(const std::string& text) { return std::wstring(text.begin(), text.end()); }

}  // namespace

AreaTileDownloadUI::AreaTileDownloadUI(Context* context, AreaTileDownloadSettings settings,
                                       std::function<const TileContentTable*()> contents,
                                       std::function<bool(const std::wstring&)> ask,
                                       std::function<void(const std::wstring&)> tell)
    : context(context),
      settings(std::move(settings)),
      contents(std::move(contents)),
      ask(std::move(ask)),
      tell(std::move(tell)) {}

AreaTileDownloadUI::~AreaTileDownloadUI() = default;

OSMTileDownloader& AreaTileDownloadUI::downloader() {
  if (!worker) {
    const TileContentTable* table = contents ? contents() : nullptr;
    worker = std::make_unique<OSMTileDownloader>(table ? *table : noContents, settings.downloader);
  }
  return *worker;
}

std::wstring AreaTileDownloadUI::questionText(const ChartPosition& centre, unsigned maxZoom, uint64_t bytes) {
  std::wostringstream text;
  // The classic locale keeps the decimal point and leaves out digit grouping whatever the
  // program's locale is.
  text.imbue(std::locale::classic());
  // The map's centre may lie a turn or more round the globe.
  const double longitude = fold180(centre.longitude);
  // The sign is told by the letter, so a latitude of -33.5 reads 33.50 with S.
  text << L"Download the map tiles around " << std::fixed << std::setprecision(2) << std::fabs(centre.latitude)
       << (centre.latitude < 0 ? L"\u00b0 S " : L"\u00b0 N ") << std::fabs(longitude)
       << (longitude < 0 ? L"\u00b0 W" : L"\u00b0 E") << L" up to zoom " << maxZoom
       << L" for use without a connection?\nThey need up to " << wideAreaText(packageSizeText(bytes))
       << L" of storage.";
  return text.str();
}

std::wstring AreaTileDownloadUI::progressText(const OSMTileDownloader::Status& status) {
  std::wostringstream text;
  text.imbue(std::locale::classic());
  // The progress is a fraction of 1: 0.5 shows as 50.00%.
  text << L"Downloading the map tiles of the area...\n" << status.handled << L" of " << status.total << L" tiles ("
       << std::fixed << std::setprecision(2) << status.progress * 100 << L"%)";
  // A nextTry of 0 means no retry is pending.
  if (status.nextTry != 0) {
    text << L"\nThe last try failed (" << wideAreaText(status.lastFailure) << L"): trying again, try "
         << status.nextTry << L" of " << OSMTileDownloader::TRIES << L"...";
  }
  return text.str();
}

// The order of the tests matters: a cancel silences the rest, and a refusal is told before the
// general failure, whose advice about the connection would not fit it.
std::wstring AreaTileDownloadUI::endText(const OSMTileDownloader::Status& status, bool cancelled) {
  if (cancelled) return std::wstring();
  if (status.refused) {
    return L"The tile server refused the download (\"Access denied.\").\nThe tiles downloaded so far are kept; "
           L"please try again later.";
  }
  if (status.state == OSMTileDownloader::FAILED) {
    return L"Error while downloading OpenStreetMap tiles.\nThe tiles downloaded so far are kept; please check your "
           L"internet connection and try again.";
  }
  return L"The map tiles of the area are downloaded.";
}

// The steps depend on their order: no download starts before the "yes", and the index is written
// before the end is told.
void AreaTileDownloadUI::run(const ChartPosition* centre) {
  if (!centre) {
    tell(L"Without a position the area is not known: move the map to the area whose map tiles you want, then "
         L"choose the download again.");
    return;
  }
  const double span = settings.halfSpanDegrees;
  // Latitudes stop at 85 degrees because web map tiles end shortly beyond. Longitudes are not
  // folded, which keeps west below east: a centre at 179.5 with a span of 1 gives 178.5 to 180.5.
  const ChartPosition northWest{centre->longitude - span, std::fmin(centre->latitude + span, 85.0)};
  const ChartPosition southEast{centre->longitude + span, std::fmax(centre->latitude - span, -85.0)};
  OSMTileDownloader& tiles = downloader();
  const uint64_t bytes = tiles.estimateSpaceRequirements(northWest, southEast, settings.maxZoom, settings.bytesPerTile);
  if (!ask(questionText(*centre, settings.maxZoom, bytes))) return;
  if (!tiles.downloadTilesForArea(settings.tileDirectory, settings.mirrors, northWest, southEast, settings.maxZoom)) {
    tell(L"The download of the map tiles could not be started.");
    return;
  }
  // Blocks until the page ends and gives true for a cancel; meanwhile the page polls the status
  // through the first function and waits through the second.
  const bool cancelled = showProgressPage(
      context,
      [&tiles] {
        const OSMTileDownloader::Status status = tiles.getStatus();
        return ProgressPageView{progressText(status), status.progress, status.state != OSMTileDownloader::RUNNING};
      },
      [&tiles](double seconds) { tiles.waitUntilIdle(seconds); });
  // The downloader works on by itself, so it has to be stopped before the index is made from its
  // tiles.
  if (cancelled) tiles.cancel();
  // What arrived is kept, also after a cancel or a failure.
  if (!recordAreaTiles(settings.indexPath, settings.tileDirectory,
                       tiles.tilesForArea(northWest, southEast, settings.maxZoom))) {
    diag("The index of the area's map tiles %s cannot be written.\n", settings.indexPath.c_str());
    tell(L"The map tiles were downloaded, but their index could not be written: the next map tile update may "
         L"remove them.");
    return;
  }
  // The status is fetched anew, since the ones shown on the page were snapshots.
  const std::wstring end = endText(tiles.getStatus(), cancelled);
  if (!end.empty()) tell(end);
}
