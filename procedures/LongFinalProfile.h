#ifndef VANTREL_LONGFINALPROFILE_H
#define VANTREL_LONGFINALPROFILE_H

#include "AApproachProfile.h"

// A straight-in final whose fix lies the given nautical miles out: "<distance>NM Final".
class LongFinalProfile : public AApproachProfile {
 public:
  explicit LongFinalProfile(unsigned distance);
  // A fix 0.1 NM out when the dialog's distance is 0.
  std::unique_ptr<AApproach> create(const ApproachServices& services, const ApproachDialogValues& values,
                                    IProcedureFactory* factory) const override;
};

#endif
