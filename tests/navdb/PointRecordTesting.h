#ifndef VANTREL_TEST_POINTRECORDTESTING_H
#define VANTREL_TEST_POINTRECORDTESTING_H

#include "DiagnosticsCapture.h"
#include "IChartElement.h"
#include "IniFile.h"
#include "UnitConverter.h"
#include "mathUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

// The unit settings the point records' texts are shown in: aviation units (feet) and metric ones.
inline units::UnitConverter feetUnits(true);
inline units::UnitConverter metreUnits(false);

// Record bodies spelled out field by field, independently of the records' own writers.
class Bytes {
 public:
  template <typename T>
  Bytes& put(T value) {
    char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    bytes.append(raw, sizeof(T));
    return *this;
  }
  Bytes& f64(double value) { return put(value); }
  Bytes& f32(float value) { return put(value); }
  Bytes& i32(int32_t value) { return put(value); }
  Bytes& i16(int16_t value) { return put(value); }
  Bytes& u8(uint8_t value) { return put(value); }
  Bytes& u16(uint16_t value) { return put(value); }
  Bytes& u32(uint32_t value) { return put(value); }
  Bytes& u64(uint64_t value) { return put(value); }
  Bytes& text(const std::string& value) {
    put(static_cast<uint32_t>(value.size()));
    bytes += value;
    return *this;
  }
  Bytes& raw(const std::string& value) {
    bytes += value;
    return *this;
  }
  std::string bytes;
};

// What write produces: the 32-bit type, then the body.
inline std::string writtenBy(IChartElement& element) {
  std::ostringstream out;
  element.write(out);
  return out.str();
}

inline std::string bodyOf(IChartElement& element) { return writtenBy(element).substr(4); }

// Reads the whole body into the record; false unless it reads exactly every byte.
inline bool readWhole(IChartElement& element, const std::string& body) {
  unsigned int offset = 0;
  return element.readFromBuffer(body.data(), static_cast<unsigned int>(body.size()), offset) &&
         offset == body.size();
}

// Every cut of a valid body short of its full length is refused, without reading past the cut.
template <typename Record>
bool everyTruncationIsRefused(const std::string& body) {
  for (size_t cut = 0; cut < body.size(); ++cut) {
    Record record;
    // A copy of exactly the cut length, so that the sanitizers see any read past it.
    std::unique_ptr<char[]> piece(new char[cut + 1]);
    std::memcpy(piece.get(), body.data(), cut);
    unsigned int offset = 0;
    if (record.readFromBuffer(piece.get(), static_cast<unsigned int>(cut), offset)) return false;
  }
  return true;
}

// "06 04 00".
inline std::string summaryOf(IChartElement& element) {
  char summary[3] = {'x', 'x', 'x'};
  element.writeStaticData(summary);
  char text[9];
  std::snprintf(text, sizeof(text), "%02X %02X %02X", static_cast<unsigned char>(summary[0]),
                static_cast<unsigned char>(summary[1]), static_cast<unsigned char>(summary[2]));
  return text;
}

inline IniFile iniOf(const std::string& text) {
  IniFile ini;
  ini.setFromString(text);
  return ini;
}

inline std::string iniValue(IChartElement& element, const std::string& key) {
  IniFile ini;
  element.writeToIni(&ini);
  return ini.get("", key);
}

// The ini form of an element with a list of vertices (their count under countKey, vertex i in the
// section sectionPrefix + i). A count with nothing behind it (15 bytes asked for 100,000 vertices,
// each built, placed and written) reads as no more vertices than the form has values, keeping those
// present, and is logged; a form the program wrote, however long, reads whole without a word.
template <typename Element>
void expectIniVerticesBoundedByTheFormsValues(const std::string& countKey, const std::string& sectionPrefix) {
  const std::string twoVertices =
      "[" + sectionPrefix + "0]\nLat = 50\nLong = 8\n[" + sectionPrefix + "1]\nLat = 51\nLong = 9\n";
  const struct {
    int stated;
    std::string behind;
    size_t vertices;
  } cases[] = {
      {100000, "", 1}, {99999, "name = x\n", 2}, {100000, twoVertices, 5}, {6, twoVertices, 5}, {2, twoVertices, 2}};
  DiagnosticsCapture capture;
  for (const auto& c : cases) {
    const std::string count = countKey + " = " + std::to_string(c.stated);
    Element element;
    IniFile ini = iniOf(count + "\n" + c.behind);
    element.setFromIni(&ini);
    EXPECT_EQ(element.vertices.size(), c.vertices) << count;
    const bool clamped = static_cast<size_t>(c.stated) > c.vertices;
    EXPECT_EQ(capture.take().find(count + " exceeds") != std::string::npos, clamped) << count;
    if (c.behind != twoVertices || element.vertices.size() < 2) continue;
    EXPECT_EQ(element.vertices[0].longitude, 8) << count;
    EXPECT_EQ(element.vertices[1].latitude, 51) << count;
  }

  Element full;
  for (int i = 0; i < 3000; ++i) full.vertices.push_back({8 + i / 1000.0, 50 + i % 7 / 10.0});
  IniFile written;
  full.writeToIni(&written);
  Element back;
  back.setFromIni(&written);
  IniFile again;
  back.writeToIni(&again);
  EXPECT_EQ(back.vertices.size(), full.vertices.size());
  EXPECT_EQ(again.toString(), written.toString());
  EXPECT_EQ(capture.take(), "");
}

// The nearest place north of the start that calcDistance2 puts at least the given distance away.
inline ChartPosition metresNorthOf(ChartPosition start, double metres) {
  double low = 0.0;
  double high = 1.0;
  for (int i = 0; i < 200; ++i) {
    const double middle = (low + high) / 2.0;
    (calcDistance2(start, {start.longitude, start.latitude + middle}) < metres ? low : high) = middle;
  }
  return {start.longitude, start.latitude + high};
}

#endif
