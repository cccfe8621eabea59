// Builds a distance-field font for the user interface: one BMFont text file (.fnt) and one page
// image (.png) whose alpha channel holds the signed distance field (0.5 on the outline, larger
// inside). Glyphs the main font lacks (arrows, triangles) come from a fallback font; kerning is
// taken from the main font's positioning tables by shaping every pair of its characters.
//
// Usage: sdffgen <main.ttf> <fallback.ttf> <face name> <pixel size> <spread> <output stem>
// writes <output stem>.fnt and <output stem>.png (the .fnt names the image without its folder).

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ft.h>
#include <hb.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int GLYPH_SPACING = 1;
constexpr int MAX_PAGE = 1024;
constexpr int OVERSAMPLE = 8;
const FT_Matrix OVERSAMPLE_MATRIX = {OVERSAMPLE * 0x10000, 0, 0, OVERSAMPLE * 0x10000};

// Latin-1, Latin Extended-A and the symbols aviation texts use.
std::vector<uint32_t> wantedCharacters() {
  std::vector<uint32_t> codes;
  for (uint32_t c = 0x20; c <= 0x7e; ++c) codes.push_back(c);
  for (uint32_t c = 0xa0; c <= 0x17f; ++c) codes.push_back(c);
  const uint32_t symbols[] = {
      0x0394, 0x03a9, 0x03bc, 0x03c0,                          // Greek letters of formulas
      0x2013, 0x2014, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022,  // dashes, quotes, bullet
      0x2026, 0x2032, 0x2033, 0x20ac, 0x2122,                  // ellipsis, minutes, seconds, euro
      0x2190, 0x2191, 0x2192, 0x2193, 0x2194, 0x2195,          // arrows
      0x2196, 0x2197, 0x2198, 0x2199, 0x21ba, 0x21bb,
      0x2212, 0x221e, 0x2248, 0x2260, 0x2264, 0x2265,          // maths
      0x25b2, 0x25b6, 0x25bc, 0x25c0, 0x25cf,                  // triangles, disc
  };
  codes.insert(codes.end(), std::begin(symbols), std::end(symbols));
  return codes;
}

struct Glyph {
  uint32_t code = 0;
  int width = 0;
  int height = 0;
  int xoffset = 0;
  int yoffset = 0;
  int xadvance = 0;
  int x = 0;
  int y = 0;
  bool fromMain = false;
  std::vector<uint8_t> field;  // width * height distance values
};

struct Metrics {
  int lineHeight = 0;
  int base = 0;
};

int roundPixels(FT_Pos v) { return static_cast<int>(std::lround(v / 64.0)); }

bool openFace(FT_Library lib, const char* path, int pixelSize, FT_Face& face) {
  if (FT_New_Face(lib, path, 0, &face) != 0) {
    std::fprintf(stderr, "cannot open font %s\n", path);
    return false;
  }
  return FT_Set_Pixel_Sizes(face, 0, pixelSize) == 0;
}

// Squared distance transform of one row or column (Felzenszwalb and Huttenlocher): f holds 0 at
// feature pixels and a large value elsewhere; on return it holds the squared distance to the nearest.
void distance1D(std::vector<float>& f, std::vector<float>& d, std::vector<int>& v, std::vector<float>& z) {
  const int n = static_cast<int>(f.size());
  int k = 0;
  v[0] = 0;
  z[0] = -INFINITY;
  z[1] = INFINITY;
  for (int q = 1; q < n; ++q) {
    float s = ((f[q] + q * q) - (f[v[k]] + v[k] * v[k])) / (2.0f * q - 2.0f * v[k]);
    while (s <= z[k]) {
      --k;
      s = ((f[q] + q * q) - (f[v[k]] + v[k] * v[k])) / (2.0f * q - 2.0f * v[k]);
    }
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = INFINITY;
  }
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < q) ++k;
    d[q] = (q - v[k]) * (q - v[k]) + f[v[k]];
  }
  f.swap(d);
}

