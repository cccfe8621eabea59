#include "NMEAParser.h"

#include "exactDecimal.h"
#include "leadingNumber.h"
#include "stringUtils.h"
#include "timing.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace {

// Satellites listed longer ago than this are no longer counted.
constexpr double SATELLITE_MEMORY_SECONDS = 2.5;

struct FieldRange {
  size_t least;
  size_t most;
};

constexpr size_t ANY = static_cast<size_t>(-1);
// Three letters in one number, so that a type is found by comparing numbers.
constexpr uint32_t letters(std::string_view three) {
  return static_cast<uint32_t>(static_cast<unsigned char>(three[0])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(three[1])) << 8 | static_cast<unsigned char>(three[2]);
}
constexpr uint32_t TYPE_NAMES[] = {letters("GGA"), letters("GSA"), letters("RMC")};
// Field counts (the identifier included) per sentence type and version.
constexpr FieldRange FIELD_COUNTS[3][4] = {
    {{15, 15}, {15, 15}, {15, 15}, {15, ANY}},
    {{18, 18}, {18, 18}, {19, 19}, {18, ANY}},
    {{12, 13}, {12, 13}, {12, 14}, {12, ANY}},
};

bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// Leading digits of a text as an integer; 0 when there are none, the int limits beyond them.
// The short fields that sentences carry are read here, where nine digits cannot overflow; a sign,
// a blank or a longer field the general way.
int readInteger(std::string_view text) {
  if (text.size() <= 9 && (text.empty() || isDecimalDigit(text[0]))) {
    int value = 0;
    for (size_t i = 0; i < text.size() && isDecimalDigit(text[i]); ++i) value = value * 10 + (text[i] - '0');
    return value;
  }
  const long value = leadingInteger(text);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// The leading decimal number of a text; 0 when there is none. Only finite values are read, so
// "nan" or "1e999" from a device never become a position or a speed.
double readDecimal(std::string_view text) {
  // A field that starts with a digit has no blank or sign to pass: most are read exactly at once.
  double value = 0;
  if (!text.empty() && isDecimalDigit(text[0]) && readExactDecimal(text.data(), text.data() + text.size(), value))
    return value;
  value = leadingDecimal(text);
  return std::isfinite(value) ? value : 0.0;
}

// Compared as one character: the general comparison calls out of line for it.
bool isLetter(std::string_view text, char letter) { return text.size() == 1 && text[0] == letter; }

// "-" alone reads as an integer but numbers no satellite.
bool isSatelliteNumber(std::string_view text) { return !text.empty() && !isLetter(text, '-') && isAnInteger(text); }

// The satellite a field numbers, if any: two digits, as receivers write them, at once; any other
// form the general way.
bool readSatelliteNumber(std::string_view text, int& number) {
  if (text.size() == 2 && isDecimalDigit(text[0]) && isDecimalDigit(text[1])) {
    number = (text[0] - '0') * 10 + (text[1] - '0');
    return true;
  }
  if (!isSatelliteNumber(text)) return false;
  number = readInteger(text);
  return true;
}

bool isHemisphere(std::string_view text, char first, char second) {
  return isLetter(text, first) || isLetter(text, second);
}

// The whole degrees and the minutes of the usual form, up to nine digits of degrees, two of whole
// minutes and up to nine decimals, in one pass. The minutes are their digits over a power of ten,
// both exact, so the value is the one the general readers give; false for any other form, which
// they read.
bool readPlainDegreesAndMinutes(std::string_view text, int& wholeDegrees, double& minutes) {
  static constexpr double POWERS_OF_TEN[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  uint64_t whole = 0;
  const char* p = readDigitRun(begin, end, whole);
  if (p - begin < 2 || p - begin > 11) return false;
  uint64_t fraction = 0;
  long decimals = 0;
  if (p < end) {
    if (*p != '.') return false;
    const char* const first = p + 1;
    p = readDigitRun(first, end, fraction);
    decimals = p - first;
    if (p < end || decimals > 9) return false;
  }
  wholeDegrees = static_cast<int>(whole / 100);
  minutes = static_cast<double>(whole % 100 * kIntegerPowersOfTen[decimals] + fraction) / POWERS_OF_TEN[decimals];
  return true;
}

// Degrees followed by two digits of whole minutes and the decimal minutes. False (nothing written)
// when the text has fewer than two characters before its decimal point, or holds no position: more
// degrees than `most` ("12000.0" as a latitude) or 60 minutes or more.
bool readDegreesAndMinutes(std::string_view text, double most, double& degrees) {
  int wholeDegrees = 0;
  double minutes = 0;
  if (!readPlainDegreesAndMinutes(text, wholeDegrees, minutes)) {
    const size_t point = text.find('.');
    const size_t p = point == std::string_view::npos ? text.size() : point;
    if (p < 2) return false;
    minutes = readDecimal(text.substr(p - 2));
    wholeDegrees = readInteger(text.substr(0, p - 2));
  }
  const double value = wholeDegrees + minutes / 60.0;
  if (!(minutes >= 0 && minutes < 60 && value >= 0 && value <= most)) return false;
  degrees = value;
  return true;
}

// Milliseconds from the digits after the first ".": three as they are, fewer scaled up, more cut.
int readMilliseconds(std::string_view field) {
  const size_t point = field.find('.');
  if (point == std::string_view::npos) return 0;
  int value = 0, digits = 0;
  for (size_t i = point + 1; i < field.size() && digits < 3 && isDecimalDigit(field[i]); ++i, ++digits)
    value = value * 10 + (field[i] - '0');
  if (digits == 0) return 0;
  for (; digits < 3; ++digits) value *= 10;
  return value;
}

}  // namespace

NMEAParser::NMEAParser(NMEA_VERSION version, int noFixTimeoutMs)
    : mVersion(version), mNoFixTimeout(noFixTimeoutMs / 1000.0) {
  framer.setAdditionalParser(this);
}

bool NMEAParser::parse(const char*& bytes, const char* end, uint64_t receivedMs) {
  receivedAtGiven = true;
  receivedAtMs = receivedMs;
  const bool result = framer.parse(bytes, end);
  receivedAtGiven = false;
  return result;
}

bool NMEAParser::parse(const Fields& fields, bool checksumOk) {
  const bool hookResult = additionalParser ? additionalParser->parse(fields, checksumOk) : false;
  if (!checksumOk) return hookResult;
  ++validSentenceCount;
  const SentenceType type = sentenceType(fields);
  if (type == OTHER) return hookResult;
  // In milliseconds as the record is stamped.
  const uint64_t nowMs = receivedAtGiven ? receivedAtMs : getMilliSecs();
  const double now = static_cast<double>(nowMs) / 1000.0;
  const bool stale = now - mLastAcceptedTime >= mNoFixTimeout;
  const bool accepted = type == GGA   ? parseGGA(fields, now, stale)
                        : type == GSA ? parseGSA(fields, now, stale)
                                      : parseRMC(fields, now, stale);
  if (accepted) accept(now, nowMs);
  return accepted || hookResult;
}

// The type named by the identifier's last three letters, when the field count and the talker fit.
NMEAParser::SentenceType NMEAParser::sentenceType(const Fields& fields) const {
  const std::string_view id = fields[0];
  if (id.size() < 3) return OTHER;
  const uint32_t name = letters(id.substr(id.size() - 3));
  const auto named = std::find(std::begin(TYPE_NAMES), std::end(TYPE_NAMES), name);
  if (named == std::end(TYPE_NAMES)) return OTHER;
  const auto type = static_cast<SentenceType>(named - std::begin(TYPE_NAMES));
  const FieldRange& range = FIELD_COUNTS[type][mVersion];
  if (fields.size() < range.least || fields.size() > range.most) return OTHER;
  switch (mVersion) {
    case NMEA_GP: return id.size() == 5 && id[0] == 'G' && id[1] == 'P' ? type : OTHER;
    case NMEA_GN:
    case NMEA_GN_SYSTEM_ID: return id.size() == 5 && id[0] == 'G' && id[1] == 'N' ? type : OTHER;
    default: return type;
  }
}

bool NMEAParser::parseGGA(const Fields& f, double now, bool stale) {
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
    if (!f[9].empty() && isLetter(f[10], 'M')) {
      gpsData.altitude = readDecimal(f[9]);
      if (gpsData.altitude != 0) gpsData.altitudeAvailable = 1;
    } else {
      gpsData.altitudeAvailable = 0;
    }
  }
  return true;
}

