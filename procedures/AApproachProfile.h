#ifndef VANTREL_AAPPROACHPROFILE_H
#define VANTREL_AAPPROACHPROFILE_H

#include "IApproachProfile.h"

// A profile's label and default fix distance; the fix of the approach it makes lies on the
// extended centre line at the dialog's distance, or at the fallback distance when the dialog's is 0.
class AApproachProfile : public IApproachProfile {
 public:
  const std::wstring& getLabel() const override { return label; }
  unsigned getDistance() const override { return distance; }

 protected:
  AApproachProfile(std::wstring label, unsigned distance) : label(std::move(label)), distance(distance) {}

  // The fix from the dialog's values: at least as high as the descent over the fallback distance
  // above the airport, in metres.
  static FinalApproachFix fixOf(const ApproachDialogValues& values, double fallbackDistanceNm);

 private:
  std::wstring label;
  unsigned distance;
};

#endif
