#ifndef VANTREL_WEATHERDATAMANAGER_H
#define VANTREL_WEATHERDATAMANAGER_H

#include "CachedFISData.h"
#include "IFISDataSource.h"
#include "IWeatherTextIntake.h"
#include "LRUCache.h"

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>

// The weather reports of the airports, from received text products and from the internet source,
// kept per airport (chart element index) in a bounded cache. Asks the source for the airports a
// pilot names or that lie along the route, one request at a time (a search while one runs is
// refused, never sent later), and tells the panels when reports changed, at most every 10 s. Main
// thread only.
class WeatherDataManager : public IWeatherTextIntake {
 public:
  static constexpr int noElement = -2147483647 - 1;
  static constexpr double notificationSpacingSeconds = 10.0;

  struct Services {
    // The element whose first search name is exactly the text, or noElement.
    std::function<int(const std::string& name)> findAirport;
    // The ICAO code of a three-letter station code of winds-aloft products; empty when unknown.
    std::function<std::string(const std::string& iata)> icaoForIATA;
    // Weather data changed; true when a report filled an empty slot.
    std::function<void(bool newReportKind)> notifyPanels;
    // Called right before the pilot's search asks the source: the screen says "Please wait...".
    std::function<void()> beforeRequest;
  };
  // An airport asked for: element index and identifier.
  using Requested = std::pair<int, std::string>;

  WeatherDataManager(std::unique_ptr<IFISDataSource> source, Services services);
  ~WeatherDataManager() override;

  void addTextFISData(const std::string& text) override;
  // Stores a copy of the report for the element.
  void addReport(int elementIndex, const IChartElementReport& report, double time);
  // The element's reports or null; counts as a use. Owned by the cache, which may drop it at the
  // next insertion.
  CachedFISData* getCachedFISData(int elementIndex);

  enum class Step { Nothing, Failed, ReplyTaken };
  // The per-frame step: takes a finished reply or failure, tells the panels. A failure is for the
  // caller to tell (getLastError).
  Step update();
  // The airports named in text (letters and digits; other characters separate names), in order;
  // names without an airport are dropped.
  std::list<Requested> airportsNamedIn(const std::string& text) const;
  enum class Ask { Started, Busy, NothingToAsk, NothingRequested, Failed };
  // Asks for the elements whose reports are missing or 300 s old; while a request runs (from the
  // waiting frame on) a new one is refused as Busy and changes nothing.
  Ask request(const std::list<Requested>& elements);
  bool isRequestInProgress() const { return requestInProgress; }
  const std::list<Requested>& getRequested() const { return requested; }
  // Why the last request failed.
  const std::string& getLastError() const { return lastError; }
  // Forgets every report and the request in flight: element indices change meaning.
  void OnChartChanged();

 private:
  Ask send();
  void takeReply(double now);
  void forgetUnanswered();
  void notifyIfDue(double now);
  CachedFISData* lookUp(int elementIndex);

  std::unique_ptr<IFISDataSource> source;
  Services services;
  LRUCache<int, CachedFISData*> cache;
  std::map<std::string, int> pending;
  std::list<Requested> requested;
  bool requestInProgress = false;
  bool dataChanged = false;
  bool newReportKind = false;
  double lastNotification = -notificationSpacingSeconds;
  std::string lastError;
};

#endif