// Euclidean distance of every pixel of a w x h grid to the nearest pixel whose mask equals `target`.
std::vector<float> distanceTo(const std::vector<uint8_t>& mask, int w, int h, uint8_t target) {
  const float far = 1e20f;
  std::vector<float> grid(mask.size());
  for (size_t i = 0; i < mask.size(); ++i) grid[i] = mask[i] == target ? 0.0f : far;
  const int n = std::max(w, h);
  std::vector<float> f, d(n), z(n + 1);
  std::vector<int> v(n);
  for (int x = 0; x < w; ++x) {
    f.resize(h);
    d.resize(h);
    for (int y = 0; y < h; ++y) f[y] = grid[static_cast<size_t>(y) * w + x];
    distance1D(f, d, v, z);
    for (int y = 0; y < h; ++y) grid[static_cast<size_t>(y) * w + x] = f[y];
  }
  for (int y = 0; y < h; ++y) {
    f.assign(grid.begin() + static_cast<size_t>(y) * w, grid.begin() + static_cast<size_t>(y + 1) * w);
    d.resize(w);
    distance1D(f, d, v, z);
    std::copy(f.begin(), f.end(), grid.begin() + static_cast<size_t>(y) * w);
  }
  for (float& g : grid) g = std::sqrt(g);
  return grid;
}

// Integer division rounding toward minus infinity.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The glyph is rendered OVERSAMPLE times larger as a coverage mask (overlapping contours merge
// there), its exact distance transform is taken, and the field is sampled at the centres of the
// final pixels, SPREAD final pixels of margin on every side.
void fieldFromBitmap(const FT_GlyphSlot slot, int spread, int base, Glyph& g) {
  const FT_Bitmap& bm = slot->bitmap;
  const int left = floorDiv(slot->bitmap_left, OVERSAMPLE) - spread;
  const int top = -floorDiv(-slot->bitmap_top, OVERSAMPLE) + spread;  // y up
  const int right = -floorDiv(-(slot->bitmap_left + static_cast<int>(bm.width)), OVERSAMPLE) + spread;
  const int bottom = floorDiv(slot->bitmap_top - static_cast<int>(bm.rows), OVERSAMPLE) - spread;
  g.width = right - left;
  g.height = top - bottom;
  g.xoffset = left;
  g.yoffset = base - top;

  const int hw = g.width * OVERSAMPLE, hh = g.height * OVERSAMPLE;
  const int dx = slot->bitmap_left - left * OVERSAMPLE, dy = top * OVERSAMPLE - slot->bitmap_top;
  std::vector<uint8_t> inside(static_cast<size_t>(hw) * hh, 0);
  for (unsigned row = 0; row < bm.rows; ++row)
    for (unsigned col = 0; col < bm.width; ++col)
      inside[static_cast<size_t>(row + dy) * hw + col + dx] = bm.buffer[row * bm.pitch + col] >= 128;
  const std::vector<float> toInside = distanceTo(inside, hw, hh, 1);
  const std::vector<float> toOutside = distanceTo(inside, hw, hh, 0);

  g.field.resize(static_cast<size_t>(g.width) * g.height);
  const float unitsPerPixel = 0.5f / (spread * OVERSAMPLE);
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) {
      const size_t hi = static_cast<size_t>(y * OVERSAMPLE + OVERSAMPLE / 2) * hw + x * OVERSAMPLE + OVERSAMPLE / 2;
      const float signedDist = inside[hi] ? toOutside[hi] - 0.5f : -(toInside[hi] - 0.5f);
      const float value = std::clamp(0.5f + signedDist * unitsPerPixel, 0.0f, 1.0f);
      g.field[static_cast<size_t>(y) * g.width + x] = static_cast<uint8_t>(std::lround(value * 255.0f));
    }
}

