/*
 * Packs radars and their obstacles into one flat body and rebuilds them from it. Writing and
 * reading both go through the same visit helpers, which fix the order of the doubles, so a field
 * added there reaches both directions, but the size constants must follow by hand. Reading fills a
 * separate list and replaces the record's own values only after the whole body has proved valid.
 */
#include "RadarData.h"

#include "RecordBody.h"
#include "diagnostics.h"

#include <iomanip>
#include <sstream>

namespace {

// One byte of version, four of time stamp and four of radar count.
constexpr size_t HEADER_SIZE = 9;
// Seven doubles of placement and the 4-byte obstacle count.
constexpr size_t RADAR_SIZE = 60;
// Eight doubles: three of position, three of deviation, radial velocity and power.
constexpr size_t OBSTACLE_SIZE = 64;

// The obstacle is not const because a reading visitor assigns through the reference; a writing one
// takes each value by copy.
template <typename Visitor>
void visitObstacle(Visitor&& visit, RadarData::RadarObstacle& obstacle) {
  for (double& value : obstacle.pos) visit(value);
  for (double& value : obstacle.standardDeviation) visit(value);
  visit(obstacle.radialVelocity);
  visit(obstacle.power);
}

template <typename Visitor>
void visitPlacement(Visitor&& visit, RadarData::Radar& radar) {
  for (double& value : radar.orientation) visit(value);
  for (double& value : radar.relativePosition) visit(value);
}

// Entries right-aligned in 15 characters, one per line, no line end after the last.
template <size_t N>
void printVector(std::ostream& text, const double (&values)[N]) {
  for (size_t i = 0; i < N; ++i) text << (i > 0 ? "\n" : "") << std::setw(15) << values[i];
}

// On failure the radar may be left partly filled, so callers pass one they can throw away.
bool readRadar(BodyReader& reader, RadarData::Radar& radar) {
  visitPlacement([&reader](double& value) { reader.read(value); }, radar);
  uint32_t count = 0;
  reader.read(count);
  // Every obstacle takes 64 bytes, so a count beyond what is left cannot be true.
  if (!reader.ok() || count > reader.remaining() / OBSTACLE_SIZE) return false;
  // The check above bounds this allocation: with 200 bytes left, a count of 3 passes and 4 is
  // refused.
  radar.obstacles.resize(count);
  for (auto& obstacle : radar.obstacles) visitObstacle([&reader](double& value) { reader.read(value); }, obstacle);
  return reader.ok();
}

}  // namespace

const void* RadarData::serialize(int* size) {
  // The length is summed before writing, since the writer fills a buffer of fixed size. Two radars
  // with one and three obstacles take 9 + 2 * 60 + 4 * 64 = 385 bytes.
  size_t length = HEADER_SIZE;
  for (const Radar& radar : radars) length += RADAR_SIZE + OBSTACLE_SIZE * radar.obstacles.size();
  buffer.resize(length);
  BodyWriter writer(buffer.data());
  writer.put(version);
  writer.put(timeStamp);
  writer.put(static_cast<uint32_t>(radars.size()));
  for (Radar& radar : radars) {
    visitPlacement([&writer](double value) { writer.put(value); }, radar);
    writer.put(static_cast<uint32_t>(radar.obstacles.size()));
    for (auto& obstacle : radar.obstacles) visitObstacle([&writer](double value) { writer.put(value); }, obstacle);
  }
  *size = static_cast<int>(length);
  // The bytes belong to the record and hold until the next serialize() or its destruction.
  return buffer.data();
}

bool RadarData::deserialize(const void* data, int size) {
  BodyReader reader(data, size);
  uint8_t newVersion = 0;
  uint32_t newTimeStamp = 0;
  uint32_t count = 0;
  reader.read(newVersion);
  reader.read(newTimeStamp);
  reader.read(count);
  // A radar without obstacles still takes 60 bytes, so 130 bytes after the header allow at most 2
  // radars.
  if (!reader.ok() || count > reader.remaining() / RADAR_SIZE) return false;
  std::vector<Radar> read(count);
  for (Radar& radar : read) {
    if (!readRadar(reader, radar)) return false;
  }
  // Left-over bytes mean that counts and size disagree, and the body is refused.
  if (!reader.atEnd()) return false;
  version = newVersion;
  timeStamp = newTimeStamp;
  radars.swap(read);
  return true;
}

void RadarData::print() const {
  std::ostringstream text;
  // The conversion to int makes the stream print a number; a uint8_t would come out as a
  // character.
  text << "RadarData version: " << int{version} << '\n';
  for (size_t i = 0; i < radars.size(); ++i) {
    const Radar& radar = radars[i];
    text << "radar" << i << ":\n"
         << "orientation:\n";
    printVector(text, radar.orientation);
    text << "\nrelativePosition:\n";
    printVector(text, radar.relativePosition);
    text << '\n';
    for (size_t j = 0; j < radar.obstacles.size(); ++j) {
      const RadarObstacle& obstacle = radar.obstacles[j];
      text << "obstacle" << j << ":\n"
           << "pos: ";
      printVector(text, obstacle.pos);
      text << "\nstandardDeviation:\n";
      printVector(text, obstacle.standardDeviation);
      text << "\nradialVelocity: " << obstacle.radialVelocity << "\npower: " << obstacle.power << '\n';
    }
  }
  diagText(text.str());
}
