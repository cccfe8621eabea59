#ifndef VANTREL_TRAFFICPATTERNAPPROACH_H
#define VANTREL_TRAFFICPATTERNAPPROACH_H

#include "AApproach.h"

#include <memory>

// A whole left- or right-hand circuit around the landing runway, built backwards from the final
// approach fix: crosswind-to-downwind turn, downwind, base (extended when the fix lies off the
// centre line away from the circuit, with a descent from the pattern altitude), final. The aircraft
// joins where that is cheapest for it; after the final the course goes on along the upwind, the
// crosswind climb and round the circuit back to the joining point, so that it can be flown again.
class TrafficPatternApproach : public AApproach {
 public:
  static const std::string appId;
  // The glide gradient (3 degrees) the circuit's climbs and descents are planned with when the fix
  // lies at or below the threshold.
  static constexpr double STANDARD_GLIDE_GRADIENT = 0.052407779283041;

  // Null (and said in the log) when the chart holds no such runway or fix element. tpAltitude:
  // metres.
  static std::unique_ptr<TrafficPatternApproach> make(const ApproachServices& services, const AppRunway& runway,
                                                      const FinalApproachFix& fix, bool isLeftTraffic,
                                                      double tpAltitude, IProcedureFactory* factory);
  // From a saved plan, with "isLeftTraffic" and "tpAltitude".
  TrafficPatternApproach(const ApproachServices& services, const IniFile& file, const std::string& section,
                         unsigned index, IProcedureFactory* factory);

  const std::string& getAppId() const override { return appId; }
  void calculateCourseList(ChartPosition position, double altitude, double heading) override;
  void insertInIni(IChartElementSource* chart, IniFile* file, const std::string& section,
                   unsigned index) const override;

  bool isLeft() const { return isLeftTraffic; }
  double getPatternAltitude() const { return tpAltitude; }

 private:
  TrafficPatternApproach(const ApproachServices& services, const AppRunway& runway, const FinalApproachFix& fix,
                         bool isLeftTraffic, double tpAltitude, IProcedureFactory* factory)
      : AApproach(services, runway, fix, factory), isLeftTraffic(isLeftTraffic), tpAltitude(tpAltitude) {}

  // Metres of height per metre over the ground from the threshold up to the fix.
  double glideGradient() const;

  bool isLeftTraffic = false;
  double tpAltitude = 0.0;
};

#endif
