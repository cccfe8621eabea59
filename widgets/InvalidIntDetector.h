#ifndef VANTREL_INVALIDINTDETECTOR_H
#define VANTREL_INVALIDINTDETECTOR_H

#include "IInvalidCharDetector.h"

// Lets an integer through: digits, and a minus sign as the very first byte only.
class InvalidIntDetector : public IInvalidCharDetector {
 public:
  bool nextChar(char byte) override;
  void reset() override { atStart = true; }

 private:
  bool atStart = true;
};

#endif
