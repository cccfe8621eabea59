/*
 * Decodes the common head of a Talos message and leaves the values to the derived class, then
 * combines the status byte and the range check into one validity.
 */
#include "ATalosMessage.h"

#include "GDL90Bytes.h"
#include "GDL90Print.h"

void ATalosMessage::readFromRaw(const unsigned char* m) {
  timeStamp = gdl90::littleEndianDouble(m, 9);
  // Called before the status is tested, so the values are read even from a message that ends up
  // invalid.
  const bool inRange = readValues(m);
  valid = m[1] == 1 && inRange;
}

float ATalosMessage::value(const unsigned char* m, unsigned offset) { return gdl90::littleEndianFloat(m, offset); }

void ATalosMessage::printValues(const char* className,
                                std::initializer_list<std::pair<const char*, double>> values) const {
  gdl90::FieldPrinter printer(className);
  if (!valid) {
    printer.stream() << "\tinvalid\n";
    return;
  }
  printer.field("timeStamp", timeStamp);
  for (const auto& labelled : values) printer.field(labelled.first, labelled.second);
}
