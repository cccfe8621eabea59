#ifndef VANTREL_AREATILEDOWNLOADUI_H
#define VANTREL_AREATILEDOWNLOADUI_H

#include "OSMTileDownloader.h"
#include "TileContentTable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Context;

struct AreaTileDownloadSettings {
  std::string tileDirectory;
  // The tile index that keeps the area's tiles through the tile updater's runs.
  std::string indexPath;
  std::vector<std::string> mirrors;
  unsigned maxZoom = 12;
  // The area reaches this far north, south, east and west of its centre.
  double halfSpanDegrees = 1.0;
  // For the estimate of the space the download needs.
  unsigned long bytesPerTile = 20000;
  OSMTileDownloader::Settings downloader;
};

// The download of the map tiles around the place the map shows, for flying without a connection:
// the question with the space it needs, the progress page with its cancel button, and how it ended.
// A server's refusal is told as such.
class AreaTileDownloadUI {
 public:
  // contents gives the tile content table once it is loaded (null before); ask shows a question and
  // waits for its answer (true for yes); tell shows a box with "OK".
  AreaTileDownloadUI(Context* context, AreaTileDownloadSettings settings,
                     std::function<const TileContentTable*()> contents,
                     std::function<bool(const std::wstring&)> ask, std::function<void(const std::wstring&)> tell);
  ~AreaTileDownloadUI();
  AreaTileDownloadUI(const AreaTileDownloadUI&) = delete;
  AreaTileDownloadUI& operator=(const AreaTileDownloadUI&) = delete;

  // Offers and runs the download of the area around centre; null when neither the map nor the
  // aircraft gives a place.
  void run(const ChartPosition* centre);

  static std::wstring questionText(const ChartPosition& centre, unsigned maxZoom, uint64_t bytes);
  static std::wstring progressText(const OSMTileDownloader::Status& status);
  // What the pilot is told at the end; empty after a cancel.
  static std::wstring endText(const OSMTileDownloader::Status& status, bool cancelled);

 private:
  OSMTileDownloader& downloader();

  Context* context;
  AreaTileDownloadSettings settings;
  std::function<const TileContentTable*()> contents;
  std::function<bool(const std::wstring&)> ask;
  std::function<void(const std::wstring&)> tell;
  TileContentTable noContents;
  std::unique_ptr<OSMTileDownloader> worker;
};

#endif
