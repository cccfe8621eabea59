#ifndef VANTREL_IRAWADSBSOURCE_H
#define VANTREL_IRAWADSBSOURCE_H

// A queue of Mode S frames demodulated elsewhere. A reader calls lock, takes frames until null and
// then calls unlock.
class IRawADSBSource {
 public:
  virtual ~IRawADSBSource() = default;
  virtual void lock() = 0;
  // The next unread frame, consumed by this call, or null: 14 bytes holding a 112-bit frame, or a
  // 56-bit frame in the first 7, most significant bit first.
  virtual const unsigned char* getNextPackage() = 0;
  virtual void unlock() = 0;
};

#endif
