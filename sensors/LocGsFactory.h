/*
 * One class serves two data types; the flag given at construction decides both record type and
 * display name.
 */
#ifndef VANTREL_LOCGSFACTORY_H
#define VANTREL_LOCGSFACTORY_H

#include "ISensorDataFactory.h"

// Makes localizer or glideslope records.
class LocGsFactory : public ISensorDataFactory {
 public:
  explicit LocGsFactory(bool localizer) : localizer(localizer) {}

  ISensorData* Create() override;
  std::string getName() override;

 private:
  bool localizer;
};

#endif
