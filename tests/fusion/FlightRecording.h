#ifndef VANTREL_TEST_FLIGHTRECORDING_H
#define VANTREL_TEST_FLIGHTRECORDING_H

// A FlightGear recording of a real flight (shared/data/flightgear/fusion-flight*.csv): body-frame
// specific force, body rates, true attitude, magnetic heading and variation, pressures, position,
// track, ground speed, vertical speed and load factor at irregular times. FlightGear's body axes are x forward, y right, z down.

#include "CSVParser.h"
#include "matrix.h"
#include "mathUtils.h"

#include <vector3d.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

struct FlightRow {
  double t;
  double fx, fy, fz;  // specific force, m/s²
  double p, q, r;     // body rates, rad/s
  double roll, pitch, heading, magneticHeading, variation;  // degrees
  double staticPressure, staticPortPressure, oat;
  double latitude, longitude, altitude, track, groundSpeed;  // degrees, m, degrees, knots
  double verticalSpeed, loadFactor;  // m/s up; JSBSim's normal load at the pilot, -1 g level
};

// The rows in time order; empty when the file cannot be read.
inline std::vector<FlightRow> readFlightRecording(const std::string& path) {
  std::ifstream file(path);
  std::string header;
  if (!std::getline(file, header)) return {};
  std::map<std::string, size_t> column;
  std::istringstream names(header);
  std::string name;
  for (size_t i = 0; std::getline(names, name, ','); ++i) column[name] = i;
  CSVParser parser(',');
  for (char c : header + "\n") parser.parse(c);
  std::vector<FlightRow> rows;
  const auto value = [&](const std::vector<std::string>& line, const char* key) {
    return std::stod(line.at(column.at(key)));
  };
  char c;
  while (file.get(c)) {
    if (!parser.parse(c)) continue;
    const auto& l = parser.getCurrentCSVLine();
    rows.push_back({value(l, "t_s"), value(l, "fx_mps2"), value(l, "fy_mps2"), value(l, "fz_mps2"),
                    value(l, "p_radps"), value(l, "q_radps"), value(l, "r_radps"), value(l, "roll_deg"),
                    value(l, "pitch_deg"), value(l, "heading_true_deg"), value(l, "heading_mag_deg"),
                    value(l, "magvar_deg"), value(l, "static_hpa"), value(l, "static_port_hpa"),
                    value(l, "oat_degc"), value(l, "lat_deg"), value(l, "lon_deg"), value(l, "alt_msl_m"),
                    value(l, "track_true_deg"), value(l, "gs_kt"), value(l, "vs_mps"), value(l, "nz_pilot_g")});
  }
  return rows;
}

// The fusion's frames: device vectors x right, y up, z forward; earth x east, y up, z north.
inline irr::core::vector3d<double> deviceAcceleration(const FlightRow& row) {
  // The accelerometer reads minus the specific force: (0, -9.81, 0) level at rest.
  return irr::core::vector3d<double>(-row.fy, row.fz, -row.fx);
}

inline irr::core::vector3d<double> deviceRate(const FlightRow& row) {
  // Body rates about forward, right and down; the device frame is left-handed.
  return irr::core::vector3d<double>(-row.q, row.r, -row.p);
}

// The true attitude, device to earth.
inline Matrix3x3 trueAttitude(const FlightRow& row) {
  const double phi = row.roll / DEGREES_PER_RADIAN, theta = row.pitch / DEGREES_PER_RADIAN,
               psi = row.heading / DEGREES_PER_RADIAN;
  // Body to north-east-down, columns forward, right, down.
  const double cph = std::cos(phi), sph = std::sin(phi), cth = std::cos(theta), sth = std::sin(theta),
               cps = std::cos(psi), sps = std::sin(psi);
  const double c[3][3] = {{cth * cps, sph * sth * cps - cph * sps, cph * sth * cps + sph * sps},
                          {cth * sps, sph * sth * sps + cph * cps, cph * sth * sps - sph * cps},
                          {-sth, sph * cth, cph * cth}};
  // Earth rows east, up, north from north-east-down rows 1, -2, 0; device columns right, up,
  // forward from body columns 1, -2, 0.
  const int earthRow[3] = {1, 2, 0}, deviceColumn[3] = {1, 2, 0};
  const double earthSign[3] = {1, -1, 1}, deviceSign[3] = {1, -1, 1};
  double m[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m[i][j] = earthSign[i] * deviceSign[j] * c[earthRow[i]][deviceColumn[j]];
  return Matrix3x3(m[0][0], m[0][1], m[0][2], m[1][0], m[1][1], m[1][2], m[2][0], m[2][1], m[2][2]);
}

#endif
