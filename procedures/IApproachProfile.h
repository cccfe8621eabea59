#ifndef VANTREL_IAPPROACHPROFILE_H
#define VANTREL_IAPPROACHPROFILE_H

#include "AApproach.h"

#include <memory>
#include <string>

// What the approach dialog holds when the pilot accepts it: the runway end, the airport's elevation
// and the fix's distance, altitude and descent rate.
struct ApproachDialogValues {
  AppRunway runway;
  double elevationFeet = 0.0;
  int distanceNm = 10;
  int altitudeFeet = 5000;
  // Feet per nautical mile.
  int descentRate = 500;
};

// One row of the approach dialog's profile list: its label, the fix distance the dialog opens with,
// and the approach it makes of the dialog's values.
class IApproachProfile {
 public:
  virtual ~IApproachProfile() = default;
  virtual const std::wstring& getLabel() const = 0;
  // Nautical miles.
  virtual unsigned getDistance() const = 0;
  // Null (and said in the log) when the chart lacks the runway.
  virtual std::unique_ptr<AApproach> create(const ApproachServices& services, const ApproachDialogValues& values,
                                            IProcedureFactory* factory) const = 0;
};

#endif
