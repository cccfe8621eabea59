#ifndef VANTREL_TESTS_HORIZONLINE_H
#define VANTREL_TESTS_HORIZONLINE_H

// Finds the flight display's horizon line in a picture: the straight line of its light grey
// (220, 220, 220) through the most columns of the area. The pitch ladder's rungs are short, so they
// gather fewer columns than the horizon, which crosses the whole view.

#include <SColor.h>
#include <rect.h>

#include <cmath>
#include <functional>
#include <vector>

struct HorizonLine {
  // Degrees; positive when the line rises to the right on the screen.
  double angle = 0;
  // Signed pixels from the area's centre to the line; positive when the line lies below the centre.
  double offset = 0;
  // Columns that lie on the line; 0 when none was found.
  int support = 0;
};

inline bool isHorizonGrey(irr::video::SColor c) {
  const int r = static_cast<int>(c.getRed()), g = static_cast<int>(c.getGreen()), b = static_cast<int>(c.getBlue());
  return r > 200 && r < 240 && std::abs(r - g) < 12 && std::abs(g - b) < 12;
}

// pixel(x, y) reads the picture; columns every 8 pixels across the area's middle 60 %.
inline HorizonLine findHorizonLine(const std::function<irr::video::SColor(int, int)>& pixel,
                                   const irr::core::rect<int>& area) {
  struct Point {
    double x, y;
  };
  std::vector<Point> points;
  const irr::core::vector2di centre = area.getCenter();
  const int from = area.UpperLeftCorner.X + area.getWidth() / 5;
  const int to = area.LowerRightCorner.X - area.getWidth() / 5;
  for (int x = from; x < to; x += 8) {
    for (int y = area.UpperLeftCorner.Y; y < area.LowerRightCorner.Y; ++y) {
      if (isHorizonGrey(pixel(x, y))) points.push_back({static_cast<double>(x - centre.X), static_cast<double>(y - centre.Y)});
    }
  }
  HorizonLine best;
  constexpr double kDegree = 0.017453292519943295;
  for (double angle = -89.5; angle < 90; angle += 0.5) {
    // The line's normal; offset = n . p for the points on it.
    const double nx = std::sin(angle * kDegree);
    const double ny = std::cos(angle * kDegree);
    std::vector<int> votes(4 * (area.getWidth() + area.getHeight()) + 1, 0);
    const int shift = 2 * (area.getWidth() + area.getHeight());
    std::vector<double> lastColumn(votes.size(), 1e9);
    for (const Point& p : points) {
      const int bin = static_cast<int>(std::lround((p.x * nx + p.y * ny) / 2)) + shift / 2;
      if (bin < 0 || bin >= static_cast<int>(votes.size()) || lastColumn[bin] == p.x) continue;
      lastColumn[bin] = p.x;
      if (++votes[bin] > best.support) {
        best.support = votes[bin];
        best.angle = angle;
        best.offset = (bin - shift / 2) * 2.0;
      }
    }
  }
  return best;
}

#endif
