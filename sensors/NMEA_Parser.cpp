/*
 * Turns framed NMEA sentences into one GPS_Data record that all sentence types share. The framer
 * calls parse back with the split fields and the checksum result; parse offers them to the hook,
 * then picks the GGA, GSA or RMC reader by field count and identifier. A reader that takes its
 * sentence calls accept, and the time noted there decides how soon a report of no fix may replace
 * the last good one. The readers index fields directly, relying on the count having been checked
 * first.
 */
#include "NMEA_Parser.h"

#include "stringUtils.h"
#include "timing.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace {

// Satellites listed longer ago than this are no longer counted.
constexpr double SATELLITE_MEMORY_SECONDS = 2.5;

struct FieldRange {
  size_t least;
  size_t most;
};

// The largest size_t, so as an upper limit it rejects no field count.
constexpr size_t ANY = static_cast<size_t>(-1);
// Indexed by SentenceType, like the rows of FIELD_COUNTS; both must keep the order of that enum.
constexpr const char* TYPE_NAMES[] = {"GGA", "GSA", "RMC"};
// Field counts (the identifier included) per sentence type and version.
constexpr FieldRange FIELD_COUNTS[3][4] = {
    {{15, 15}, {15, 15}, {15, 15}, {15, ANY}},
    {{18, 18}, {18, 18}, {19, 19}, {18, ANY}},
    {{12, 13}, {12, 13}, {12, 14}, {12, ANY}},
};

