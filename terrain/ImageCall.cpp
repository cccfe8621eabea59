/*
 * Renders terrain heights into pixels in two passes over the same memory: the first samples the
 * tree and stores a height code in the low half of each pixel, the second derives slopes from
 * those codes and stores them in the upper half. The results for the whole image are gathered
 * during the first pass. Separately, a pure function turns one height into a display colour from
 * the shown range and the clearance to a reference altitude.
 */
#include "ImageCall.h"

#include "ITerrainNode.h"
#include "mathUtils.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int HEIGHT_OFFSET = 12000;
constexpr uint32_t UPPER_BITS = 0xffff0000u;

// Heights below -12000 become code 0 and those above 53535 become 65535, so a code cannot spill
// into the upper half of the pixel.
int heightCode(float height) {
  const long code = HEIGHT_OFFSET + std::lround(static_cast<double>(height));
  return static_cast<int>(std::clamp(code, 0L, 65535L));
}

// Maps -1 to 0, 0 to 128 and 1 to 255.
uint32_t byteOf(float component) {
  return static_cast<uint32_t>(std::clamp(std::lround((0.5 * component + 0.5) * 255), 0L, 255L));
}

// Masks off the upper half, so neighbours whose normal is already written still give their plain
// height.
int heightAt(const uint32_t* pixels, unsigned int width, unsigned int x, unsigned int y) {
  return static_cast<int>(pixels[y * width + x] & 0xffffu) - HEIGHT_OFFSET;
}

// The second pass: the normals from the heights just written, by central differences.
void writeNormals(ImageCall& call, double extentX, double extentZ) {
  const unsigned int w = call.width, h = call.height;
  // A central difference spans two pixels, hence the factor 2. On the border the neighbour is
  // clamped to the pixel itself and the difference spans one, so the step is halved there.
  const auto stepX = static_cast<float>(2 * extentX / (w - 1));
  const auto stepY = static_cast<float>(2 * extentZ / (h - 1));
  for (unsigned int y = 0; y < h; ++y) {
    const float sy = (y == 0 || y == h - 1) ? stepY / 2 : stepY;
    for (unsigned int x = 0; x < w; ++x) {
      const float sx = (x == 0 || x == w - 1) ? stepX / 2 : stepX;
      const auto dx = static_cast<float>(heightAt(call.pixels, w, std::min(x + 1, w - 1), y) -
                                         heightAt(call.pixels, w, x == 0 ? 0 : x - 1, y));
      const auto dy = static_cast<float>(heightAt(call.pixels, w, x, std::min(y + 1, h - 1)) -
                                         heightAt(call.pixels, w, x, y == 0 ? 0 : y - 1));
      // This is (dx / sx, -1, dy / sy) multiplied by sx * sy, which avoids the divisions. The
      // vertical part counts towards the length but is not stored; level ground gives 128 in both
      // bytes.
      float vx = dx * sy, vy = -sx * sy, vz = dy * sx;
      const float length = std::sqrt(vx * vx + vy * vy + vz * vz);
      if (length > 0) {
        vx /= length;
        vz /= length;
      }
      uint32_t& pixel = call.pixels[y * w + x];
      pixel = byteOf(vx) << 24 | byteOf(vz) << 16 | (pixel & 0xffffu);
    }
  }
}

struct Rgb {
  double r, g, b;
};

Rgb mix(const Rgb& from, const Rgb& to, double t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t};
}

uint32_t channel(double value) { return static_cast<uint32_t>(std::clamp(std::lround(value), 0L, 255L)); }

}  // namespace

