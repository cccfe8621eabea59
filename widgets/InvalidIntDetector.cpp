/*
 * Passes digits; even a refused first byte ends the minus sign's chance.
 */
#include "InvalidIntDetector.h"

bool InvalidIntDetector::nextChar(char byte) {
  const bool first = atStart;
  atStart = false;
  if (byte >= '0' && byte <= '9') return true;
  return byte == '-' && first;
}