// Renders the distance field of one character; false when the face lacks it.
bool renderGlyph(FT_Face face, uint32_t code, int spread, int base, Glyph& g) {
  const FT_UInt index = FT_Get_Char_Index(face, code);
  if (index == 0 && code != 0x20) return false;
  g.code = code;
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING) != 0) return false;
  g.xadvance = roundPixels(face->glyph->advance.x);
  if (face->glyph->outline.n_points == 0) return true;  // blank: advance only
  // The outline scaled up, rendered as coverage.
  FT_Outline_Transform(&face->glyph->outline, &OVERSAMPLE_MATRIX);
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
  fieldFromBitmap(face->glyph, spread, base, g);
  return true;
}

// Shelf packing, tallest glyphs first; false when the page is too small.
bool pack(std::vector<Glyph*>& order, int pageW, int pageH) {
  int x = 0, y = 0, shelf = 0;
  for (Glyph* g : order) {
    if (g->width == 0) continue;
    if (x + g->width > pageW) {
      x = 0;
      y += shelf + GLYPH_SPACING;
      shelf = 0;
    }
    if (y + g->height > pageH) return false;
    g->x = x;
    g->y = y;
    x += g->width + GLYPH_SPACING;
    shelf = std::max(shelf, g->height);
  }
  return true;
}

bool choosePage(std::vector<Glyph>& glyphs, int& pageW, int& pageH) {
  std::vector<Glyph*> order;
  for (Glyph& g : glyphs) order.push_back(&g);
  std::stable_sort(order.begin(), order.end(), [](const Glyph* a, const Glyph* b) { return a->height > b->height; });
  const std::pair<int, int> sizes[] = {{256, 256}, {512, 256}, {512, 512}, {1024, 512}, {1024, 1024}};
  for (const auto& s : sizes) {
    if (s.first > MAX_PAGE || s.second > MAX_PAGE) break;
    if (pack(order, s.first, s.second)) {
      pageW = s.first;
      pageH = s.second;
      return true;
    }
  }
  std::fprintf(stderr, "glyphs do not fit a %dx%d page\n", MAX_PAGE, MAX_PAGE);
  return false;
}

