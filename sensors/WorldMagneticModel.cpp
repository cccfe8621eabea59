#include "WorldMagneticModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <locale>
#include <sstream>

namespace {

constexpr double WGS84_SEMI_MAJOR_KM = 6378.137;
constexpr double WGS84_FLATTENING = 1 / 298.257223563;
constexpr double REFERENCE_RADIUS_KM = 6371.2;
// The scan stops at degrees this large: such a line is no coefficient line.
constexpr long DEGREE_SCAN_LIMIT = 99998;
// Latitudes are kept this far from the poles, where the east component's division by the
// cosine of the latitude has no value; the field changes by far less than a nanotesla there.
constexpr double POLE_MARGIN = 1e-7;
constexpr int TERMS = (WorldMagneticModel::MAX_DEGREE + 1) * (WorldMagneticModel::MAX_DEGREE + 2) / 2;

int termIndex(int n, int m) { return n * (n + 1) / 2 + m; }

std::istringstream lineStream(const char* line) {
  std::istringstream in(line);
  in.imbue(std::locale::classic());
  return in;
}

// The largest leading degree of the lines after the header.
int scanDegree(const char* const* lines) {
  long highest = 0;
  for (const char* const* line = lines + 1; *line != nullptr; ++line) {
    long n = 0;
    auto in = lineStream(*line);
    if (!(in >> n) || n > DEGREE_SCAN_LIMIT) break;
    highest = std::max(highest, n);
  }
  return static_cast<int>(highest);
}

// The spherical (geocentric) latitude in radians and radius in kilometres of a geodetic place.
void geodeticToSpherical(double latitude, double heightKm, double& sphericalLatitude, double& radius) {
  const double e2 = WGS84_FLATTENING * (2 - WGS84_FLATTENING);
  const double phi = latitude * M_PI / 180;
  const double sinPhi = std::sin(phi);
  const double cosPhi = std::cos(phi);
  const double rc = WGS84_SEMI_MAJOR_KM / std::sqrt(1 - e2 * sinPhi * sinPhi);
  const double p = (rc + heightKm) * cosPhi;
  const double z = (rc * (1 - e2) + heightKm) * sinPhi;
  radius = std::sqrt(p * p + z * z);
  sphericalLatitude = std::asin(z / radius);
}

// Associated Legendre functions of cos(colatitude) in Gauss normalisation and their derivatives
// by the colatitude, indexed like the coefficients.
void legendre(int degree, double x, double s, double (&p)[TERMS], double (&dp)[TERMS]) {
  p[0] = 1;
  dp[0] = 0;
  for (int n = 1; n <= degree; ++n) {
    for (int m = 0; m <= n; ++m) {
      const int i = termIndex(n, m);
      if (m == n) {
        const int j = termIndex(n - 1, m - 1);
        p[i] = s * p[j];
        dp[i] = s * dp[j] + x * p[j];
        continue;
      }
      const int j = termIndex(n - 1, m);
      const bool twoBack = m <= n - 2;
      const double k = n > 1 ? static_cast<double>((n - 1) * (n - 1) - m * m) / ((2 * n - 1) * (2 * n - 3)) : 0;
      const double p2 = twoBack ? p[termIndex(n - 2, m)] : 0;
      const double dp2 = twoBack ? dp[termIndex(n - 2, m)] : 0;
      p[i] = x * p[j] - k * p2;
      dp[i] = x * dp[j] - s * p[j] - k * dp2;
    }
  }
}

// The factors from Gauss to Schmidt semi-normalisation, indexed like the coefficients.
std::vector<double> schmidtFactors(int degree) {
  std::vector<double> factors(static_cast<size_t>(termIndex(degree, degree) + 1), 1.0);
  double orderZero = 1;
  for (int n = 1; n <= degree; ++n) {
    orderZero *= static_cast<double>(2 * n - 1) / n;
    double factor = orderZero;
    for (int m = 0; m <= n; ++m) {
      if (m > 0) factor *= std::sqrt(static_cast<double>((n - m + 1) * (m == 1 ? 2 : 1)) / (n + m));
      factors[static_cast<size_t>(termIndex(n, m))] = factor;
    }
  }
  return factors;
}

}  // namespace

