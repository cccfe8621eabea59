#ifndef VANTREL_METARTAFSOURCE_H
#define VANTREL_METARTAFSOURCE_H

#include "IFISDataSource.h"

#include <list>
#include <memory>
#include <string>

class URLRetriever;

// METARs and TAFs of named airports from the METAR/TAF text service over HTTPS: one request at a
// time, downloaded on a thread of its own, cut into reports on the main thread.
class MetarTafSource : public IFISDataSource {
 public:
  struct Settings {
    // Scheme, host and port of the service, without a final "/".
    std::string baseAddress;
    // Certificate authority file that the service's certificate must chain to; empty for the
    // system's store.
    std::string authorityFile;
    long connectTimeoutMs = 10000;
    long transferTimeoutMs = 30000;
  };

  explicit MetarTafSource(Settings settings);
  ~MetarTafSource() override;

  // The path and query of a request: identifiers upper-cased (a to z) and URL-encoded, in order.
  static std::string requestPath(const std::map<std::string, int>& identifiers);

  // False when the map is empty, a request is still running or the download cannot start.
  bool requestFISData(const std::map<std::string, int>& identifiers) override;
  Result update() override;
  const char* getLastErrorMessage() const override { return lastError.c_str(); }
  std::list<IChartElementReport*> getLastReports() const override;
  void clear() override;

 private:
  Settings settings;
  std::shared_ptr<URLRetriever> retriever;
  bool idle = true;
  std::list<std::unique_ptr<IChartElementReport>> reports;
  std::string lastError;
};

#endif