bool writePng(const std::string& path, const std::vector<Glyph>& glyphs, int pageW, int pageH) {
  std::vector<uint8_t> rgba(static_cast<size_t>(pageW) * pageH * 4, 0);
  for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
  for (const Glyph& g : glyphs)
    for (int row = 0; row < g.height; ++row)
      for (int col = 0; col < g.width; ++col)
        rgba[(static_cast<size_t>(g.y + row) * pageW + g.x + col) * 4 + 3] = g.field[static_cast<size_t>(row) * g.width + col];

  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, pageW, pageH, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  for (int row = 0; row < pageH; ++row) png_write_row(png, &rgba[static_cast<size_t>(row) * pageW * 4]);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

// Pen shift between two characters of the main font, in whole pixels, as its positioning tables give it.
int pairKerning(hb_font_t* font, hb_buffer_t* buf, uint32_t first, uint32_t second, int firstAdvance26_6) {
  hb_buffer_clear_contents(buf);
  const uint32_t text[] = {first, second};
  hb_buffer_add_utf32(buf, text, 2, 0, 2);
  hb_buffer_set_direction(buf, HB_DIRECTION_LTR);
  hb_buffer_set_script(buf, HB_SCRIPT_LATIN);
  static const hb_feature_t features[] = {{HB_TAG('k', 'e', 'r', 'n'), 1, 0, ~0u},
                                          {HB_TAG('l', 'i', 'g', 'a'), 0, 0, ~0u},
                                          {HB_TAG('c', 'l', 'i', 'g'), 0, 0, ~0u}};
  hb_shape(font, buf, features, 3);
  unsigned count = 0;
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
  if (count != 2) return 0;
  return static_cast<int>(std::lround((pos[0].x_advance - firstAdvance26_6) / 64.0));
}

std::map<std::pair<uint32_t, uint32_t>, int> findKernings(FT_Face face, const std::vector<Glyph>& glyphs) {
  std::map<std::pair<uint32_t, uint32_t>, int> kernings;
  hb_font_t* font = hb_ft_font_create_referenced(face);
  hb_ft_font_set_load_flags(font, FT_LOAD_NO_HINTING);
  hb_buffer_t* buf = hb_buffer_create();
  for (const Glyph& a : glyphs) {
    if (!a.fromMain || a.code == 0x20) continue;
    const int advance = static_cast<int>(hb_font_get_glyph_h_advance(font, FT_Get_Char_Index(face, a.code)));
    for (const Glyph& b : glyphs) {
      if (!b.fromMain || b.code == 0x20) continue;
      const int k = pairKerning(font, buf, a.code, b.code, advance);
      if (k != 0) kernings[{a.code, b.code}] = k;
    }
  }
  hb_buffer_destroy(buf);
  hb_font_destroy(font);
  return kernings;
}

bool writeFnt(const std::string& path, const std::string& face, const std::string& pageFile, int size, int spread,
              const Metrics& m, int pageW, int pageH, const std::vector<Glyph>& glyphs,
              const std::map<std::pair<uint32_t, uint32_t>, int>& kernings) {
  std::ofstream out(path, std::ios::binary);
  out << "info face=\"" << face << "\" size=" << size << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100"
      << " smooth=1 aa=1 padding=" << spread << ',' << spread << ',' << spread << ',' << spread
      << " spacing=" << GLYPH_SPACING << ',' << GLYPH_SPACING << "\n";
  out << "common lineHeight=" << m.lineHeight << " base=" << m.base << " scaleW=" << pageW << " scaleH=" << pageH
      << " pages=1 packed=0\n";
  out << "page id=0 file=\"" << pageFile << "\"\n";
  out << "chars count=" << glyphs.size() << "\n";
  for (const Glyph& g : glyphs)
    out << "char id=" << g.code << " x=" << g.x << " y=" << g.y << " width=" << g.width << " height=" << g.height
        << " xoffset=" << g.xoffset << " yoffset=" << g.yoffset << " xadvance=" << g.xadvance
        << " page=0 chnl=15\n";
  out << "kernings count=" << kernings.size() << "\n";
  for (const auto& k : kernings)
    out << "kerning first=" << k.first.first << " second=" << k.first.second << " amount=" << k.second << "\n";
  return static_cast<bool>(out);
}

std::string baseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fprintf(stderr, "usage: %s <main.ttf> <fallback.ttf> <face name> <pixel size> <spread> <output stem>\n",
                 argv[0]);
    return 2;
  }
  const int size = std::atoi(argv[4]);
  const int spread = std::atoi(argv[5]);
  const std::string stem = argv[6];

  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) return 1;
  FT_Face mainFace = nullptr, fallbackFace = nullptr;
  if (!openFace(lib, argv[1], size, mainFace) || !openFace(lib, argv[2], size, fallbackFace)) return 1;

  Metrics m;
  m.base = roundPixels(mainFace->size->metrics.ascender);
  m.lineHeight = roundPixels(mainFace->size->metrics.height);

  std::vector<Glyph> glyphs;
  for (uint32_t code : wantedCharacters()) {
    Glyph g;
    g.fromMain = renderGlyph(mainFace, code, spread, m.base, g);
    if (g.fromMain || renderGlyph(fallbackFace, code, spread, m.base, g)) {
      glyphs.push_back(std::move(g));
      continue;
    }
    std::fprintf(stderr, "no glyph for U+%04X\n", code);
    return 1;
  }

  int pageW = 0, pageH = 0;
  if (!choosePage(glyphs, pageW, pageH)) return 1;
  const auto kernings = findKernings(mainFace, glyphs);
  const std::string pngPath = stem + ".png";
  if (!writePng(pngPath, glyphs, pageW, pageH) ||
      !writeFnt(stem + ".fnt", argv[3], baseName(pngPath), size, spread, m, pageW, pageH, glyphs, kernings)) {
    std::fprintf(stderr, "cannot write %s\n", stem.c_str());
    return 1;
  }
  std::printf("%s: %zu glyphs, %zu kernings, page %dx%d\n", stem.c_str(), glyphs.size(), kernings.size(), pageW, pageH);
  FT_Done_Face(fallbackFace);
  FT_Done_Face(mainFace);
  FT_Done_FreeType(lib);
  return 0;
}