WorldMagneticModel::WorldMagneticModel(const char* const* lines) {
  if (lines == nullptr || lines[0] == nullptr) return;
  auto header = lineStream(lines[0]);
  header >> epoch >> name;
  degree = scanDegree(lines);
  if (!isValid()) return;
  readCoefficients(lines);
  schmidt = schmidtFactors(degree);
  setDate(epoch);
}

void WorldMagneticModel::readCoefficients(const char* const* lines) {
  const size_t terms = static_cast<size_t>(termIndex(degree, degree) + 1);
  for (auto* values : {&g, &h, &dg, &dh}) values->assign(terms, 0.0);
  for (const char* const* line = lines + 1; *line != nullptr && std::strncmp(*line, "9999", 4) != 0; ++line) {
    int n = 0, m = 0;
    double values[4] = {};
    auto in = lineStream(*line);
    if (!(in >> n >> m >> values[0] >> values[1] >> values[2] >> values[3])) continue;
    if (n < 1 || n > degree || m < 0 || m > n) continue;
    const size_t i = static_cast<size_t>(termIndex(n, m));
    g[i] = values[0];
    h[i] = values[1];
    dg[i] = values[2];
    dh[i] = values[3];
  }
}

void WorldMagneticModel::setDate(double decimalYear) {
  const double years = decimalYear - epoch;
  timedG.resize(g.size());
  timedH.resize(h.size());
  // The normalisation is folded into the moved coefficients, so an evaluation need not apply it.
  for (size_t i = 0; i < g.size(); ++i) {
    timedG[i] = (g[i] + years * dg[i]) * schmidt[i];
    timedH[i] = (h[i] + years * dh[i]) * schmidt[i];
  }
}

GeomagneticVector WorldMagneticModel::field(double longitude, double latitude, double heightKm) const {
  if (!isValid()) return {0, 0, 0};
  const double geodeticLatitude = std::clamp(latitude, -90 + POLE_MARGIN, 90 - POLE_MARGIN);
  double sphericalLatitude = 0, radius = 0;
  geodeticToSpherical(geodeticLatitude, heightKm, sphericalLatitude, radius);
  const double x = std::sin(sphericalLatitude);
  const double s = std::cos(sphericalLatitude);
  double p[TERMS], dp[TERMS];
  legendre(degree, x, s, p, dp);
  const double lambda = longitude * M_PI / 180;
  double cosM[MAX_DEGREE + 1], sinM[MAX_DEGREE + 1];
  for (int m = 0; m <= degree; ++m) {
    cosM[m] = std::cos(m * lambda);
    sinM[m] = std::sin(m * lambda);
  }
  double north = 0, east = 0, down = 0;
  double ratio = REFERENCE_RADIUS_KM / radius;
  double power = ratio * ratio;
  for (int n = 1; n <= degree; ++n) {
    power *= ratio;  // (a / r)^(n + 2)
    for (int m = 0; m <= n; ++m) {
      const size_t i = static_cast<size_t>(termIndex(n, m));
      const double along = timedG[i] * cosM[m] + timedH[i] * sinM[m];
      north += power * along * dp[i];
      east += power * m * (timedG[i] * sinM[m] - timedH[i] * cosM[m]) * p[i];
      down -= power * (n + 1) * along * p[i];
    }
  }
  east /= s;
  // From the spherical to the geodetic directions: a turn by the difference of the latitudes.
  const double psi = sphericalLatitude - geodeticLatitude * M_PI / 180;
  return {north * std::cos(psi) - down * std::sin(psi), east, north * std::sin(psi) + down * std::cos(psi)};
}
