/*
 * Turns a satellite fix into a fixed-size binary body and back, and into readable text for the
 * diagnostic output. Writing and reading both walk the same field list, so they cannot disagree
 * about the order. The text side formats coordinates as wide strings first and converts them to
 * UTF-8 for the full report.
 */
#include "GPS_Data.h"

#include "RecordBody.h"
#include "diagnostics.h"
#include "utf8.h"

#include <cmath>
#include <iomanip>
#include <sstream>

namespace {

// Degrees and minutes of one coordinate. The degrees are written from the truncated double, so a
// value beyond any integer (from a hostile body) still prints instead of overflowing a cast.
std::wstring degreesAndMinutes(double value, wchar_t positive, wchar_t negative) {
  const double a = std::fabs(value);
  const double degrees = std::trunc(a);
  std::wostringstream minutes;
  minutes << (a - degrees) * 60;
  std::wostringstream text;
  // Truncating first matters because precision 0 rounds: 47.9 would otherwise print as 48.
  // Example: -8.76543 leaves 45.9258 minutes, cut to 45.92, and gives "8° 45.92' W". Zero takes
  // the positive letter.
  text << std::fixed << std::setprecision(0) << degrees << L"° " << minutes.str().substr(0, 5) << L"' "
       << (value < 0 ? negative : positive);
  return text.str();
}

// This order and the field types are the body format: 12 four-byte fields, 9 doubles and 8 flag
// bytes make 48 + 72 + 8 = 128. Adding, moving or retyping a field changes the format and must
// keep BODY_SIZE in step.
template <typename Visitor>
void visitLayout(Visitor&& visit, GPS_Data& gps) {
  visit(gps.utcHour);
  visit(gps.utcMinute);
  visit(gps.utcSecond);
  visit(gps.utcMillisecond);
  visit(gps.timeStamp);
  visit(gps.latitude);
  visit(gps.longitude);
  visit(gps.fixQuality);
  visit(gps.satelliteCount);
  visit(gps.altitude);
  visit(gps.fixType);
  visit(gps.pdop);
  visit(gps.hdop);
  visit(gps.vdop);
  visit(gps.pvtStatus);
  visit(gps.day);
  visit(gps.month);
  visit(gps.year);
  visit(gps.groundSpeed);
  visit(gps.groundTrack);
  visit(gps.magneticVariation);
  for (uint8_t* flag :
       {&gps.timeAvailable, &gps.positionAvailable, &gps.altitudeAvailable, &gps.dopAvailable, &gps.dateAvailable,
        &gps.speedAvailable, &gps.groundTrackAvailable, &gps.magneticVariationAvailable}) {
    visit(*flag);
  }
}

}  // namespace

// The result points into this record, which keeps ownership: the next call overwrites it, and it
// ends with the record. size must not be null.
const void* GPS_Data::serialize(int* size) {
  BodyWriter writer(body);
  visitLayout([&writer](auto& field) { writer.put(field); }, *this);
  *size = BODY_SIZE;
  return body;
}

// The length is checked before the first field is touched, so a refused body leaves the record
// whole. The values themselves are taken without a range check.
bool GPS_Data::deserialize(const void* data, int size) {
  if (!isBodyOfSize(data, size, BODY_SIZE)) return false;
  BodyReader reader(data, size);
  visitLayout([&reader](auto& field) { reader.read(field); }, *this);
  return true;
}

std::wstring GPS_Data::calcLatitudeString() const { return degreesAndMinutes(latitude, L'N', L'S'); }

std::wstring GPS_Data::calcLongitudeString() const { return degreesAndMinutes(longitude, L'E', L'W'); }

std::string GPS_Data::toString() const {
  std::ostringstream text;
  // The braces turn the flag bytes into int; a uint8_t would be printed as a character.
  text << "Available Data: Time:" << int{timeAvailable} << " Position:" << int{positionAvailable}
       << " Altitude:" << int{altitudeAvailable} << " DilutionOfPrecision:" << int{dopAvailable}
       << " Date:" << int{dateAvailable} << " Speed:" << int{speedAvailable}
       << " GroundTrack:" << int{groundTrackAvailable} << " MagneticVariation:" << int{magneticVariationAvailable}
       << '\n';
  // Numbers are not padded, so 09:05:03 reads 9:5:3, and a group never filled shows its defaults,
  // here -1:-1:-1.
  text << "Time (UTC): " << utcHour << ':' << utcMinute << ':' << utcSecond << "  Milliseconds: " << utcMillisecond
       << '\n';
  text << "timeStamp: " << timeStamp << '\n';
  text << "Date: " << day << '.' << month << '.' << year << '\n';
  // This stays in force for the rest of the text, so altitude, dilution, speed and track also get
  // six decimals.
  text << std::fixed << std::setprecision(6);
  text << "Latitude: " << convertWStringToUtf8String(calcLatitudeString()) << " (" << latitude
       << "°) Longitude: " << convertWStringToUtf8String(calcLongitudeString()) << " (" << longitude << "°)\n";
  text << "Fix Quality: " << fixQuality << '\n';
  text << "#Satellites: " << satelliteCount << '\n';
  text << "Altitude: " << altitude << " meters\n";
  text << "Fix Type: " << fixType << '\n';
  text << "PDOP: " << pdop << " HDOP: " << hdop << " VDOP: " << vdop << '\n';
  text << "Position/Velocity/Track Status: " << pvtStatus << '\n';
  text << "GroundSpeed: " << groundSpeed << " knots\n";
  text << "GroundTrack: " << groundTrack << "°\n";
  text << "Magnetic Variation: " << magneticVariation << "°";
  return text.str();
}

void GPS_Data::print() const { diagText(toString() + '\n'); }