bool NMEAParser::parseGSA(const Fields& f, double now, bool stale) {
  const int fixType = readInteger(f[2]);
  if (fixType <= 1 && !stale) return false;
  gpsData.fixType = fixType;
  if (fixType > 1) {
    gpsData.positionAvailable = 1;
    if (fixType != 2) gpsData.altitudeAvailable = 1;
  } else {
    clearFix();
  }
  const double listedAt = now;
  for (int i = 3; i <= 14; ++i) {
    int number = 0;
    if (readSatelliteNumber(f[i], number)) listSatellite(number, listedAt);
  }
  if (!f[15].empty() && !f[16].empty() && !f[17].empty()) {
    gpsData.dopAvailable = 1;
    gpsData.pdop = readDecimal(f[15]);
    gpsData.hdop = readDecimal(f[16]);
    gpsData.vdop = readDecimal(f[17]);
  } else {
    gpsData.dopAvailable = 0;
  }
  forgetSatellitesListedLongAgo(listedAt);
  gpsData.satelliteCount = static_cast<int>(mListedSatelliteCount);
  return true;
}

bool NMEAParser::parseRMC(const Fields& f, double now, bool stale) {
  const bool valid = isLetter(f[2], 'A');
  if (!valid && !stale) return false;
  hlp_ParseTime(f, 1);
  gpsData.pvtStatus = valid ? 1 : 0;
  if (valid && !f[3].empty() && !f[5].empty()) hlp_ParseLatLong(f, 3, 5);
  gpsData.speedAvailable = valid && !f[7].empty();
  if (gpsData.speedAvailable) gpsData.groundSpeed = readDecimal(f[7]);
  gpsData.groundTrackAvailable = valid && !f[8].empty();
  if (gpsData.groundTrackAvailable) gpsData.groundTrack = readDecimal(f[8]);
  const std::string_view date = f[9];
  gpsData.dateAvailable = date.size() > 5;
  if (gpsData.dateAvailable) {
    gpsData.day = readInteger(date.substr(0, 2));
    gpsData.month = readInteger(date.substr(2, 2));
    gpsData.year = readInteger(date.substr(4));
  }
  gpsData.magneticVariationAvailable = 0;
  return true;
}

