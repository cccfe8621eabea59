#ifndef VANTREL_INVALIDDOUBLEDETECTOR_H
#define VANTREL_INVALIDDOUBLEDETECTOR_H

#include "IInvalidCharDetector.h"

// Lets a decimal number through: an optional leading minus, digits, one decimal point and digits
// after it. No plus sign, exponent or decimal comma.
class InvalidDoubleDetector : public IInvalidCharDetector {
 public:
  bool nextChar(char byte) override;
  void reset() override { state = START; }

 private:
  enum State { START = 0, INTEGER_PART = 1, FRACTION = 2 };
  State state = START;
};

#endif
