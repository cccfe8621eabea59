#ifndef VANTREL_IINVALIDCHARDETECTOR_H
#define VANTREL_IINVALIDCHARDETECTOR_H

// A filter of typed text, fed one UTF-8 byte at a time after reset().
class IInvalidCharDetector {
 public:
  virtual ~IInvalidCharDetector() = default;

  // True when the byte may stay.
  virtual bool nextChar(char byte) = 0;
  // A new text starts.
  virtual void reset() = 0;
};

#endif