// Every accepted sentence stamps the record, so each fix is told apart from the one before.
void NMEAParser::accept(double now, uint64_t nowMs) {
  mLastAcceptedTime = now;
  gpsData.timeStamp = static_cast<uint32_t>(nowMs);
}

// A satellite listed again is listed anew; a new one is ignored once the list is full.
void NMEAParser::listSatellite(int number, double at) {
  const auto listed = mUsedSatellites.begin();
  const auto end = listed + static_cast<std::ptrdiff_t>(mListedSatelliteCount);
  const auto found = std::find_if(listed, end, [number](const ListedSatellite& s) { return s.number == number; });
  if (found != end) {
    found->listedAt = at;
  } else if (mListedSatelliteCount < MAX_LISTED_SATELLITES) {
    mUsedSatellites[mListedSatelliteCount++] = {number, at};
  }
}

void NMEAParser::forgetSatellitesListedLongAgo(double now) {
  const auto listed = mUsedSatellites.begin();
  const auto end = listed + static_cast<std::ptrdiff_t>(mListedSatelliteCount);
  const auto kept = std::remove_if(listed, end, [now](const ListedSatellite& s) {
    return now - s.listedAt > SATELLITE_MEMORY_SECONDS;
  });
  mListedSatelliteCount = static_cast<size_t>(kept - listed);
}

void NMEAParser::clearFix() {
  gpsData.positionAvailable = 0;
  gpsData.altitudeAvailable = 0;
}

void NMEAParser::hlp_ParseTime(const Fields& fields, int index) {
  if (index < 0 || static_cast<size_t>(index) >= fields.size()) return;
  const std::string_view field = fields[index];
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

void NMEAParser::hlp_ParseLatLong(const Fields& f, int latitudeIndex, int longitudeIndex) {
  if (latitudeIndex < 0 || longitudeIndex < 0) return;
  if (static_cast<size_t>(latitudeIndex) + 1 >= f.size() || static_cast<size_t>(longitudeIndex) + 1 >= f.size())
    return;
  const std::string_view latitude = f[latitudeIndex];
  const std::string_view longitude = f[longitudeIndex];
  if (latitude.size() < 4 || !isHemisphere(f[latitudeIndex + 1], 'N', 'S') || longitude.size() < 4 ||
      !isHemisphere(f[longitudeIndex + 1], 'E', 'W')) {
    gpsData.positionAvailable = 0;
    return;
  }
  double north = 0, east = 0;
  if (!readDegreesAndMinutes(latitude, 90, north) || !readDegreesAndMinutes(longitude, 180, east)) {
    gpsData.positionAvailable = 0;
    return;
  }
  gpsData.latitude = isLetter(f[latitudeIndex + 1], 'S') ? -north : north;
  gpsData.longitude = isLetter(f[longitudeIndex + 1], 'W') ? -east : east;
  if (gpsData.latitude != 0 && gpsData.longitude != 0) gpsData.positionAvailable = 1;
}
