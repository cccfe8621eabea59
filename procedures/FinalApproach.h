#ifndef VANTREL_FINALAPPROACH_H
#define VANTREL_FINALAPPROACH_H

#include "AApproach.h"

#include <memory>

// A straight-in approach: a perfect entry from the aircraft onto the final course at the final
// approach fix, then the final down to the threshold.
class FinalApproach : public AApproach {
 public:
  static const std::string appId;

  // Null (and said in the log) when the chart holds no such runway or fix element.
  static std::unique_ptr<FinalApproach> make(const ApproachServices& services, const AppRunway& runway,
                                             const FinalApproachFix& fix, IProcedureFactory* factory);
  FinalApproach(const ApproachServices& services, const IniFile& file, const std::string& section, unsigned index,
                IProcedureFactory* factory)
      : AApproach(services, file, section, index, factory) {}

  const std::string& getAppId() const override { return appId; }
  void calculateCourseList(ChartPosition position, double altitude, double heading) override;

 private:
  FinalApproach(const ApproachServices& services, const AppRunway& runway, const FinalApproachFix& fix,
                IProcedureFactory* factory)
      : AApproach(services, runway, fix, factory) {}
};

#endif
