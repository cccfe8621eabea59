#ifndef VANTREL_FLARMSENTENCEREADER_H
#define VANTREL_FLARMSENTENCEREADER_H

#include "IAdditionalParser.h"
#include "TrafficElement.h"

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

// FLARM's sentences among the unit's NMEA: each traffic sentence (PFLAA) places its target relative
// to the unit's latest fix, each status sentence (PFLAE) becomes the pending status. The reader
// runs on the link's receiving thread; the sensor takes targets and status over once a frame
// (handOver), both under the link's data lock. Every sentence goes on to the standard parse.
class FlarmSentenceReader : public IAdditionalParser {
 public:
  struct Target {
    TrafficElement element;
    double lastUpdate = 0.0;         // getSecs() of its latest sentence
    double lastExtrapolation = 0.0;  // getSecs() its position was moved on to
  };
  using Targets = std::map<uint32_t, Target>;
  // A severity of -1: no status pending.
  struct Status {
    int severity = -1;
    unsigned code = 0;
  };
  // Seconds after its latest sentence a target is dropped.
  static constexpr double SILENCE_SECONDS = 10.0;

  bool parse(const std::vector<std::string_view>& fields, bool checksumOk) override;
  // The unit's latest fix: degrees and metres above mean sea level.
  void setOwnPosition(double longitude, double latitude, double altitudeMetres);
  // True once a FLARM sentence with a sound checksum came since the last forget.
  bool hasSeenFlarmData() const { return seen; }
  void forgetSeen() { seen = false; }

  // At `now`: drops the targets silent for more than SILENCE_SECONDS (from `published` too); when
  // something new came since the last hand-over, `published` becomes a copy of the targets and the
  // pending status is returned and cleared.
  Status handOver(double now, Targets& published);
  const Targets& getTargets() const { return targets; }

 private:
  void readTraffic(const std::vector<std::string_view>& fields);
  void readStatus(const std::vector<std::string_view>& fields);

  Targets targets;
  Status pending;
  bool fresh = false;
  bool seen = false;
  double ownLongitude = 0.0;
  double ownLatitude = 0.0;
  double ownAltitude = 0.0;
};

#endif
