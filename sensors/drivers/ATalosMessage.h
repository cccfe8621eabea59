#ifndef VANTREL_ATALOSMESSAGE_H
#define VANTREL_ATALOSMESSAGE_H

#include "IGDL90Message.h"

#include <initializer_list>
#include <utility>

// Base of the sensor messages of the Talos avionics: a status byte (the message is usable only
// when it is 1), the device's own time stamp, and little-endian single-precision values from
// offset 17 on. A derived decoder adds its range conditions to the validity.
class ATalosMessage : public IGDL90Message {
 public:
  void readFromRaw(const unsigned char* message) override;
  double getTimeStampIfAvail() const override { return timeStamp; }
  bool isTimeStampAvail() const override { return true; }
  bool isValidMsg() const override { return valid; }

  double timeStamp = 0;  // seconds
  bool valid = false;

 protected:
  // Reads the values and returns whether they lie in their ranges.
  virtual bool readValues(const unsigned char* message) = 0;
  static float value(const unsigned char* message, unsigned offset);
  // The open range -limit < value < limit; false for not-a-number.
  static bool within(double value, double limit) { return value > -limit && value < limit; }
  // The class name, the time stamp and the labelled values, or "invalid".
  void printValues(const char* className, std::initializer_list<std::pair<const char*, double>> values) const;
};

#endif