// Leading digits of a text as an integer; 0 when there are none, the int limits beyond them.
int readInteger(const std::string& text) {
  // strtol stops at the first other character and saturates at the limits of long; the checks
  // below matter where long is wider than int.
  const long value = std::strtol(text.c_str(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// The leading decimal number of a text; 0 when there is none. Only finite values are read, so
// "nan" or "1e999" from a device never become a position or a speed.
double readDecimal(const std::string& text) {
  const double value = std::strtod(text.c_str(), nullptr);
  return std::isfinite(value) ? value : 0.0;
}

// "-" alone reads as an integer but numbers no satellite.
bool isSatelliteNumber(const std::string& text) { return !text.empty() && text != "-" && isAnInteger(text); }

bool isHemisphere(const std::string& text, const char* first, const char* second) {
  return text == first || text == second;
}

// Degrees followed by two digits of whole minutes and the decimal minutes. False (nothing written)
// when the text has fewer than two characters before its decimal point.
bool readDegreesAndMinutes(const std::string& text, double& degrees) {
  // The last two characters before the point are whole minutes, whatever the number of degree
  // digits. "4807.038" has its point at 4, so it splits into "48" and "07.038" and gives 48 +
  // 7.038 / 60 = 48.1173.
  const size_t point = text.find('.');
  const size_t p = point == std::string::npos ? text.size() : point;
  if (p < 2) return false;
  degrees = readInteger(text.substr(0, p - 2)) + readDecimal(text.substr(p - 2)) / 60.0;
  return true;
}

// Milliseconds from the digits after the first ".": three as they are, fewer scaled up, more cut.
int readMilliseconds(const std::string& field) {
  const size_t point = field.find('.');
  if (point == std::string::npos) return 0;
  int value = 0, digits = 0;
  // ".5" reads 5 and is scaled to 500 below; ".1239" stops after 123.
  for (size_t i = point + 1; i < field.size() && digits < 3 && field[i] >= '0' && field[i] <= '9'; ++i, ++digits)
    value = value * 10 + (field[i] - '0');
  if (digits == 0) return 0;
  for (; digits < 3; ++digits) value *= 10;
  return value;
}

}  // namespace

NMEA_Parser::NMEA_Parser(NMEA_VERSION version, int noFixTimeoutMs)
    : mVersion(version), mNoFixTimeout(noFixTimeoutMs / 1000.0) {
  // Makes the framer hand its completed sentences to parse below.
  framer.setAdditionalParser(this);
}

bool NMEA_Parser::parse(const std::vector<std::string>& fields, bool checksumOk) {
  // The hook is asked before the checksum is looked at, so it also sees failed sentences. Its
  // answer is kept apart and does not stop the built-in readers.
  const bool hookResult = additionalParser ? additionalParser->parse(fields, checksumOk) : false;
  if (!checksumOk) return hookResult;
  ++validSentenceCount;
  const double now = getSecs();
  // Only accepted sentences move mLastAcceptedTime. With a timeout of 2000 ms, a no-fix report 1.5
  // s after the last accepted sentence is refused, one after 2 s is taken.
  const bool stale = now - mLastAcceptedTime >= mNoFixTimeout;
  if (isSentence(fields, GGA)) return parseGGA(fields, now, stale) || hookResult;
  if (isSentence(fields, GSA)) return parseGSA(fields, now, stale) || hookResult;
  if (isSentence(fields, RMC)) return parseRMC(fields, now, stale) || hookResult;
  return hookResult;
}

bool NMEA_Parser::isSentence(const std::vector<std::string>& fields, SentenceType type) const {
  const FieldRange& range = FIELD_COUNTS[type][mVersion];
  // Must precede any indexing: the minimum counts guarantee fields[0] here, and f[10], f[17] and
  // f[9] as the highest fields read for GGA, GSA and RMC.
  if (fields.size() < range.least || fields.size() > range.most) return false;
  const std::string& id = fields[0];
  switch (mVersion) {
    case NMEA_GP: return id == std::string("GP") + TYPE_NAMES[type];
    case NMEA_GN:
    case NMEA_GN_SYSTEM_ID: return id == std::string("GN") + TYPE_NAMES[type];
    default: return isStringSuffixEqual(id, std::string(TYPE_NAMES[type]));
  }
}

bool NMEA_Parser::parseGGA(const std::vector<std::string>& f, double now, bool stale) {
  // Read before the quality is judged, so even a refused GGA updates the time of day; parseRMC
  // reads it only after its status check.
  hlp_ParseTime(f, 1);
  const int quality = readInteger(f[6]);
  if (quality <= 0 && !stale) return false;
  gpsData.fixQuality = quality;
  gpsData.hdop = readDecimal(f[8]);
  if (quality == 0) {
    // Without a fix neither the position nor the altitude is current any more.
    clearFix();
  } else {
    if (!f[2].empty() && !f[4].empty()) hlp_ParseLatLong(f, 2, 4);
    if (!f[9].empty() && f[10] == "M") {
      gpsData.altitude = readDecimal(f[9]);
      if (gpsData.altitude != 0) gpsData.altitudeAvailable = 1;
    } else {
      gpsData.altitudeAvailable = 0;
    }
  }
  accept(now);
  return true;
}

bool NMEA_Parser::parseGSA(const std::vector<std::string>& f, double now, bool stale) {
  const int fixType = readInteger(f[2]);
  if (fixType <= 1 && !stale) return false;
  gpsData.fixType = fixType;
  if (fixType > 1) {
    gpsData.positionAvailable = 1;
    // A fix type of 2 leaves the altitude flag as earlier sentences set it.
    if (fixType != 2) gpsData.altitudeAvailable = 1;
  } else {
    clearFix();
  }
  const double listedAt = getSecs();
  // Fields 3 to 14 are the twelve satellite slots; unused ones are empty and skipped.
  for (int i = 3; i <= 14; ++i) {
    if (!isSatelliteNumber(f[i])) continue;
    const int number = readInteger(f[i]);
    // Once the map is full, a number already in it still gets its time renewed, while a new one is
    // ignored.
    if (mUsedSatellites.size() < MAX_LISTED_SATELLITES || mUsedSatellites.count(number))
      mUsedSatellites[number] = listedAt;
  }
  if (!f[15].empty() && !f[16].empty() && !f[17].empty()) {
    gpsData.dopAvailable = 1;
    gpsData.pdop = readDecimal(f[15]);
    gpsData.hdop = readDecimal(f[16]);
    gpsData.vdop = readDecimal(f[17]);
  } else {
    gpsData.dopAvailable = 0;
  }
  accept(now);
  // Satellites add up over successive GSA sentences until they age out: one listed at 10.0 s still
  // counts at 12.5 s but not at 12.6 s. Erasing must precede the count below.
  for (auto it = mUsedSatellites.begin(); it != mUsedSatellites.end();)
    it = listedAt - it->second > SATELLITE_MEMORY_SECONDS ? mUsedSatellites.erase(it) : std::next(it);
  gpsData.satelliteCount = static_cast<int>(mUsedSatellites.size());
  return true;
}

bool NMEA_Parser::parseRMC(const std::vector<std::string>& f, double now, bool stale) {
  const bool valid = f[2] == "A";
  if (!valid && !stale) return false;
  hlp_ParseTime(f, 1);
  gpsData.pvtStatus = valid ? 1 : 0;
  if (valid && !f[3].empty() && !f[5].empty()) hlp_ParseLatLong(f, 3, 5);
  // Without a value only the flag is cleared; groundSpeed keeps its last reading, so consumers
  // must check the flag. The ground track works the same way.
  gpsData.speedAvailable = valid && !f[7].empty();
  if (gpsData.speedAvailable) gpsData.groundSpeed = readDecimal(f[7]);
  gpsData.groundTrackAvailable = valid && !f[8].empty();
  if (gpsData.groundTrackAvailable) gpsData.groundTrack = readDecimal(f[8]);
  const std::string& date = f[9];
  gpsData.dateAvailable = date.size() > 5;
  // At least six characters are present, so the substr calls stay in range. "230394" gives day 23,
  // month 3 and year 94; no century is added.
  if (gpsData.dateAvailable) {
    gpsData.day = readInteger(date.substr(0, 2));
    gpsData.month = readInteger(date.substr(2, 2));
    gpsData.year = readInteger(date.substr(4));
  }
  gpsData.magneticVariationAvailable = 0;
  accept(now);
  return true;
}

// Every accepted sentence stamps the record, so each fix is told apart from the one before.
void NMEA_Parser::accept(double now) {
  mLastAcceptedTime = now;
  // The cast keeps the low 32 bits, so the stamp wraps after about 49.7 days of milliseconds.
  gpsData.timeStamp = static_cast<uint32_t>(getMilliSecs());
}

void NMEA_Parser::clearFix() {
  gpsData.positionAvailable = 0;
  gpsData.altitudeAvailable = 0;
}

void NMEA_Parser::hlp_ParseTime(const std::vector<std::string>& fields, int index) {
  if (index < 0 || static_cast<size_t>(index) >= fields.size()) return;
  const std::string& field = fields[index];
  // Six characters are needed for hours, minutes and seconds; "123519.5" gives 12, 35, 19 and 500
  // ms. A shorter field clears the flag but leaves the old values.
  if (field.size() <= 5) {
    gpsData.timeAvailable = 0;
    return;
  }
  gpsData.timeAvailable = 1;
  gpsData.utcHour = readInteger(field.substr(0, 2));
  gpsData.utcMinute = readInteger(field.substr(2, 2));
  gpsData.utcSecond = readInteger(field.substr(4, 2));
  gpsData.utcMillisecond = readMilliseconds(field);
}

void NMEA_Parser::hlp_ParseLatLong(const std::vector<std::string>& f, int latitudeIndex, int longitudeIndex) {
  if (latitudeIndex < 0 || longitudeIndex < 0) return;
  // Each coordinate's hemisphere letter is in the field after it, hence the + 1.
  if (static_cast<size_t>(latitudeIndex) + 1 >= f.size() || static_cast<size_t>(longitudeIndex) + 1 >= f.size())
    return;
  const std::string& latitude = f[latitudeIndex];
  const std::string& longitude = f[longitudeIndex];
  if (latitude.size() < 4 || !isHemisphere(f[latitudeIndex + 1], "N", "S") || longitude.size() < 4 ||
      !isHemisphere(f[longitudeIndex + 1], "E", "W")) {
    gpsData.positionAvailable = 0;
    return;
  }
  if (!readDegreesAndMinutes(latitude, gpsData.latitude)) return;
  if (f[latitudeIndex + 1] == "S") gpsData.latitude = -gpsData.latitude;
  if (!readDegreesAndMinutes(longitude, gpsData.longitude)) return;
  if (f[longitudeIndex + 1] == "W") gpsData.longitude = -gpsData.longitude;
  if (gpsData.latitude != 0 && gpsData.longitude != 0) gpsData.positionAvailable = 1;
}
