#ifndef VANTREL_IAIRPORTUSAGE_H
#define VANTREL_IAIRPORTUSAGE_H

// What the area queries ask of an airport element: nearest-airport searches leave out heliports
// for private use.
class IAirportUsage {
 public:
  virtual ~IAirportUsage() = default;
  virtual bool isHeliport() = 0;
  virtual bool isPrivateUse() = 0;
};

#endif
