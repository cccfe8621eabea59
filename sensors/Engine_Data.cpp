/*
 * Converts the engine channels to and from a body of fixed size, field by field so that no struct
 * padding enters it. Both directions go through the fields in the same order and must be changed
 * together.
 */
#include "Engine_Data.h"

#include "RecordBody.h"
#include "diagnostics.h"

// 1 + 13 * 2 + 2 + 8 * 2 + 2 * 9 = 63 bytes fill the body exactly, so a new field needs a larger
// BODY_SIZE.
const void* Engine_Data::serialize(int* size) {
  BodyWriter writer(body);
  writer.put(version);
  for (uint16_t value : analog) writer.put(value);
  writer.put(coldJunctionTemperature);
  for (int16_t value : thermocouple) writer.put(value);
  for (const Counter& counter : counters) {
    writer.put(counter.index);
    writer.put(counter.rawValue);
    writer.put(counter.ticks);
  }
  *size = BODY_SIZE;
  return body;
}

bool Engine_Data::deserialize(const void* data, int size) {
  if (!isBodyOfSize(data, size, BODY_SIZE)) return false;
  BodyReader reader(data, size);
  reader.read(version);
  if (version != LAYOUT_VERSION) return false;
  for (uint16_t& value : analog) reader.read(value);
  reader.read(coldJunctionTemperature);
  for (int16_t& value : thermocouple) reader.read(value);
  for (Counter& counter : counters) {
    reader.read(counter.index);
    reader.read(counter.rawValue);
    reader.read(counter.ticks);
  }
  return true;
}

void Engine_Data::print() const { diagText("Engine Data package\n"); }
