#ifndef VANTREL_TRAFFICPATTERNPROFILE_H
#define VANTREL_TRAFFICPATTERNPROFILE_H

#include "AApproachProfile.h"

// A left- or right-hand circuit 1000 ft above the airport, its fix 1 NM out by default.
class TrafficPatternProfile : public AApproachProfile {
 public:
  explicit TrafficPatternProfile(bool isLeftTraffic);
  // A fix 0.5 NM out when the dialog's distance is 0.
  std::unique_ptr<AApproach> create(const ApproachServices& services, const ApproachDialogValues& values,
                                    IProcedureFactory* factory) const override;
  bool isLeft() const { return isLeftTraffic; }

 private:
  bool isLeftTraffic;
};

#endif
