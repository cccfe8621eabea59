/*
 * A three-state machine over the bytes of a number, in which a refused byte leaves the state as it
 * was.
 */
#include "InvalidDoubleDetector.h"

namespace {

bool isDigit(char byte) { return byte >= '0' && byte <= '9'; }

}  // namespace

// From "-1.5.2" the second point is refused and "-1.52" stays.
bool InvalidDoubleDetector::nextChar(char byte) {
  switch (state) {
    case START:
      if (isDigit(byte) || byte == '-') {
        state = INTEGER_PART;
        return true;
      }
      if (byte == '.') {
        state = FRACTION;
        return true;
      }
      return false;
    case INTEGER_PART:
      if (byte == '.') {
        state = FRACTION;
        return true;
      }
      return isDigit(byte);
    case FRACTION:
      return isDigit(byte);
  }
  return false;
}
