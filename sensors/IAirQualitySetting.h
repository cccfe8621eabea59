#ifndef VANTREL_IAIRQUALITYSETTING_H
#define VANTREL_IAIRQUALITYSETTING_H

// The pilot's choice of how soon a sensor unit with an air-quality (IAQ) sensor warns.
class IAirQualitySetting {
 public:
  virtual ~IAirQualitySetting() = default;
  // From 0 (high) to 2 (low); 3 is off.
  virtual int getIAQSensitivity() const = 0;
};

#endif