void fillTerrainImage(ITerrainNode* root, ImageCall& call) {
  if (!call.pixels) return;
  const unsigned int w = call.width, h = call.height;
  // The spacing divides by w - 1 and h - 1, so a single row or column is answered without
  // sampling, with a minimum above the maximum.
  if (w <= 1 || h <= 1) {
    call.allUndefined = true;
    call.minimumHeight = 40000;
    call.averageHeight = 0;
    call.maximumHeight = -40000;
    return;
  }
  const irr::core::vector3d<double> extent = ChartPosition2Vector3df64(call.first, call.second, 0, 10000);
  const double density = w * static_cast<double>(h) / calcConstrainedArea(call.first, call.second);
  const double share = 1.0 / (static_cast<double>(w) * h);
  float minimum = 40000, maximum = -40000;
  double average = 0;
  bool allUndefined = true;
  for (unsigned int y = 0; y < h; ++y) {
    for (unsigned int x = 0; x < w; ++x) {
      const ChartPosition place = Vector3df642ChartPosition(
          call.first, {x / static_cast<double>(w - 1) * extent.X, 0, y / static_cast<double>(h - 1) * extent.Z});
      // Infinity marks a place without a tile. It is drawn as 0 and enters the minimum, average
      // and maximum as 0; a hole inside a tile already arrives as 0 and counts as defined.
      float height = root->getHeight(place, density, true, false);
      if (std::isinf(height)) {
        height = 0;
      } else {
        allUndefined = false;
      }
      minimum = std::min(minimum, height);
      maximum = std::max(maximum, height);
      average += height * share;
      call.pixels[y * w + x] = UPPER_BITS | static_cast<uint32_t>(heightCode(height));
    }
  }
  writeNormals(call, extent.X, extent.Z);
  call.allUndefined = allUndefined;
  call.minimumHeight = minimum;
  call.averageHeight = static_cast<float>(average);
  call.maximumHeight = maximum;
}

uint32_t calcTerrainColor(float a, float h, float c, float d, bool warn, bool overlay, bool shaderSupported) {
  // Where the top of the range is its middle, or 0 over a wide range, the relative height is 0
  // rather than a division by zero.
  double o = 0;
  if (std::fabs(d - c) < 305) {
    // The bottom of the range is 2c - d: with c = 100 and d = 200 it is 0, and h = 50 gives 50 /
    // 200 = 0.25.
    if (d != c) o = std::fabs((h - (2.0 * c - d)) / (2.0 * (d - c)));
  } else if (d != 0) {
    o = std::fabs(h) / d;
  }
  double r = d > 150 ? 0.8 * o + 0.2 : 0.5 * o + 0.5;
  // Between 400 and 500 m from middle to top the colour limits slide: at 450, f is 0.5, brown is
  // reached at t = 0.7 and grey at u = 1.4. In narrower ranges t is 1 and u is 2.
  const double f = ((d - c) - 400.0) / 100.0;
  const double t = f < 0 ? 1 : f > 1 ? 0.4 : 0.4 * f + (1 - f);
  const double u = f < 0 ? 2 : f > 1 ? 0.8 : 2 * (1 - f) + 0.8 * f;
  const bool water = std::fabs(h) < 0.0001;
  const Rgb low{79, 133, 54}, middle{111, 75, 0}, high{200, 200, 200};
  Rgb colour = high;
  if (water) {
    colour = {0, 80, 145};
    r = 1;
  } else if (o <= t) {
    colour = mix(low, middle, o / t);
  } else if (o <= u) {
    colour = mix(middle, high, (o - t) / (u - t));
  }
  const double clearance = static_cast<double>(a) - h;
  const bool red = warn && clearance <= 183;
  const bool yellow = !warn && !shaderSupported && std::fabs(clearance) <= 183;
  if (red || yellow) {
    const double k = std::clamp((std::fabs(clearance) - 30) / 153, 0.0, 1.0);
    // k comes from the absolute clearance, so terrain 200 m above a would turn yellow without the
    // test for clearance below 30. At 106.5 m k is 0.5, halfway from red to yellow.
    const Rgb tint = red ? mix({255, 0, 0}, {255, 255, 0}, clearance < 30 ? 0 : k) : mix({166, 0, 0}, {204, 204, 0}, k);
    colour = {0.25 * colour.r + 0.75 * tint.r, 0.25 * colour.g + 0.75 * tint.g, 0.25 * colour.b + 0.75 * tint.b};
    r = 0.5 * r + 0.5;
  }
  uint32_t alpha = 255;
  if (warn && overlay) alpha = clearance <= 183 ? 192 : water ? 128 : 0;
  return alpha << 24 | channel(colour.r * r) << 16 | channel(colour.g * r) << 8 | channel(colour.b * r);
}
