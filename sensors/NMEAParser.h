#ifndef VANTREL_NMEAPARSER_H
#define VANTREL_NMEAPARSER_H

#include "GPS_Data.h"
#include "IAdditionalParser.h"
#include "NMEASentenceFramer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Turns the characters of a GNSS receiver or a sensor link into a GPS_Data record. It understands
// GGA, GSA and RMC sentences with a correct checksum; every sentence (and every one whose checksum
// fails) is first offered to an optional hook for the owner's own sentences. An owner feeds every
// received byte to doStep (or a buffer to parse) and reads the record with getGPSData whenever
// that returns true.
// A sentence without checksum digits fails its check. Memory stays bounded whatever arrives, and
// nothing is allocated per sentence.
class NMEAParser : private IAdditionalParser {
 public:
  // Which talkers and field counts are taken as GGA, GSA and RMC.
  enum NMEA_VERSION {
    NMEA_GP = 0,            // "GPGGA" 15 fields, "GPGSA" 18, "GPRMC" 12 or 13
    NMEA_GN = 1,            // "GNGGA" 15, "GNGSA" 18, "GNRMC" 12 or 13
    NMEA_GN_SYSTEM_ID = 2,  // "GNGGA" 15, "GNGSA" 19, "GNRMC" 12 to 14
    NMEA_ANY_TALKER = 3     // any talker, at least 15, 18 and 12 fields
  };

  // A fix quality 0, GSA fix type 1 or RMC status other than "A" is taken only once this long has
  // passed since the last accepted sentence.
  NMEAParser(NMEA_VERSION version, int noFixTimeoutMs);
  NMEAParser(const NMEAParser&) = delete;
  NMEAParser& operator=(const NMEAParser&) = delete;

  // True when the character completed a sentence that was accepted; for any other completed
  // sentence the hook's answer (false without a hook).
  bool doStep(char c) { return framer.doStep(c); }
  // The characters from `bytes` on, as doStep takes them one by one, up to and including one for
  // which doStep would answer true (its answer), or up to `end`; `bytes` is moved past them.
  bool parse(const char*& bytes, const char* end) { return framer.parse(bytes, end); }
  // As parse, for bytes that arrived together at `receivedMs` (getMilliSecs): the sentences among
  // them are stamped and timed with it, so that a buffer of them costs one reading of the clock.
  bool parse(const char*& bytes, const char* end, uint64_t receivedMs);
  GPS_Data getGPSData() const { return gpsData; }
  // Not owned; replaces the earlier hook, null removes it.
  void setAdditionalParser(IAdditionalParser* hook) { additionalParser = hook; }
  // Sentences completed with a correct checksum so far, of any type: whether the device speaks NMEA.
  unsigned int getValidSentenceCount() const { return validSentenceCount; }

 private:
  // The most satellites remembered; more distinct numbers than any sky holds are ignored.
  static constexpr size_t MAX_LISTED_SATELLITES = 256;

  // A satellite that a GSA sentence listed, and when.
  struct ListedSatellite {
    int number;
    double listedAt;
  };

  enum SentenceType { GGA, GSA, RMC, OTHER };
  using Fields = std::vector<std::string_view>;

  // A completed sentence from the framer.
  bool parse(const Fields& fields, bool checksumOk) override;
  SentenceType sentenceType(const Fields& fields) const;
  bool parseGGA(const Fields& fields, double now, bool stale);
  bool parseGSA(const Fields& fields, double now, bool stale);
  bool parseRMC(const Fields& fields, double now, bool stale);
  void accept(double now, uint64_t nowMs);
  void clearFix();
  void listSatellite(int number, double at);
  void forgetSatellitesListedLongAgo(double now);
  void hlp_ParseTime(const Fields& fields, int index);
  void hlp_ParseLatLong(const Fields& fields, int latitudeIndex, int longitudeIndex);

  // In a fixed array, so that a changing sky costs no allocation.
  std::array<ListedSatellite, MAX_LISTED_SATELLITES> mUsedSatellites{};
  size_t mListedSatelliteCount = 0;
  GPS_Data gpsData;
  const NMEA_VERSION mVersion;
  const double mNoFixTimeout;
  double mLastAcceptedTime = 0.0;
  unsigned int validSentenceCount = 0;
  IAdditionalParser* additionalParser = nullptr;
  // While a buffer given with its arrival time is parsed, that time; else the clock is read.
  bool receivedAtGiven = false;
  uint64_t receivedAtMs = 0;
  NMEASentenceFramer framer{true};
};

#endif
